#pragma once

#include "PlayerWorld.h"

#include "game/content/Elts.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/state/Levls.h"

#include <string>

class TWobSample;

// What a test enemy movement differs in; any life fits unless a range is given.
struct TestEnemyMove {
    int Speed = 0;
    int Direction = 1;
    int MinLife = -1;
    int MaxLife = -1;
};

// The player's world with enemies, munitions and placed elements built in memory. Sounds are
// samples without a file: each play reaches the sample's error handler, which counts it.
class CombatWorld : public PlayerWorld {
  protected:
    CombatWorld();
    ~CombatWorld() override;

    // An enemy description whose movements all show one sprite of size x size pixels (its box
    // the whole frame), drawn in colour.
    TSrcEnnemy* AddEnemySource(const std::vector<TestEnemyMove>& moves, int size = 20,
                               platform::Rgb colour = {255, 0, 0});
    // An enemy of that description placed at (x, y) as the level loader places it.
    TEnnemy* AddEnemy(TSrcEnnemy* description, float x, float y, int range = 1000);

    // A registered munition with a collision box of size x size pixels from its position and,
    // when colour is given, one size x size picture for every direction.
    TMunition* AddMunition(int size = 4);
    // A projectile of that munition in flight.
    TBalle* Launch(TMunition* munition, float x, float y, float speedX, float speedY,
                   std::array<bool, 3> targets);
    int BallCount() const;

    // A walk-on element of width x height pixels and an object of it at (x, y) in layer.
    TWobElement* AddElement(int width, int height);
    TWobObject* Place(TWobElement* element, int x, int y, int layer = 1);

    // A sample that counts its plays in *plays, held by the fixture.
    TWobSample* CountingSample(int* plays);
    // Another reference on the sample, for a description that releases its sounds.
    static TSampleRef Share(TWobSample* sample);

    // Gives the player one movement and puts it at (x, y), standing still.
    void StartPlayer(float x, float y);
    // One step of the clock and Playfield->FrameSeconds, without running a frame.
    void Tick(int ms = 20);

  private:
    std::vector<TWobSample*> samples_;
};
