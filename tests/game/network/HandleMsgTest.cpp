/*
 * Tests message handling and the network frame loop by joining the game's ClientServer to a second
 * TClientServer over loopback. Each test builds messages byte by byte as a code followed by
 * fields, passes them to HandleMessage or sends them from the peer, and reads the game's replies
 * at the peer. Join must run first. SmallLevel then sets up a two-player network level with
 * enemies and an object, which the state and refusal tests write into. Global hooks such as
 * OnRefused, LevelReceived and the answer targets are set only for the span of one check and reset
 * before the test ends. Timing-dependent behaviour is driven with AdvanceClock.
 */
#include "game/network/HandleMsg.h"
#include "NetPair.h"
#include "game/content/MunitionLoader.h"
#include "game/menus/MenuNetwork.h"
#include "game/network/CRC.h"
#include "game/network/NetGame.h"
#include "game/network/Prediction.h"
#include "game/network/SendMsg.h"
#include "game/network/conversions.h"
#include "game/simulation/Projectiles.h"
#include "game/state/GlobalVar.h"
#include "game/state/Levls.h"
#include "game/state/WobObject.h"
#include "platform/Clock.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using nettest::PollUntil;

// Does no length check, so messages that are short or malformed can be built just as easily.
std::string Msg(TNetCode code, const std::string& fields = {}) {
    return CodeBytes(code) + fields;
}

// Steps one character past each match, so overlapping occurrences are counted too.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The game's own connection (ClientServer) joined to a peer over loopback, in either role.
class HandleMsgTest : public ::testing::Test {
  protected:
    // Port 0 lets the server take any free port, which ListeningPort reports to the client.
    // gameIsServer chooses which side ClientServer plays, and both sides are polled until each one
    // reports connected.
    void Join(bool gameIsServer) {
        TClientServer& server = gameIsServer ? *ClientServer : peer;
        TClientServer& client = gameIsServer ? peer : *ClientServer;
        server.Port = 0;
        server.StartServer();
        client.Host = "127.0.0.1";
        client.Port = server.ListeningPort();
        client.StartClient();
        ASSERT_TRUE(PollUntil(Polls(), [&] {
            return server.State() == nsServerConnected && client.State() == nsClientConnected;
        }));
    }
    // Both ends must be polled for either one to make progress over loopback.
    std::vector<std::function<void()>> Polls() {
        return {[this] { peer.Poll(); }, [] { ClientServer->Poll(); }};
    }
    // Waits up to 2000 ms for count messages to reach the peer. With a count of 0 it waits only
    // 100 ms, enough to see that nothing arrives. It may return fewer messages than asked for.
    std::vector<std::string> PeerGets(std::size_t count) {
        std::vector<std::string> got;
        PollUntil(
            Polls(),
            [&] {
                while (peer.HasMessage()) {
                    got.push_back(peer.PopMessage());
                }
                return got.size() >= count;
            },
            std::chrono::milliseconds(count == 0 ? 100 : 2000));
        return got;
    }
    // Two players (the local one is player 1), two enemies and one object in layer 2.
    void SmallLevel() {
        // Player 1 is the local player and player 2 is given the number 2, so messages naming
        // player 2 concern the remote player.
        TPlayfield& field = *Playfield;
        field.Player1 = std::make_unique<TPlayer>();
        field.Player2 = std::make_unique<TPlayer>();
        field.Player2->Number = 2;
        field.LocalPlayer = field.Player1.get();
        field.NetworkGame = true;
        field.LevelWidth = 2400;
        field.LevelHeight = 600;
        for (int i = 0; i < 2; ++i) {
            field.Ennemies.push_back(std::make_unique<TEnnemy>());
        }
        // Adds the one object of layer 2, which the checks below find as Layers[1][0].
        NewObject(2);
        BeginNetworkLevel();
    }

    // game is declared first, so it is built before the peer and destroyed after it.
    HeadlessGame game;
    TClientServer peer;
};

// The expected value is the one the test gives for the three bytes abc. An empty file succeeds and
// leaves the passed crc at 7. A missing file fails and logs the panic line with its full path.
TEST(CRC, FileCrcOfAbcAndOfAMissingFile) {
    HeadlessGame game;
    const std::string path = game.Dir().Write("abc.txt", "abc");
    std::uint32_t crc = 0;
    ASSERT_TRUE(FileCRC(path, crc));
    EXPECT_EQ(crc, 0x352441C2U);
    crc = 7;
    EXPECT_TRUE(FileCRC(game.Dir().Write("empty.txt", ""), crc));
    EXPECT_EQ(crc, 7U);
    EXPECT_FALSE(FileCRC(game.AppDir() + "none.lev", crc));
    EXPECT_NE(game.LogText().find("PANIC MODE: COULD NOT LOAD " + game.AppDir() +
                                  "none.lev FOR CRC CHECKING"),
              std::string::npos);
}

// One level check: the name and CRC sent, and the equality flag and CRC expected back in the
// answer.
struct CheckCase {
    const char* name;
    std::uint32_t crc;
    bool equal;
    std::uint32_t answeredCrc;
};

TEST_F(HandleMsgTest, LevelCheckAnswersOnlyForBareNamesOfTheLevelFolder) {
    Join(false);
    // Only data/lev holds a.lev. x.lev one folder up and secret.lev at the root exist so that a
    // name reaching them through .. would find a real file.
    game.Dir().Write("data/lev/a.lev", "abc");
    game.Dir().Write("data/x.lev", "abc");
    game.Dir().Write("secret.lev", "abc");
    // Only a.lev with the matching CRC answers equal. Every other name answers not equal: a
    // missing file, a path with separators, a drive prefix, a control byte or a bare .. alike. The
    // answer always echoes the CRC it received.
    const CheckCase cases[] = {
        {"a.lev", 0x352441C2, true, 0x352441C2},
        {"a.lev", 1, false, 1},
        {"missing.lev", 0x352441C2, false, 0x352441C2},
        {"../x.lev", 0x352441C2, false, 0x352441C2},
        {"..\\x.lev", 0x352441C2, false, 0x352441C2},
        {"../../secret.lev", 0x352441C2, false, 0x352441C2},
        {"/etc/passwd", 0, false, 0},
        {"C:x.lev", 0x352441C2, false, 0x352441C2},
        {"a\x01.lev", 0x352441C2, false, 0x352441C2},
        {"..", 0, false, 0},
    };
    for (const CheckCase& c : cases) {
        // The request carries the name padded to 32 bytes followed by a 32-bit CRC.
        HandleMessage(
            Msg(ncLevelCheck, PadText(c.name, 32) + Int32Bytes(static_cast<std::int32_t>(c.crc))));
        const auto got = PeerGets(1);
        ASSERT_EQ(got.size(), 1U) << c.name;
        // The answer is 39 bytes long: two bytes of code, the 32-byte name at offset 2, the CRC at
        // 34 and the flag at 38.
        ASSERT_EQ(got[0].size(), 39U);
        EXPECT_EQ(TextAt(got[0], 2, 32), c.name);
        EXPECT_EQ(static_cast<std::uint32_t>(Int32At(got[0], 34)), c.answeredCrc) << c.name;
        EXPECT_EQ(BoolAt(got[0], 38), c.equal) << c.name;
    }
    // A NUL inside the name ends nothing: the name is refused whole.
    HandleMessage(Msg(ncLevelCheck, std::string("a.lev\0../x", 10) + std::string(22, '\0') +
                                        Int32Bytes(0x352441C2)));
    EXPECT_FALSE(BoolAt(PeerGets(1).at(0), 38));
    // Across all the names no COULD NOT LOAD line appears, not even for missing.lev, and the
    // unsafe-name refusal is logged only once.
    EXPECT_EQ(Count(game.LogText(), "COULD NOT LOAD"), 0);
    EXPECT_EQ(Count(game.LogText(), "level check: unsafe level name"), 1);
}

TEST_F(HandleMsgTest, LevelChoiceIsTakenOnlyFromTheServerAndOnlyForLevelFiles) {
    // The game is the server here, so a level choice from the client is refused and no network
    // game starts. A name of 32 zero bytes still sets GameEnded.
    Join(true);
    game.Dir().Write("data/lev/a.lev", "abc");
    HandleMessage(Msg(ncLevelChoice, PadText("a.lev", 32)));
    EXPECT_FALSE(Playfield->NetworkGame);
    EXPECT_NE(game.LogText().find("only the server chooses levels"), std::string::npos);
    HandleMessage(Msg(ncLevelChoice, std::string(32, '\0')));
    EXPECT_TRUE(MenuNetwork.GameEnded);
}

TEST_F(HandleMsgTest, UnsafeLevelChoiceOnTheClientLoadsNothing) {
    Join(false);
    game.Dir().Write("data/x.lev", "abc");
    bool received = false;
    MenuNetwork.LevelReceived = &received;
    // As client, none of these names loads a level or starts a network game: two with path parts,
    // one absolute path and one missing file. Their shared refusal is logged once.
    for (const char* name : {"../x.lev", "..\\x.lev", "/tmp/x.lev", "nothere.lev"}) {
        HandleMessage(Msg(ncLevelChoice, PadText(name, 32)));
    }
    MenuNetwork.LevelReceived = nullptr;
    EXPECT_FALSE(Playfield->NetworkGame);
    EXPECT_EQ(Count(game.LogText(), "level choice: unsafe or missing level name"), 1);
}

TEST_F(HandleMsgTest, DemoLevelChoiceMakesTheClientPlayerTwo) {
    Join(false);
    const char* bin = std::getenv("WOBBLE_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    // The real duel level is loaded from the built folder by pointing AppDir there for the
    // duration of one message.
    AppDir = std::string(bin) + "/";
    bool received = false;
    MenuNetwork.LevelReceived = &received;
    HandleMessage(Msg(ncLevelChoice, PadText("duel_prairie.lev", 32)));
    MenuNetwork.LevelReceived = nullptr;
    // The result is read before ClearLevel, and AppDir is restored before the checks, so a failed
    // expectation leaves no loaded level or changed folder behind.
    const bool playsTwo = Playfield->NetworkGame && Playfield->Player2 &&
                          Playfield->LocalPlayer == Playfield->Player2.get();
    ClearLevel();
    AppDir = game.AppDir();
    EXPECT_TRUE(received);
    EXPECT_TRUE(playsTwo);
    EXPECT_TRUE(NetCommands->SendAllowed1 && NetCommands->SendAllowed2);
}

TEST_F(HandleMsgTest, StateMessagesReachTheNamedPlayerOrEnemy) {
    Join(true);
    SmallLevel();
    TPlayfield& field = *Playfield;
    // Each message names its target first: a player byte, or a 32-bit enemy or object index.
    HandleMessage(Msg(ncPosition, ByteOf(2) + Int32Bytes(300) + Int32Bytes(-40)));
    HandleMessage(Msg(ncSpeed, ByteOf(2) + Int32Bytes(-120) + Int32Bytes(5)));
    HandleMessage(Msg(ncEnemyPosition, Int32Bytes(1) + Float32Bytes(1.5F) + Float32Bytes(2.5F)));
    HandleMessage(Msg(ncEnemyLife, Int32Bytes(0) + Int32Bytes(-3) + BoolByte(true)));
    // Byte 2 names layer 2, stored as Layers[1], and the object there is expected to be inactive
    // afterwards.
    HandleMessage(Msg(ncObjectVisible, Int32Bytes(0) + ByteOf(2)));
    Playfield->FrameSeconds = 0;
    PredictOtherPlayer(); // the other player takes the received state in its next frame
    EXPECT_EQ(field.Player2->X, 300);
    EXPECT_EQ(field.Player2->Y, -40);
    EXPECT_EQ(field.Player2->SpeedX, -120);
    EXPECT_EQ(field.Player2->SpeedY, 5);
    EXPECT_EQ(field.Ennemies[1]->X, 1.5F);
    EXPECT_EQ(field.Ennemies[0]->Life, -3);
    EXPECT_FALSE(Playfield->Layers[1][0]->Active);

    Playfield->PeerStatsReceived = false;
    // The player state carries score, life, lives and one more byte, here 70, 200, 2 and 0.
    // Receiving it also records that the peer's stats have arrived.
    HandleMessage(
        Msg(ncPlayerState, ByteOf(2) + Int32Bytes(70) + ByteOf(200) + ByteOf(2) + ByteOf(0)));
    EXPECT_TRUE(Playfield->PeerStatsReceived);
    EXPECT_EQ(field.Player2->Score, 70);
    EXPECT_EQ(field.Player2->Life, 200);
    EXPECT_EQ(field.Player2->Lives, 2);
}

// A malformed or out-of-range message, paired with the single refusal reason it must produce.
struct HostileCase {
    std::string message;
    const char* refusal;
};

TEST_F(HandleMsgTest, HostileMessagesAreRefusedAndChangeNothing) {
    Join(true);
    SmallLevel();
    TPlayfield& field = *Playfield;
    field.Player1->X = 10;
    field.Player1->Life = 5;
    field.Player1->Lives = 2;
    Playfield->PeerStatsReceived = false;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
    const std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
    // A valid tail for a player state, used where only the player byte is wrong.
    const std::string someState = Int32Bytes(1) + ByteOf(1) + ByteOf(1) + ByteOf(0);
    // The level has players 1 and 2, where 1 is this machine's own, enemies 0 and 1, and one
    // object at index 0 in layer 2. The low four bits of the object byte name the layer, as 0x15
    // and 0x12 show. Code 77 is not a message, and a lone byte cannot hold a code, which takes two
    // bytes.
    const HostileCase cases[] = {
        {Msg(ncPosition, ByteOf(3) + Int32Bytes(1) + Int32Bytes(1)), "position: no player 3"},
        {Msg(ncPosition, ByteOf(1) + Int32Bytes(500) + Int32Bytes(1)),
         "position: the peer names this machine's player"},
        {Msg(ncPosition, ByteOf(2) + Int32Bytes(maxInt) + Int32Bytes(1)), "position out of range"},
        {Msg(ncPosition, ByteOf(2) + Int32Bytes(-9097) + Int32Bytes(11470)),
         "position out of range"},
        {Msg(ncSpeed, ByteOf(0) + Int32Bytes(1) + Int32Bytes(1)), "speed: no player 0"},
        {Msg(ncSpeed, ByteOf(1) + Int32Bytes(1) + Int32Bytes(1)),
         "speed: the peer names this machine's player"},
        {Msg(ncMoveRequest, ByteOf(9) + ByteOf(0xC9)), "movement request: no player 9"},
        {Msg(ncMoveRequest, ByteOf(1) + ByteOf(0x60)),
         "movement request: the peer names this machine's player"},
        {Msg(ncMoveRequest, ByteOf(2) + ByteOf(0x30)), "movement request: no such request 48"},
        {Msg(ncPlayerState, ByteOf(7) + someState), "player state: no player 7"},
        {Msg(ncPlayerState, ByteOf(1) + Int32Bytes(0) + ByteOf(0) + ByteOf(0) + ByteOf(0)),
         "player state: the peer names this machine's player"},
        {Msg(ncPlayerState, ByteOf(2) + Int32Bytes(maxInt) + ByteOf(1) + ByteOf(1) + ByteOf(0)),
         "player state: score or secrets out of range"},
        {Msg(ncPlayerState, ByteOf(2) + Int32Bytes(-5) + ByteOf(1) + ByteOf(1) + ByteOf(0)),
         "player state: score or secrets out of range"},
        {Msg(ncPlayerState, ByteOf(2) + Int32Bytes(1) + ByteOf(1) + ByteOf(1) + ByteOf(9)),
         "player state: score or secrets out of range"},
        {Msg(ncEnemyPosition, Int32Bytes(2) + Float32Bytes(1) + Float32Bytes(1)),
         "enemy position: no enemy 2"},
        {Msg(ncEnemyPosition, Int32Bytes(-1) + Float32Bytes(1) + Float32Bytes(1)),
         "enemy position: no enemy -1"},
        {Msg(ncEnemyPosition, Int32Bytes(0) + Float32Bytes(nan) + Float32Bytes(1)),
         "enemy position out of range"},
        {Msg(ncEnemyPosition, Int32Bytes(0) + Float32Bytes(1) + Float32Bytes(inf)),
         "enemy position out of range"},
        {Msg(ncEnemyLife, Int32Bytes(5) + Int32Bytes(0) + BoolByte(true)),
         "enemy life: no enemy 5"},
        {Msg(ncEnemyLife, Int32Bytes(0) + Int32Bytes(maxInt) + BoolByte(true)),
         "enemy life out of range"},
        {Msg(ncEnemyLife, Int32Bytes(0) + Int32Bytes(minInt) + BoolByte(true)),
         "enemy life out of range"},
        {Msg(ncObjectVisible, Int32Bytes(0) + ByteOf(0x10)),
         "object visibility: no object 0 in layer 0"},
        {Msg(ncObjectVisible, Int32Bytes(0) + ByteOf(0x15)),
         "object visibility: no object 0 in layer 5"},
        {Msg(ncObjectVisible, Int32Bytes(1) + ByteOf(0x12)),
         "object visibility: no object 1 in layer 2"},
        {Msg(ncProjectile, ByteOf(0) + Float32Bytes(nan) + std::string(17, '\0')),
         "projectile: speed or position out of range"},
        {Msg(ncEnemyPosition, Int32Bytes(0) + Float32Bytes(1)),
         "message 32 shorter than its layout"},
        {Msg(ncPosition, ByteOf(2)), "message 16 shorter than its layout"},
        {std::string(1, '\x10'), "message shorter than its code"},
        {Msg(static_cast<TNetCode>(77)), "unknown message code 77"},
        {Msg(ncLevelChoice, PadText("a.lev", 32)), "level choice: only the server chooses levels"},
    };
    std::vector<std::string> refused;
    // Collects each refusal reason. The hook is reset after the loop so that later messages no
    // longer write into this vector.
    OnRefused = [&refused](const std::string& reason) { refused.push_back(reason); };
    for (const HostileCase& c : cases) {
        BeginNetworkLevel(); // each refusal is reported afresh
        refused.clear();
        HandleMessage(c.message);
        EXPECT_EQ(refused, std::vector<std::string>{c.refusal}) << c.refusal;
    }
    OnRefused = nullptr;
    // After all the refused messages, every value set above is unchanged and no projectile has
    // been added.
    EXPECT_EQ(field.Player1->X, 10);
    EXPECT_EQ(field.Player1->Life, 5);
    EXPECT_EQ(field.Player1->Lives, 2);
    EXPECT_EQ(field.Player1->SpeedX, 0);
    EXPECT_EQ(field.Player2->X, 0);
    EXPECT_EQ(field.Player2->Score, 0);
    EXPECT_EQ(field.Ennemies[0]->X, 0);
    EXPECT_EQ(field.Ennemies[0]->Life, 1);
    EXPECT_TRUE(Playfield->Layers[1][0]->Active);
    EXPECT_TRUE(LevelBalls(*Playfield).List.empty());
    EXPECT_FALSE(Playfield->PeerStatsReceived);
}

TEST_F(HandleMsgTest, RefusalsAreLoggedOnceAndAFloodOfThemEndsTheSession) {
    Join(true);
    SmallLevel();
    const std::string bad = Msg(ncPosition, ByteOf(3) + Int32Bytes(1) + Int32Bytes(1));
    // 999 refusals of the same kind write one log line and keep the session. The 1000th ends it as
    // a violation and returns the server side to idle.
    for (int i = 0; i < 999; ++i) {
        HandleMessage(bad);
    }
    EXPECT_EQ(Count(game.LogText(), "position: no player 3"), 1);
    EXPECT_FALSE(Playfield->PeerAborted);
    HandleMessage(bad);
    EXPECT_TRUE(Playfield->PeerAborted);
    EXPECT_EQ(MenuNetwork.PeerLeftReason, plViolation);
    EXPECT_EQ(ClientServer->State(), nsServerIdle);
    Playfield->PeerAborted = false;
}

TEST_F(HandleMsgTest, LevelChoiceDuringALevelOrOfASoloLevelLeavesTheGameUntouched) {
    Join(false);
    SmallLevel();
    TPlayfield& field = *Playfield;
    field.LocalPlayer = field.Player2.get();
    // duo.lev has two Perso objects. solo.lev's second object is Personne, so it is refused as not
    // playable by two.
    game.Dir().Write("data/lev/duo.lev",
                     "[Object0]\r\nStyle=Perso\r\n[Object1]\r\nStyle=Perso\r\n");
    game.Dir().Write("data/lev/solo.lev",
                     "[Object0]\r\nStyle=Perso\r\n[Object1]\r\nStyle=Personne\r\n");
    const TPlayer* player2 = field.Player2.get();
    std::vector<std::string> refused;
    OnRefused = [&refused](const std::string& reason) { refused.push_back(reason); };
    // The first choice arrives while LevelReceived is unset and is refused because no level is
    // awaited. The second is awaited but refused because of the level's content.
    HandleMessage(Msg(ncLevelChoice, PadText("duo.lev", 32)));
    bool received = false;
    MenuNetwork.LevelReceived = &received;
    HandleMessage(Msg(ncLevelChoice, PadText("solo.lev", 32)));
    MenuNetwork.LevelReceived = nullptr;
    OnRefused = nullptr;
    EXPECT_EQ(refused,
              (std::vector<std::string>{"level choice: no level is awaited",
                                        "level choice: solo.lev cannot be played by two"}));
    EXPECT_FALSE(received);
    // The running game is untouched: the same Player2 is still local, and layer 2 still holds its
    // single object.
    EXPECT_TRUE(field.NetworkGame);
    EXPECT_EQ(field.Player2.get(), player2);
    EXPECT_EQ(field.LocalPlayer, player2);
    EXPECT_EQ(Playfield->Layers[1].size(), 1U);
}

TEST_F(HandleMsgTest, ProjectileTakesItsMunitionByNumber) {
    Join(true);
    SmallLevel();
    auto munition = std::make_unique<TMunition>();
    munition->Id = 200;
    // A projectile names its munition by a single byte, matched against the registered Id.
    TMunition* registered = RegisterMunition(std::move(munition));
    // After the munition byte come speed X -2.5, the float 1.0, three 32-bit values 9, 40 and -7,
    // and a targets byte.
    const std::string rest = Float32Bytes(-2.5F) + Float32Bytes(1.0F) + Int32Bytes(9) +
                             Int32Bytes(40) + Int32Bytes(-7) + ByteOf(5);
    // 201 is not registered, so the panic line is logged and no ball is created.
    HandleMessage(Msg(ncProjectile, ByteOf(201) + rest));
    EXPECT_NE(game.LogText().find("PANIC MODE (Network): Can't find munition n° 201 in list."),
              std::string::npos);
    EXPECT_TRUE(LevelBalls(*Playfield).List.empty());
    HandleMessage(Msg(ncProjectile, ByteOf(200) + rest));
    ASSERT_EQ(LevelBalls(*Playfield).List.size(), 1U);
    const TBalle& ball = *LevelBalls(*Playfield).List.front();
    EXPECT_EQ(ball.Munition, registered);
    EXPECT_EQ(ball.SpeedX, -2.5F);
    EXPECT_EQ(ball.StartX, 40);
    EXPECT_EQ(ball.Y, -7);
    // Targets byte 5 has bits 0 and 2 set, so the first and third targets are on.
    EXPECT_EQ(ball.Targets, (std::array<bool, 3>{true, false, true}));
}

TEST_F(HandleMsgTest, FlagsOfQuitPauseChatReadyAndTokens) {
    Join(true);
    Playfield->PeerAborted = false;
    // Quit carries 128 bytes of text and sets PeerAborted.
    HandleMessage(Msg(ncQuit, std::string(128, '\0')));
    EXPECT_TRUE(Playfield->PeerAborted);
    HandleMessage(Msg(ncPause, BoolByte(true)));
    EXPECT_TRUE(Playfield->PauseRequested);
    HandleMessage(Msg(ncPause, BoolByte(false)));
    EXPECT_FALSE(Playfield->PauseRequested);
    HandleMessage(Msg(ncChat, PadText("salut", 128)));
    EXPECT_EQ(MenuNetwork.ChatReceived, "salut");
    HandleMessage(Msg(ncReady));
    EXPECT_TRUE(MenuNetwork.PeerReady);
    // Codes 3, 9, 33 and 49 are taken without effect, and none of them logs a panic line.
    for (const int ignored : {3, 9, 33, 49}) {
        HandleMessage(Msg(static_cast<TNetCode>(ignored)));
    }
    // A token is not acknowledged at once. The acknowledgement waits in NetCommands until Flush
    // sends it, exactly once.
    HandleMessage(Msg(ncToken1));
    EXPECT_TRUE(PeerGets(0).empty());
    NetCommands->Flush();
    EXPECT_EQ(PeerGets(1), std::vector<std::string>{Msg(ncToken1Ack)});
    EXPECT_TRUE(PeerGets(0).empty());
    NetCommands->SendAllowed2 = false;
    HandleMessage(Msg(ncToken2Ack));
    EXPECT_TRUE(NetCommands->SendAllowed2);
    EXPECT_EQ(Count(game.LogText(), "PANIC MODE (Network)"), 0);
}

TEST_F(HandleMsgTest, LoginAndAnswerFillTheTargetsOnlyWhenSet) {
    Join(true);
    // With no targets set, this login has nothing to fill.
    HandleMessage(Msg(ncLogin, BoolByte(false) + PadText("Zoe", 16)));
    std::string name;
    bool received = false;
    bool equal = false;
    bool answered = false;
    // Targets are pointers filled only while set. They are cleared before the checks so that no
    // later message can write into these locals.
    LoginTargets = {&name, &received};
    LevelCheckTargets = {&equal, &answered};
    HandleMessage(Msg(ncLogin, BoolByte(false) + PadText("Zoe", 16)));
    HandleMessage(Msg(ncLevelCheckAnswer, PadText("a.lev", 32) + Int32Bytes(1) + BoolByte(true)));
    LoginTargets = {};
    LevelCheckTargets = {};
    EXPECT_EQ(name, "Zoe");
    EXPECT_TRUE(received && equal && answered);
}

TEST_F(HandleMsgTest, FrameExchangeSendsThePlayerEveryFrameAndTheEnemiesWithEachToken) {
    Join(true);
    SmallLevel();
    // 12.9 is sent as the 32-bit value 12, with the fraction dropped.
    Playfield->Player1->X = 12.9F;
    const std::vector<TNetCode> player = {ncPosition, ncMoveRequest, ncSpeed, ncPlayerState};
    const std::vector<TNetCode> withEnemies = {ncPosition,      ncMoveRequest,   ncSpeed,
                                               ncEnemyPosition, ncEnemyPosition, ncPlayerState};
    const auto codes = [](const std::vector<std::string>& got) {
        std::vector<TNetCode> list;
        for (const std::string& m : got) {
            list.push_back(static_cast<TNetCode>(CodeAt(m)));
        }
        return list;
    };
    const auto with = [](std::vector<TNetCode> list, TNetCode token) {
        list.push_back(token);
        return list;
    };
    // The first frame sends the four player messages, one position per enemy, and token 1. The
    // second frame does the same with token 2. The third sends the player messages only, because
    // token 2 is still waiting for its acknowledgement.
    NetworkFrameStep();
    const auto first = PeerGets(withEnemies.size() + 1);
    EXPECT_EQ(codes(first), with(withEnemies, ncToken1));
    EXPECT_EQ(Int32At(first.at(0), 3), 12);
    NetworkFrameStep();
    EXPECT_EQ(codes(PeerGets(withEnemies.size() + 1)), with(withEnemies, ncToken2));
    NetworkFrameStep();
    EXPECT_EQ(codes(PeerGets(player.size())), player);
    EXPECT_TRUE(PeerGets(0).empty());
    // Before any acknowledgement has arrived, the round trip is expected to read -1.
    EXPECT_EQ(RoundTripMs(), -1);
    // The acknowledgement arrives 120 ms of clock after token 2 left, so the round trip becomes
    // 120.
    platform::AdvanceClock(120);
    peer.SendMessage(Msg(ncToken2Ack));
    ASSERT_TRUE(PollUntil(Polls(), [] { return ClientServer->HasMessage(); }));
    NetworkFrameStep(); // the acknowledgement is processed at the end of this frame
    EXPECT_EQ(RoundTripMs(), 120);
    // The frame that took the acknowledgement sent the 4 player messages. This one sends the
    // enemies and token 2 again, which makes 11 messages in all.
    NetworkFrameStep();
    const auto got = PeerGets(player.size() + withEnemies.size() + 1);
    EXPECT_EQ(got.size(), player.size() + withEnemies.size() + 1);
    EXPECT_EQ(got.back(), Msg(ncToken2));
}

TEST_F(HandleMsgTest, DuringPlayTheWaitBetweenFramesTakesStatesAndAnswersTokens) {
    Join(true);
    SmallLevel();
    TPlayfield& field = *Playfield;
    // PollNetwork is what runs between frames. While a network game is on, it reads the position
    // and answers token 1.
    const auto pollBoth = std::vector<std::function<void()>>{[this] { peer.Poll(); }, PollNetwork};
    peer.SendMessage(Msg(ncPosition, ByteOf(2) + Int32Bytes(300) + Int32Bytes(40)));
    peer.SendMessage(Msg(ncToken1));
    std::vector<std::string> got;
    ASSERT_TRUE(PollUntil(pollBoth, [&] {
        while (peer.HasMessage()) {
            got.push_back(peer.PopMessage());
        }
        return std::find(got.begin(), got.end(), Msg(ncToken1Ack)) != got.end();
    }));
    Playfield->FrameSeconds = 0;
    PredictOtherPlayer();
    EXPECT_EQ(field.Player2->X, 300);

    // Between levels the screens take the messages themselves.
    field.NetworkGame = false;
    peer.SendMessage(Msg(ncPosition, ByteOf(2) + Int32Bytes(500) + Int32Bytes(40)));
    ASSERT_TRUE(PollUntil(pollBoth, [] { return ClientServer->HasMessage(); }));
    PollNetwork();
    // With NetworkGame off, PollNetwork leaves the message queued for the screens to take.
    EXPECT_TRUE(ClientServer->HasMessage());
}

// An offset sent as the remote player's X, and the X expected after one frame of 1/60 s.
struct EaseCase {
    float offset;
    float afterOneFrame;
};

TEST_F(HandleMsgTest, SmallCorrectionsAreEasedInAndLargeOnesSnap) {
    Join(true);
    SmallLevel();
    TPlayer& other = *Playfield->Player2;
    // A frame of 1/60 s makes up 25/60 of the difference.
    const EaseCase cases[] = {{12, 5}, {-24, -10}, {30, 12.5F}, {32, 32}, {-200, -200}};
    for (const EaseCase& c : cases) {
        BeginNetworkLevel();
        other.X = 0;
        other.Y = 100;
        Playfield->FrameSeconds = 0;
        PredictOtherPlayer(); // nothing pending: nothing moves
        HandleMessage(Msg(ncPosition, ByteOf(2) + Int32Bytes(static_cast<std::int32_t>(c.offset)) +
                                          Int32Bytes(100)));
        HandleMessage(Msg(ncSpeed, ByteOf(2) + Int32Bytes(0) + Int32Bytes(0)));
        Playfield->FrameSeconds = 1.0F / 60;
        PredictOtherPlayer();
        EXPECT_NEAR(other.X, c.afterOneFrame, 0.01) << c.offset;
        // Sixty more frames close the rest of the gap, leaving X at the offset within 0.01 and Y
        // at 100.
        for (int frame = 0; frame < 60; ++frame) {
            PredictOtherPlayer();
        }
        EXPECT_NEAR(other.X, c.offset, 0.01) << c.offset;
        EXPECT_EQ(other.Y, 100);
    }
    // While the other machine is silent the player stands.
    other.SpeedX = 100;
    MenuNetwork.Stalled = true;
    const float x = other.X;
    PredictOtherPlayer();
    EXPECT_EQ(other.X, x);
    MenuNetwork.Stalled = false;
}

TEST_F(HandleMsgTest, APartnerThatFallsSilentIsShownUnsteadyThenTakenForGone) {
    Join(true);
    SmallLevel();
    TPlayfield& field = *Playfield;
    Playfield->PeerAborted = false;
    // A partner that never sends heartbeats is an older game: its silence is not watched.
    platform::AdvanceClock(20000);
    PollNetwork();
    EXPECT_FALSE(MenuNetwork.Stalled);
    ASSERT_EQ(ClientServer->State(), nsServerConnected);
    // Even while unwatched, the poll after 20 s sends this side's own heartbeat to the peer.
    EXPECT_EQ(PeerGets(1), std::vector<std::string>{Msg(ncHeartbeat)});

    // One heartbeat from the peer starts the watch. After it, 999 ms of silence is fine, but the
    // 1000th ms marks the link as stalled, stops the remote player and shows the message.
    peer.SendMessage(Msg(ncHeartbeat));
    ASSERT_TRUE(PollUntil(Polls(), [] { return ClientServer->HasMessage(); }));
    ProcessMessages();
    field.Player2->SpeedX = 300;
    platform::AdvanceClock(999);
    PollNetwork();
    EXPECT_FALSE(MenuNetwork.Stalled);
    platform::AdvanceClock(1);
    PollNetwork();
    EXPECT_TRUE(MenuNetwork.Stalled);
    EXPECT_EQ(field.Player2->SpeedX, 0);
    EXPECT_EQ(field.MessageText, "Connexion instable");

    // A heartbeat ends the stall without ending the session.
    peer.SendMessage(Msg(ncHeartbeat));
    ASSERT_TRUE(PollUntil(Polls(), [] { return ClientServer->HasMessage(); }));
    PollNetwork();
    EXPECT_FALSE(MenuNetwork.Stalled);
    EXPECT_FALSE(Playfield->PeerAborted);

    // 15000 ms more of silence takes the peer for gone with the timeout reason and returns the
    // server side to idle.
    platform::AdvanceClock(15000);
    PollNetwork();
    EXPECT_TRUE(Playfield->PeerAborted);
    EXPECT_EQ(MenuNetwork.PeerLeftReason, plTimeout);
    EXPECT_EQ(ClientServer->State(), nsServerIdle);
    Playfield->PeerAborted = false;
}

TEST_F(HandleMsgTest, TheFrameTellsAClosedConnectionFromAFlood) {
    struct EndCase {
        bool flood;
        TPeerLeft reason;
    };
    // Each case joins afresh and finishes with ClearLevel and peer.Shutdown, so the second case
    // starts on a new connection.
    for (const EndCase c : {EndCase{false, plClosed}, EndCase{true, plFlood}}) {
        Join(true);
        SmallLevel();
        Playfield->PeerAborted = false;
        if (!c.flood) {
            peer.CloseConnection();
        }
        // A flood: messages that the game does not read, until it cuts the connection.
        ASSERT_TRUE(PollUntil(Polls(), [&] {
            if (c.flood && peer.State() == nsClientConnected) {
                peer.SendMessage(std::string(60 * 1024, 'x'));
            }
            return ClientServer->State() == nsServerIdle;
        }));
        // The frame after the cut tells the two apart: plClosed for a closed connection, plFlood
        // for the flood.
        NetworkFrameStep();
        EXPECT_TRUE(Playfield->PeerAborted);
        EXPECT_EQ(MenuNetwork.PeerLeftReason, c.reason) << c.flood;
        ClearLevel();
        peer.Shutdown();
    }
    Playfield->PeerAborted = false;
}

} // namespace
