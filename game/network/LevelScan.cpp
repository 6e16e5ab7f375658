/*
 * Walks every level of every world, one at a time, and records whether the other machine holds
 * each one identically. Poll sends a level check carrying the file name and its CRC. The message
 * handler writes the answer through LevelCheckTargets into levelsEqual and answerReceived. The
 * next Poll then stores that answer on the level before it sends the check for the following
 * level.
 */
#include "game/network/LevelScan.h"

#include "game/base/AppPaths.h"
#include "game/network/CRC.h"
#include "game/network/HandleMsg.h"
#include "game/network/SendMsg.h"
#include "platform/Files.h"
#include "shared/content/Mondes.h"

// answerReceived starts true so that the first Poll sends at once. level -1 makes the first
// Advance record nothing.
void TLevelScan::Start(std::vector<TWorld*> list) {
    worlds = std::move(list);
    world = 0;
    level = -1;
    scanning = true;
    answerReceived = true;
    levelsEqual = false;
}

bool TLevelScan::Advance() {
    if (level >= 0) {
        TLevel& checked =
            *worlds[static_cast<std::size_t>(world)]->Levels[static_cast<std::size_t>(level)];
        checked.PeerHasLevel = levelsEqual;
        if (OnChecked) {
            OnChecked(checked, levelsEqual);
        }
    }
    ++level;
    // Worlds with no levels are skipped. With level counts 2, 0 and 1, the checks go to world 0
    // levels 0 and 1, then world 2 level 0.
    while (world < static_cast<int>(worlds.size()) &&
           level >= static_cast<int>(worlds[static_cast<std::size_t>(world)]->Levels.size())) {
        ++world;
        level = 0;
    }
    return world < static_cast<int>(worlds.size());
}

bool TLevelScan::Poll() {
    if (!scanning || !answerReceived) {
        return scanning;
    }
    if (!Advance()) {
        scanning = false;
        LevelCheckTargets = {};
        return false;
    }
    const TLevel& next =
        *worlds[static_cast<std::size_t>(world)]->Levels[static_cast<std::size_t>(level)];
    levelsEqual = false;
    answerReceived = false;
    LevelCheckTargets = {&levelsEqual, &answerReceived};
    std::uint32_t crc = 0;
    FileCRC(platform::ResolveContentPath(DataPath("lev", next.FileName)), crc);
    NetCommands->SendLevelCheck(next.FileName, static_cast<std::int32_t>(crc));
    NetCommands->Flush();
    return true;
}
