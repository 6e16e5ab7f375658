#pragma once

// The state of play as JSON, as the commands that run the game print it.

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

class TPlayer;
class TMovement;
class TMunition;

namespace inspect {

// A float as its shortest decimal form, so that 0.1f reads 0.1 and not its double expansion.
double Number(float value);
// The movement's index among movements, or null.
nlohmann::ordered_json MovementIndex(const TMovement* movement,
                                     const std::vector<std::unique_ptr<TMovement>>& movements);
// The munition's identifier, or null.
nlohmann::ordered_json MunitionId(const TMunition* munition);
// Position, speeds, posture, life, score, teleport and weapons of a player.
nlohmann::ordered_json PlayerState(const TPlayer& p);

} // namespace inspect
