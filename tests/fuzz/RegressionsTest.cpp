#include "fuzz/Readers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every input kept in fuzz/regressions/<reader>/ once failed; each must now be accepted or
// refused by its reader cleanly (the sanitizer build would stop at any fault).
TEST(FuzzRegressions, EveryKeptInputReadsCleanly) {
    const fs::path kept = fs::path(std::getenv("WOBBLE_SOURCE_DIR")) / "fuzz" / "regressions";
    fuzz::StartReaders((fs::path(std::getenv("WOBBLE_SOURCE_DIR")) / "data").string());
    int replayed = 0;
    for (const fs::directory_entry& folder : fs::directory_iterator(kept)) {
        const fuzz::TReaderTarget* target = fuzz::FindReaderTarget(folder.path().filename());
        ASSERT_NE(target, nullptr) << folder.path() << " names no reader";
        for (const fs::directory_entry& input : fs::directory_iterator(folder)) {
            SCOPED_TRACE(input.path().string());
            std::ifstream in(input.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            target->Feed(bytes.str());
            ++replayed;
        }
    }
    fuzz::StopReaders();
    EXPECT_GT(replayed, 0);
}

} // namespace
