/*
 * Keeps one TCP role and turns its byte stream into whole messages. Start installs handlers that
 * move the state from idle to listening or connecting, then to connected, and StartServer or
 * StartClient opens the socket. Each OnData goes to Received, which cuts the bytes at the
 * terminator into a queue that PopMessage drains; SendMessage adds the terminator to each outgoing
 * text. The unterminated tail and the queue are both bounded, and going past either closes the
 * connection with a receive error. No handler runs except through Poll.
 */
#include "game/network/Reseau.h"

#include "game/base/Debugger.h"
#include "platform/Text.h"

#include <cerrno>
#include <string_view>

namespace {

// The terminator without the array's closing NUL: five bytes.
constexpr std::string_view kTerminator(kFrameTerminator, sizeof(kFrameTerminator) - 1);
// What a queued message costs besides its bytes, so that a flood of empty ones is bounded too.
constexpr std::size_t kMessageOverhead = 32;

} // namespace

const char* NetErrorText(platform::NetErrorKind kind) {
    switch (kind) {
    case platform::NetErrorKind::Send:
        return "Erreur d'envoi";
    case platform::NetErrorKind::Receive:
        return "Erreur de réception";
    case platform::NetErrorKind::Connect:
        return "Erreur de Connection";
    case platform::NetErrorKind::Disconnect:
        return "Erreur de Déconnection";
    case platform::NetErrorKind::Accept:
        return "Erreur d'Acceptation";
    case platform::NetErrorKind::General:
        break;
    }
    return "Erreur Reseau Générale";
}

TClientServer::TClientServer() = default;

// The previous role is destroyed here; buffers and flags are cleared only after the new handlers
// are set.
void TClientServer::Start(bool server) {
    role = std::make_unique<platform::TcpRole>();
    state = server ? nsServerIdle : nsClientIdle;
    platform::NetHandlers handlers;
    handlers.OnStarting = [this] {
        if (state == nsServerIdle) {
            state = nsServerListening;
        } else if (state == nsClientIdle) {
            state = nsClientConnecting;
        }
    };
    handlers.OnConnected = [this] {
        if (state == nsClientConnecting) {
            state = nsClientConnected;
        } else if (state == nsServerListening) {
            state = nsServerConnected;
        }
        lastHeard = Now();
    };
    // Messages not yet popped are dropped with the connection.
    handlers.OnDisconnected = [this] {
        if (state == nsServerConnected) {
            state = nsServerIdle;
        } else if (state == nsClientConnected) {
            state = nsClientIdle;
        }
        received.clear();
        receivedBytes = 0;
    };
    handlers.OnData = [this](const char* data, std::size_t size) { Received(data, size); };
    handlers.OnError = [this](platform::NetErrorKind kind, int code) { ReportError(kind, code); };
    // One peer only: a second one is closed unread.
    handlers.AcceptPeer = [this] { return state == nsServerListening; };
    role->SetHandlers(std::move(handlers));
    receiveBuffer.clear();
    received.clear();
    receivedBytes = 0;
    flooded = false;
    PeerBeats = false;
}

void TClientServer::StartServer() {
    Start(true);
    role->Listen(Port);
}

void TClientServer::StartClient() {
    Start(false);
    role->Connect(Host, Port);
}

// Only a connected role is closed, but the queue of unread messages is emptied in every state.
void TClientServer::CloseConnection() {
    if (state == nsServerConnected || state == nsClientConnected) {
        role->Close();
        state = state == nsServerConnected ? nsServerIdle : nsClientIdle;
    }
    received.clear();
    receivedBytes = 0;
}

void TClientServer::SendMessage(const std::string& text) {
    // Empty texts, and anything sent while not connected, are dropped without notice.
    if (text.empty() || (state != nsServerConnected && state != nsClientConnected)) {
        return;
    }
    role->Send(text + std::string(kTerminator));
}

void TClientServer::Shutdown() {
    // Connecting and connected clients become client idle; listening and connected servers become
    // server idle.
    role.reset();
    state = state == nsClientIdle || state == nsClientConnected || state == nsClientConnecting
                ? nsClientIdle
                : nsServerIdle;
    receiveBuffer.clear();
    received.clear();
    receivedBytes = 0;
}

bool TClientServer::HasMessage() const {
    return !received.empty();
}

std::string TClientServer::PopMessage() {
    if (received.empty()) {
        return {};
    }
    std::string text = std::move(received.front());
    received.pop_front();
    // The counter goes down by what Received added for this message, never below zero.
    receivedBytes -= std::min(receivedBytes, text.size() + kMessageOverhead);
    return text;
}

void TClientServer::Poll() {
    if (role) {
        role->Poll();
    }
}

int TClientServer::ListeningPort() const {
    return role ? role->LocalPort() : 0;
}

// The French UTF-8 text is converted to Windows-1252 for the handler; with no handler set, errors
// are dropped.
void TClientServer::ReportError(platform::NetErrorKind kind, int code) {
    if (OnNetError) {
        OnNetError(platform::Utf8ToWindows1252(NetErrorText(kind)), code);
    }
}

void TClientServer::Received(const char* data, std::size_t size) {
    // Bytes arriving while not connected are ignored and do not count as heard.
    if (state != nsServerConnected && state != nsClientConnected) {
        return;
    }
    lastHeard = Now();
    // Only the tail can hold a terminator that the new bytes complete.
    std::size_t from = receiveBuffer.size() < kTerminator.size()
                           ? 0
                           : receiveBuffer.size() - (kTerminator.size() - 1);
    receiveBuffer.append(data, size);
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = receiveBuffer.find(kTerminator, std::max(from, start));
        if (at == std::string::npos) {
            break;
        }
        // A message is the bytes between the previous terminator and this one; two terminators in
        // a row give an empty message.
        received.emplace_back(receiveBuffer, start, at - start);
        receivedBytes += at - start + kMessageOverhead;
        start = at + kTerminator.size();
        from = start;
    }
    receiveBuffer.erase(0, start);
    // Checked after the whole chunk is cut, on the tail still waiting for a terminator; flooded
    // stays true until the next start.
    if (receiveBuffer.size() > kMaxReceiveBuffer || receivedBytes > kMaxReceivedQueue) {
        WriteLog("PANIC MODE (Network): the peer sent too much without being read; disconnected");
        receiveBuffer.clear();
        flooded = true;
        CloseConnection();
        ReportError(platform::NetErrorKind::Receive, EMSGSIZE);
    }
}
