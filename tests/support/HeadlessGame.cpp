/*
 * Starts the game headless in a fresh temporary folder, with message boxes captured into `boxes`,
 * a manually driven clock and every key released. The destructor shuts the game down and then
 * restores the keys, the real clock and the default message handler.
 */
#include "HeadlessGame.h"

#include "game/startup/Main.h"
#include "platform/Clock.h"
#include "platform/Input.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

HeadlessGame::HeadlessGame() {
    // The handler captures this, so the destructor must clear it before the object goes away.
    platform::SetMessageBoxHandler(
        [this](const std::string& caption, const std::string& text, platform::MessageIcon) {
            boxes.push_back({caption, text});
        });
    platform::DriveClockManually(1'000'000);
    platform::ReleaseAllKeys();
    // A failed start throws, and no HeadlessGame then exists for the test to use.
    if (!StartGame(dir_.Path(), HeadlessWithoutScreens())) {
        throw std::runtime_error("headless start failed");
    }
    boxes.clear(); // start-up's own pictures are not part of the test's folder
}

HeadlessGame::~HeadlessGame() {
    ShutdownGame();
    platform::ReleaseAllKeys();
    platform::UseRealClock();
    platform::SetMessageBoxHandler(nullptr);
}

std::string HeadlessGame::WriteBmp(const std::string& relativePath, int width, int height,
                                   platform::Rgb colour) const {
    platform::Surface565 s(width, height);
    std::fill(s.pixels.begin(), s.pixels.end(), platform::ToRgb565(colour));
    return WriteBmp(relativePath, s);
}

std::string HeadlessGame::WriteBmp(const std::string& relativePath,
                                   const platform::Surface565& s) const {
    // Writing an empty file first creates any missing folders and gives the path; SaveBmp24 then
    // fills that file.
    const std::string path = dir_.Write(relativePath, "");
    platform::SaveBmp24(path, s);
    return path;
}

std::string HeadlessGame::LogText() const {
    // Reads Debug.log from AppDir in binary, so line ends stay as written; a missing log gives an
    // empty string.
    std::ifstream in(dir_.Path() + "Debug.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
