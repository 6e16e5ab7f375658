/*
 * Turns a player's state into ordered JSON for printing. Floats go through their shortest text so
 * they print as written, a movement becomes its index in the player's source list and a munition
 * becomes its identifier, so the output carries no addresses.
 */
#include "tools/inspect/StateJson.h"

#include "game/content/MunitionLoader.h"
#include "game/content/Players.h"
#include "game/state/GlobalVar.h"

#include <array>
#include <charconv>
#include <string>

using json = nlohmann::ordered_json;

namespace inspect {

double Number(float value) {
    std::array<char, 32> text{};
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float: 0.1f gives "0.1", and stod turns that into the double 0.1 rather than the
    // 0.100000001490116 a plain cast would give.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::stod(std::string(text.data(), result.ptr));
}

json MovementIndex(const TMovement* movement,
                   const std::vector<std::unique_ptr<TMovement>>& movements) {
    // Matches by pointer identity in list order; a movement not in the list gives null.
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].get() == movement) {
            return static_cast<int>(i);
        }
    }
    return nullptr;
}

json MunitionId(const TMunition* munition) {
    return munition != nullptr ? json(munition->Id) : json(nullptr);
}

json PlayerState(const TPlayer& p) {
    json weapons = json::array();
    // One entry per slot, in slot order, so WeaponIndex points into this array.
    for (const TWeaponSlot& slot : p.Weapons) {
        weapons.push_back({{"Munition", MunitionId(slot.Munition)}, {"Count", slot.Count}});
    }
    // ordered_json keeps insertion order, so the fields always print in this order.
    return {{"X", Number(p.X)},
            {"Y", Number(p.Y)},
            {"SpeedX", Number(p.SpeedX)},
            {"SpeedY", Number(p.SpeedY)},
            {"Rising", p.Rising},
            {"Falling", p.Falling},
            {"Facing", p.Facing},
            {"Life", p.Life},
            {"Lives", p.Lives},
            {"LivesShown", p.LivesShown},
            {"Score", p.Score},
            {"Secrets", p.Secrets},
            {"MoveDir", static_cast<int>(p.MoveDir)},
            {"SpeedClass", static_cast<int>(p.SpeedClass)},
            {"Posture", static_cast<int>(p.Posture)},
            {"Movement", p.Source ? MovementIndex(p.Movement, p.Source->Movements) : json(nullptr)},
            {"Teleporting", p.Teleporting},
            {"TeleportPhase", p.TeleportPhase},
            {"BeamWidth", Number(p.BeamWidth)},
            {"Invulnerable", p.Invulnerable},
            {"RespawnX", p.RespawnX},
            {"RespawnY", p.RespawnY},
            {"WeaponIndex", p.WeaponIndex},
            {"Weapons", weapons}};
}

} // namespace inspect
