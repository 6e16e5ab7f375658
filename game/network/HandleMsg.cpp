/*
 * Receives the network peer's messages and applies them to the shared Playfield and MenuNetwork
 * state. ProcessMessages drains the connection into HandleMessage, which checks each message's
 * length against the layout for its code and dispatches it to a handler. Each handler checks
 * indices, ranges or ownership before writing, and sends every rejection to Refuse. Refuse logs
 * each distinct reason once, and after a set count of refusals it treats the peer as gone through
 * PeerLeft. BeginNetworkLevel resets those counters and the send permissions at the start of each
 * network level.
 */
#include "game/network/HandleMsg.h"

#include "game/base/AppPaths.h"
#include "game/base/Debugger.h"
#include "game/base/Divers.h"
#include "game/content/Enmi.h"
#include "game/content/MunitionLoader.h"
#include "game/content/Sprites.h"
#include "game/core/LevelTime.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/CRC.h"
#include "game/network/Prediction.h"
#include "game/network/Reseau.h"
#include "game/network/SendMsg.h"
#include "game/network/conversions.h"
#include "game/presentation/Sound.h"
#include "game/simulation/ElementEffects.h"
#include "game/simulation/Projectiles.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/MovementChoice.h"
#include "game/state/WobObject.h"
#include "platform/Files.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string_view>

// ClientServer and NetCommands must both exist before messages are handled. The target structs
// hold pointers set by whichever screen awaits a login or level-check answer, and a null pointer
// means no screen waits.
std::unique_ptr<TClientServer> ClientServer;
std::unique_ptr<TNetCommands> NetCommands;
TLoginTargets LoginTargets;
TLevelCheckTargets LevelCheckTargets;
std::function<void(const std::string& reason)> OnRefused;
std::string ChosenLevel;

namespace {

// Positions and speeds beyond this are no part of any level and are refused, so that no later
// conversion to an integer can overflow.
constexpr float kMaxCoordinate = 1.0e6F;
// Projectiles in flight that the peer may add.
constexpr std::size_t kMaxBalls = 4096;
// Distinct refusals logged before the log falls silent.
constexpr std::size_t kMaxRefusals = 256;
// Refused messages, counted over a level, after which the peer is taken for a hostile one.
constexpr int kMaxViolations = 1000;
// How far off the level a player may be drawn (a fall, a jump over the top).
constexpr float kLevelMargin = 1000;
// The highest score a player can gather in one level.
constexpr std::int32_t kMaxScore = 10'000'000;

std::set<std::string> refusals;
int violations = 0;

// Every refusal is counted, whether logged or not, and the peer is cut off once, when the count
// reaches kMaxViolations. Only the first 256 distinct reasons are logged and passed to OnRefused,
// each once.
void Refuse(const std::string& reason) {
    if (++violations == kMaxViolations) {
        WriteLog("PANIC MODE (Network): too many invalid messages; disconnected");
        PeerLeft(plViolation);
    }
    if (refusals.size() >= kMaxRefusals || !refusals.insert(reason).second) {
        return;
    }
    WriteLog("PANIC MODE (Network): " + reason);
    if (OnRefused) {
        OnRefused(reason);
    }
}

bool InRange(float value) {
    return std::isfinite(value) && std::fabs(value) <= kMaxCoordinate;
}

// Null when there is no playfield or when neither player carries that number.
TPlayer* PlayerNumbered(int number) {
    if (!Playfield) {
        return nullptr;
    }
    for (TPlayer* player : {Playfield->Player1.get(), Playfield->Player2.get()}) {
        if (player != nullptr && player->Number == number) {
            return player;
        }
    }
    return nullptr;
}

// The player that a message names, when it is the sender's: each machine alone moves and scores
// its own player.
TPlayer* PlayerOf(const std::string& message, const char* what) {
    // The player number is the byte at offset 2. A message naming the local player is refused,
    // since only the peer's own player may be driven from the network.
    const int number = ByteAt(message, 2);
    TPlayer* player = PlayerNumbered(number);
    if (player == nullptr) {
        Refuse(std::string(what) + ": no player " + std::to_string(number));
    } else if (player == Playfield->LocalPlayer) {
        Refuse(std::string(what) + ": the peer names this machine's player");
        return nullptr;
    }
    return player;
}

bool InLevel(float x, float y) {
    const TPlayfield& field = *Playfield;
    const auto inside = [](float v, std::int32_t size) {
        // Example: in a level 640 wide, any x from -1000 to 1640 passes.
        return v >= -kLevelMargin && v <= static_cast<float>(size) + kLevelMargin;
    };
    return inside(x, field.LevelWidth) && inside(y, field.LevelHeight);
}

void PlayerState(const std::string& message) {
    TPlayer* player = PlayerOf(message, "player state");
    if (player == nullptr) {
        return;
    }
    const std::int32_t score = Int32At(message, 3);
    const int secrets = ByteAt(message, 9);
    // The score must stay within 0 to kMaxScore, and the secrets found cannot exceed the level's
    // secret objects; life and lives are taken as sent.
    if (score < 0 || score > kMaxScore || secrets > CountSecretObjects()) {
        Refuse("player state: score or secrets out of range");
        return;
    }
    player->Score = score;
    player->Life = ByteAt(message, 7);
    player->Lives = ByteAt(message, 8);
    player->Secrets = secrets;
    Playfield->PeerStatsReceived = true;
}

TEnnemy* EnemyOf(const std::string& message, const char* what) {
    // The enemy index is a 32-bit value at offset 2, checked against the current enemy list before
    // use.
    const std::int32_t index = Int32At(message, 2);
    if (!Playfield || index < 0 || static_cast<std::size_t>(index) >= Playfield->Ennemies.size()) {
        Refuse(std::string(what) + ": no enemy " + std::to_string(index));
        return nullptr;
    }
    return Playfield->Ennemies[static_cast<std::size_t>(index)].get();
}

void LevelCheck(const std::string& message) {
    const std::string name = TextAt(message, 2, kLevelNameWidth);
    const auto received = static_cast<std::uint32_t>(Int32At(message, 2 + kLevelNameWidth));
    std::uint32_t local = 0;
    bool equal = false;
    // The answer is always sent. It is flagged equal only when the named level file exists here
    // and its CRC matches the received one.
    if (!IsSafeLevelName(name)) {
        Refuse("level check: unsafe level name");
    } else if (LevelFileExists(name) && FileCRC(LevelFilePath(name), local)) {
        equal = local == received;
    }
    NetCommands->SendLevelCheckAnswer(name, static_cast<std::int32_t>(equal ? local : received),
                                      equal);
    NetCommands->Flush();
}

void LevelChoice(const std::string& message) {
    const std::string name = TextAt(message, 2, kLevelNameWidth);
    // An empty level name ends the network game instead of choosing a level.
    if (name.empty()) {
        MenuNetwork.GameEnded = true;
        return;
    }
    // Only a connected client accepts a choice; the server is the side that sends choices.
    if (ClientServer->State() != nsClientConnected) {
        Refuse("level choice: only the server chooses levels");
        return;
    }
    // Only a screen that waits for the next level takes one: the level being played stays.
    if (MenuNetwork.LevelReceived == nullptr) {
        Refuse("level choice: no level is awaited");
        return;
    }
    if (!IsSafeLevelName(name) || !LevelFileExists(name)) {
        Refuse("level choice: unsafe or missing level name");
        return;
    }
    // The level file must hold at least two player starts before it is loaded.
    if (CountPlayerStarts(LevelFilePath(name)) < 2) {
        Refuse("level choice: " + name + " cannot be played by two");
        return;
    }
    TPlayfield& field = *Playfield;
    // The names are read before StartLevel and written back after it, so the players keep the same
    // names in the new level.
    const std::string name1 = field.Player1 ? field.Player1->Name : std::string();
    const std::string name2 = field.Player2 ? field.Player2->Name : std::string();
    // When the level will not load or has no second player, the level is cleared and the game
    // ends.
    if (!StartLevel(name) || !field.Player2) {
        ClearLevel();
        field.LocalPlayer = nullptr;
        MenuNetwork.GameEnded = true;
        Refuse("level choice: " + name + " cannot be played by two");
        return;
    }
    ResetLevelTime();
    ChosenLevel = name;
    field.NetworkGame = true;
    // On the client, the local player is always Player2.
    field.LocalPlayer = field.Player2.get();
    field.Player1->Name = name1;
    field.Player2->Name = name2;
    BeginNetworkLevel();
    if (MenuNetwork.LevelReceived != nullptr) {
        *MenuNetwork.LevelReceived = true;
    }
}

void LevelEnd() {
    if (!Playfield->NetworkGame || Playfield->LocalPlayer == nullptr) {
        Refuse("level end: no network level is being played");
        return;
    }
    // After the end-of-level hook, the local player's final state is sent to the peer, and
    // readiness is cleared for the next level.
    RunEndLevelHook();
    if (const TPlayer* local = Playfield->LocalPlayer) {
        NetCommands->SendPlayerState(local->Number, local->Score, local->Life, local->Lives,
                                     local->Secrets);
    }
    MenuNetwork.PeerReady = false;
    MenuNetwork.GameEnded = false;
}

void MoveRequest(const std::string& message) {
    TPlayer* player = PlayerOf(message, "movement request");
    if (player == nullptr) {
        return;
    }
    const std::uint8_t packed = ByteAt(message, 3);
    // Bits 4–5 hold the direction plus one, bits 6–7 the speed class and bits 2–3 the posture. For
    // example, 0x60 gives direction 1, speed class 1 and posture 0.
    const int direction = ((packed >> 4) & 3) - 1;
    const int speedClass = packed >> 6;
    const int posture = (packed >> 2) & 3;
    if (direction > 1 || speedClass < scSlow || posture < psFalling) {
        Refuse("movement request: no such request " + std::to_string(packed));
        return;
    }
    TMovement* movement = FindMovement(*player, direction, speedClass, false, posture);
    // Only a change of movement restarts the animation, and a zero direction keeps the current
    // facing.
    if (movement != nullptr && movement != player->Movement) {
        player->Movement = movement;
        RestartAnimation(movement->Sprite);
        if (direction != 0) {
            player->Facing = direction;
        }
    }
}

void EnemyLife(const std::string& message) {
    TEnnemy* enemy = EnemyOf(message, "enemy life");
    if (enemy == nullptr) {
        return;
    }
    const std::int32_t life = Int32At(message, 6);
    // The new life may not exceed the larger of the current life and the enemy's starting life,
    // nor fall below the amount range's minimum.
    const std::int32_t highest =
        std::max(enemy->Life, enemy->Source != nullptr ? enemy->Source->StartLife : 0);
    if (life > highest || life < kAmountRange.Min) {
        Refuse("enemy life out of range");
        return;
    }
    enemy->Life = life;
    if (enemy->Source != nullptr) {
        // The sound marks a lost life while life stays above zero, and a death otherwise.
        PlaySampleAtFullVolume(enemy->Source->Sounds[enemy->Life > 0 ? csLifeLost : csDeath]);
    }
}

void Projectile(const std::string& message) {
    const int number = ByteAt(message, 2);
    const float speedX = Float32At(message, 3);
    const float speedY = Float32At(message, 7);
    const std::int32_t x = Int32At(message, 15);
    const std::int32_t y = Int32At(message, 19);
    if (!Playfield->NetworkGame) {
        Refuse("projectile: no network level is being played");
        return;
    }
    // Speeds and start position must be finite and at most one million in size before a projectile
    // is built.
    if (!InRange(speedX) || !InRange(speedY) || !InRange(static_cast<float>(x)) ||
        !InRange(static_cast<float>(y))) {
        Refuse("projectile: speed or position out of range");
        return;
    }
    TMunition* munition = nullptr;
    for (const auto& m : MunitionRegistry()) {
        if (m->Id == number) {
            munition = m.get();
            break;
        }
    }
    if (munition == nullptr) {
        Refuse("Can't find munition n° " + std::to_string(number) + " in list.");
        return;
    }
    TBalls& balls = LevelBalls(*Playfield);
    // No projectile is added once the level already holds kMaxBalls in flight.
    if (balls.List.size() >= kMaxBalls) {
        Refuse("projectile: too many projectiles in flight");
        return;
    }
    auto ball = std::make_unique<TBalle>();
    ball->SpeedX = speedX;
    ball->SpeedY = speedY;
    ball->X = static_cast<float>(x);
    ball->Y = static_cast<float>(y);
    ball->StartX = x;
    ball->StartY = y;
    const std::uint8_t targets = ByteAt(message, 23);
    // The low three bits of the byte at offset 23 mark which targets the ball can hit, one flag
    // per bit.
    for (std::size_t bit = 0; bit < 3; ++bit) {
        ball->Targets[bit] = ((targets >> bit) & 1) != 0;
    }
    ball->Munition = munition;
    ball->LaunchTime = Now();
    AddBall(balls, std::move(ball));
}

void ObjectVisible(const std::string& message) {
    const std::int32_t index = Int32At(message, 2);
    const std::uint8_t bits = ByteAt(message, 6);
    // The low four bits give the layer, 1 to 4, and bit 0x10 gives the new state. For example,
    // 0x13 turns the indexed object of layer 3 on.
    const int layer = bits & 0x0F;
    if (layer < 1 || layer > 4 || index < 0 ||
        static_cast<std::size_t>(index) >=
            Playfield->Layers[static_cast<std::size_t>(layer - 1)].size()) {
        Refuse("object visibility: no object " + std::to_string(index) + " in layer " +
               std::to_string(layer));
        return;
    }
    Playfield->Layers[static_cast<std::size_t>(layer - 1)][static_cast<std::size_t>(index)]
        ->Active = (bits & 0x10) != 0;
}

void SetPosition(const std::string& message, bool speed) {
    TPlayer* player = PlayerOf(message, speed ? "speed" : "position");
    const auto a = static_cast<float>(Int32At(message, 3));
    const auto b = static_cast<float>(Int32At(message, 7));
    if (player == nullptr) {
        return;
    }
    // Both values must be in range, and a position must also lie within the margin around the
    // level.
    if (!InRange(a) || !InRange(b) || (!speed && !InLevel(a, b))) {
        Refuse(speed ? "speed out of range" : "position out of range");
        return;
    }
    if (speed) {
        ReceivePeerSpeed(*player, a, b);
    } else {
        ReceivePeerPosition(*player, a, b);
    }
}

} // namespace

void PeerLeft(TPeerLeft reason) {
    // Only the first departure is recorded, with its reason and the time the pause began, but the
    // connection is closed on every call.
    if (!Playfield->PeerAborted) {
        MenuNetwork.PeerLeftReason = reason;
        Playfield->PeerAborted = true;
        Playfield->PauseStart = Now();
    }
    if (ClientServer) {
        ClientServer->CloseConnection();
    }
}

int CountPlayerStarts(const std::string& path) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        return 0;
    }
    const std::string_view start = "\nStyle=Perso";
    int count = 0;
    // Counts lines that read exactly Style=Perso, each after a line feed and ended by a carriage
    // return, a line feed or the end of the file; a line reading Style=Personne would not count.
    for (auto at = bytes.find(start); at != std::string::npos; at = bytes.find(start, at + 1)) {
        const std::size_t end = at + start.size();
        if (end == bytes.size() || bytes[end] == '\r' || bytes[end] == '\n') {
            ++count;
        }
    }
    return count;
}

bool IsSafeLevelName(const std::string& name) {
    // Rejects an empty name, ".", any "..", slashes, backslashes, colons, bytes below 0x20 and
    // DEL, so a name cannot leave the levels folder.
    if (name.empty() || name == "." || name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') {
            return false;
        }
    }
    return true;
}

bool LevelFileExists(const std::string& name) {
    std::error_code ec;
    // The error code keeps a failing check from throwing; the check then reads as false.
    return std::filesystem::is_regular_file(LevelFilePath(name), ec);
}

std::string LevelFilePath(const std::string& name) {
    return platform::ResolveContentPath(DataPath("lev", name));
}

void BeginNetworkLevel() {
    // Both send permissions are granted, the pause and departure flags are cleared, and the
    // refusal log and count start over for the new level.
    NetCommands->SendAllowed1 = true;
    NetCommands->SendAllowed2 = true;
    Playfield->PeerAborted = false;
    Playfield->PauseRequested = false;
    refusals.clear();
    violations = 0;
    ResetPrediction();
}

void ProcessMessages() {
    while (ClientServer && ClientServer->HasMessage()) {
        HandleMessage(ClientServer->PopMessage());
    }
}

void HandleMessage(const std::string& text) {
    // Each message begins with a two-byte code. One too short to hold it, or arriving with no
    // playfield or sender, is refused.
    if (text.size() < 2 || !Playfield || !NetCommands) {
        Refuse("message shorter than its code");
        return;
    }
    const std::uint16_t code = CodeAt(text);
    const std::size_t size = MessageSize(code);
    // A size of zero means the code has no layout: a heartbeat only marks the peer alive, three
    // listed codes are ignored, and any other code is refused.
    if (size == 0) {
        if (code == ncHeartbeat) {
            ClientServer->PeerBeats = true;
        } else if (code != 3 && code != 33 && code != 49) {
            Refuse("unknown message code " + std::to_string(code));
        }
        return;
    }
    // A message longer than its layout is accepted, and only the leading bytes are read.
    if (text.size() < size) {
        Refuse("message " + std::to_string(code) + " shorter than its layout");
        return;
    }
    switch (code) {
    case ncLogin:
        // Login and level-check answers are written only when a screen has set both targets;
        // otherwise they are dropped.
        if (LoginTargets.PeerName != nullptr && LoginTargets.Received != nullptr) {
            *LoginTargets.PeerName = TextAt(text, 3, kNameWidth);
            *LoginTargets.Received = true;
        }
        break;
    case ncQuit:
        // Unlike PeerLeft, a quit leaves the connection open, and only the first departure reason
        // is kept.
        if (!Playfield->PeerAborted) {
            MenuNetwork.PeerLeftReason = plQuit;
            Playfield->PeerAborted = true;
            Playfield->PauseStart = Now();
        }
        break;
    case ncLevelCheck:
        LevelCheck(text);
        break;
    case ncLevelCheckAnswer:
        if (LevelCheckTargets.Equal != nullptr && LevelCheckTargets.Received != nullptr) {
            *LevelCheckTargets.Equal = BoolAt(text, 2 + kLevelNameWidth + 4);
            *LevelCheckTargets.Received = true;
        }
        break;
    case ncChat:
        MenuNetwork.ChatReceived = TextAt(text, 2, kLineWidth);
        break;
    case ncReady:
        MenuNetwork.PeerReady = true;
        break;
    case ncPause:
        Playfield->PauseRequested = BoolAt(text, 2);
        // The pause start time is taken only when a pause begins.
        if (Playfield->PauseRequested) {
            Playfield->PauseStart = Now();
        }
        break;
    case ncLevelChoice:
        LevelChoice(text);
        break;
    case ncLevelEnd:
        LevelEnd();
        break;
    case ncPosition:
        SetPosition(text, false);
        break;
    case ncMoveRequest:
        MoveRequest(text);
        break;
    case ncPlayerState:
        PlayerState(text);
        break;
    case ncSpeed:
        SetPosition(text, true);
        break;
    case ncEnemyPosition:
        if (TEnnemy* enemy = EnemyOf(text, "enemy position")) {
            const float x = Float32At(text, 6);
            const float y = Float32At(text, 10);
            if (InRange(x) && InRange(y)) {
                enemy->X = x;
                enemy->Y = y;
            } else {
                Refuse("enemy position out of range");
            }
        }
        break;
    case ncEnemyLife:
        EnemyLife(text);
        break;
    case ncProjectile:
        Projectile(text);
        break;
    case ncObjectVisible:
        ObjectVisible(text);
        break;
    case ncToken2:
        // Receiving a token only sends back its acknowledgement, while receiving an
        // acknowledgement allows this side to send on that channel again.
        NetCommands->SendTokenAck(2);
        break;
    case ncToken2Ack:
        NetCommands->SendAllowed2 = true;
        NoteTokenAcknowledged(2);
        break;
    case ncToken1:
        NetCommands->SendTokenAck(1);
        break;
    case ncToken1Ack:
        NetCommands->SendAllowed1 = true;
        NoteTokenAcknowledged(1);
        break;
    default:
        break;
    }
}
