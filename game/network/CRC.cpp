/*
 * Reads the whole file and passes its bytes to zlib's crc32, starting from zero. An unreadable
 * file is logged and reported false, and an empty file leaves crc untouched.
 */
#include "game/network/CRC.h"

#include "game/base/Debugger.h"
#include "platform/Files.h"

#include <zlib.h>

bool FileCRC(const std::string& path, std::uint32_t& crc) {
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes)) {
        WriteLog("PANIC MODE: COULD NOT LOAD " + path + " FOR CRC CHECKING");
        return false;
    }
    if (!bytes.empty()) {
        crc = static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()),
                                               static_cast<uInt>(bytes.size())));
    }
    return true;
}
