#pragma once

// What a scripted run of the game shares: whole numbers and held actions read from the command
// line, and the clock and keys that the run drives by hand.

#include <string>
#include <vector>

namespace inspect {

// A whole number of at least least; InspectError naming what otherwise.
int ParseCount(const std::string& text, const std::string& what, int least);

inline constexpr int kDefaultDtMs = 20;

// An action of the player (right, left, jump, ...) held from frame First to frame Last.
struct THold {
    int Action = 0;
    int First = 0;
    int Last = 0;
    bool Pad = false; // the action's controller button is held, not its key
};

// The action's number for its name; InspectError naming option otherwise.
int ParseAction(const std::string& name, const std::string& option);
// ACTION@A-B, as --hold (and --pad, for the controller's button) takes it.
THold ParseHold(const std::string& text, const std::string& option = "--hold");
// True when one of holds holds action on frame.
bool Held(const std::vector<THold>& holds, int action, int frame);

// The clock (stepped by hand from a fixed start), the keys and the controller's buttons belong to a
// run while it lasts.
class TManualControls {
  public:
    TManualControls();
    ~TManualControls();
    TManualControls(const TManualControls&) = delete;
    TManualControls& operator=(const TManualControls&) = delete;
};

} // namespace inspect
