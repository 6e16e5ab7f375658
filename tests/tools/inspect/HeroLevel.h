/*
 * Writes a minimal playable level into a fresh temporary root: a sky background, one floor bound
 * and a hero character with four moves. It then runs the inspect tool in-process against that
 * root. The constructor writes every data file before any test body runs. Run prepends --root and
 * empties the captured streams on each call, so out and err hold only the latest run. Frames runs
 * a command and parses its output as one ordered JSON object per line.
 */
#pragma once

// A small level for the commands that play the game headless, written under a temporary root.

#include "support/TempDir.h"

#include "platform/Bitmap.h"
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// These are the solid fill colours of the background and hero pictures; being inline constexpr,
// every test file that includes the header shares one definition.
inline constexpr platform::Rgb kSky{0, 0, 255};
inline constexpr platform::Rgb kHero{255, 255, 255};

// A level of one floor (top at y = 500) and a 20 x 30 hero standing on it at (100, 470), who can
// stand, walk right at 100 pixels per second, jump with an impulse of 400 and fall.
class HeroLevelTest : public ::testing::Test {
  protected:
    HeroLevelTest() {
        WritePicture("back/sky.bmp", 800, 600, kSky);
        WritePicture("bmp/hero.bmp", 20, 30, kHero);
        // The floor outline is 800 wide and 50 tall in its own coordinates; the level places it
        // with Top 500.
        Write("bnd/floor.bnd", {"0,0", "800,0", "800,50", "0,50"});
        std::vector<std::string> hero = {"Life=5",           "MaxLife=5",       "[Shero.bmp]",
                                         "BottomRightX=20",  "BottomRightY=30", "PictureWidth=20",
                                         "PictureHeight=30", "FramesCount=1",   "FrameWidth=20",
                                         "FrameHeight=30"};
        // Each row gives a move's name, horizontal speed, jump impulse and Down flag.
        const char* moves[][4] = {{"stand", "0", "0", "False"},
                                  {"right", "100", "0", "False"},
                                  {"jump", "0", "400", "False"},
                                  {"fall", "0", "0", "True"}};
        for (const auto& move : moves) {
            // Every move uses the single hero.bmp sprite. Direction is written as 1 only when the
            // speed is not "0", so of the four moves only "right" gets Direction=1.
            hero.insert(hero.end(),
                        {std::string("[M") + move[0] + "]", "Sprite=hero.bmp", "Increase=-1",
                         std::string("Speed=") + move[1], std::string("Jump=") + move[2],
                         std::string("Direction=") + (move[1] == std::string("0") ? "0" : "1"),
                         std::string("Down=") + move[3], "MMinLife=-1", "MMaxLife=-1"});
        }
        Write("prs/hero.prs", hero);
        // The hero's Top of 470 plus its height of 30 puts its feet at y = 500, on the floor's
        // top.
        Write("lev/walk.lev", {"[Object0]",
                               "Style=Object",
                               "Name=Fond",
                               "Source=BackGround",
                               "Prop0Name=Picture",
                               "Prop0Value=sky.bmp",
                               "Prop1Name=LevelWidth",
                               "Prop1Value=800",
                               "Prop2Name=LevelHeight",
                               "Prop2Value=600",
                               "[Object1]",
                               "Style=Bound",
                               "Name=sol",
                               "Source=floor.bmp",
                               "Prop0Name=Left",
                               "Prop0Value=0",
                               "Prop1Name=Top",
                               "Prop1Value=500",
                               "[Object2]",
                               "Style=Perso",
                               "Name=j1",
                               "Source=hero.prs",
                               "Prop0Name=Left",
                               "Prop0Value=100",
                               "Prop1Name=Top",
                               "Prop1Value=470"});
    }

    void Write(const std::string& relativePath, const std::vector<std::string>& lines) const {
        std::string text;
        for (const std::string& line : lines) {
            // Each line, the last included, ends in CR LF, and the file is written under data/ in
            // the root.
            text += line + "\r\n";
        }
        root.Write("data/" + relativePath, text);
    }

    void WritePicture(const std::string& relativePath, int width, int height,
                      platform::Rgb colour) const {
        platform::Surface565 picture(width, height);
        // The whole picture is filled with one colour converted to RGB565 and then saved as a
        // 24-bit BMP. root.Write with empty text yields the path that SaveBmp24 writes to.
        std::fill(picture.pixels.begin(), picture.pixels.end(), platform::ToRgb565(colour));
        platform::SaveBmp24(root.Write("data/" + relativePath, ""), picture);
    }

    int Run(std::initializer_list<std::string> args) {
        std::vector<std::string> all = {"--root", root.Path()};
        all.insert(all.end(), args);
        // Both streams are cleared here, so output from an earlier Run in the same test never
        // leaks into the next parse.
        out.str("");
        err.str("");
        return inspect::RunInspect(all, root.Path(), out, err);
    }

    // The lines of a successful simulate run, one per frame.
    std::vector<nlohmann::ordered_json> Frames(std::initializer_list<std::string> args) {
        // EXPECT rather than ASSERT lets a failed run still return whatever lines it printed,
        // possibly none, so the caller's own checks report the outcome.
        EXPECT_EQ(Run(args), 0) << err.str();
        std::vector<nlohmann::ordered_json> frames;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) {
            frames.push_back(nlohmann::ordered_json::parse(line));
        }
        return frames;
    }

    TempDir root;
    std::ostringstream out;
    std::ostringstream err;
};
