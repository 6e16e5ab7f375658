#pragma once

// The server's check of which levels the client holds identically: every level of every world,
// in order, one level check sent per answer received.

#include <functional>
#include <string>
#include <vector>

class TWorld;
class TLevel;

class TLevelScan {
  public:
    // Starts before the first level; the answer targets of the message handler point here.
    void Start(std::vector<TWorld*> worlds);
    // Once per frame: when the answer has come, records it and sends the next check. False once
    // every level has been checked.
    bool Poll();

    bool Scanning() const { return scanning; }
    // Told of every answer (the inspect tool reports them).
    std::function<void(const TLevel& level, bool equal)> OnChecked;

  private:
    bool Advance();

    std::vector<TWorld*> worlds;
    int world = 0;
    int level = -1;
    bool scanning = false;
    bool answerReceived = false;
    bool levelsEqual = false;
};
