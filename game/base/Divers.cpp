/*
 * Small shared helpers: a text prefix, a fatal-error flag that FatalError raises and
 * FatalErrorRaised reports until ClearFatalError resets it, content lines with a log line for lost
 * characters, and saturating 32-bit addition.
 */
#include "game/base/Divers.h"

#include "game/base/Debugger.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {
bool fatalErrorRaised = false;

} // namespace

std::string LeftChars(const std::string& text, int count) {
    // A zero or negative count gives empty text, and substr already stops at the end when count is
    // longer than the text.
    if (count <= 0) {
        return "";
    }
    return text.substr(0, static_cast<size_t>(count));
}

void FatalError(const std::string& message) {
    WriteLog("Erreur fatale : " + message);
    platform::ShowMessageBox("Erreur fatale", platform::Windows1252ToUtf8(message),
                             platform::MessageIcon::Error);
    fatalErrorRaised = true;
}

bool FatalErrorRaised() {
    return fatalErrorRaised;
}

void ClearFatalError() {
    fatalErrorRaised = false;
}

std::vector<std::string> ReadContentLines(const std::string& path) {
    TContentText text = ReadContentText(path);
    if (text.Lost > 0) {
        WriteLog("PANIC MODE : " + path + " : " + std::to_string(text.Lost) + " " + text.Encoding +
                 " characters have no Windows-1252 form and read as ?");
    }
    return std::move(text.Lines);
}

std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
    // Widened to 64 bits so the sum cannot overflow: INT32_MAX + 1 is 2147483648 here and is
    // clamped back to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
