/*
 * Tests that a level scan sends one level check at a time to a connected peer and waits for each
 * answer before sending the next. The test starts the shared ClientServer as a server and connects
 * a local client peer to it. The peer plays the other side: it answers every check it receives,
 * and the test then lets the server handle that answer. At the end it compares the order of the
 * checks, the order of the OnChecked callbacks and each level's PeerHasLevel flag.
 */
#include "game/network/LevelScan.h"
#include "NetPair.h"
#include "game/network/HandleMsg.h"
#include "game/network/SendMsg.h"
#include "game/network/conversions.h"
#include "shared/content/Mondes.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

using nettest::PollUntil;

// Two worlds of three levels: the server sends one check per answer, six in all, and every
// level takes its answer.
TEST(LevelScan, TwoWorldsOfThreeLevelsSendSixChecksOneAtATime) {
    HeadlessGame game;
    TClientServer peer;
    // Port 0 leaves the choice of port to the server, and ListeningPort reports the port it took.
    ClientServer->Port = 0;
    ClientServer->StartServer();
    peer.Host = "127.0.0.1";
    peer.Port = ClientServer->ListeningPort();
    peer.StartClient();
    const std::vector<std::function<void()>> polls = {[&] { peer.Poll(); },
                                                      [] { ClientServer->Poll(); }};
    ASSERT_TRUE(PollUntil(polls, [&] { return peer.State() == nsClientConnected; }));
    ASSERT_TRUE(PollUntil(polls, [] { return ClientServer->State() == nsServerConnected; }));

    TWorld first("one.wrd", true);
    TWorld second("two.wrd", true);
    for (TWorld* world : {&first, &second}) {
        for (int i = 0; i < 3; ++i) {
            // This gives names such as "one.wrd0.lev", so the expected order below can be matched
            // name for name.
            world->AddLevel().FileName = world->FileName + std::to_string(i) + ".lev";
        }
    }
    TLevelScan scan;
    std::vector<std::string> answered;
    scan.OnChecked = [&](const TLevel& level, bool) { answered.push_back(level.FileName); };
    scan.Start({&first, &second});
    std::vector<std::string> checks;
    // The loop runs until Poll reports that the scan is finished, and the 200-frame cap stops a
    // scan that never ends.
    for (int frame = 0; frame < 200 && scan.Poll(); ++frame) {
        ASSERT_TRUE(PollUntil(polls, [&] { return peer.HasMessage(); }));
        while (peer.HasMessage()) {
            const std::string check = peer.PopMessage();
            ASSERT_EQ(CodeAt(check), ncLevelCheck);
            // The level name is read after the two-byte message code.
            checks.push_back(TextAt(check, 2, kLevelNameWidth));
            // Only odd-numbered checks are answered as equal.
            const bool equal = checks.size() % 2 == 1;
            peer.SendMessage(CodeBytes(ncLevelCheckAnswer) + PadText(checks.back(), 32) +
                             Int32Bytes(0) + BoolByte(equal));
        }
        // No second check leaves before the answer to the first has been handled.
        EXPECT_FALSE(peer.HasMessage());
        ASSERT_TRUE(PollUntil(polls, [] { return ClientServer->HasMessage(); }));
        // The server only handles the answer here, so the scan's next Poll can move on to the
        // following level.
        ProcessMessages();
    }
    EXPECT_FALSE(scan.Scanning());
    EXPECT_EQ(checks, (std::vector<std::string>{"one.wrd0.lev", "one.wrd1.lev", "one.wrd2.lev",
                                                "two.wrd0.lev", "two.wrd1.lev", "two.wrd2.lev"}));
    EXPECT_EQ(answered, checks);
    EXPECT_TRUE(first.Levels[0]->PeerHasLevel);
    EXPECT_FALSE(first.Levels[1]->PeerHasLevel);
    EXPECT_FALSE(second.Levels[2]->PeerHasLevel);
    EXPECT_TRUE(second.Levels[1]->PeerHasLevel);
}

} // namespace
