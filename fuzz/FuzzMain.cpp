// One libFuzzer program per reader: WOBBLE_FUZZ_TARGET names the reader it feeds.

#include "fuzz/Readers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
const fuzz::TReaderTarget* target = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    target = fuzz::FindReaderTarget(WOBBLE_FUZZ_TARGET);
    // An unknown target name ends the process at start-up, so target is never null when inputs
    // arrive.
    if (target == nullptr) {
        std::abort();
    }
    fuzz::StartReaders(WOBBLE_CONTENT_DIR);
    // Registered after start-up so that the game shuts down and its folder is removed at exit.
    std::atexit(fuzz::StopReaders);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->Feed(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
