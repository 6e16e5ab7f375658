#pragma once

// JSON forms of what the content readers hold. Keys are the field names of the game's classes;
// text comes out as UTF-8.

#include <nlohmann/json.hpp>

class TMunition;
class TWobElement;
class TSrcPlayer;
class TSrcEnnemy;
class TWorld;
class TWobFont;

namespace inspect {

nlohmann::ordered_json MunitionJson(const TMunition* munition); // null for no munition
nlohmann::ordered_json ElementJson(const TWobElement& element);
nlohmann::ordered_json CharacterJson(const TSrcPlayer& player);
nlohmann::ordered_json CharacterJson(const TSrcEnnemy& enemy);
nlohmann::ordered_json WorldJson(const TWorld& world);
nlohmann::ordered_json FontJson(const TWobFont& font);
// The loaded level: the environment and the level-wide lists.
nlohmann::ordered_json LevelJson();

// Every picture and sound file asked for so far, in the order of the first request, each with
// its path below the content root and whether it loaded.
nlohmann::ordered_json LoadedFilesJson();

} // namespace inspect
