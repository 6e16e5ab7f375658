/*
 * Runs one invocation of the tool. It parses the arguments against the command table, builds the
 * game's environment headless, dispatches to the command and prints its JSON. A command either
 * returns one object through Run, which is printed indented with a Files list appended unless it
 * is a problem list, or streams compact lines through RunLines. TInspectSession sets the game's
 * globals up in its constructor and tears them down in its destructor, so its lifetime bounds the
 * command's use of them. Every failure becomes one "error: " line and status 1.
 */
#include "tools/inspect/Inspect.h"

#include "game/base/Divers.h"
#include "game/presentation/GestionDX.h"
#include "game/state/GlobalVar.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shared/content/ContentError.h"
#include "tools/inspect/CheckCommand.h"
#include "tools/inspect/ContentCommands.h"
#include "tools/inspect/ContentJson.h"
#include "tools/inspect/NetPlay.h"
#include "tools/inspect/Play.h"
#include "tools/inspect/ScreenCommand.h"
#include "tools/inspect/Simulate.h"
#include "tools/inspect/Solve.h"

#include <exception>
#include <optional>
#include <ostream>

namespace inspect {

namespace {

// The game's environment for one invocation: AppDir at the root, an empty level, a display
// without a window and no audio device (samples load silent). Message boxes are not shown.
class TInspectSession {
  public:
    // Message boxes are silenced before anything else, so a box raised during setup is dropped
    // rather than shown. Then the fatal-error state is cleared and the globals are replaced,
    // before the headless display is sized from the new GameEnv's screen.
    explicit TInspectSession(const std::string& root) {
        platform::SetMessageBoxHandler(
            [](const std::string&, const std::string&, platform::MessageIcon) {});
        ClearFatalError();
        AppDir = root;
        GameEnv = std::make_unique<TGameEnv>();
        Playfield = std::make_unique<TPlayfield>();
        if (InitDirectDrawHeadless(GameEnv->ScreenWidth, GameEnv->ScreenHeight) != 0) {
            throw InspectError("the headless display could not be made");
        }
    }

    // Teardown runs in reverse order of setup. The level is cleared while the playfield and
    // environment still exist, the display is unloaded before it is released, and the message box
    // handler is restored last.
    ~TInspectSession() {
        ClearLevel();
        Playfield.reset();
        GameEnv.reset();
        UnloadDirectDraw();
        ReleaseDirectDraw();
        platform::SetMessageBoxHandler(nullptr);
    }

    TInspectSession(const TInspectSession&) = delete;
    TInspectSession& operator=(const TInspectSession&) = delete;
};

// Gives one line: the fixed prefix followed by each command's name and usage in table order,
// separated by "; ".
std::string UsageText() {
    std::string usage = "usage: wobble-inspect [--root DIR] COMMAND ...";
    for (const TCommand& command : Commands()) {
        usage += "; ";
        usage += command.Name;
        usage += " ";
        usage += command.Usage;
    }
    return usage;
}

// Matches command names exactly, in table order. An unknown name throws, and the error carries the
// full usage.
const TCommand& FindCommand(const std::string& name) {
    for (const TCommand& command : Commands()) {
        if (name == command.Name) {
            return command;
        }
    }
    throw InspectError("unknown command \"" + name + "\"; " + UsageText());
}

// Splits the arguments: --root anywhere before the command, then the command's words and its
// options with their values.
const TCommand& ParseArguments(const std::vector<std::string>& args, std::string& root,
                               TCommandLine& line) {
    // --root may be given several times before the command, and the last one wins: "--root a
    // --root b level x.lev" uses "b". A --root with nothing after it fails at once.
    size_t i = 0;
    while (i < args.size() && args[i] == "--root") {
        if (i + 1 >= args.size()) {
            throw InspectError("--root needs a folder");
        }
        root = args[i + 1];
        i += 2;
    }
    if (i >= args.size()) {
        throw InspectError(UsageText());
    }
    const TCommand& command = FindCommand(args[i]);
    for (++i; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An argument that does not start with "--" is a positional word, so a word can never
        // begin with "--".
        if (arg.rfind("--", 0) != 0) {
            line.Words.push_back(arg);
            continue;
        }
        bool known = false;
        for (const std::string& option : command.Options) {
            known = known || arg == option;
        }
        if (!known) {
            throw InspectError("unknown option " + arg + " for " + command.Name);
        }
        // An option always takes the next argument as its value, even one that starts with "--". A
        // repeated option keeps only its last value in Options, while OptionList keeps every pair
        // in order.
        if (i + 1 >= args.size()) {
            throw InspectError(arg + " needs a value");
        }
        line.OptionList.emplace_back(arg, args[i + 1]);
        line.Options[arg] = args[++i];
    }
    // The number of words must match exactly, so one too many fails just like one too few, and the
    // error shows only this command's usage.
    if (static_cast<int>(line.Words.size()) != command.WordCount) {
        throw InspectError(std::string("usage: wobble-inspect [--root DIR] ") + command.Name + " " +
                           command.Usage);
    }
    return command;
}

} // namespace

// Each row fills TCommand's fields in declaration order: Name, Usage, WordCount, Options, Run,
// then RunLines, WholeGame and ProblemList. "check" sets Run and ProblemList, while "play" sets
// RunLines and WholeGame. The table is built once, on the first call.
const std::vector<TCommand>& Commands() {
    static const std::vector<TCommand> commands = {
        {"level", "NAME.lev", 1, {}, LevelCommand},
        {"check", "NAME.lev", 1, {}, CheckCommand, nullptr, false, true},
        {"world", "NAME.wrd", 1, {}, WorldCommand},
        {"element", "NAME.elt", 1, {}, ElementCommand},
        {"character", "NAME.prs | NAME.enm", 1, {}, CharacterCommand},
        {"munition", "NAME.mnt", 1, {}, MunitionCommand},
        {"font", "NAME.bft [--measure TEXT [--wrap N]]", 1, {"--measure", "--wrap"}, FontCommand},
        {"simulate",
         "NAME.lev --frames N [--dt MS] [--hold ACTION@A-B]... [--pad ACTION@A-B]... [--press "
         "ACTION@F]...",
         1,
         {"--frames", "--dt", "--hold", "--pad", "--press"},
         nullptr,
         SimulateCommand},
        {"render",
         "NAME.lev --frames N [--dt MS] [--hold ACTION@A-B]... [--pad ACTION@A-B]... [--press "
         "ACTION@F]... --out "
         "FILE.bmp",
         1,
         {"--frames", "--dt", "--hold", "--pad", "--press", "--out"},
         RenderCommand},
        {"solve",
         "NAME.lev [--budget SECONDS] [--dt MS]",
         1,
         {"--budget", "--dt"},
         nullptr,
         SolveCommand},
        {"netplay",
         "--role server|client [--host H] [--port P] [--name NAME] [--level FILE.lev] [--frames "
         "N] [--dt MS] [--hold ACTION@A-B]... [--press ACTION@F]... [--timeout S]",
         0,
         {"--role", "--host", "--port", "--name", "--level", "--frames", "--dt", "--hold",
          "--press", "--timeout"},
         nullptr,
         NetPlayCommand},
        {"screen",
         "intro|main|gametype|credits|config|worlds|levels|endlevel|gameover|continue|pause|quit|"
         "abort|worldcomplete [--frames N] [--out FILE.bmp]",
         1,
         {"--frames", "--out"},
         ScreenCommand},
        {"play",
         "[--frames N] [--dt MS] [--ini FILE] [--click X,Y@F]... [--move X,Y@F]... [--key "
         "NAME@F]... [--hold ACTION@A-B]... [--press ACTION@F]... [--out-every K --out-dir DIR]",
         0,
         {"--frames", "--dt", "--ini", "--click", "--move", "--key", "--hold", "--press",
          "--out-every", "--out-dir"},
         nullptr,
         PlayCommand,
         true},
    };
    return commands;
}

// Rejects an empty name, any name containing '/', and "." or "..". Any other name is returned
// unchanged.
std::string BareFileName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        throw InspectError("NAME is a bare file name, without a folder: \"" + name + "\"");
    }
    return name;
}

int RunInspect(const std::vector<std::string>& args, const std::string& defaultRoot,
               std::ostream& out, std::ostream& err) {
    try {
        std::string root = defaultRoot;
        TCommandLine line;
        const TCommand& command = ParseArguments(args, root, line);
        // Root ends with '/' unless it is empty: "game" becomes "game/", "game/" stays as it is,
        // and "" stays "".
        line.Root = root.empty() || root.back() == '/' ? root : root + "/";
        // With the replace handler, invalid UTF-8 in a string is replaced during dump instead of
        // throwing.
        constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
        const TLineSink print = [&out](const nlohmann::ordered_json& item) {
            out << item.dump(-1, ' ', false, replace) << '\n';
        };
        // Streaming commands get a session only when they do not run the whole game themselves;
        // std::optional leaves it unmade otherwise. Each line is printed by the sink as it comes,
        // and the status is always 0 when no exception is thrown.
        if (command.RunLines != nullptr) {
            std::optional<TInspectSession> session;
            if (!command.WholeGame) {
                session.emplace(line.Root);
            }
            command.RunLines(line, print);
            out.flush();
            return 0;
        }
        nlohmann::ordered_json result;
        {
            const TInspectSession session(line.Root);
            result = command.Run(line);
            if (!command.ProblemList) {
                result["Files"] = LoadedFilesJson();
            }
        }
        out << result.dump(2, ' ', false, replace) << '\n';
        out.flush();
        // A problem-list command exits 1 when its result is not empty. Every other command exits 0
        // here.
        return command.ProblemList && !result.empty() ? 1 : 0;
    } catch (const ContentError& failure) {
        err << "error: " << platform::Windows1252ToUtf8(failure.what()) << '\n';
        return 1;
    } catch (const std::exception& failure) {
        err << "error: " << failure.what() << '\n';
        return 1;
    }
}

} // namespace inspect
