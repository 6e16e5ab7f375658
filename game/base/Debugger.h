#pragma once

#include <cstdio>
#include <string>

// The game's trace file: emptied when it is opened, one line per message, each line flushed at
// once so the file is complete even after an abrupt stop.
class TDebug {
  public:
    // Opens (creating or emptying) the file, never through a symbolic link and never waiting:
    // anything but a regular file is refused. When that fails the log stays closed, the reason
    // goes to standard error and every WriteLog is dropped; the game runs on without a log.
    explicit TDebug(const std::string& path);
    ~TDebug();
    TDebug(const TDebug&) = delete;
    TDebug& operator=(const TDebug&) = delete;

    void WriteLog(const std::string& message);
    bool IsOpen() const { return file_ != nullptr; }

  private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false; // a write failed; said once on standard error
};

// The one log of the running game, or null before start-up opens it and after shutdown.
extern TDebug* Debug;

// Writes to the game's log when it is open.
void WriteLog(const std::string& message);
