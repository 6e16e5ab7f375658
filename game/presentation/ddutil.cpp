#include "game/presentation/ddutil.h"

std::optional<platform::Surface565> DDLoadBitmap(const std::string& fileName) {
    return platform::LoadBmp565(fileName);
}

bool ReloadBitmap(platform::Surface565& picture, const std::string& fileName) {
    std::optional<platform::Surface565> loaded = platform::LoadBmp565(fileName);
    if (!loaded) {
        return false;
    }
    picture = std::move(*loaded);
    return true;
}

std::uint16_t MatchColor(platform::Rgb colour) {
    return platform::ToRgb565(colour);
}
