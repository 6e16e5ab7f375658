#include "game/simulation/ElementEffects.h"

#include "game/base/Divers.h"
#include "game/content/Elts.h"
#include "game/content/Players.h"
#include "game/presentation/Sound.h"
#include "game/simulation/Enemies.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/simulation/ScreenInfo.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "platform/Random.h"
#include "shared/content/Mondes.h"

#include <utility>

namespace {

std::function<void()> endLevelHook;

// Left and top inclusive, right and bottom exclusive.
bool Contains(const TCollisionBox& r, int x, int y) {
    return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

// An element's picture flies from (x, y) to the target: an animated element shows its first
// frame, any other its whole picture.
void AddElementIcon(TPlayfield& field, const TWobElement& e, int x, int y, int targetX,
                    int targetY) {
    if (e.Animated) {
        AddFlyingIcon(field, e.Surface, e.FrameWidth, e.FrameHeight, x, y, targetX, targetY,
                      e.UsesTransparency, nullptr, e.FrameSeparator, e.FrameSeparator);
    } else {
        AddFlyingIcon(field, e.Surface, e.PictureWidth, e.PictureHeight, x, y, targetX, targetY,
                      e.UsesTransparency, nullptr);
    }
}

int IconHeight(const TWobElement& e) {
    return e.Animated ? e.FrameHeight : e.PictureHeight;
}

// A weapon element gives its munition: a new slot when the player has none of it (the first
// slot is selected at once), or more munitions in the slot that holds this very munition.
void GiveWeapon(TPlayfield& field, TPlayer& p, const TWobElement& e, int screenX, int screenY) {
    AddElementIcon(field, e, screenX, screenY, 50, GameEnv->ScreenHeight - IconHeight(e) - 50);
    for (TWeaponSlot& slot : p.Weapons) {
        if (slot.Munition == e.LinkedWeapon) {
            if (e.MunitionsAmount > 0) {
                slot.Count = AddClamped(slot.Count, e.MunitionsAmount);
            }
            return;
        }
    }
    if (e.GivesWeapon) {
        p.Weapons.push_back(TWeaponSlot{e.LinkedWeapon, e.MunitionsAmount});
        if (p.Weapons.size() == 1) {
            p.WeaponIndex = 0;
        }
    }
}

// A teleporter acts only on a player standing wholly inside it (its rectangle grown by one
// pixel, since the box's right and bottom edges are exclusive): it sends it to one of the
// object's destinations, chosen at random.
void StartTeleport(TPlayer& p, const TWobObject& o, TCollisionBox r, const TCollisionBox& box) {
    r = TCollisionBox{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    if (!Contains(r, box.Left, box.Top) || !Contains(r, box.Right, box.Bottom) ||
        o.Teleports.empty()) {
        return;
    }
    const TSprite* s = PlayerSprite(p);
    const TPoint destination = o.Teleports[static_cast<size_t>(
        platform::RandomBelow(static_cast<int>(o.Teleports.size())))];
    p.Teleporting = true;
    p.TeleportPhase = tpOpening;
    p.TeleportFromX = static_cast<std::int32_t>(p.X);
    p.TeleportFromY = static_cast<std::int32_t>(p.Y);
    p.TeleportDestX = destination.x;
    p.TeleportDestY = destination.y;
    p.BeamX = p.TeleportFromX + (s ? (s->BottomRightX + s->TopLeftX) / 2 : 0);
    p.BeamY = p.TeleportFromY + (s ? s->BottomRightY : 0);
    p.BeamWidth = 0;
    p.SpeedX = 0;
    p.SpeedY = 0;
}

void EndLevel(TPlayfield& field, const TPlayer& p) {
    const TPlayerResults results{p.Number, p.Score, p.Life, p.Lives, p.Secrets};
    field.LevelEnded = true;
    // The hook may load another level and free the player: nothing below touches it.
    if (endLevelHook) {
        endLevelHook();
    }
    if (field.NetworkGame) {
        field.PeerStatsReceived = false;
        if (NetworkHooks.SendLevelEnd) {
            NetworkHooks.SendLevelEnd(results);
        }
    }
}

// The effects of one touched object after the level's end: extra lives, life, save zone, the
// life cap, points and the element's sound.
void GiveBonuses(TPlayfield& field, TPlayer& p, const TWobElement& e, int screenX, int screenY) {
    const THudResources& hud = HudResources();
    const int w = GameEnv->ScreenWidth;
    const int h = GameEnv->ScreenHeight;
    p.Lives = AddClamped(p.Lives, e.ExtraLifeGiven);
    if (e.ExtraLifeGiven > 0) {
        // The icon names its player by number: the level, and the player with it, may be gone
        // when it arrives.
        const std::int32_t number = p.Number;
        AddFlyingIcon(field, hud.ExtraLife, 24, 25, screenX, screenY, w - 85 - p.LivesShown * 35,
                      h - 50, true, [number](TPlayfield& level) {
                          TPlayer* player = number == 1 ? level.Player1.get() : level.Player2.get();
                          if (player != nullptr) {
                              ++player->LivesShown;
                          }
                      });
    }
    bool soundMayPlay = true;
    if (e.LifeGiven < 0) {
        soundMayPlay = p.Life > 0 && !IsProtected(p);
        DamagePlayer(p, -e.LifeGiven);
    } else {
        p.Life = AddClamped(p.Life, e.LifeGiven);
    }
    if (e.LifeGiven > 0) {
        AddFlyingIcon(field, hud.LifeAdd, 24, 25, screenX, screenY, w - 50, h - 50, true, nullptr);
    }
    if (e.SaveZone) {
        p.RespawnX = static_cast<std::int32_t>(p.X);
        p.RespawnY = static_cast<std::int32_t>(p.Y);
    }
    if (p.Source && p.Life > p.Source->MaxLife) {
        p.Life = p.Source->MaxLife;
    }
    p.Score = AddClamped(p.Score, e.ContinueGiven);
    if (e.ContinueGiven > 0) {
        AddElementIcon(field, e, screenX, screenY, w - 50, 20);
    }
    if (soundMayPlay && e.SoundSample != nullptr) {
        PlaySample(e.SoundSample);
    }
}

// Applies one touched object; false when it ended the level, which stops every other effect.
bool ApplyObject(TPlayfield& field, TPlayer& p, TWobObject& o, int layer, const TWobElement& e,
                 const TCollisionBox& r, const TCollisionBox& box) {
    const int screenX = r.Left - field.ScrollX;
    const int screenY = r.Top - field.ScrollY;
    if (e.DisappearsAfterUse) {
        o.Active = false;
        if (field.NetworkGame && NetworkHooks.SendObjectUsed) {
            NetworkHooks.SendObjectUsed(o.IndexInLayer, layer);
        }
    }
    if (e.SecretPlace) {
        ShowGameMessage(field, "Passage secret !", 2000);
        ++p.Secrets;
    }
    if (e.LinkedWeapon != nullptr && (e.GivesWeapon || e.MunitionsAmount > 0)) {
        GiveWeapon(field, p, e, screenX, screenY);
    }
    if (e.ShowMessage) {
        ShowGameMessage(field, e.MsgText, e.MsgTime * 1000);
    }
    if (!p.Teleporting && e.Teleporter) {
        StartTeleport(p, o, r, box);
    }
    if (e.EndLevel) {
        EndLevel(field, p);
        return false;
    }
    GiveBonuses(field, p, e, screenX, screenY);
    return true;
}

} // namespace

TCollisionBox ObjectRect(TPlayfield& field, const TWobObject& o, const TWobElement& e) {
    const int width = e.Animated ? e.FrameWidth : e.PictureWidth;
    const int height = e.Animated ? e.FrameHeight : e.PictureHeight;
    TCollisionBox r{o.X, o.Y, o.X + width, o.Y + height};
    if (o.DownInf) {
        r.Bottom = field.LevelHeight;
    } else if (o.Down > 0) {
        r.Bottom += o.Down * e.PictureHeight;
    }
    return r;
}

void SetEndLevelHook(std::function<void()> hook) {
    endLevelHook = std::move(hook);
}

void RunEndLevelHook() {
    if (endLevelHook) {
        endLevelHook();
    }
}

void ApplyElementEffects(TPlayfield& field, TPlayer& p) {
    const TSprite* s = PlayerSprite(p);
    if (s == nullptr) {
        return;
    }
    const TCollisionBox box = CollisionBox(s, p.X, p.Y);
    const bool guarded = GuardiansStand(field);
    for (int layer = 4; layer >= 1; --layer) {
        for (const auto& object : field.Layers[static_cast<size_t>(layer - 1)]) {
            TWobObject& o = *object;
            if (!o.Active || o.EltIndex < 0 || static_cast<size_t>(o.EltIndex) >= Elements.size()) {
                continue;
            }
            const TWobElement& e = *Elements[static_cast<size_t>(o.EltIndex)];
            if (e.ActivationType != atWalkOn || (guarded && e.ClosedWhileGuarded)) {
                continue;
            }
            const TCollisionBox r = ObjectRect(field, o, e);
            if (BoxesOverlap(box, r) && !ApplyObject(field, p, o, layer, e, r, box)) {
                return;
            }
        }
    }
}

void GoToNextLevel() {
    TGameEnv& env = *GameEnv;
    const TWorld* world = env.CurrentWorld;
    if (world == nullptr || world->Levels.empty()) {
        return;
    }
    int next = env.LevelIndex + 1;
    if (next < 0 || static_cast<size_t>(next) >= world->Levels.size()) {
        next = 0;
    }
    const std::string fileName = world->Levels[static_cast<size_t>(next)]->FileName;
    if (StartLevel(fileName)) {
        env.LevelIndex = next;
    }
    Playfield->LocalPlayer = Playfield->Player1.get();
}
