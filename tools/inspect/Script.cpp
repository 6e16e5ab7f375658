/*
 * Reads the whole numbers, action names and ACTION@A-B holds of a scripted run, and turns any
 * malformed text into an InspectError. TManualControls hands the clock, keys and controller
 * buttons to a run for as long as it lives: its constructor switches to a hand-driven clock at a
 * fixed start with nothing held, and its destructor releases everything and goes back to the real
 * clock.
 */
#include "tools/inspect/Script.h"

#include "game/base/GameConstants.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Pad.h"
#include "tools/inspect/Inspect.h"

#include <charconv>
#include <cstdint>

namespace inspect {

namespace {

// A fixed start gives every run the same clock readings.
constexpr std::int64_t kClockStartMs = 1'000'000;

} // namespace

int ParseCount(const std::string& text, const std::string& what, int least) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, ec] = std::from_chars(text.data(), end, value);
    // The check last != end rejects trailing text such as "5x", and ec catches a value too large
    // for int.
    if (text.empty() || ec != std::errc() || last != end || value < least) {
        throw InspectError(what + " takes a whole number, " + std::to_string(least) +
                           " or more: \"" + text + "\"");
    }
    return value;
}

int ParseAction(const std::string& name, const std::string& option) {
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (name == kActions[i].Name) {
            return static_cast<int>(i);
        }
    }
    throw InspectError(option + ": unknown action \"" + name +
                       "\" (right, left, jump, crouch, run, slow, shoot, weapon)");
}

THold ParseHold(const std::string& text, const std::string& option) {
    const size_t at = text.find('@');
    // The dash is only looked for after the '@', so in "jump@3-9" at is 4 and dash is 6.
    const size_t dash = text.find('-', at == std::string::npos ? 0 : at);
    if (at == std::string::npos || dash == std::string::npos) {
        throw InspectError(option + " takes ACTION@A-B: \"" + text + "\"");
    }
    THold hold;
    hold.Action = ParseAction(text.substr(0, at), option);
    hold.First = ParseCount(text.substr(at + 1, dash - at - 1), option + "'s first frame", 1);
    // Last must be at least First, so "run@5-3" fails while "run@5-5" holds on one frame.
    hold.Last = ParseCount(text.substr(dash + 1), option + "'s last frame", hold.First);
    hold.Pad = option == "--pad";
    return hold;
}

bool Held(const std::vector<THold>& holds, int action, int frame) {
    for (const THold& hold : holds) {
        if (hold.Action == action && hold.First <= frame && frame <= hold.Last) {
            return true;
        }
    }
    return false;
}

TManualControls::TManualControls() {
    platform::DriveClockManually(kClockStartMs);
    platform::ReleaseAllKeys();
    platform::ReleaseAllPadButtons();
}

TManualControls::~TManualControls() {
    platform::ReleaseAllKeys();
    platform::ReleaseAllPadButtons();
    platform::UseRealClock();
}

} // namespace inspect
