#pragma once

// How the fields of a network message are written and read: codes most significant byte first,
// integers and floats least significant byte first, texts of a fixed width padded with NULs.
// The readers expect the caller to have checked that the message holds the field.

#include <cstddef>
#include <cstdint>
#include <string>

std::string CodeBytes(std::uint16_t code);
std::string Int32Bytes(std::int32_t value);
std::string Float32Bytes(float value);
std::string BoolByte(bool value);
std::string ByteOf(int value); // modulo 256
// The text cut to width bytes, or padded with NULs up to it.
std::string PadText(const std::string& text, std::size_t width);
// The text without its trailing NULs.
std::string TrimNuls(const std::string& text);

std::uint16_t CodeAt(const std::string& message);
std::int32_t Int32At(const std::string& message, std::size_t offset);
float Float32At(const std::string& message, std::size_t offset);
std::uint8_t ByteAt(const std::string& message, std::size_t offset);
bool BoolAt(const std::string& message, std::size_t offset);
std::string TextAt(const std::string& message, std::size_t offset, std::size_t width);
