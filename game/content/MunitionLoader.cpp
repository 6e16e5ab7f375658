/*
 * Loads munition files into a process-wide registry. Each load fills a TMunition from the parsed
 * record, loads its sounds and pictures, builds the direction table and hands ownership to the
 * registry. Callers keep raw pointers, which stay valid because the registry is a list that is
 * never destroyed. PrefersImage and BuildByDirection decide which projectile picture is drawn for
 * each of the nine directions.
 */
#include "game/content/MunitionLoader.h"

#include "game/base/AppPaths.h"
#include "game/base/Divers.h"
#include "game/content/ContentKeys.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "shared/content/MunitionFile.h"

#include <utility>

namespace {

// Munitions live until the program ends: the registry is never destroyed, so no munition is
// released after the display and the mixer have closed.
TMunitionRegistry& Registry() {
    static auto* const registry = new TMunitionRegistry;
    return *registry;
}

// The next load number. Each LoadMunition call takes one before reading, so the first munition is
// Id 0 and the second Id 1, even if the first failed.
std::int32_t loadCounter = 0;

// An empty name leaves the slot as it was, so a munition without that sound keeps an empty sample.
void ReplaceSample(TSampleRef& slot, const std::string& fileName) {
    if (!fileName.empty()) {
        slot = LoadSample(DataPath("snd", fileName));
    }
}

void ReplaceSurface(TSurfaceRef& slot, const std::string& fileName) {
    if (!fileName.empty()) {
        slot = LoadSurface(DataPath("bmp", fileName));
    }
}

// The munition the record describes, its pictures and sounds loaded.
void BuildMunition(TMunition& munition, const TMunitionRecord& record) {
    munition.Velocity = record.Velocity;
    munition.Frequency = record.Frequency;
    munition.Damage = record.Damage;
    munition.Weight = record.Weight;
    munition.Delay = record.Delay;
    munition.Range = record.Range;
    munition.RSLose = record.RSLose;
    munition.UsesGravity = record.UsesGravity;
    munition.VitInitX = record.VitInitX;
    munition.VitInitY = record.VitInitY;
    munition.OnCollision = static_cast<TOnCollision>(record.OnCollision);
    munition.LaunchStyle = static_cast<TLaunchStyle>(record.LaunchStyle);
    ReplaceSample(munition.SndOnShoot, record.SndOnShoot);
    ReplaceSample(munition.SndOnExplosion, record.SndOnExplosion);
    ReplaceSample(munition.SndOnRebounce, record.SndOnRebounce);
    ReplaceSurface(munition.PreviewSurface, record.PreviewFileName);
    munition.PrevWidth = record.PrevWidth;
    munition.PrevHeight = record.PrevHeight;
    munition.PreviewUsesTransparency = record.PreviewUsesTransparency;
    munition.PreviewTransX = record.PreviewTransX;
    munition.PreviewTransY = record.PreviewTransY;
    // The colour key is taken from the preview picture's pixel at the given position, after the
    // picture has been loaded above.
    if (record.PreviewKeyed) {
        SetColorKeyFromPixel(munition.PreviewSurface, record.PreviewKeyX, record.PreviewKeyY);
    }
    munition.ConsistantTop = record.ConsistantTop;
    munition.ConsistantBottom = record.ConsistantBottom;
    munition.ConsistantLeft = record.ConsistantLeft;
    munition.ConsistantRight = record.ConsistantRight;
    // Pictures stay in file order; BuildByDirection depends on that order, because later pictures
    // challenge earlier ones.
    for (const TMunitionPicture& from : record.Pictures) {
        auto picture = std::make_unique<TProjectile>();
        ReplaceSurface(picture->Surface, from.FileName);
        picture->Width = from.Width;
        picture->Height = from.Height;
        picture->UsesTransparency = from.UsesTransparency;
        picture->TransX = from.TransX;
        picture->TransY = from.TransY;
        if (from.Keyed) {
            SetColorKeyFromPixel(picture->Surface, from.KeyX, from.TransY);
        }
        picture->ShootStyles = from.ShootStyles;
        munition.Projectiles.push_back(std::move(picture));
    }
}

} // namespace

const TMunitionRegistry& MunitionRegistry() {
    return Registry();
}

TMunition* LoadMunition(const std::string& fileName) {
    auto munition = std::make_unique<TMunition>();
    // Name drops the extension; Id is taken before the file is read, so a throw below still
    // consumes a number. The unique_ptr then frees the half-built munition.
    munition->Name = WithoutExtension(fileName);
    munition->Id = loadCounter++;
    const std::string path = DataPath("mnt", fileName);
    BuildMunition(*munition, ReadMunition(ReadContentLines(path), path));
    // This has to run after BuildMunition, because the table points into the Projectiles just
    // filled.
    BuildByDirection(*munition);
    return RegisterMunition(std::move(munition));
}

TMunition* RegisterMunition(std::unique_ptr<TMunition> munition) {
    // The newest munition goes first. List nodes never move, so pointers returned earlier stay
    // valid as more munitions are registered.
    Registry().push_front(std::move(munition));
    return Registry().front().get();
}

bool PrefersImage(const TProjectile& candidate, const TProjectile& holder, int x, int y) {
    const auto c = [&](int a, int b) { return candidate.HasStyle(a, b); };
    const auto h = [&](int a, int b) { return holder.HasStyle(a, b); };
    // An exact match for (x, y) settles it: only one of the two pictures is marked for this
    // direction.
    if (!c(x, y) && h(x, y)) {
        return false;
    }
    if (c(x, y) && !h(x, y)) {
        return true;
    }
    // Past this point, both pictures or neither are marked for (x, y). For a sideways or diagonal
    // direction, the candidate wins if it has any style in the same column. For example, with
    // direction (1, -1), a holder marked only (1, 0) and a candidate marked only (1, 1), the
    // candidate takes the direction.
    if (x != 0 && (c(x, -1) || c(x, 0) || c(x, 1))) {
        return true;
    }
    if (y != 0 && (c(-1, y) || c(0, y) || c(1, y))) {
        return true;
    }
    // Only the still direction (0, 0) reaches the steps below. Up is preferred, then down, then
    // either side.
    if (x != 0 || y != 0) {
        return false;
    }
    if (c(0, -1)) {
        return true;
    }
    if (!h(0, -1) && c(0, 1)) {
        return true;
    }
    if (h(0, 1)) {
        return false;
    }
    return c(1, 0) || c(-1, 0);
}

void BuildByDirection(TMunition& munition) {
    // The table is cleared so a rebuild leaves no stale pointers. The first picture then takes all
    // nine cells, because each holder is null. With no pictures, every cell stays null and Picture
    // returns null.
    munition.ByDirection = {};
    for (const std::unique_ptr<TProjectile>& picture : munition.Projectiles) {
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                TProjectile*& holder = munition.ByDirection[x + 1][y + 1];
                if (holder == nullptr || PrefersImage(*picture, *holder, x, y)) {
                    holder = picture.get();
                }
            }
        }
    }
}
