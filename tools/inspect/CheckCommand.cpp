/*
 * Turns the level the game has loaded into the plain description the level checks work on, and
 * runs those checks for the check command. LoadedLevelDescription reads the game's global state
 * (Playfield, Elements, PlacedBounds), so a level must already be loaded; CheckCommand loads it
 * with StartLevel first and turns each problem into a JSON object. Players, enemies and placed
 * objects get ids counted from 1 within their group, and skipped entries still take a number.
 * Character boxes come from the sprite each character shows at the start.
 */
#include "tools/inspect/CheckCommand.h"

#include "game/content/Bnd.h"
#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/Players.h"
#include "game/simulation/ElementEffects.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Text.h"

#include <memory>
#include <string>

using json = nlohmann::ordered_json;

namespace inspect {

namespace {

// The sprite a character shows at the start: its movement's once it has one, else the first
// of its description that has a picture.
const TSprite* StartSprite(const TMovement* movement,
                           const std::vector<std::unique_ptr<TMovement>>& movements) {
    if (movement != nullptr && movement->Sprite != nullptr) {
        return movement->Sprite;
    }
    for (const std::unique_ptr<TMovement>& candidate : movements) {
        if (candidate->Sprite != nullptr) {
            return candidate->Sprite;
        }
    }
    return nullptr;
}

TCollisionBox BoxAt(const TSprite* sprite, int x, int y) {
    if (sprite == nullptr) {
        // Without a sprite the box is the one pixel at (x, y).
        return {x, y, x + 1, y + 1};
    }
    // Sprite corners are offsets from the position: TopLeftX -8 at x 100 gives a left edge of 92.
    return {x + sprite->TopLeftX, y + sprite->TopLeftY, x + sprite->BottomRightX,
            y + sprite->BottomRightY};
}

const TSprite* PlayerSprite(const TPlayer& player) {
    if (!player.Source) {
        return nullptr;
    }
    return StartSprite(player.Movement, player.Source->Movements);
}

std::string BaseName(const std::string& path) {
    // Only forward slashes separate the name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool GivesSomething(const TWobElement& element) {
    return element.LifeGiven > 0 || element.ContinueGiven > 0 || element.ExtraLifeGiven > 0 ||
           element.GivesWeapon || element.MunitionsAmount > 0;
}

} // namespace

levelcheck::TLevelDescription LoadedLevelDescription() {
    levelcheck::TLevelDescription level;
    const TSprite* traveller = nullptr;
    int id = 0;
    // The id follows the slot, so a missing first player still leaves the second with id 2.
    for (const TPlayer* player : {Playfield->Player1.get(), Playfield->Player2.get()}) {
        ++id;
        if (player == nullptr) {
            continue;
        }
        const TSprite* sprite = PlayerSprite(*player);
        // The first player with a sprite gives the box size used for teleport arrivals below.
        traveller = traveller != nullptr ? traveller : sprite;
        level.Players.push_back(
            {id, "Joueur " + std::to_string(player->Number),
             BoxAt(sprite, static_cast<int>(player->X), static_cast<int>(player->Y)), 0});
    }
    id = 0;
    for (const auto& enemy : Playfield->Ennemies) {
        ++id;
        // An enemy without a source gets the one-pixel box at its home position and no file name.
        const TSprite* sprite = enemy->Source != nullptr
                                    ? StartSprite(enemy->Movement, enemy->Source->Movements)
                                    : nullptr;
        const std::string source =
            enemy->Source != nullptr ? BaseName(enemy->Source->FileName) : "";
        level.Enemies.push_back({id, "Ennemi " + std::to_string(id) + " " + source,
                                 BoxAt(sprite, enemy->HomeX, enemy->HomeY), enemy->Range});
    }
    id = 0;
    for (const auto& layer : Playfield->Layers) {
        for (const std::unique_ptr<TWobObject>& object : layer) {
            // Counted before the element check, so an object's id is its position across all
            // layers.
            ++id;
            // Objects whose element index is outside Elements are left out of the description.
            if (object->EltIndex < 0 || object->EltIndex >= static_cast<int>(Elements.size())) {
                continue;
            }
            const TWobElement& element = *Elements[static_cast<std::size_t>(object->EltIndex)];
            levelcheck::TPlacedThing thing;
            thing.Id = id;
            thing.Name = platform::Windows1252ToUtf8(object->Name);
            thing.Box = ObjectRect(*Playfield, *object, element);
            thing.EndsLevel = element.EndLevel;
            thing.PickUp = GivesSomething(element);
            thing.Secret = element.SecretPlace;
            thing.SaveFlag = element.SaveZone;
            if (element.Teleporter) {
                for (const TPoint& target : object->Teleports) {
                    // Each target becomes a box the size of the first player's sprite, placed at
                    // that point.
                    thing.Arrivals.push_back(BoxAt(traveller, target.x, target.y));
                }
            }
            level.Things.push_back(std::move(thing));
        }
    }
    for (const TBoundPlacement& placement : PlacedBounds) {
        // The shape is copied before shifting, so the shared bound keeps its relative points while
        // the description gets level coordinates.
        TCollisionShape shape = placement.Bound->Points;
        for (TPoint& point : shape) {
            point.x += placement.X;
            point.y += placement.Y;
        }
        level.Ground.push_back(std::move(shape));
    }
    return level;
}

json CheckCommand(const TCommandLine& line) {
    // Reduced to the bare file name and converted to Windows-1252, the encoding the game uses for
    // names.
    const std::string name = platform::Utf8ToWindows1252(BareFileName(line.Words.at(0)));
    std::string error;
    if (!StartLevel(name, &error)) {
        // A failed load throws with the game's message converted back to UTF-8.
        throw InspectError(platform::Windows1252ToUtf8(error));
    }
    json problems = json::array();
    for (const levelcheck::TLevelProblem& problem :
         levelcheck::CheckLevel(LoadedLevelDescription())) {
        problems.push_back({{"Problem", levelcheck::ProblemCode(problem.Kind)},
                            {"X", problem.X},
                            {"Y", problem.Y},
                            {"Text", problem.Text}});
    }
    return problems;
}

} // namespace inspect
