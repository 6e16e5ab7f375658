#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string>

// A BMP file read into a picture of its natural size in the display format; nothing, with the
// reason in *problem when asked, when the file is missing or not a picture the game reads.
std::optional<platform::Surface565> DDLoadBitmap(const std::string& fileName,
                                                 std::string* problem = nullptr);

// The stored pixel value an RGB colour converts to in the display format.
std::uint16_t MatchColor(platform::Rgb colour);
