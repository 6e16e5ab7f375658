/*
 * Builds a combat test world in memory by appending enemy descriptions, enemies, munitions,
 * projectiles, elements and placed objects to Playfield's lists, and returns raw pointers to the
 * objects those lists own. Each enemy description gets a square bitmap written and loaded on the
 * spot, which every one of its movements shares. CountingSample loads a sample from a numbered
 * path and turns its error handler into a play counter; the fixture holds these samples until its
 * destructor releases them. Tick moves the platform clock and FrameSeconds together, so time-based
 * code sees one step without a full frame being run.
 */
#include "CombatWorld.h"

#include "game/presentation/GestionDX.h"
#include "game/presentation/Sound.h"
#include "game/simulation/NetworkHooks.h"
#include "game/simulation/Projectiles.h"
#include "platform/Clock.h"

#include <memory>

CombatWorld::CombatWorld() {
    // Launch and BallCount both dereference Playfield->Balls, so it must exist before any test
    // adds a projectile.
    Playfield->Balls = std::make_unique<TBalls>();
}

CombatWorld::~CombatWorld() {
    // Replacing the hooks with default ones drops callbacks a test installed, which may capture
    // that test's locals by reference.
    NetworkHooks = TNetworkHooks{};
    for (TWobSample* sample : samples_) {
        // Clearing the handler first means releasing the sample cannot call a lambda whose counter
        // points into a finished test.
        sample->OnError = nullptr;
        ReleaseSample(sample);
    }
}

TSrcEnnemy* CombatWorld::AddEnemySource(const std::vector<TestEnemyMove>& moves, int size,
                                        platform::Rgb colour) {
    auto description = std::make_unique<TSrcEnnemy>();
    // The name comes from the current count of descriptions, so the first is enemy0 and the second
    // enemy1, and each gets its own .enm and .bmp paths.
    const std::string name = "enemy" + std::to_string(Playfield->SrcEnnemies.size());
    description->FileName = game.AppDir() + "data/enm/" + name + ".enm";
    auto picture = std::make_unique<TSprite>();
    picture->FileName = name + ".bmp";
    picture->Surface = LoadSurface(game.WriteBmp("data/bmp/" + name + ".bmp", size, size, colour));
    picture->Loaded = true;
    picture->FramesCount = 1;
    picture->FrameWidth = size;
    picture->FrameHeight = size;
    picture->PictureWidth = size;
    picture->PictureHeight = size;
    // The box's bottom-right corner is the frame's corner. With size 20 and X = 110, the box
    // reaches x = 130, which the contact tests rely on.
    picture->BottomRightX = size;
    picture->BottomRightY = size;
    for (const TestEnemyMove& move : moves) {
        auto movement = std::make_unique<TMovement>();
        movement->Speed = move.Speed;
        movement->Direction = move.Direction;
        movement->MMinLife = move.MinLife;
        movement->MMaxLife = move.MaxLife;
        // All movements point at one picture. The pointer stays valid after the unique_ptr is
        // moved into Sprites, because the object itself does not move.
        movement->Sprite = picture.get();
        description->Movements.push_back(std::move(movement));
    }
    description->Sprites.push_back(std::move(picture));
    description->StartLife = 3;
    Playfield->SrcEnnemies.push_back(std::move(description));
    return Playfield->SrcEnnemies.back().get();
}

TEnnemy* CombatWorld::AddEnemy(TSrcEnnemy* description, float x, float y, int range) {
    auto enemy = std::make_unique<TEnnemy>();
    enemy->Source = description;
    enemy->X = x;
    enemy->Y = y;
    enemy->HomeX = static_cast<int>(x);
    enemy->HomeY = static_cast<int>(y);
    enemy->Range = range;
    // Life starts from the description through StartingLife, so changing StartLife above changes
    // every enemy created afterwards.
    enemy->Life = StartingLife(*description);
    Playfield->Ennemies.push_back(std::move(enemy));
    return Playfield->Ennemies.back().get();
}

TMunition* CombatWorld::AddMunition(int size) {
    auto munition = std::make_unique<TMunition>();
    munition->ConsistantRight = size;
    munition->ConsistantBottom = size;
    // These defaults are what tests get unless they overwrite fields, as several do with Damage,
    // Frequency, Range and speeds.
    munition->Delay = 100;
    munition->Damage = 1;
    munition->OnCollision = ocDisappear;
    return RegisterMunition(std::move(munition));
}

TBalle* CombatWorld::Launch(TMunition* munition, float x, float y, float speedX, float speedY,
                            std::array<bool, 3> targets) {
    auto ball = std::make_unique<TBalle>();
    ball->Munition = munition;
    ball->X = x;
    ball->Y = y;
    ball->SpeedX = speedX;
    ball->SpeedY = speedY;
    ball->StartX = static_cast<int>(x);
    ball->StartY = static_cast<int>(y);
    ball->Targets = targets;
    // The launch time is read from the test clock, so it moves only when Tick advances it.
    ball->LaunchTime = Now();
    return AddBall(*Playfield->Balls, std::move(ball));
}

int CombatWorld::BallCount() const {
    return static_cast<int>(Playfield->Balls->List.size());
}

TWobElement* CombatWorld::AddElement(int width, int height) {
    TWobElement* element = NewElement();
    element->PictureWidth = width;
    element->PictureHeight = height;
    element->ActivationType = atWalkOn;
    return element;
}

TWobObject* CombatWorld::Place(TWobElement* element, int x, int y, int layer) {
    TWobObject* object = NewObject(layer);
    object->EltIndex = element->Index;
    object->X = x;
    object->Y = y;
    return object;
}

TWobSample* CombatWorld::CountingSample(int* plays) {
    // The file name is numbered by how many samples the fixture already holds, so two calls never
    // load the same path.
    TWobSample* sample =
        LoadSample(game.AppDir() + "data/snd/silent" + std::to_string(samples_.size()) + ".wav")
            .release();
    // plays is captured by pointer, so the counter must outlive every play of the sample, or the
    // destructor must clear the handler first.
    sample->OnError = [plays](const std::string&, TWobSound*) { ++*plays; };
    samples_.push_back(sample);
    return sample;
}

TSampleRef CombatWorld::Share(TWobSample* sample) {
    return LoadSample(sample->FileName);
}

void CombatWorld::StartPlayer(float x, float y) {
    // The default movement is added only when the player has none, so fixtures that add their own
    // movements keep them.
    if (source->Movements.empty()) {
        AddMovement({});
    }
    Start(x, y);
}

void CombatWorld::Tick(int ms) {
    platform::AdvanceClock(ms);
    // With the default of 20 ms this gives 0.02 s, so a speed of 100 moves 2 pixels per update.
    Playfield->FrameSeconds = static_cast<float>(ms) / 1000.0f;
}
