#pragma once

// What a message from the other machine does. Every field is checked before use: a message that
// is too short, names something that does not exist, carries a number that is not finite or out
// of range, or names a file that is not a bare level name, is dropped and logged once.

#include "game/menus/MenuNetwork.h"

#include <functional>
#include <memory>
#include <string>

class TClientServer;
class TNetCommands;

// The connection and the command sender of the run, created by InstallNetwork (NetGame).
extern std::unique_ptr<TClientServer> ClientServer;
extern std::unique_ptr<TNetCommands> NetCommands;

// Where a login and a level check answer are written: the network screen's fields, or none.
struct TLoginTargets {
    std::string* PeerName = nullptr;
    bool* Received = nullptr;
};
struct TLevelCheckTargets {
    bool* Equal = nullptr;
    bool* Received = nullptr;
};
extern TLoginTargets LoginTargets;
extern TLevelCheckTargets LevelCheckTargets;

// Told once about each distinct dropped message (the inspect tool reports it).
extern std::function<void(const std::string& reason)> OnRefused;

// The file of the last level that a level choice loaded.
extern std::string ChosenLevel;

// Applies every message received so far, in order.
void ProcessMessages();
void HandleMessage(const std::string& text);

// A bare file name: no folder, drive or "..", no control bytes.
bool IsSafeLevelName(const std::string& name);
// Whether data/lev/ holds a file of that (safe) name.
bool LevelFileExists(const std::string& name);
// The path of that level file.
std::string LevelFilePath(const std::string& name);

// The partner is gone, for that reason: the connection is closed and the game told, once.
void PeerLeft(TPeerLeft reason);

// The player starts a level file holds (0 when it cannot be read).
int CountPlayerStarts(const std::string& path);

// A network level starts: both send tokens are held, no pause or departure of the partner is
// left over from before, and refusals are logged afresh.
void BeginNetworkLevel();
