/*
 * Test fixture for a headless game world holding one local player, built entirely in memory. The
 * constructor sets up the level, the player and the player's source character. The Add helpers
 * then register sprites, movements and placed bounds. Start places the player and seeds the frame
 * clock. Hold presses or releases a bound key, and Frame advances the clock by hand and then runs
 * one idle pass, so tests must call Start before the first Frame.
 */
#include "PlayerWorld.h"

#include "game/content/Bnd.h"
#include "game/core/FrameCycle.h"
#include "game/presentation/GestionDX.h"
#include "game/simulation/PlayerControl.h"
#include "game/simulation/PlayerPhysics.h"
#include "game/state/MovementChoice.h"
#include "platform/Clock.h"
#include "platform/Input.h"

#include <memory>

// Player1 owns the player, and LocalPlayer is aimed at the same object, so code that reads either
// one sees this player. Life and MaxLife start equal at 10, so the player begins at full life.
PlayerWorld::PlayerWorld() {
    Playfield->LevelWidth = 800;
    Playfield->LevelHeight = 600;
    Playfield->Player1 = std::make_unique<TPlayer>();
    player = Playfield->Player1.get();
    Playfield->LocalPlayer = player;
    player->Source = std::make_shared<TSrcPlayer>();
    source = player->Source.get();
    source->Life = 10;
    source->MaxLife = 10;
    player->Life = 10;
    sprite = AddSprite(40, 50, {255, 255, 255});
}

TSprite* PlayerWorld::AddSprite(int width, int height, platform::Rgb colour) {
    // The name is built from the current sprite count, so each sprite gets its own bitmap file
    // (sprite0.bmp, sprite1.bmp, and so on) instead of overwriting an earlier one.
    const std::string name = "sprite" + std::to_string(source->Sprites.size()) + ".bmp";
    auto s = std::make_unique<TSprite>();
    s->FileName = name;
    // The bitmap is written into the game's data folder and then loaded back from it, so the
    // surface comes from a real file.
    s->Surface = LoadSurface(game.WriteBmp("data/bmp/" + name, width, height, colour));
    s->Loaded = true;
    s->FramesCount = 1;
    s->FrameWidth = width;
    s->FrameHeight = height;
    s->PictureWidth = width;
    s->PictureHeight = height;
    s->BottomRightX = width;
    s->BottomRightY = height;
    source->Sprites.push_back(std::move(s));
    return source->Sprites.back().get();
}

TMovement* PlayerWorld::AddMovement(const TestMove& move) {
    auto m = std::make_unique<TMovement>();
    m->Speed = move.Speed;
    m->Direction = move.Direction;
    m->Jump = move.Jump;
    m->Down = move.Down;
    m->Increase = move.Increase;
    m->Derapage = move.Skid;
    m->MMinLife = move.MinLife;
    m->MMaxLife = move.MaxLife;
    // A TestMove with no sprite falls back to the fixture's 40 x 50 default sprite.
    m->Sprite = move.Sprite != nullptr ? move.Sprite : sprite;
    source->Movements.push_back(std::move(m));
    return source->Movements.back().get();
}

void PlayerWorld::AddBlock(int left, int top, int width, int height) {
    // The corners are given relative to the block's own origin, and the block is then placed at
    // (left, top).
    AddShape({{0, 0}, {width, 0}, {width, height}, {0, height}}, left, top);
}

void PlayerWorld::AddShape(const TCollisionShape& points, int left, int top) {
    auto bound = std::make_unique<TBound>();
    // Names come from the count of Bounds, so block0, block1 and so on stay unique.
    bound->Name = "block" + std::to_string(Bounds.size());
    bound->Points = points;
    // The placement takes the raw pointer before ownership moves into Bounds. Taken after the
    // move, bound.get() would be null.
    PlacedBounds.push_back({bound.get(), left, top});
    Bounds.push_back(std::move(bound));
}

void PlayerWorld::Start(float x, float y) {
    player->X = x;
    player->Y = y;
    // The respawn point is truncated to whole pixels, so a start at 100.7 respawns at 100.
    player->RespawnX = static_cast<int>(x);
    player->RespawnY = static_cast<int>(y);
    FirstMovement(*player);
    RestartAnimation(PlayerSprite(*player));
    // Resetting LastFrameTime here means the first Frame measures its step from the start, not
    // from when the fixture was built.
    Playfield->LastFrameTime = Now();
}

void PlayerWorld::Hold(TestAction action, bool down) {
    // The action indexes GameEnv->Keys directly, so TestAction must keep the order of the key
    // bindings.
    platform::SetVirtualKeyDown(GameEnv->Keys[static_cast<size_t>(action)], down);
}

void PlayerWorld::Frame(int ms) {
    platform::AdvanceClock(ms);
    bool done = true;
    // OnGameIdle takes done by reference, so it needs a variable rather than a literal.
    OnGameIdle(done);
}

void PlayerWorld::Frames(int count, int ms) {
    for (int i = 0; i < count; ++i) {
        Frame(ms);
    }
}
