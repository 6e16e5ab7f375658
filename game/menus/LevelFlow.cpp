/*
 * Starts levels for the menus and sums up a run. PlayLevel checks the world and index and loads
 * the level by its file name. Only on success does it store world and index in GameEnv, make
 * player 1 the local one and zero the level clock; RestartLevel and CurrentLevelKey read those two
 * values back. RunResults gathers total, clock, coins and secrets into one record.
 */
#include "game/menus/LevelFlow.h"

#include "game/content/Elts.h"
#include "game/core/LevelTime.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/WobObject.h"
#include "shared/content/Mondes.h"

#include <algorithm>

bool PlayLevel(TWorld* world, int index) {
    if (world == nullptr || index < 0 || static_cast<size_t>(index) >= world->Levels.size()) {
        return false;
    }
    if (!StartLevel(world->Levels[static_cast<size_t>(index)]->FileName)) {
        return false;
    }
    TGameEnv& env = *GameEnv;
    env.CurrentWorld = world;
    env.LevelIndex = index;
    Playfield->LocalPlayer = Playfield->Player1.get();
    ResetLevelTime();
    return true;
}

bool RestartLevel() {
    return PlayLevel(GameEnv->CurrentWorld, GameEnv->LevelIndex);
}

// With Score 12, 2 lives and 1 secret, the total is 1200 + 2000 + 1000 = 4200; with -1 lives the
// middle term is 0. Widening each term before multiplying keeps large scores from overflowing int.
std::int64_t TotalScore(const TPlayer& player) {
    // After the last death the count of lives is below zero: no lives are left to count.
    return std::int64_t{player.Score} * 100 + std::int64_t{std::max(player.Lives, 0)} * 1000 +
           std::int64_t{player.Secrets} * 1000;
}

TCoinCount CountCoins() {
    TCoinCount count;
    for (const auto& layer : Playfield->Layers) {
        for (const auto& object : layer) {
            const auto index = static_cast<size_t>(object->EltIndex);
            // Objects whose element index falls outside the table are skipped, including negative
            // indexes, which become huge as size_t.
            if (index >= Elements.size()) {
                continue;
            }
            const TWobElement& element = *Elements[index];
            if (element.ContinueGiven > 0 && element.DisappearsAfterUse) {
                ++count.Total;
                count.Taken += object->Active ? 0 : 1;
            }
        }
    }
    return count;
}

TLevelRecord RunResults(const TPlayer& player) {
    const TCoinCount coins = CountCoins();
    TLevelRecord run;
    // A negative total is recorded as 0, and secrets are held between 0 and the number of secret
    // objects counted.
    run.Score = std::max<std::int64_t>(TotalScore(player), 0);
    run.TimeMs = LevelTimeMs();
    run.Coins = coins.Taken;
    run.CoinsTotal = coins.Total;
    run.SecretsTotal = CountSecretObjects();
    run.Secrets = std::clamp(player.Secrets, 0, run.SecretsTotal);
    return run;
}

std::string CurrentLevelKey() {
    const TGameEnv& env = *GameEnv;
    const TWorld* world = env.CurrentWorld;
    if (world == nullptr || env.LevelIndex < 0 ||
        static_cast<size_t>(env.LevelIndex) >= world->Levels.size()) {
        return {};
    }
    return GuidToText(world->Levels[static_cast<size_t>(env.LevelIndex)]->Guid);
}
