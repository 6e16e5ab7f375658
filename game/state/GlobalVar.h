#pragma once

// The game environment: the run-time records of a level, the one TGameEnv and the level-wide
// state beside it, with ClearLevel and ResumeAfterPause.

#include "game/base/AppPaths.h"
#include "game/base/GameClock.h"
#include "game/base/GameConstants.h"
#include "game/presentation/GestionDX.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

class TWobSurface;
class TWobFont;
class TWobStream;
class TWobElement;
class TWobObject;
class TBound;
class TSrcPlayer;
class TSrcEnnemy;
class TMovement;
class TMunition;
class TWorld;
class TFrameDisplaySys;

struct TWeaponSlot {
    friend bool operator==(const TWeaponSlot&, const TWeaponSlot&) = default;
    TMunition* Munition = nullptr; // shared with the munition registry
    std::int32_t Count = 0;
};

class TPlayer {
  public:
    friend bool operator==(const TPlayer&, const TPlayer&) = default;

    float X = 0;
    float Y = 0;
    std::int32_t RespawnX = 0;
    std::int32_t RespawnY = 0;
    TMovement* Movement = nullptr; // owned by Source
    std::uint8_t SpeedClass = scNormal;
    std::int8_t MoveDir = 0;
    std::uint8_t Posture = psOnGround;
    bool Rising = false;
    bool Falling = false;
    std::int32_t Facing = 0;
    std::int32_t Number = 1;
    bool Teleporting = false;
    std::int32_t TeleportPhase = tpOpening;
    std::int32_t TeleportDestX = 0;
    std::int32_t TeleportDestY = 0;
    std::int32_t TeleportFromX = 0;
    std::int32_t TeleportFromY = 0;
    std::int32_t BeamX = 0;
    std::int32_t BeamY = 0;
    float BeamWidth = 0;
    TDateTime DeathTime = 0;
    bool DeathCounted = false;
    std::shared_ptr<TSrcPlayer> Source; // both players hold one description when they share it
    float SpeedX = 0;
    float SpeedY = 0;
    std::string Name;
    std::int32_t Secrets = 0;
    std::int32_t Score = 0;
    std::int32_t Life = 0;
    std::int32_t Lives = 2;
    std::int32_t LivesShown = 2;
    bool Invulnerable = false;
    TDateTime LastHit = 0;
    std::vector<TWeaponSlot> Weapons;
    TDateTime LastShot = 0;
    std::int32_t WeaponIndex = -1;
    // The jump's forgiveness, kept by the player control: when the player last stood on a bound
    // (a jump may still start a moment after), when the jump key last went down (a press just
    // before landing is kept), and whether a jump of the player's own rises with the key held.
    TDateTime LastOnGround = 0;
    bool MayJumpLate = false;
    TDateTime JumpPressedAt = 0;
    bool JumpPressPending = false;
    bool JumpKeyWasDown = false;
    bool JumpMayBeCut = false;
};

class TEnnemy {
  public:
    friend bool operator==(const TEnnemy&, const TEnnemy&) = default;

    float X = 0;
    float Y = 0;
    TMovement* Movement = nullptr; // owned by Source; empty until the first frame picks one
    TSrcEnnemy* Source = nullptr;  // owned by the playfield's SrcEnnemies
    std::int32_t Life = 1;
    TDateTime LastShot = 0;
    std::int32_t HomeX = 0;
    std::int32_t HomeY = 0;
    std::int32_t Range = 0;
    std::int32_t Walk = 0;
    std::int32_t Climb = 0; // a flying enemy's way along its vertical track: -1 up, 1 down
    bool Guardian = false;  // objects closed while guarded open once every guardian is down
    // The frames the enemy slept through, far from every player, that it has still to make up:
    // how many, how long they lasted together, and the time of the first.
    std::int32_t SleptSteps = 0;
    double SleptSeconds = 0;
    TDateTime SleptFrom = 0;
};

class TBalle;
using TBallList = std::list<std::unique_ptr<TBalle>>;

// One projectile in flight.
class TBalle {
  public:
    friend bool operator==(const TBalle&, const TBalle&) = default;

    float SpeedX = 0;
    float SpeedY = 0;
    float X = 0;
    float Y = 0;
    std::array<bool, 3> Targets{}; // enemies, player 1, player 2
    TBallList::iterator ListNode;
    TMunition* Munition = nullptr; // shared with the munition registry
    TDateTime LaunchTime = 0;
    std::int32_t StartX = 0;
    std::int32_t StartY = 0;
};

// Projectiles in flight, newest first.
class TBalls {
  public:
    std::int32_t NextId = 0;
    TBallList List;
};

class TTeleporter {
  public:
    TSurfaceRef Picture;
};

class TBackGround {
  public:
    TSurfaceRef Picture;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
};

// The services of the running game that outlive every level: the screen, the fonts, the key
// bindings, the frame-rate counter and the world of levels being played.
class TGameEnv {
  public:
    TGameEnv();
    ~TGameEnv();
    TGameEnv(const TGameEnv&) = delete;
    TGameEnv& operator=(const TGameEnv&) = delete;

    std::int32_t ScreenHeight = kScreenHeight;
    std::int32_t ScreenWidth = kScreenWidth;
    std::int32_t ColorDepth = 16;
    std::vector<std::unique_ptr<TWobFont>> Fonts;
    TWobFont* MainTextFont = nullptr;
    TWobFont* RedFont = nullptr;
    TWobFont* BlueFont = nullptr;
    TWobFont* LargeFont = nullptr;
    TWorld* CurrentWorld = nullptr; // owned by the world choice
    std::int32_t LevelIndex = 0;
    std::unique_ptr<TFrameDisplaySys> FrameDisplay;
    std::array<std::int32_t, kActionCount> Keys = DefaultKeys();
    std::array<std::int32_t, kActionCount> PadButtons = DefaultPadButtons(); // 0: unbound
    TDateTime LastMouseMove = 0;
};

class TPlayfield;

// A small picture moving across the screen to its place in the heads-up display.
struct TFlyingIcon {
    TWobSurface* Picture = nullptr; // one reference held while the icon flies
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t X = 0; // screen pixels
    std::int32_t Y = 0;
    std::int32_t TargetX = 0;
    std::int32_t TargetY = 0;
    bool Transparent = false;
    // Empty, or called once when the icon reaches its target, with the level it flies over.
    std::function<void(TPlayfield&)> OnArrive;
    std::int32_t SrcX = 0; // where the icon lies in its picture
    std::int32_t SrcY = 0;
};

// The fall speed no character passes unless its level states another, in pixels per second.
constexpr std::int32_t kDefaultTerminalSpeed = 2000;

// A level in play: what the level loader fills and the rules change while it runs (camera,
// players, enemies, projectiles, placed objects, message, flying icons, the frame clock and the
// run flags), with the level's own background, music and enemy descriptions. The descriptions
// it names (elements, bounds, characters, munitions, pictures) are shared and read-only.
class TPlayfield {
  public:
    TPlayfield();
    ~TPlayfield();
    TPlayfield(const TPlayfield&) = delete;
    TPlayfield& operator=(const TPlayfield&) = delete;

    std::int32_t ScrollX = 0;
    std::int32_t ScrollY = 0;
    std::int32_t LevelWidth = 0;
    std::int32_t LevelHeight = 0;
    std::unique_ptr<TBackGround> Background;
    std::unique_ptr<TPlayer> Player1;
    std::unique_ptr<TPlayer> Player2;
    TPlayer* LocalPlayer = nullptr; // one of Player1 and Player2
    bool NetworkGame = false;
    std::unique_ptr<TTeleporter> Teleporter; // made once at start-up, kept across levels
    std::string MessageText;
    std::int32_t MessageDuration = 0;
    TDateTime MessageStart = 0;
    std::unique_ptr<TWobStream> Music;
    bool HasMusic = false;
    std::vector<std::unique_ptr<TSrcEnnemy>> SrcEnnemies;
    std::vector<std::unique_ptr<TEnnemy>> Ennemies;
    std::unique_ptr<TBalls> Balls;
    std::array<std::vector<std::unique_ptr<TWobObject>>, 4> Layers; // layers 1 to 4
    // Newest first. The level's clearing leaves it alone: icons still in flight finish their way
    // over the next frames.
    std::list<TFlyingIcon> FlyingIcons;
    // The level's terminal fall speed, in pixels per second.
    std::int32_t TerminalSpeed = kDefaultTerminalSpeed;
    TDateTime LastFrameTime = 0;
    float FrameSeconds = 0;
    TDateTime PauseStart = 0;
    bool PauseRequested = false;
    bool PeerAborted = false;
    bool PeerStatsReceived = false;
    // Set when an end element runs (the inspect tool reports it).
    bool LevelEnded = false;
    // Set once the local player's last death has waited its delay.
    bool GameOverRequested = false;
};

extern std::unique_ptr<TGameEnv> GameEnv;
// The level in play; made and freed with GameEnv.
extern std::unique_ptr<TPlayfield> Playfield;
extern bool ShuttingDown;

// Clears LevelEnded and GameOverRequested: at start-up and whenever a level is cleared.
void ResetRunFlags();

void ClearLevel();
void ResumeAfterPause();
int CountSecretObjects();
