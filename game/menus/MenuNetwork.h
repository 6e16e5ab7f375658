#pragma once

// What the screens ask of the network layer during a network game. The network layer installs
// these; an empty one does nothing, which is what a solo game needs, since the screens call them
// only in their network branches (and "Mode Réseau" only opens the network setup when one is
// installed).

#include <functional>
#include <string>

// Why the partner of a network game is gone.
enum TPeerLeft { plQuit, plClosed, plTimeout, plFlood, plViolation };

struct TMenuNetwork {
    // Opens the network setup screen; its exit callback is called with true when the player goes
    // back, with false once a level has started.
    std::function<void(std::function<void(bool back)> onExit)> ShowNetworkMenu;
    // Each of these only queues its message; Flush sends the queue.
    std::function<void(const std::string& levelFileName)> SendLevelChoice; // "" ends the game
    std::function<void()> SendReady;
    std::function<void(const std::string& text)> SendQuit;
    std::function<void(bool paused)> SendPause;
    std::function<void(const std::string& text)> SendChat;
    std::function<void()> SendStop; // the local player's zero speed and its position
    std::function<void()> Flush;
    // Handles what the peer has sent.
    std::function<void()> ProcessMessages;
    // Hands both send tokens back, so that the per-frame state exchange starts at once.
    std::function<void()> AllowSends;
    // Where the end-of-level screen of the client is told that the server's next level is
    // loaded; null while nobody waits for it.
    bool* LevelReceived = nullptr;

    // Set by the message handler.
    bool PeerReady = false;
    bool GameEnded = false;
    std::string ChatReceived;
    TPeerLeft PeerLeftReason = plQuit;
    // Nothing has come from the partner for a while; the game goes on without its news.
    bool Stalled = false;
};

extern TMenuNetwork MenuNetwork;

// Calls the hook when the network layer installed it.
template <typename Hook, typename... Args> void NetCall(const Hook& hook, Args&&... args) {
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}
