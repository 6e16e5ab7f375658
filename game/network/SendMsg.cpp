/*
 * Builds each outgoing message as two code bytes followed by fixed-size fields and queues it in a
 * TFileMsg. Flush hands the queue, oldest first, to the TClientServer given at construction, which
 * adds the frame terminator. MessageSize gives the full length of each known message, code
 * included, so a reader can check a received one before taking fields from it.
 */
#include "game/network/SendMsg.h"

#include "game/network/Reseau.h"
#include "game/network/conversions.h"

// Sizes count the two code bytes: a position is 2 + 1 number byte + two 4-byte integers = 11, a
// projectile 2 + 1 + five 4-byte values + 1 = 24.
std::size_t MessageSize(std::uint16_t code) {
    switch (code) {
    case ncLogin:
        return 3 + kNameWidth;
    case ncQuit:
    case ncChat:
        return 2 + kLineWidth;
    case ncLevelCheck:
        return 2 + kLevelNameWidth + 4;
    case ncLevelCheckAnswer:
        return 2 + kLevelNameWidth + 4 + 1;
    case ncPause:
        return 3;
    case ncLevelChoice:
        return 2 + kLevelNameWidth;
    case ncPosition:
    case ncSpeed:
        return 11;
    case ncMoveRequest:
        return 4;
    case ncPlayerState:
        return 10;
    case ncEnemyPosition:
        return 14;
    case ncEnemyLife:
        return 11;
    case ncProjectile:
        return 24;
    case ncObjectVisible:
        return 7;
    case ncReady:
    case ncLevelEnd:
    case ncToken2:
    case ncToken2Ack:
    case ncToken1:
    case ncToken1Ack:
        return 2;
    // Codes not listed, ncHeartbeat among them, give 0.
    default:
        return 0;
    }
}

// Bits 7-6 hold the speed class, 5-4 the direction plus one, 3-2 the posture, bit 1 rising and bit
// 0 falling; each value keeps only its two low bits. Speed class 2, direction -1, posture 1,
// rising: 128 + 0 + 4 + 2 = 134.
std::uint8_t PackMoveRequest(int speedClass, int moveDir, int posture, bool rising, bool falling) {
    const unsigned packed = (static_cast<unsigned>(speedClass & 3) << 6) |
                            (static_cast<unsigned>((moveDir + 1) & 3) << 4) |
                            (static_cast<unsigned>(posture & 3) << 2) |
                            (static_cast<unsigned>(rising) << 1) | static_cast<unsigned>(falling);
    return static_cast<std::uint8_t>(packed);
}

// The queue must not be empty; Flush checks Empty before each call.
std::string TFileMsg::Pop() {
    std::string text = std::move(queue.front());
    queue.pop_front();
    return text;
}

// Past kMaxQueued, Push drops the message silently.
void TNetCommands::Queue(TNetCode code, const std::string& fields) {
    queue.Push(CodeBytes(code) + fields);
}

void TNetCommands::SendLogin(bool isServer, const std::string& name) {
    // One byte for the role, then the name cut or padded to 16 bytes.
    Queue(ncLogin, BoolByte(isServer) + PadText(name, kNameWidth));
}

void TNetCommands::SendQuit(const std::string& text) {
    Queue(ncQuit, PadText(text, kLineWidth));
}

void TNetCommands::SendLevelCheck(const std::string& file, std::int32_t crc) {
    Queue(ncLevelCheck, PadText(file, kLevelNameWidth) + Int32Bytes(crc));
}

void TNetCommands::SendLevelCheckAnswer(const std::string& file, std::int32_t crc, bool equal) {
    Queue(ncLevelCheckAnswer, PadText(file, kLevelNameWidth) + Int32Bytes(crc) + BoolByte(equal));
}

void TNetCommands::SendChat(const std::string& text) {
    Queue(ncChat, PadText(text, kLineWidth));
}

void TNetCommands::SendReady() {
    Queue(ncReady);
}

void TNetCommands::SendPause(bool paused) {
    Queue(ncPause, BoolByte(paused));
}

void TNetCommands::SendLevelChoice(const std::string& file) {
    Queue(ncLevelChoice, PadText(file, kLevelNameWidth));
}

void TNetCommands::SendLevelEnd() {
    Queue(ncLevelEnd);
}

void TNetCommands::SendPosition(int number, std::int32_t x, std::int32_t y) {
    Queue(ncPosition, ByteOf(number) + Int32Bytes(x) + Int32Bytes(y));
}

void TNetCommands::SendMoveRequest(int number, int speedClass, int moveDir, int posture,
                                   bool rising, bool falling) {
    Queue(ncMoveRequest,
          ByteOf(number) + ByteOf(PackMoveRequest(speedClass, moveDir, posture, rising, falling)));
}

void TNetCommands::SendPlayerState(int number, std::int32_t score, int life, int lives,
                                   int secrets) {
    Queue(ncPlayerState,
          ByteOf(number) + Int32Bytes(score) + ByteOf(life) + ByteOf(lives) + ByteOf(secrets));
}

void TNetCommands::SendSpeed(int number, std::int32_t speedX, std::int32_t speedY) {
    Queue(ncSpeed, ByteOf(number) + Int32Bytes(speedX) + Int32Bytes(speedY));
}

void TNetCommands::SendEnemyPosition(std::int32_t index, float x, float y) {
    Queue(ncEnemyPosition, Int32Bytes(index) + Float32Bytes(x) + Float32Bytes(y));
}

void TNetCommands::SendEnemyLife(std::int32_t index, std::int32_t life, bool flag) {
    Queue(ncEnemyLife, Int32Bytes(index) + Int32Bytes(life) + BoolByte(flag));
}

void TNetCommands::SendProjectile(int munition, float speedX, float speedY, std::int32_t number,
                                  std::int32_t x, std::int32_t y, int targets) {
    Queue(ncProjectile, ByteOf(munition) + Float32Bytes(speedX) + Float32Bytes(speedY) +
                            Int32Bytes(number) + Int32Bytes(x) + Int32Bytes(y) + ByteOf(targets));
}

void TNetCommands::SendObjectVisible(std::int32_t index, int layer, bool visible) {
    // Layer in the low four bits, visibility in bit 4: layer 3 shown gives 0x13.
    Queue(ncObjectVisible, Int32Bytes(index) + ByteOf((layer & 0x0F) | (visible ? 0x10 : 0)));
}

void TNetCommands::SendToken(int token) {
    // Token 1 selects ncToken1; every other value selects ncToken2.
    Queue(token == 1 ? ncToken1 : ncToken2);
}

void TNetCommands::SendTokenAck(int token) {
    Queue(token == 1 ? ncToken1Ack : ncToken2Ack);
}

void TNetCommands::Flush() {
    // The queue is emptied even while not connected, so those messages are lost rather than kept
    // for later.
    while (!queue.Empty()) {
        connection->SendMessage(queue.Pop());
    }
}
