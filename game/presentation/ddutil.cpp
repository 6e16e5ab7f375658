/*
 * Thin forwards to the platform's BMP loader and RGB-to-565 colour conversion.
 */
#include "game/presentation/ddutil.h"

std::optional<platform::Surface565> DDLoadBitmap(const std::string& fileName,
                                                 std::string* problem) {
    return platform::LoadBmp565(fileName, problem);
}

std::uint16_t MatchColor(platform::Rgb colour) {
    return platform::ToRgb565(colour);
}
