#pragma once

// wobble-inspect: one command per content kind, each printing one JSON object of what the
// game's own readers hold after reading a file. Commands are rows of a table; a new command is
// one more row.

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace inspect {

// A failure the tool reports as "error: " followed by what().
class InspectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What a command receives after the global options and its own name.
struct TCommandLine {
    std::vector<std::string> Words;             // positional arguments
    std::map<std::string, std::string> Options; // option name ("--measure") to its value
    // Every option in the order given, repeated ones included ("--hold" may come many times).
    std::vector<std::pair<std::string, std::string>> OptionList;
    std::string Root; // the folder that holds data/ (--root), ending with '/'
};

// Receives each line of a command that prints one line per item.
using TLineSink = std::function<void(const nlohmann::ordered_json& item)>;

struct TCommand {
    const char* Name;
    const char* Usage;                // the arguments, for the usage text
    int WordCount;                    // positional arguments it takes
    std::vector<std::string> Options; // options with a value that it accepts
    nlohmann::ordered_json (*Run)(const TCommandLine& line);
    // Set instead of Run by a command that prints one compact line per item as it makes it, so
    // that a long run keeps no more than one item in memory.
    void (*RunLines)(const TCommandLine& line, const TLineSink& print) = nullptr;
    // Set by a command that runs the game's own start-up and shutdown under Root, so that the
    // tool makes no environment of its own for it.
    bool WholeGame = false;
    // Set by a command whose answer is a list of problems: the list is printed alone and the
    // tool exits with status 1 when it is not empty.
    bool ProblemList = false;
};

// Every command, in the order of the usage text.
const std::vector<TCommand>& Commands();

// Runs one invocation (args without the program's name) with the game's environment set up
// headless under the root folder (--root, or defaultRoot). On success prints one JSON object
// on out and returns 0 (1 for a problem list that is not empty); on any failure prints one
// "error: " line on err and returns 1. The
// game's globals (AppDir, GameEnv, the display) belong to the call while it runs.
int RunInspect(const std::vector<std::string>& args, const std::string& defaultRoot,
               std::ostream& out, std::ostream& err);

// A bare file name given on the command line, checked; InspectError otherwise.
std::string BareFileName(const std::string& name);

} // namespace inspect
