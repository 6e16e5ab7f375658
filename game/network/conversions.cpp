/*
 * Encoders and decoders for message fields, kept in matching pairs: each At reader undoes the byte
 * order of its writer, and the readers index the message without checking its length.
 */
#include "game/network/conversions.h"

#include <bit>

// 0x0102 gives the bytes 01 02.
std::string CodeBytes(std::uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

std::string Int32Bytes(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    std::string out(4, '\0');
    // 0x01020304 gives the bytes 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string Float32Bytes(float value) {
    // The float's bits travel unchanged, so both sides must use the same float layout.
    return Int32Bytes(std::bit_cast<std::int32_t>(value));
}

std::string BoolByte(bool value) {
    return std::string(1, value ? '\x01' : '\0');
}

std::string ByteOf(int value) {
    // -1 gives 0xFF, 256 gives 0.
    return std::string(1, static_cast<char>(static_cast<unsigned>(value) & 0xFF));
}

std::string PadText(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, '\0');
    return out;
}

std::string TrimNuls(const std::string& text) {
    // A text of NULs only, or an empty one, gives an empty string; NULs inside are kept.
    const std::size_t end = text.find_last_not_of('\0');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::uint16_t CodeAt(const std::string& message) {
    return static_cast<std::uint16_t>((ByteAt(message, 0) << 8) | ByteAt(message, 1));
}

std::int32_t Int32At(const std::string& message, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(ByteAt(message, offset + i)) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

float Float32At(const std::string& message, std::size_t offset) {
    return std::bit_cast<float>(Int32At(message, offset));
}

std::uint8_t ByteAt(const std::string& message, std::size_t offset) {
    // No bounds check: offset must be below the message size.
    return static_cast<std::uint8_t>(message[offset]);
}

bool BoolAt(const std::string& message, std::size_t offset) {
    return ByteAt(message, offset) != 0;
}

std::string TextAt(const std::string& message, std::size_t offset, std::size_t width) {
    return TrimNuls(message.substr(offset, width));
}
