#pragma once

// The messages one machine sends the other: each Send... queues one, Flush sends the queue in
// order through the connection, which drops them while not connected.

#include <cstdint>
#include <deque>
#include <string>

class TClientServer;

enum TNetCode : std::uint16_t {
    ncLogin = 1,
    ncQuit = 2,
    ncLevelCheck = 4,
    ncLevelCheckAnswer = 5,
    ncChat = 6,
    ncReady = 7,
    ncPause = 8,
    ncHeartbeat = 9, // no fields; older games take it and do nothing
    ncLevelChoice = 10,
    ncLevelEnd = 11,
    ncPosition = 16,
    ncMoveRequest = 17,
    ncPlayerState = 18,
    ncSpeed = 19,
    ncEnemyPosition = 32,
    ncEnemyLife = 34,
    ncProjectile = 48,
    ncObjectVisible = 64,
    ncToken2 = 252,
    ncToken2Ack = 253,
    ncToken1 = 254,
    ncToken1Ack = 255,
};

inline constexpr std::size_t kNameWidth = 16;
inline constexpr std::size_t kLevelNameWidth = 32;
inline constexpr std::size_t kLineWidth = 128;

// The size of a message with that code, or 0 for a code that carries nothing known.
std::size_t MessageSize(std::uint16_t code);

// The movement request of a player packed into one byte.
std::uint8_t PackMoveRequest(int speedClass, int moveDir, int posture, bool rising, bool falling);

// Messages waiting for Flush. A screen that handles messages without flushing (answers to a
// peer that sends tokens without end) cannot make it grow past kMaxQueued: later ones are
// dropped.
inline constexpr std::size_t kMaxQueued = 8192;

class TFileMsg {
  public:
    void Push(std::string text) {
        if (queue.size() < kMaxQueued) {
            queue.push_back(std::move(text));
        }
    }
    std::size_t Size() const { return queue.size(); }
    bool Empty() const { return queue.empty(); }
    std::string Pop();

  private:
    std::deque<std::string> queue;
};

class TNetCommands {
  public:
    explicit TNetCommands(TClientServer& link) : connection(&link) {}

    void SendLogin(bool isServer, const std::string& name);
    void SendQuit(const std::string& text);
    void SendLevelCheck(const std::string& file, std::int32_t crc);
    void SendLevelCheckAnswer(const std::string& file, std::int32_t crc, bool equal);
    void SendChat(const std::string& text);
    void SendReady();
    void SendPause(bool paused);
    void SendLevelChoice(const std::string& file);
    void SendLevelEnd();
    void SendPosition(int number, std::int32_t x, std::int32_t y);
    void SendMoveRequest(int number, int speedClass, int moveDir, int posture, bool rising,
                         bool falling);
    void SendPlayerState(int number, std::int32_t score, int life, int lives, int secrets);
    void SendSpeed(int number, std::int32_t speedX, std::int32_t speedY);
    void SendEnemyPosition(std::int32_t index, float x, float y);
    void SendEnemyLife(std::int32_t index, std::int32_t life, bool flag);
    void SendProjectile(int munition, float speedX, float speedY, std::int32_t number,
                        std::int32_t x, std::int32_t y, int targets);
    void SendObjectVisible(std::int32_t index, int layer, bool visible);
    void SendToken(int token);
    void SendTokenAck(int token);
    void Flush();

    bool SendAllowed1 = false;
    bool SendAllowed2 = false;

  private:
    void Queue(TNetCode code, const std::string& fields = {});

    TFileMsg queue;
    TClientServer* connection;
};
