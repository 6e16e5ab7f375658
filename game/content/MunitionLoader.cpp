#include "game/content/MunitionLoader.h"

#include "game/base/AppPaths.h"
#include "game/content/ContentKeys.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "shared/content/ContentError.h"

#include <charconv>
#include <utility>

namespace {

// Munitions live until the program ends: the registry is never destroyed, so no munition is
// released after the display and the mixer have closed.
TMunitionRegistry& Registry() {
    static auto* const registry = new TMunitionRegistry;
    return *registry;
}

std::int32_t loadCounter = 0;

struct TShootStyleCode {
    const char* Code;
    int X;
    int Y;
};

constexpr TShootStyleCode kShootStyles[] = {
    {"DG", 1, 0},     {"GD", -1, 0},  {"BH", 0, -1},   {"HB", 0, 1},   {"BGHD", 1, -1},
    {"BDHG", -1, -1}, {"HGBD", 1, 1}, {"HDBG", -1, 1}, {"NONE", 0, 0},
};

constexpr float kMaxFrequency = 1000;

// A real number written with a decimal point or a decimal comma, from 0 to kMaxFrequency.
float ParseFrequency(const std::string& text, const std::string& file, int line) {
    std::string normalised = text;
    for (char& c : normalised) {
        if (c == ',') {
            c = '.';
        }
    }
    const char* first = normalised.data();
    const char* last = first + normalised.size();
    if (first != last && *first == '+') {
        ++first;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last || first == last) {
        throw ContentError(file, line, QuotedValue(text) + " is not a number");
    }
    if (!(value >= 0 && value <= kMaxFrequency)) {
        throw ContentError(file, line,
                           QuotedValue(text) + " is outside 0.." +
                               std::to_string(static_cast<int>(kMaxFrequency)));
    }
    return value;
}

void ReplaceSample(TSampleRef& slot, const std::string& fileName) {
    slot = LoadSample(DataPath("snd", fileName));
}

void ReplaceSurface(TSurfaceRef& slot, const std::string& fileName) {
    slot = LoadSurface(DataPath("bmp", fileName));
}

// Reads every line of the file into the munition.
void ReadMunitionLines(TMunition& munition, const std::string& path) {
    const std::vector<std::string> lines = ReadContentLines(path);
    TProjectile* picture = nullptr;
    std::int32_t lastTransX = 0;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const int lineNo = LineNumber(index);
        const auto number = [&](const std::string& text, TContentRange range) {
            return ParseContentInt(text, path, lineNo, range);
        };
        std::string value;
        if (KeyValue(line, "Velocity=", value)) {
            munition.Velocity = number(value, kSpeedRange);
        } else if (KeyValue(line, "Frequency=", value)) {
            munition.Frequency = ParseFrequency(value, path, lineNo);
        } else if (KeyValue(line, "Damage=", value)) {
            munition.Damage = number(value, kAmountRange);
        } else if (KeyValue(line, "Weight=", value)) {
            munition.Weight = number(value, kSpeedRange);
        } else if (KeyValue(line, "Delay=", value)) {
            munition.Delay = number(value, kAmountRange);
        } else if (KeyValue(line, "Range=", value)) {
            munition.Range = number(value, kPositionRange);
        } else if (KeyValue(line, "RSLose=", value)) {
            munition.RSLose = number(value, kAmountRange);
        } else if (KeyValue(line, "UsesGravity=", value)) {
            munition.UsesGravity = IsTrueText(value);
        } else if (KeyValue(line, "VitInitX=", value)) {
            munition.VitInitX = number(value, kSpeedRange);
        } else if (KeyValue(line, "VitInitY=", value)) {
            munition.VitInitY = number(value, kSpeedRange);
        } else if (KeyValue(line, "OnCollision=", value)) {
            if (value == "rebound") {
                munition.OnCollision = ocRebound;
            } else if (value == "disappear") {
                munition.OnCollision = ocDisappear;
            } else if (value == "explode") {
                munition.OnCollision = ocExplode;
            } else if (value == "stop") {
                munition.OnCollision = ocStop;
            }
        } else if (KeyValue(line, "LaunchStyle=", value)) {
            if (value == "lsHorizontal") {
                munition.LaunchStyle = lsHorizontal;
            } else if (value == "lsVertUp") {
                munition.LaunchStyle = lsVertUp;
            } else if (value == "lsVertDown") {
                munition.LaunchStyle = lsVertDown;
            }
        } else if (KeyValue(line, "SndOnShoot=", value)) {
            ReplaceSample(munition.SndOnShoot, value);
        } else if (KeyValue(line, "SndOnExplosion=", value)) {
            ReplaceSample(munition.SndOnExplosion, value);
        } else if (KeyValue(line, "SndOnRebounce=", value)) {
            ReplaceSample(munition.SndOnRebounce, value);
        } else if (KeyValue(line, "PreviewFileName=", value)) {
            ReplaceSurface(munition.PreviewSurface, value);
        } else if (KeyValue(line, "PrevWidth=", value)) {
            munition.PrevWidth = number(value, kSizeRange);
        } else if (KeyValue(line, "PrevHeight=", value)) {
            munition.PrevHeight = number(value, kSizeRange);
        } else if (KeyValue(line, "PreviewUsesTransparency=", value)) {
            munition.PreviewUsesTransparency = IsTrueText(value);
        } else if (KeyValue(line, "PreviewTransX=", value)) {
            munition.PreviewTransX = number(value, kOffsetRange);
        } else if (KeyValue(line, "PreviewTransY=", value)) {
            munition.PreviewTransY = number(value, kOffsetRange);
            if (munition.PreviewUsesTransparency) {
                SetColorKeyFromPixel(munition.PreviewSurface, munition.PreviewTransX,
                                     munition.PreviewTransY);
            }
        } else if (StartsWith(line, "[Projectile")) {
            munition.Projectiles.push_back(std::make_unique<TProjectile>());
            picture = munition.Projectiles.back().get();
        } else if (KeyValue(line, "ConsistantTop=", value)) {
            munition.ConsistantTop = number(value, kOffsetRange);
        } else if (KeyValue(line, "ConsistantBottom=", value)) {
            munition.ConsistantBottom = number(value, kOffsetRange);
        } else if (KeyValue(line, "ConsistantLeft=", value)) {
            munition.ConsistantLeft = number(value, kOffsetRange);
        } else if (KeyValue(line, "ConsistantRight=", value)) {
            munition.ConsistantRight = number(value, kOffsetRange);
        } else if (picture == nullptr) {
            // Picture keys before the first picture section have no picture to apply to.
            continue;
        } else if (KeyValue(line, "FileName=", value)) {
            ReplaceSurface(picture->Surface, value);
        } else if (KeyValue(line, "Width=", value)) {
            picture->Width = number(value, kSizeRange);
        } else if (KeyValue(line, "Height=", value)) {
            picture->Height = number(value, kSizeRange);
        } else if (KeyValue(line, "UsesTransparency=", value)) {
            picture->UsesTransparency = IsTrueText(value);
        } else if (KeyValue(line, "TransX=", value)) {
            picture->TransX = number(value, kOffsetRange);
            lastTransX = picture->TransX;
        } else if (KeyValue(line, "TransY=", value)) {
            picture->TransY = number(value, kOffsetRange);
            SetColorKeyFromPixel(picture->Surface, lastTransX, picture->TransY);
        } else if (KeyValue(line, "FullyConsistant=", value)) {
            if (value != "False") {
                munition.ConsistantLeft = 0;
                munition.ConsistantTop = 0;
                munition.ConsistantRight = picture->Width;
                munition.ConsistantBottom = picture->Height;
            }
        } else if (StartsWith(line, "ShootStyle")) {
            const std::string code = line.size() > 12 ? line.substr(12) : std::string();
            for (const TShootStyleCode& style : kShootStyles) {
                if (code == style.Code) {
                    picture->ShootStyles[style.X + 1][style.Y + 1] = true;
                }
            }
        }
    }
}

} // namespace

const TMunitionRegistry& MunitionRegistry() {
    return Registry();
}

TMunition* LoadMunition(const std::string& fileName) {
    auto munition = std::make_unique<TMunition>();
    munition->Name = WithoutExtension(fileName);
    munition->Id = loadCounter++;
    ReadMunitionLines(*munition, DataPath("mnt", fileName));
    BuildByDirection(*munition);
    return RegisterMunition(std::move(munition));
}

TMunition* RegisterMunition(std::unique_ptr<TMunition> munition) {
    Registry().push_front(std::move(munition));
    return Registry().front().get();
}

bool IsTrueText(const std::string& text) {
    return text == "TRUE" || text == "true" || text == "True";
}

bool PrefersImage(const TProjectile& candidate, const TProjectile& holder, int x, int y) {
    const auto c = [&](int a, int b) { return candidate.HasStyle(a, b); };
    const auto h = [&](int a, int b) { return holder.HasStyle(a, b); };
    if (!c(x, y) && h(x, y)) {
        return false;
    }
    if (c(x, y) && !h(x, y)) {
        return true;
    }
    if (x != 0 && (c(x, -1) || c(x, 0) || c(x, 1))) {
        return true;
    }
    if (y != 0 && (c(-1, y) || c(0, y) || c(1, y))) {
        return true;
    }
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
