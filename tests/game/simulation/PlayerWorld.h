#pragma once

#include "support/HeadlessGame.h"

#include "game/content/Players.h"
#include "game/state/GlobalVar.h"

#include <gtest/gtest.h>

#include <string>

// What a test movement differs in; a movement allows any life unless a range is given.
struct TestMove {
    int Speed = 0;
    int Direction = 0;
    int Jump = 0;
    bool Down = false;
    int Increase = -1;
    bool Skid = false;
    int MinLife = -1;
    int MaxLife = -1;
    TSprite* Sprite = nullptr; // the world's default sprite when null
};

// Actions of the key bindings, in their Engine.ini order.
enum TestAction { kRight, kLeft, kJump, kCrouch, kRun, kSlow };

// A headless game with one local player in an 800 x 600 level of hand-placed blocks. The
// player's character is built in memory; frames run as the idle handler runs them, with the
// clock stepped by hand.
class PlayerWorld : public ::testing::Test {
  protected:
    PlayerWorld();

    // A one-frame sprite whose collision box is its whole frame, drawn in one colour.
    TSprite* AddSprite(int width, int height, platform::Rgb colour);
    TMovement* AddMovement(const TestMove& move);
    // A rectangular bound, placed at (left, top).
    void AddBlock(int left, int top, int width, int height);
    // Puts the player at (x, y) with its first movement, as the level loader does.
    void Start(float x, float y);

    void Hold(TestAction action, bool down = true);
    // The clock moves ms milliseconds, then one idle pass runs: the frame, then player control.
    void Frame(int ms = 20);
    void Frames(int count, int ms = 20);

    HeadlessGame game;
    TSrcPlayer* source = nullptr;
    TPlayer* player = nullptr;
    TSprite* sprite = nullptr; // 40 x 50, white
};
