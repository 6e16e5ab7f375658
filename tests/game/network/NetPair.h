#pragma once

// Two connections over loopback in one process, polled by hand.

#include "game/network/Reseau.h"
#include "platform/Net.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace nettest {

// A loopback port that nothing listens on at the moment.
inline int FreePort() {
    platform::TcpRole probe;
    probe.Listen(0);
    return probe.LocalPort();
}

// Polls everything given until done holds or the time has passed.
inline bool PollUntil(const std::vector<std::function<void()>>& polls,
                      const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(2)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        for (const auto& poll : polls) {
            poll();
        }
    }
    return true;
}

struct Pair {
    TClientServer server;
    TClientServer client;
    std::vector<std::string> errors;

    Pair() {
        server.Port = 0;
        server.OnNetError = [this](const std::string& text, int) { errors.push_back(text); };
        server.StartServer();
        client.Host = "127.0.0.1";
        client.Port = server.ListeningPort();
        client.StartClient();
    }
    std::vector<std::function<void()>> Polls() {
        return {[this] { server.Poll(); }, [this] { client.Poll(); }};
    }
    // The next count messages that reach to, or fewer when they do not come.
    std::vector<std::string> Collect(TClientServer& to, std::size_t count,
                                     std::chrono::milliseconds limit = std::chrono::seconds(2)) {
        std::vector<std::string> got;
        PollUntil(
            Polls(),
            [&] {
                while (to.HasMessage()) {
                    got.push_back(to.PopMessage());
                }
                return got.size() >= count;
            },
            limit);
        return got;
    }
    bool Connect() {
        return PollUntil(Polls(), [this] {
            return server.State() == nsServerConnected && client.State() == nsClientConnected;
        });
    }
};

inline std::vector<std::string> Drain(TClientServer& cs) {
    std::vector<std::string> out;
    while (cs.HasMessage()) {
        out.push_back(cs.PopMessage());
    }
    return out;
}

} // namespace nettest
