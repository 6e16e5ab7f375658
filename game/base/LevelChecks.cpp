/*
 * Checks a level description and collects each problem with its kind, the id concerned, a place
 * and a French message. Ground contact is tested by running a box against every ground shape with
 * BoxOverlapsShape, and two boxes are compared by turning one into a four-point outline. Players
 * are checked first, then things with their teleporter arrivals, then enemies, and the
 * missing-finish problem comes last.
 */
#include "game/base/LevelChecks.h"

#include <array>
#include <utility>

namespace levelcheck {

namespace {

// Corners in outline order (top-left, top-right, bottom-right, bottom-left), so a box can be
// tested as a shape.
std::array<TPoint, 4> Outline(const TCollisionBox& box) {
    return {TPoint{box.Left, box.Top}, TPoint{box.Right, box.Top}, TPoint{box.Right, box.Bottom},
            TPoint{box.Left, box.Bottom}};
}

bool BoxesOverlap(const TCollisionBox& a, const TCollisionBox& b) {
    return BoxOverlapsShape(a, Outline(b));
}

// True as soon as one ground shape overlaps the box; an empty Ground list gives false.
bool InGround(const TCollisionBox& box, const TLevelDescription& level) {
    for (const TCollisionShape& shape : level.Ground) {
        if (BoxOverlapsShape(box, shape)) {
            return true;
        }
    }
    return false;
}

// A thing is sealed when the middle of its top edge is in the ground: a pick-up half sunk into
// a slope can still be touched from above, one whose top is buried cannot.
bool Sealed(const TCollisionBox& box, const TLevelDescription& level) {
    // The middle of the top edge: Left 10 and Right 31 give x = 20, probed as the one-pixel box
    // (20, Top) to (21, Top + 1).
    const int x = box.Left + (box.Right - box.Left) / 2;
    return InGround(TCollisionBox{x, box.Top, x + 1, box.Top + 1}, level);
}

std::string At(const TCollisionBox& box) {
    return " (" + std::to_string(box.Left) + ", " + std::to_string(box.Top) + ")";
}

// The message ends with the box's top-left corner, for example " (120, 40)", and X and Y hold that
// same corner.
TLevelProblem Problem(TProblemKind kind, int id, const TCollisionBox& box, std::string text) {
    return {kind, id, box.Left, box.Top, std::move(text) + At(box)};
}

std::string Quoted(const std::string& name) {
    return "« " + name + " »";
}

// Secret wins over save flag, and save flag wins over a plain pick-up, when a thing has several
// flags.
std::string ThingWord(const TPlacedThing& thing) {
    if (thing.Secret) {
        return "le passage secret";
    }
    if (thing.SaveFlag) {
        return "le drapeau de sauvegarde";
    }
    return "l'objet à ramasser";
}

} // namespace

const char* ProblemCode(TProblemKind kind) {
    switch (kind) {
    case TProblemKind::PlayerInGround:
        return "player-in-ground";
    case TProblemKind::PlayerInFinish:
        return "player-in-finish";
    case TProblemKind::ThingInGround:
        return "item-in-ground";
    case TProblemKind::EnemyInGround:
        return "enemy-in-ground";
    case TProblemKind::NoFinish:
        return "no-finish";
    case TProblemKind::ArrivalInGround:
        return "arrival-in-ground";
    case TProblemKind::ArrivalOnPatrol:
        return "arrival-on-patrol";
    }
    // Reached only for a value outside the listed kinds.
    return "unknown";
}

std::vector<TLevelProblem> CheckLevel(const TLevelDescription& level) {
    std::vector<TLevelProblem> problems;
    for (const TPlacedCharacter& player : level.Players) {
        if (InGround(player.Box, level)) {
            problems.push_back(Problem(TProblemKind::PlayerInGround, player.Id, player.Box,
                                       Quoted(player.Name) + " : le joueur commence dans le sol"));
        }
        for (const TPlacedThing& thing : level.Things) {
            // Checked against every finish thing, so a player touching two finishes gives two
            // problems.
            if (thing.EndsLevel && BoxesOverlap(player.Box, thing.Box)) {
                problems.push_back(Problem(TProblemKind::PlayerInFinish, player.Id, player.Box,
                                           Quoted(player.Name) +
                                               " : le joueur commence sur la fin du niveau " +
                                               Quoted(thing.Name)));
            }
        }
    }
    bool finish = false;
    for (const TPlacedThing& thing : level.Things) {
        // Accumulated while the loop runs; any one thing with EndsLevel is enough to avoid the
        // NoFinish problem.
        finish = finish || thing.EndsLevel;
        // Only pick-ups, secrets and save flags are checked for being buried; other things may sit
        // in the ground.
        if ((thing.PickUp || thing.Secret || thing.SaveFlag) && Sealed(thing.Box, level)) {
            problems.push_back(Problem(TProblemKind::ThingInGround, thing.Id, thing.Box,
                                       Quoted(thing.Name) + " : " + ThingWord(thing) +
                                           " est enfermé dans le sol"));
        }
        for (const TCollisionBox& arrival : thing.Arrivals) {
            if (InGround(arrival, level)) {
                problems.push_back(
                    Problem(TProblemKind::ArrivalInGround, thing.Id, arrival,
                            Quoted(thing.Name) + " : le téléporteur envoie le joueur dans le sol"));
            }
            for (const TPlacedCharacter& enemy : level.Enemies) {
                // The ground an enemy walks is its box widened by Range on both sides at the same
                // height: Left 100, Right 140 and Range 60 give 40 to 200.
                const TCollisionBox patrol{enemy.Box.Left - enemy.Range, enemy.Box.Top,
                                           enemy.Box.Right + enemy.Range, enemy.Box.Bottom};
                if (BoxesOverlap(arrival, patrol)) {
                    problems.push_back(Problem(TProblemKind::ArrivalOnPatrol, thing.Id, arrival,
                                               Quoted(thing.Name) +
                                                   " : le téléporteur envoie le joueur sur la "
                                                   "ronde de " +
                                                   Quoted(enemy.Name)));
                }
            }
        }
    }
    for (const TPlacedCharacter& enemy : level.Enemies) {
        if (InGround(enemy.Box, level)) {
            problems.push_back(Problem(TProblemKind::EnemyInGround, enemy.Id, enemy.Box,
                                       Quoted(enemy.Name) + " : l'ennemi est placé dans le sol"));
        }
    }
    if (!finish) {
        // A whole-level problem: id -1, place (0, 0), and no position added to the text.
        problems.push_back({TProblemKind::NoFinish, -1, 0, 0, "Le niveau n'a pas de fin"});
    }
    return problems;
}

} // namespace levelcheck
