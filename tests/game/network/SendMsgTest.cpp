/*
 * Checks the wire layout of TNetCommands sends. Each case is queued on a connected client, and one
 * Flush sends them all. The server's messages are compared as hex against the expected bytes, and
 * their lengths against MessageSize for their code. Further tests check that nothing leaves before
 * Flush, that TFileMsg stops growing at kMaxQueued, and that the conversion helpers read back what
 * they write.
 */
#include "game/network/SendMsg.h"
#include "NetPair.h"
#include "game/network/conversions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes two uppercase hex digits per byte, high nibble first, so byte 0xC2 gives "C2". The cast
// keeps bytes above 0x7F from turning negative.
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Hex of n zero bytes, used for the padding of fixed-width text fields.
std::string Zeros(std::size_t n) {
    return std::string(2 * n, '0');
}

struct LayoutCase {
    const char* what;
    std::function<void(TNetCommands&)> queue;
    std::string hex;
};

TEST(SendMsg, EveryMessageHasItsLayout) {
    nettest::Pair pair;
    ASSERT_TRUE(pair.Connect());
    TNetCommands commands(pair.client);
    // Numbers are little-endian: 300 gives 2C010000, -1 gives FFFFFFFF and 1.0F gives 0000803F.
    // Texts are cut or zero-padded to their field, so "a.lev" plus 27 zero bytes fills 32.
    // Single-byte fields keep only the low byte, so 257 gives 01 and 260 gives 04.
    const LayoutCase cases[] = {
        {"login, name cut to 16",
         [](TNetCommands& c) { c.SendLogin(true, "ABCDEFGHIJKLMNOPQRST"); },
         "000101" + Hex("ABCDEFGHIJKLMNOP")},
        {"login, short name", [](TNetCommands& c) { c.SendLogin(false, "Bob"); },
         "000100" + Hex("Bob") + Zeros(13)},
        {"quit", [](TNetCommands& c) { c.SendQuit(""); }, "0002" + Zeros(128)},
        {"level check", [](TNetCommands& c) { c.SendLevelCheck("a.lev", 0x352441C2); },
         "0004" + Hex("a.lev") + Zeros(27) + "C2412435"},
        {"answer", [](TNetCommands& c) { c.SendLevelCheckAnswer("a.lev", -2, true); },
         "0005" + Hex("a.lev") + Zeros(27) + "FEFFFFFF01"},
        {"chat", [](TNetCommands& c) { c.SendChat("hi"); }, "0006" + Hex("hi") + Zeros(126)},
        {"ready", [](TNetCommands& c) { c.SendReady(); }, "0007"},
        {"pause", [](TNetCommands& c) { c.SendPause(true); }, "000801"},
        {"empty level choice", [](TNetCommands& c) { c.SendLevelChoice(""); }, "000A" + Zeros(32)},
        {"level end", [](TNetCommands& c) { c.SendLevelEnd(); }, "000B"},
        {"position", [](TNetCommands& c) { c.SendPosition(2, 300, -1); }, "0010022C010000FFFFFFFF"},
        {"movement C9", [](TNetCommands& c) { c.SendMoveRequest(1, 3, -1, 2, false, true); },
         "001101C9"},
        {"state, bytes modulo 256", [](TNetCommands& c) { c.SendPlayerState(1, 1000, 257, 2, 3); },
         "001201E8030000010203"},
        {"speed", [](TNetCommands& c) { c.SendSpeed(1, -120, 0); }, "00130188FFFFFF00000000"},
        {"enemy position", [](TNetCommands& c) { c.SendEnemyPosition(3, 1.0F, -2.5F); },
         "0020030000000000803F000020C0"},
        {"enemy life", [](TNetCommands& c) { c.SendEnemyLife(0, -3, true); },
         "002200000000FDFFFFFF01"},
        {"projectile", [](TNetCommands& c) { c.SendProjectile(260, 2.0F, 0.0F, 7, 10, 20, 6); },
         "0030"
         "04"
         "00000040"
         "00000000"
         "07000000"
         "0A000000"
         "14000000"
         "06"},
        {"object gone", [](TNetCommands& c) { c.SendObjectVisible(5, 3, false); },
         "00400500000003"},
        {"object shown", [](TNetCommands& c) { c.SendObjectVisible(5, 4, true); },
         "00400500000014"},
        {"token 1", [](TNetCommands& c) { c.SendToken(1); }, "00FE"},
        {"token 2", [](TNetCommands& c) { c.SendToken(2); }, "00FC"},
        {"ack 1", [](TNetCommands& c) { c.SendTokenAck(1); }, "00FF"},
        {"ack 2", [](TNetCommands& c) { c.SendTokenAck(2); }, "00FD"},
    };
    // All cases are queued before one Flush, so they must reach the server in queue order; Collect
    // waits for that many messages.
    for (const LayoutCase& c : cases) {
        c.queue(commands);
    }
    commands.Flush();
    const auto got = pair.Collect(pair.server, std::size(cases));
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(Hex(got[i]), cases[i].hex) << cases[i].what;
        // The length each send writes has to agree with MessageSize for the code read from its
        // first bytes.
        EXPECT_EQ(got[i].size(), MessageSize(CodeAt(got[i]))) << cases[i].what;
    }
}

TEST(SendMsg, NothingLeavesBeforeFlush) {
    nettest::Pair pair;
    ASSERT_TRUE(pair.Connect());
    TNetCommands commands(pair.client);
    commands.SendReady();
    // Collect is given 100 ms and must come back empty while the message sits unflushed.
    EXPECT_TRUE(pair.Collect(pair.server, 1, std::chrono::milliseconds(100)).empty());
    commands.Flush();
    EXPECT_EQ(pair.Collect(pair.server, 1).size(), 1U);
}

TEST(SendMsg, TheOutgoingQueueIsBounded) {
    TFileMsg queue;
    // Ten pushes past the bound still leave exactly kMaxQueued entries.
    for (std::size_t i = 0; i < kMaxQueued + 10; ++i) {
        queue.Push("x");
    }
    EXPECT_EQ(queue.Size(), kMaxQueued);
}

TEST(Conversions, TextsAndNumbersRoundTrip) {
    EXPECT_EQ(TextAt(PadText("Bob", 16), 0, 16), "Bob");
    EXPECT_EQ(TextAt(PadText("", 16), 0, 16), "");
    // Only trailing NULs are removed; the inner one stays.
    EXPECT_EQ(TrimNuls(std::string("a\0b\0\0", 5)), std::string("a\0b", 3));
    // The code takes two bytes, so the int sits at offset 2 and the float at offset 6.
    const std::string m = CodeBytes(513) + Int32Bytes(-5) + Float32Bytes(0.25F);
    EXPECT_EQ(CodeAt(m), 513);
    EXPECT_EQ(Int32At(m, 2), -5);
    EXPECT_EQ(Float32At(m, 6), 0.25F);
}

} // namespace
