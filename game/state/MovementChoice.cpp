/*
 * Picks a player's movement from its character description. A movement matches when it fits the
 * posture, has the same direction and skid flag, and its life range allows the player's life.
 * HasMovement only tests whether some movement matches, and FindMovement lets the speed class
 * choose among the matches. FirstMovement tries every combination of posture, speed class and
 * direction and keeps the last one that matches.
 */
#include "game/state/MovementChoice.h"

#include "game/content/Players.h"
#include "game/state/GlobalVar.h"

#include <memory>

namespace {

// Jumping needs Jump > 0, falling needs Down, and standing on the ground needs neither. Any other
// posture never matches.
bool FitsPosture(const TMovement& movement, int posture) {
    switch (posture) {
    case psJumping:
        return movement.Jump > 0;
    case psFalling:
        return movement.Down;
    case psOnGround:
        return !movement.Down && movement.Jump == 0;
    default:
        return false;
    }
}

// A life limit of -1 sets no limit. For example, MMinLife 2 with MMaxLife -1 matches a life of 2
// or more.
bool Matches(const TMovement& movement, int life, int direction, bool skid, int posture) {
    return FitsPosture(movement, posture) && movement.Direction == direction &&
           movement.Derapage == skid && (movement.MMaxLife == -1 || movement.MMaxLife >= life) &&
           (movement.MMinLife == -1 || movement.MMinLife <= life);
}

} // namespace

bool HasMovement(const TPlayer& player, int direction, [[maybe_unused]] int speedClass, bool skid,
                 int posture) {
    if (!player.Source) {
        return false;
    }
    for (const std::unique_ptr<TMovement>& movement : player.Source->Movements) {
        if (Matches(*movement, player.Life, direction, skid, posture)) {
            return true;
        }
    }
    return false;
}

TMovement* FindMovement(const TPlayer& player, int direction, int speedClass, bool skid,
                        int posture) {
    if (!player.Source) {
        return nullptr;
    }
    TMovement* chosen = nullptr;
    TMovement* first = nullptr;
    TMovement* second = nullptr;
    int count = 0;
    for (const std::unique_ptr<TMovement>& owned : player.Source->Movements) {
        TMovement* m = owned.get();
        if (!Matches(*m, player.Life, direction, skid, posture)) {
            continue;
        }
        ++count;
        // Slow keeps the slowest match and run keeps the fastest. On equal speeds the earlier
        // match stays.
        if (speedClass == scSlow) {
            if (chosen == nullptr || m->Speed < chosen->Speed) {
                chosen = m;
            }
        } else if (speedClass == scRun) {
            if (chosen == nullptr || m->Speed > chosen->Speed) {
                chosen = m;
            }
        } else if (count == 1) {
            first = m;
            chosen = m;
        } else if (count == 2) {
            second = m;
            chosen = second->Speed >= first->Speed ? second : first;
        } else if (count == 3) {
            // Decided at the third match, from the first three: the middle speed.
            TMovement* slow = first;
            TMovement* fast = second;
            if (second->Speed < first->Speed) {
                slow = second;
                fast = first;
            }
            if (slow->Speed <= m->Speed && m->Speed <= fast->Speed) {
                chosen = m;
            } else if (m->Speed > fast->Speed) {
                chosen = fast;
            } else {
                chosen = slow;
            }
        }
    }
    return chosen;
}

void FirstMovement(TPlayer& player) {
    constexpr int kPostures[] = {psOnGround, psFalling, psJumping};
    constexpr int kClasses[] = {scSlow, scNormal, scRun};
    constexpr int kDirections[] = {1, -1, 0};
    // Every match overwrites the previous one: the last matching combination is kept.
    for (const int posture : kPostures) {
        for (const int speedClass : kClasses) {
            for (const int direction : kDirections) {
                if (HasMovement(player, direction, speedClass, false, posture)) {
                    player.Movement = FindMovement(player, direction, speedClass, false, posture);
                    player.Posture = static_cast<std::uint8_t>(posture);
                    player.SpeedClass = static_cast<std::uint8_t>(speedClass);
                    player.MoveDir = static_cast<std::int8_t>(direction);
                }
            }
        }
    }
}
