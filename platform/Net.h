#pragma once

// One TCP role at a time, without threads: a listening socket or a connecting one, whose
// notifications run inside Poll, which the game calls once per pass of its loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class NetErrorKind { General, Send, Receive, Connect, Disconnect, Accept };

struct NetHandlers {
    std::function<void()> OnStarting;  // listening started, or connecting
    std::function<void()> OnConnected; // a peer was accepted, or the connection completed
    std::function<void()> OnDisconnected;
    std::function<void(const char* data, std::size_t size)> OnData;
    std::function<void(NetErrorKind kind, int code)> OnError;
    // Asked when a peer knocks at the listening socket: false closes it at once, unread.
    std::function<bool()> AcceptPeer;
};

class TcpRole {
  public:
    TcpRole();
    ~TcpRole();
    TcpRole(const TcpRole&) = delete;
    TcpRole& operator=(const TcpRole&) = delete;

    void SetHandlers(NetHandlers handlers);
    // Listens on every local address (port 0 picks a free one, see LocalPort).
    void Listen(int port);
    void Connect(const std::string& host, int port);
    // Closes every socket of the role, without notifications.
    void Close();
    void Send(const std::string& bytes);
    // Runs the notifications that are ready, without waiting.
    void Poll();
    int LocalPort() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

// The machine's IPv4 addresses other than loopback, of the interfaces that are up, in the order
// the system lists them; empty when there are none.
std::vector<std::string> LocalIPv4Addresses();

} // namespace platform
