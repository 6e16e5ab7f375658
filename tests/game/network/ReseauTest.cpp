/*
 * Exercises the TClientServer message layer over loopback TCP. Each test uses either a server and
 * client joined by nettest::Pair, or a server facing a RawPeer that writes unframed bytes. Every
 * wait goes through PollUntil with the Poll function of each side involved, and Drain empties the
 * complete messages a side holds. The tests follow states across connect and close, message order
 * and NUL bytes, and how the stream is cut at "\r\n.\r\n". They also cover which sends are
 * dropped, endless input, a second peer and a refused connection.
 */
#include "game/network/Reseau.h"
#include "NetPair.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nettest::Drain;
using nettest::Pair;
using nettest::PollUntil;

TEST(Reseau, StatesOfBothRoles) {
    Pair pair;
    EXPECT_EQ(pair.server.State(), nsServerListening);
    EXPECT_EQ(pair.client.State(), nsClientConnecting);
    ASSERT_TRUE(pair.Connect());
    pair.client.CloseConnection();
    EXPECT_EQ(pair.client.State(), nsClientIdle);
    // The client turns idle inside CloseConnection, but the server only sees the close after
    // polling, so the test waits for it.
    EXPECT_TRUE(PollUntil(pair.Polls(), [&] { return pair.server.State() == nsServerIdle; }));
}

TEST(Reseau, MessagesBothWaysWithNulBytesInOrder) {
    Pair pair;
    ASSERT_TRUE(pair.Connect());
    // The length argument keeps the NUL; built from the bare literal, the string would stop at
    // "a".
    const std::string withNul("a\0b", 3);
    pair.client.SendMessage(withNul);
    pair.client.SendMessage("second");
    pair.server.SendMessage("back");
    ASSERT_TRUE(PollUntil(pair.Polls(), [&] { return pair.client.HasMessage(); }));
    EXPECT_EQ(Drain(pair.client), std::vector<std::string>{"back"});
    std::vector<std::string> got;
    // The two client messages may arrive over several polls, so each round's drain is added to got
    // until both are there.
    ASSERT_TRUE(PollUntil(pair.Polls(), [&] {
        for (auto& m : Drain(pair.server)) {
            got.push_back(m);
        }
        return got.size() >= 2;
    }));
    EXPECT_EQ(got, (std::vector<std::string>{withNul, "second"}));
}

// A raw peer writes bytes exactly as given, to show how the stream is cut.
struct RawPeer {
    platform::TcpRole role;
    bool connected = false;
    bool closed = false;
    // Handlers are set before Connect so the flags see every event. They capture this, so a
    // RawPeer must stay where it was built.
    explicit RawPeer(int port) {
        platform::NetHandlers h;
        h.OnConnected = [this] { connected = true; };
        h.OnDisconnected = [this] { closed = true; };
        role.SetHandlers(std::move(h));
        role.Connect("127.0.0.1", port);
    }
};

TEST(Reseau, StreamIsCutAtEachTerminator) {
    TClientServer server;
    // With Port 0, the real port is read back through ListeningPort.
    server.Port = 0;
    server.StartServer();
    RawPeer peer(server.ListeningPort());
    const auto polls =
        std::vector<std::function<void()>>{[&] { server.Poll(); }, [&] { peer.role.Poll(); }};
    ASSERT_TRUE(PollUntil(polls, [&] { return server.State() == nsServerConnected; }));
    // Two in one write; then a terminator split after "\r\n."; then a tail without one.
    peer.role.Send("one\r\n.\r\ntwo\r\n.\r\nthr\r\n.");
    ASSERT_TRUE(PollUntil(polls, [&] { return server.HasMessage(); }));
    // Polls 50 ms more with a condition that never holds, so a wrongly cut third message would
    // have time to show up in the drain.
    PollUntil(
        polls, [] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(Drain(server), (std::vector<std::string>{"one", "two"}));
    // Completes "thr\r\n.\r\n" from the held tail, giving "thr", while "tail" waits for its own
    // terminator.
    peer.role.Send("\r\ntail");
    ASSERT_TRUE(PollUntil(polls, [&] { return server.HasMessage(); }));
    EXPECT_EQ(Drain(server), std::vector<std::string>{"thr"});
    peer.role.Send("\r\n.\r\n");
    ASSERT_TRUE(PollUntil(polls, [&] { return server.HasMessage(); }));
    EXPECT_EQ(Drain(server), std::vector<std::string>{"tail"});
}

// Only "x" is expected at the server: "early" precedes the connection, "" is empty, and "late"
// follows the server's close.
TEST(Reseau, EmptySendAndSendsWhileNotConnectedAreDropped) {
    Pair pair;
    pair.client.SendMessage("early"); // still connecting
    ASSERT_TRUE(pair.Connect());
    pair.client.SendMessage("");
    pair.client.SendMessage("x");
    ASSERT_TRUE(PollUntil(pair.Polls(), [&] { return pair.server.HasMessage(); }));
    EXPECT_EQ(Drain(pair.server), std::vector<std::string>{"x"});
    pair.server.CloseConnection();
    ASSERT_TRUE(PollUntil(pair.Polls(), [&] { return pair.client.State() == nsClientIdle; }));
    pair.client.SendMessage("late");
    EXPECT_FALSE(pair.client.HasMessage());
}

TEST(Reseau, EndlessBytesWithoutTerminatorDisconnect) {
    TClientServer server;
    server.Port = 0;
    std::vector<std::string> errors;
    server.OnNetError = [&](const std::string& text, int) { errors.push_back(text); };
    server.StartServer();
    RawPeer peer(server.ListeningPort());
    const auto polls =
        std::vector<std::function<void()>>{[&] { server.Poll(); }, [&] { peer.role.Poll(); }};
    ASSERT_TRUE(PollUntil(polls, [&] { return server.State() == nsServerConnected; }));
    // Sends 4096-byte chunks of 'z' with no terminator on every round until the server drops the
    // peer. The server must then be idle, have reported exactly one receive error and hold no
    // partial message.
    const std::string chunk(4096, 'z');
    ASSERT_TRUE(PollUntil(polls, [&] {
        if (!peer.closed) {
            peer.role.Send(chunk);
        }
        return server.State() == nsServerIdle;
    }));
    // The expected text is converted to Windows-1252, the encoding the error handler receives.
    EXPECT_EQ(errors, std::vector<std::string>{platform::Utf8ToWindows1252("Erreur de réception")});
    EXPECT_FALSE(server.HasMessage());
}

TEST(Reseau, SecondPeerIsClosedAndTheFirstGoesOn) {
    Pair pair;
    ASSERT_TRUE(pair.Connect());
    // A second connection while one client is connected is expected to be closed, leaving the
    // first connection usable.
    RawPeer intruder(pair.server.ListeningPort());
    auto polls = pair.Polls();
    polls.push_back([&] { intruder.role.Poll(); });
    ASSERT_TRUE(PollUntil(polls, [&] { return intruder.closed; }));
    EXPECT_EQ(pair.server.State(), nsServerConnected);
    pair.client.SendMessage("still here");
    ASSERT_TRUE(PollUntil(polls, [&] { return pair.server.HasMessage(); }));
    EXPECT_EQ(Drain(pair.server), std::vector<std::string>{"still here"});
}

TEST(Reseau, ConnectionRefusedIsReported) {
    // FreePort supplies a port for the client to try. The refusal is expected as "Erreur de
    // Connection", with the client still in its connecting state.
    const int port = nettest::FreePort();
    TClientServer client;
    std::vector<std::string> errors;
    client.OnNetError = [&](const std::string& text, int) { errors.push_back(text); };
    client.Host = "127.0.0.1";
    client.Port = port;
    client.StartClient();
    ASSERT_TRUE(PollUntil({[&] { client.Poll(); }}, [&] { return !errors.empty(); }));
    EXPECT_EQ(errors.front(), "Erreur de Connection");
    EXPECT_EQ(client.State(), nsClientConnecting);
}

} // namespace
