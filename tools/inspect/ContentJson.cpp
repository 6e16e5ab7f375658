/*
 * Turns the objects the game's content readers build into ordered JSON, one function per content
 * kind, keyed by the game's field names, with every string converted from Windows-1252 to UTF-8.
 * Links between objects, such as a movement's sprite, an enemy's source or a munition's picture
 * per direction, come out as positions in the owning list or as null, so each object is written
 * out once. Surfaces and samples are never dumped; only their presence or load state appears, as
 * booleans. LevelJson reads the global Playfield, Elements, PlacedBounds and the munition
 * registry, so it needs a level in memory. LoadedFilesJson reads the picture and sample
 * registries.
 */
#include "tools/inspect/ContentJson.h"

#include "game/base/Divers.h"
#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/presentation/WobFonts.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Text.h"
#include "shared/content/Mondes.h"

#include <algorithm>
#include <iterator>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

// Every text field passes through here, so the JSON carries UTF-8 even though the game's strings
// are Windows-1252.
json Text(const std::string& text) {
    return platform::Windows1252ToUtf8(text);
}

// False both for a missing surface and for a surface that exists but holds no picture, so one flag
// covers both cases.
bool HasPicture(const TWobSurface* surface) {
    return surface != nullptr && surface->Picture.has_value();
}

// Each point becomes a two-element array, so the point (3, 4) is written as [3,4], and the list
// keeps the vector's order.
json PointsJson(const std::vector<TPoint>& points) {
    json list = json::array();
    for (const TPoint& point : points) {
        list.push_back({point.x, point.y});
    }
    return list;
}

// Position of item in list, or null.
template <typename T> json IndexIn(const std::vector<std::unique_ptr<T>>& list, const T* item) {
    // Matches the raw pointer against what each unique_ptr holds. A null item, or one that this
    // list does not own, gives JSON null rather than an index. For example, an item held by
    // list[2] gives 2.
    const auto found = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<T>& held) {
        return held.get() == item;
    });
    if (item == nullptr || found == list.end()) {
        return nullptr;
    }
    return std::distance(list.begin(), found);
}

// The direction styles are found by testing all nine (x, y) pairs with x and y in -1..1, x outer.
// A picture that serves only right and down-right lists [[1,0],[1,1]]. The surface shows only as
// HasSurface.
json ProjectileJson(const TProjectile& picture) {
    json styles = json::array();
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            if (picture.HasStyle(x, y)) {
                styles.push_back({x, y});
            }
        }
    }
    return {{"Width", picture.Width},
            {"Height", picture.Height},
            {"UsesTransparency", picture.UsesTransparency},
            {"TransX", picture.TransX},
            {"TransY", picture.TransY},
            {"HasSurface", HasPicture(picture.Surface)},
            {"ShootStyles", styles}};
}

// One boolean per sound slot, in slot order, true where a sample pointer is set. Slot i therefore
// stays at index i even when earlier slots are empty.
json SoundsJson(const TCharacterSounds& sounds) {
    json list = json::array();
    for (const TWobSample* sample : sounds) {
        list.push_back(sample != nullptr);
    }
    return list;
}

// Sprites and movements of a character description, into object.
void AddMovesJson(json& object, const std::vector<std::unique_ptr<TSprite>>& sprites,
                  const std::vector<std::unique_ptr<TMovement>>& movements) {
    // The sprites are written in vector order, so the Sprite index of each movement below points
    // into this same array.
    json spriteList = json::array();
    for (const std::unique_ptr<TSprite>& sprite : sprites) {
        spriteList.push_back({{"FileName", Text(sprite->FileName)},
                              {"FramesCount", sprite->FramesCount},
                              {"FrameWidth", sprite->FrameWidth},
                              {"FrameHeight", sprite->FrameHeight},
                              {"FrameSep", sprite->FrameSep},
                              {"FPS", sprite->FPS},
                              {"PictureWidth", sprite->PictureWidth},
                              {"PictureHeight", sprite->PictureHeight},
                              {"Transparent", sprite->Transparent},
                              {"TransColorX", sprite->TransColorX},
                              {"TransColorY", sprite->TransColorY},
                              {"TopLeftX", sprite->TopLeftX},
                              {"TopLeftY", sprite->TopLeftY},
                              {"BottomRightX", sprite->BottomRightX},
                              {"BottomRightY", sprite->BottomRightY}});
    }
    json movementList = json::array();
    for (const std::unique_ptr<TMovement>& movement : movements) {
        // Sprite is the movement's sprite given as a position in the same sprites vector, or null
        // when the movement has none or points outside that list.
        movementList.push_back({{"Increase", movement->Increase},
                                {"Speed", movement->Speed},
                                {"Direction", movement->Direction},
                                {"Jump", movement->Jump},
                                {"Down", movement->Down},
                                {"MArme", Text(movement->MArme)},
                                {"Alternative", movement->Alternative},
                                {"Derapage", movement->Derapage},
                                {"Period", movement->Period},
                                {"MMinLife", movement->MMinLife},
                                {"MMaxLife", movement->MMaxLife},
                                {"Sprite", IndexIn(sprites, movement->Sprite)}});
    }
    // Added after the keys the caller already set; ordered_json keeps insertion order, so Sprites
    // and Movements come last in the object.
    object["Sprites"] = spriteList;
    object["Movements"] = movementList;
}

// A missing player gives null. The player's source is summed up by its file name and life figures,
// not by the full CharacterJson form, so this holds only what the level needs.
json PlayerJson(const TPlayer* player) {
    if (player == nullptr) {
        return nullptr;
    }
    json source = nullptr;
    if (player->Source) {
        source = {{"FileName", Text(player->Source->FileName)},
                  {"Life", player->Source->Life},
                  {"MaxLife", player->Source->MaxLife}};
    }
    return {{"Number", player->Number},
            {"X", player->X},
            {"Y", player->Y},
            {"RespawnX", player->RespawnX},
            {"RespawnY", player->RespawnY},
            {"Life", player->Life},
            {"Lives", player->Lives},
            {"LivesShown", player->LivesShown},
            {"WeaponIndex", player->WeaponIndex},
            {"Source", source}};
}

} // namespace

// Projectiles are listed in owning order. ByDirection is a 3×3 table: the outer index is x+1 and
// the inner index is y+1, for x and y in -1..1. Each cell holds the index of the projectile that
// Picture(x, y) returns, or null. For example, ByDirection[2][1] is the picture for x=1, y=0.
// Enums are written as ints, and the three sounds and the preview are written only as presence.
json MunitionJson(const TMunition* munition) {
    if (munition == nullptr) {
        return nullptr;
    }
    const TMunition& m = *munition;
    json projectiles = json::array();
    for (const std::unique_ptr<TProjectile>& picture : m.Projectiles) {
        projectiles.push_back(ProjectileJson(*picture));
    }
    json byDirection = json::array();
    for (int x = -1; x <= 1; ++x) {
        json column = json::array();
        for (int y = -1; y <= 1; ++y) {
            column.push_back(
                IndexIn(m.Projectiles, static_cast<const TProjectile*>(m.Picture(x, y))));
        }
        byDirection.push_back(column);
    }
    return {{"Id", m.Id},
            {"Name", Text(m.Name)},
            {"Velocity", m.Velocity},
            {"Frequency", m.Frequency},
            {"Damage", m.Damage},
            {"Weight", m.Weight},
            {"Delay", m.Delay},
            {"Range", m.Range},
            {"RSLose", m.RSLose},
            {"UsesGravity", m.UsesGravity},
            {"VitInitX", m.VitInitX},
            {"VitInitY", m.VitInitY},
            {"OnCollision", static_cast<int>(m.OnCollision)},
            {"LaunchStyle", static_cast<int>(m.LaunchStyle)},
            {"ConsistantLeft", m.ConsistantLeft},
            {"ConsistantTop", m.ConsistantTop},
            {"ConsistantRight", m.ConsistantRight},
            {"ConsistantBottom", m.ConsistantBottom},
            {"HasPreview", HasPicture(m.PreviewSurface)},
            {"PrevWidth", m.PrevWidth},
            {"PrevHeight", m.PrevHeight},
            {"PreviewUsesTransparency", m.PreviewUsesTransparency},
            {"PreviewTransX", m.PreviewTransX},
            {"PreviewTransY", m.PreviewTransY},
            {"SndOnShoot", m.SndOnShoot != nullptr},
            {"SndOnExplosion", m.SndOnExplosion != nullptr},
            {"SndOnRebounce", m.SndOnRebounce != nullptr},
            {"Projectiles", projectiles},
            {"ByDirection", byDirection}};
}

// A flat copy of the element's fields. LinkedWeapon is nested in full through MunitionJson, and is
// null when the element has none.
json ElementJson(const TWobElement& e) {
    return {{"FileName", Text(e.FileName)},
            {"Index", e.Index},
            {"UsesTransparency", e.UsesTransparency},
            {"BitmapFile", Text(e.BitmapFile)},
            {"PictureWidth", e.PictureWidth},
            {"PictureHeight", e.PictureHeight},
            {"Animated", e.Animated},
            {"FramesCount", e.FramesCount},
            {"FrameWidth", e.FrameWidth},
            {"FrameHeight", e.FrameHeight},
            {"FrameSeparator", e.FrameSeparator},
            {"FPS", e.FPS},
            {"DisappearsAfterUse", e.DisappearsAfterUse},
            {"LifeGiven", e.LifeGiven},
            {"ContinueGiven", e.ContinueGiven},
            {"ExtraLifeGiven", e.ExtraLifeGiven},
            {"SaveZone", e.SaveZone},
            {"SecretPlace", e.SecretPlace},
            {"ShowMessage", e.ShowMessage},
            {"MsgText", Text(e.MsgText)},
            {"MsgTime", e.MsgTime},
            {"EndLevel", e.EndLevel},
            {"LinkedWeapon", MunitionJson(e.LinkedWeapon)},
            {"GivesWeapon", e.GivesWeapon},
            {"MunitionsAmount", e.MunitionsAmount},
            {"HasSound", e.HasSound},
            {"ActivationType", static_cast<int>(e.ActivationType)},
            {"Teleporter", e.Teleporter},
            {"TransX", e.TransX},
            {"TransY", e.TransY}};
}

// Kind is "player", which tells this form apart from the enemy form of the same function name. The
// sprites and movements are appended after Sounds.
json CharacterJson(const TSrcPlayer& player) {
    json object = {{"Kind", "player"},
                   {"FileName", Text(player.FileName)},
                   {"Life", player.Life},
                   {"MaxLife", player.MaxLife},
                   {"Sounds", SoundsJson(player.Sounds)}};
    AddMovesJson(object, player.Sprites, player.Movements);
    return object;
}

// Kind is "enemy". The enemy's weapon is nested in full, or null, and the sprites and movements
// follow Sounds as in the player form.
json CharacterJson(const TSrcEnnemy& enemy) {
    json object = {{"Kind", "enemy"},
                   {"FileName", Text(enemy.FileName)},
                   {"StartLife", enemy.StartLife},
                   {"HorMovement", enemy.HorMovement},
                   {"VertMovement", enemy.VertMovement},
                   {"Consistant", enemy.Consistant},
                   {"CanFly", enemy.CanFly},
                   {"Damage", enemy.Damage},
                   {"Arme", MunitionJson(enemy.Arme)},
                   {"Sounds", SoundsJson(enemy.Sounds)}};
    AddMovesJson(object, enemy.Sprites, enemy.Movements);
    return object;
}

// Levels keep the world's order. Each level's Required list and the world's own Guid are written
// as text through GuidToText.
json WorldJson(const TWorld& world) {
    json levels = json::array();
    for (const std::unique_ptr<TLevel>& level : world.Levels) {
        json required = json::array();
        for (const TGuid& guid : level->Required) {
            required.push_back(GuidToText(guid));
        }
        levels.push_back({{"Guid", GuidToText(level->Guid)},
                          {"Name", Text(level->Name)},
                          {"Description", Text(level->Description)},
                          {"FileName", Text(level->FileName)},
                          {"Image", Text(level->Image)},
                          {"Available", level->Available},
                          {"VisibleIfNotAvailable", level->VisibleIfNotAvailable},
                          {"Required", required},
                          {"MultiPlayer", level->MultiPlayer}});
    }
    return {{"FileName", Text(world.FileName)},       {"Name", Text(world.Name)},
            {"Description", Text(world.Description)}, {"Image", Text(world.Image)},
            {"Guid", GuidToText(world.Guid)},         {"Levels", levels}};
}

// Only the number of glyphs marked Present is written; the glyph data itself is left out.
json FontJson(const TWobFont& font) {
    const auto present = std::count_if(font.Glyphs.begin(), font.Glyphs.end(),
                                       [](const TGlyph& glyph) { return glyph.Present; });
    return {{"Name", Text(font.Name)},
            {"Height", font.Height},
            {"LineHeight", font.LineHeight},
            {"Glyphs", present}};
}

// Both registries are walked from back to front, pictures first and sounds after, so the output
// reverses each registry's stored order. That gives the first-request order the header promises.
json LoadedFilesJson() {
    // rfind(AppDir, 0) == 0 is a starts-with test. With AppDir "/g/", the path "/g/data/a.bmp"
    // becomes "data/a.bmp", and a path outside AppDir is written unchanged.
    const auto below = [](const std::string& path) {
        return Text(path.rfind(AppDir, 0) == 0 ? path.substr(AppDir.size()) : path);
    };
    json files = json::array();
    const TSurfaceRegistry& pictures = SurfaceRegistry();
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        files.push_back({{"Kind", "picture"},
                         {"Path", below((*it)->FileName)},
                         {"Loaded", (*it)->Picture.has_value()}});
    }
    const TSampleRegistry& sounds = SampleRegistry();
    for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
        // For a sound, Loaded means the sample got a handle. With no audio device the samples load
        // silent, so this can be false even though the file was found.
        files.push_back({{"Kind", "sound"},
                         {"Path", below((*it)->FileName)},
                         {"Loaded", (*it)->Handle != nullptr}});
    }
    return files;
}

// Dereferences Playfield without a check, so a playfield must exist, and reads the loaded level's
// globals. Enemy instances point at their sources by index, and munitions are listed by Id and
// Name only.
json LevelJson() {
    const TPlayfield& field = *Playfield;
    json background = nullptr;
    // Background is null when the playfield has none; otherwise only its width and height are
    // written.
    if (field.Background) {
        background = {{"Width", field.Background->Width}, {"Height", field.Background->Height}};
    }
    json elements = json::array();
    for (const std::unique_ptr<TWobElement>& element : Elements) {
        elements.push_back(ElementJson(*element));
    }
    json layers = json::array();
    // Layers become an array of arrays: the outer index is the layer and the inner one is the
    // object's place in that layer's vector.
    for (const auto& layer : Playfield->Layers) {
        json objects = json::array();
        for (const std::unique_ptr<TWobObject>& object : layer) {
            objects.push_back({{"IndexInLayer", object->IndexInLayer},
                               {"Name", Text(object->Name)},
                               {"Source", Text(object->Source)},
                               {"EltIndex", object->EltIndex},
                               {"X", object->X},
                               {"Y", object->Y},
                               {"DownInf", object->DownInf},
                               {"Down", object->Down},
                               {"Active", object->Active},
                               {"Teleports", PointsJson(object->Teleports)}});
        }
        layers.push_back(objects);
    }
    json placed = json::array();
    for (const TBoundPlacement& placement : PlacedBounds) {
        // The name and points come from the shared Bound. X and Y belong to this placement, so one
        // bound placed twice appears twice with the same points.
        placed.push_back({{"Name", Text(placement.Bound->Name)},
                          {"X", placement.X},
                          {"Y", placement.Y},
                          {"Points", PointsJson(placement.Bound->Points)}});
    }
    json sources = json::array();
    for (const std::unique_ptr<TSrcEnnemy>& source : field.SrcEnnemies) {
        sources.push_back(CharacterJson(*source));
    }
    json enemies = json::array();
    // Source is the enemy's description given as a position in SrcEnnemies, whose full forms are
    // listed once above, or null when the enemy's source is not in that list.
    for (const std::unique_ptr<TEnnemy>& enemy : field.Ennemies) {
        enemies.push_back({{"X", enemy->X},
                           {"Y", enemy->Y},
                           {"HomeX", enemy->HomeX},
                           {"HomeY", enemy->HomeY},
                           {"Range", enemy->Range},
                           {"Life", enemy->Life},
                           {"Walk", enemy->Walk},
                           {"Source", IndexIn(field.SrcEnnemies,
                                              static_cast<const TSrcEnnemy*>(enemy->Source))}});
    }
    json munitions = json::array();
    const TMunitionRegistry& registry = MunitionRegistry();
    // The munition registry is also reversed here, as in LoadedFilesJson. Only Id and Name are
    // written, since full munitions appear inside elements and enemies.
    for (auto it = registry.rbegin(); it != registry.rend(); ++it) {
        munitions.push_back({{"Id", (*it)->Id}, {"Name", Text((*it)->Name)}});
    }
    // True only when both players exist, player 1 has a source, and both players point to the very
    // same source object. Two players with no source give false.
    const bool shared = field.Player1 && field.Player2 && field.Player1->Source &&
                        field.Player1->Source == field.Player2->Source;
    return {{"LevelWidth", field.LevelWidth},
            {"LevelHeight", field.LevelHeight},
            {"HasMusic", field.HasMusic},
            {"Background", background},
            {"Elements", elements},
            {"Layers", layers},
            {"PlacedBounds", placed},
            {"Player1", PlayerJson(field.Player1.get())},
            {"Player2", PlayerJson(field.Player2.get())},
            {"SharedSource", shared},
            {"SrcEnnemies", sources},
            {"Ennemies", enemies},
            {"Munitions", munitions}};
}

} // namespace inspect
