#pragma once

#include "TempDir.h"

#include "platform/Bitmap.h"
#include "platform/MessageBox.h"

#include <string>
#include <vector>

// A headless game for one test: a temporary AppDir, the environment, the log and an in-memory
// display, a manually driven clock and recorded message boxes. Shut down at the end.
class HeadlessGame {
  public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    const TempDir& Dir() const { return dir_; }
    std::string AppDir() const { return dir_.Path(); }

    // Writes a 24-bit BMP of width x height filled with colour below AppDir.
    std::string WriteBmp(const std::string& relativePath, int width, int height,
                         platform::Rgb colour) const;
    std::string WriteBmp(const std::string& relativePath, const platform::Surface565& s) const;

    std::string LogText() const;

    struct Box {
        std::string caption;
        std::string text;
    };
    std::vector<Box> boxes; // shown since start-up ended

  private:
    TempDir dir_;
};

// Convenience: the 16-bit value of a colour.
inline std::uint16_t Px(platform::Rgb c) {
    return platform::ToRgb565(c);
}
