/*
 * Runs the inspect tool's check command on every .lev file in the programs' data/lev folder. Each
 * level must exit with status 0 and print an empty JSON array of problems, and at least one level
 * must be found.
 */
#include "tools/inspect/Inspect.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace {

// Ends in a slash so that "data/lev" can be appended directly; the same string is passed to
// RunInspect as the programs' folder.
std::string BinDir() {
    const char* dir = std::getenv("WOBBLE_BIN_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/";
}

} // namespace

TEST(CheckCommand, EveryDemoLevelPassesTheChecks) {
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BinDir() + "data/lev")) {
        if (entry.path().extension() != ".lev") {
            continue;
        }
        ++levels;
        const std::string name = entry.path().filename().string();
        std::ostringstream out;
        std::ostringstream err;
        const int status = inspect::RunInspect({"check", name}, BinDir(), out, err);
        EXPECT_EQ(status, 0) << name << "\n" << out.str() << err.str();
        // An empty array is required, not just status 0, so any reported problem fails the level
        // even if the status were to stay 0.
        EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::array()) << name;
    }
    EXPECT_GT(levels, 0);
}
