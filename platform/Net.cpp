/*
 * Runs one TCP role, either a listener or a client, on an asio context whose callbacks run only
 * inside Poll, so the handlers are called on the game's own thread. Listen and Connect both start
 * by closing everything. Each new or closed connection bumps a generation counter, and each
 * callback compares it with the value it captured, so stale notifications are ignored. Outgoing
 * bytes build up in unsent and move to sending for a single write at a time. One accepted peer at
 * most is kept; later knocks are closed.
 */
#include "platform/Net.h"

#include <asio.hpp>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <optional>

namespace platform {

namespace {

// A peer that sends without end is read in slices: a pass of the loop runs at most this many
// notifications, so it never stalls the game.
constexpr int kMaxHandlersPerPoll = 64;
// What the peer does not read stays here; past this much the connection is given up.
constexpr std::size_t kMaxUnsent = 1 << 20;

} // namespace

// Holds every socket and buffer of the role; callbacks reach it by plain pointer, which holds
// because they run only from Poll on its own context.
struct TcpRole::Impl {
    asio::io_context context;
    std::optional<asio::ip::tcp::acceptor> acceptor;
    std::optional<asio::ip::tcp::socket> peer;
    std::optional<asio::ip::tcp::resolver> resolver;
    NetHandlers handlers;
    // One read at a time fills it, and OnData gets a view of it that lasts only for the call.
    std::array<char, 4096> readBuffer{};
    // Queued by Send while a write is running; bounded by kMaxUnsent.
    std::string unsent;
    // Bytes of the write in flight; they must stay untouched until its callback runs.
    std::string sending;
    // Bumped by every new or closed connection: notifications of older sockets are dropped.
    unsigned generation = 0;

    void Error(NetErrorKind kind, const std::error_code& ec) {
        if (handlers.OnError) {
            handlers.OnError(kind, ec.value());
        }
    }

    // Closes the socket and discards queued and in-flight bytes without notifying anyone.
    void DropPeer() {
        if (peer) {
            std::error_code ignored;
            peer->close(ignored);
            peer.reset();
        }
        unsent.clear();
        sending.clear();
    }

    // End of file and connection reset count as an ordinary hang-up: OnDisconnected only, with no
    // OnError. Bumping generation after the drop makes the read and write callbacks still queued
    // return at once.
    void Lost(const std::error_code& ec) {
        const bool quiet = ec == asio::error::eof || ec == asio::error::connection_reset;
        DropPeer();
        ++generation;
        if (!quiet) {
            Error(NetErrorKind::Receive, ec);
        }
        if (handlers.OnDisconnected) {
            handlers.OnDisconnected();
        }
    }

    // Reads again after each chunk until an error ends the connection.
    void Read() {
        const unsigned gen = generation;
        peer->async_read_some(asio::buffer(readBuffer),
                              [this, gen](const std::error_code& ec, std::size_t size) {
                                  if (gen != generation) {
                                      return;
                                  }
                                  if (ec) {
                                      Lost(ec);
                                      return;
                                  }
                                  if (handlers.OnData) {
                                      handlers.OnData(readBuffer.data(), size);
                                  }
                                  // Checked again because OnData may have closed the role or
                                  // overflowed Send, either of which bumps generation or resets
                                  // peer.
                                  if (gen == generation && peer) {
                                      Read();
                                  }
                              });
    }

    // Only one async_write at a time: the queue is swapped into sending, and the next write starts
    // from the callback with whatever arrived meanwhile.
    void Write() {
        if (!peer || !sending.empty() || unsent.empty()) {
            return;
        }
        sending.swap(unsent);
        const unsigned gen = generation;
        asio::async_write(*peer, asio::buffer(sending),
                          [this, gen](const std::error_code& ec, std::size_t) {
                              if (gen != generation) {
                                  return;
                              }
                              // Cleared before the error check, so a later Send can start a new
                              // write.
                              sending.clear();
                              if (ec) {
                                  Error(NetErrorKind::Send, ec);
                                  return;
                              }
                              Write();
                          });
    }

    // Keeps accepting for as long as the acceptor exists.
    void Accept() {
        acceptor->async_accept([this](const std::error_code& ec, asio::ip::tcp::socket s) {
            // Closing the acceptor aborts the pending accept; reset acceptor means CloseAll ran.
            if (ec == asio::error::operation_aborted || !acceptor) {
                return;
            }
            if (ec) {
                Error(NetErrorKind::Accept, ec);
                return;
            }
            // A second peer while one is connected, or one refused by AcceptPeer, is closed
            // unread.
            if (peer || (handlers.AcceptPeer && !handlers.AcceptPeer())) {
                std::error_code ignored;
                s.close(ignored);
            } else {
                peer.emplace(std::move(s));
                ++generation;
                if (handlers.OnConnected) {
                    handlers.OnConnected();
                }
                // OnConnected may have closed the role, so reading starts only if the peer
                // survived.
                if (peer) {
                    Read();
                }
            }
            if (acceptor) {
                Accept();
            }
        });
    }

    // Generation goes up first, so callbacks already queued for the old sockets find it changed
    // and return.
    void CloseAll() {
        ++generation;
        DropPeer();
        if (acceptor) {
            std::error_code ignored;
            acceptor->close(ignored);
            acceptor.reset();
        }
        if (resolver) {
            resolver->cancel();
            resolver.reset();
        }
    }
};

TcpRole::TcpRole() : impl(std::make_unique<Impl>()) {}

// Handlers are emptied first, so nothing of the game is called while the role is torn down.
TcpRole::~TcpRole() {
    impl->handlers = {};
    impl->CloseAll();
}

void TcpRole::SetHandlers(NetHandlers handlers) {
    impl->handlers = std::move(handlers);
}

// Tries IPv6 first with v6_only off, so one socket takes IPv4 peers too; where that fails, it
// reopens the same acceptor as IPv4 only.
void TcpRole::Listen(int port) {
    impl->CloseAll();
    std::error_code ec;
    asio::ip::tcp::acceptor& acceptor = impl->acceptor.emplace(impl->context);
    const auto open = [&](const asio::ip::tcp& protocol) {
        ec.clear();
        acceptor.open(protocol, ec);
        if (!ec && protocol == asio::ip::tcp::v6()) {
            acceptor.set_option(asio::ip::v6_only(false), ec);
        }
        if (!ec) {
            // Lets a restarted listener bind a port that still has connections closing.
            acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        }
        if (!ec) {
            acceptor.bind(asio::ip::tcp::endpoint(protocol, static_cast<unsigned short>(port)), ec);
        }
        if (!ec) {
            acceptor.listen(asio::socket_base::max_listen_connections, ec);
        }
        // Closing on failure lets the IPv4 attempt open the same acceptor object again.
        if (ec) {
            std::error_code ignored;
            acceptor.close(ignored);
        }
    };
    open(asio::ip::tcp::v6());
    if (ec) {
        open(asio::ip::tcp::v4());
    }
    if (ec) {
        // Resetting the acceptor makes LocalPort report 0 after a failed Listen.
        impl->acceptor.reset();
        impl->Error(NetErrorKind::General, ec);
        return;
    }
    if (impl->handlers.OnStarting) {
        impl->handlers.OnStarting();
    }
    impl->Accept();
}

// Resolves the host, then tries each address in turn. OnStarting runs at once, OnConnected only
// when a connection succeeds, and failures arrive as Connect errors.
void TcpRole::Connect(const std::string& host, int port) {
    impl->CloseAll();
    impl->peer.emplace(impl->context);
    asio::ip::tcp::resolver& resolver = impl->resolver.emplace(impl->context);
    if (impl->handlers.OnStarting) {
        impl->handlers.OnStarting();
    }
    const unsigned gen = impl->generation;
    Impl* self = impl.get();
    resolver.async_resolve(
        host, std::to_string(port),
        [self, gen](const std::error_code& ec, asio::ip::tcp::resolver::results_type results) {
            // A Close, Listen or Connect issued while resolving has bumped generation, so this
            // attempt is abandoned.
            if (gen != self->generation) {
                return;
            }
            if (ec) {
                self->Error(NetErrorKind::Connect, ec);
                return;
            }
            asio::async_connect(
                *self->peer, results,
                [self, gen](const std::error_code& error, const asio::ip::tcp::endpoint&) {
                    if (gen != self->generation) {
                        return;
                    }
                    if (error) {
                        self->Error(NetErrorKind::Connect, error);
                        return;
                    }
                    // Bumps generation as an accept does, so this connection's reads are told
                    // apart from any earlier callbacks.
                    ++self->generation;
                    if (self->handlers.OnConnected) {
                        self->handlers.OnConnected();
                    }
                    if (self->peer && self->peer->is_open()) {
                        self->Read();
                        // Write does nothing unless bytes are queued and no write is running.
                        self->Write();
                    }
                });
        });
}

void TcpRole::Close() {
    impl->CloseAll();
}

// Bytes sent while no socket is open are dropped silently.
void TcpRole::Send(const std::string& bytes) {
    if (!impl->peer || !impl->peer->is_open()) {
        return;
    }
    // Only bytes still waiting count. Example: with 1,000,000 queued, sending 100,000 more exceeds
    // 1,048,576, so the connection is lost and reported as a Receive error followed by
    // OnDisconnected.
    if (impl->unsent.size() + bytes.size() > kMaxUnsent) {
        impl->Lost(asio::error::no_buffer_space);
        return;
    }
    impl->unsent += bytes;
    impl->Write();
}

void TcpRole::Poll() {
    // Restart is needed because a context that ran out of work stays stopped, and poll_one would
    // then run nothing.
    impl->context.restart();
    for (int n = 0; n < kMaxHandlersPerPoll; ++n) {
        if (impl->context.poll_one() == 0) {
            break;
        }
    }
}

// Zero when not listening or on error; after Listen(0), this is the port the system picked.
int TcpRole::LocalPort() const {
    std::error_code ec;
    if (!impl->acceptor) {
        return 0;
    }
    const auto endpoint = impl->acceptor->local_endpoint(ec);
    return ec ? 0 : endpoint.port();
}

std::vector<std::string> LocalIPv4Addresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return addresses;
    }
    // Skips entries without an address, non-IPv4 entries, interfaces that are down, and loopback.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET ||
            (entry->ifa_flags & IFF_UP) == 0 || (entry->ifa_flags & IFF_LOOPBACK) != 0) {
            continue;
        }
        sockaddr_in address{};
        // Copied byte by byte into a sockaddr_in rather than reading the sockaddr through a cast
        // pointer.
        std::copy_n(reinterpret_cast<const char*>(entry->ifa_addr), sizeof address,
                    reinterpret_cast<char*>(&address));
        std::array<char, INET_ADDRSTRLEN> text{};
        // An address listed by several interfaces is kept once, at its first place.
        if (inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size()) != nullptr &&
            std::find(addresses.begin(), addresses.end(), text.data()) == addresses.end()) {
            addresses.emplace_back(text.data());
        }
    }
    freeifaddrs(list);
    return addresses;
}

} // namespace platform
