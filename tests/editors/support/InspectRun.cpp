/*
 * Runs the inspect tool as one shell command built from quoted arguments, sends its output and its
 * errors to two files in a scratch folder, and parses the printed output as JSON.
 */
#include "InspectRun.h"

#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Wraps the argument in single quotes so the shell takes it literally; each embedded quote becomes
// '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
std::string Quote(const std::string& arg) {
    std::string quoted = "'";
    for (const char c : arg) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

nlohmann::ordered_json InspectJson(const std::vector<std::string>& args, const std::string& root) {
    const char* binDir = std::getenv("WOBBLE_BIN_DIR");
    // env -u drops the two SDL driver variables from the tool's environment.
    std::string command = "env -u SDL_AUDIODRIVER -u SDL_VIDEODRIVER " +
                          Quote(std::string(binDir != nullptr ? binDir : ".") + "/wobble-inspect");
    if (!root.empty()) {
        command += " --root " + Quote(root);
    }
    for (const std::string& arg : args) {
        command += " " + Quote(arg);
    }
    // The output files last only as long as scratch, so both are read before returning.
    const TempDir scratch;
    const std::string out = scratch.Path() + "out";
    const std::string err = scratch.Path() + "err";
    command += " >" + Quote(out) + " 2>" + Quote(err);
    // Any nonzero status counts as failure, whether the tool or the shell itself failed.
    if (std::system(command.c_str()) != 0) {
        ADD_FAILURE() << command << " failed: " << ReadFile(err);
        return nullptr;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value rather than
    // throwing.
    return nlohmann::ordered_json::parse(ReadFile(out), nullptr, false);
}
