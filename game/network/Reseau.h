#pragma once

// The connection between the two machines of a network game: one role (server or client), its
// state, and messages framed by a five-byte terminator in both directions. What the messages mean
// is left to the layers above.

#include "game/base/GameClock.h"
#include "platform/Net.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

inline constexpr int kNetworkPort = 42123;
inline constexpr char kFrameTerminator[] = "\r\n.\r\n";
// Received bytes without a terminator, and messages not yet processed, are held up to these
// sizes; a peer that goes past them is disconnected.
inline constexpr std::size_t kMaxReceiveBuffer = 64 * 1024;
inline constexpr std::size_t kMaxReceivedQueue = 1024 * 1024;

enum TNetState : std::uint8_t {
    nsServerIdle = 0,      // server, not listening or peer gone
    nsClientIdle = 1,      // client, not connected
    nsServerConnected = 2, // server with its peer
    nsClientConnected = 3,
    nsClientConnecting = 4,
    nsServerListening = 5,
};

class TClientServer {
  public:
    TClientServer();

    void StartServer();
    void StartClient();
    void CloseConnection();
    // Closes every socket of the role, the listening one included, and forgets the role.
    void Shutdown();
    void SendMessage(const std::string& text);
    bool HasMessage() const;
    std::string PopMessage();
    // Runs the socket notifications that are ready; called once per pass of the message loop.
    void Poll();

    TNetState State() const { return state; }
    // When bytes last came from the peer (or the connection was made).
    TDateTime LastHeard() const { return lastHeard; }
    // The connection was cut because the peer sent more than can be held.
    bool Flooded() const { return flooded; }
    // The port the server listens on, once listening (tests ask for port 0: any free one).
    int ListeningPort() const;

    std::string Host;
    int Port = kNetworkPort;
    std::function<void(const std::string& text, int code)> OnNetError;
    // The peer of this connection sends heartbeats, so its silence means trouble (set by the
    // message layer, cleared by each new start).
    bool PeerBeats = false;

  private:
    void Received(const char* data, std::size_t size);
    void ReportError(platform::NetErrorKind kind, int code);
    void Start(bool server);

    std::deque<std::string> received;
    std::size_t receivedBytes = 0;
    std::string receiveBuffer;
    std::unique_ptr<platform::TcpRole> role;
    TNetState state = nsServerIdle;
    TDateTime lastHeard = 0;
    bool flooded = false;
};

// The French text (UTF-8) of a kind of network error; OnNetError receives it in Windows-1252.
const char* NetErrorText(platform::NetErrorKind kind);
