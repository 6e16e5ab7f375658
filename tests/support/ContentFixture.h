#pragma once

#include "support/HeadlessGame.h"

#include "game/presentation/GestionDX.h"
#include "game/state/GlobalVar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A headless game whose AppDir receives the content files a test writes.
class ContentTest : public ::testing::Test {
  protected:
    // Writes data/<relativePath> with the lines joined by CR LF.
    void Write(const std::string& relativePath, std::initializer_list<std::string> lines) const {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        game.Dir().Write("data/" + relativePath, text);
    }

    // A picture in data/<relativePath> whose pixel (1, 0) is red and every other one blue.
    void WritePicture(const std::string& relativePath, int width = 4, int height = 2) const {
        platform::Surface565 picture(width, height);
        std::fill(picture.pixels.begin(), picture.pixels.end(), Px(kBlue));
        picture.At(1, 0) = Px(kRed);
        game.WriteBmp("data/" + relativePath, picture);
    }

    // Whether the surface registry holds a picture loaded from data/<relativePath>.
    bool PictureLoaded(const std::string& relativePath) const {
        for (const TWobSurface* surface : SurfaceRegistry()) {
            if (surface->FileName == AppDir + "data/" + relativePath) {
                return true;
            }
        }
        return false;
    }

    static constexpr platform::Rgb kRed{255, 0, 0};
    static constexpr platform::Rgb kBlue{0, 0, 255};

    HeadlessGame game;
};
