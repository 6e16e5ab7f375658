#pragma once

// The CRC-32 of a whole file, by which two machines tell whether they hold the same level.

#include <cstdint>
#include <string>

// True and crc := the file's CRC-32 (an empty file leaves crc as it was); false, with a log
// line, when the file does not exist.
bool FileCRC(const std::string& path, std::uint32_t& crc);
