#include "game/startup/Main.h"
#include "game/core/AppLoop.h"
#include "platform/Files.h"
#include "platform/Pad.h"

#include <cstdio>
#include <string>

// Engine [--level FILE.lev | --scripted-pad FILE]: the game, or one level played alone (the
// level editor's play-test); --scripted-pad plugs in a controller worked by the lines of FILE
// (a named pipe; end-to-end tests play with it).
int main(int argc, char** argv) {
    std::string scriptedPad;
    const bool named = argc == 3 && argv[2][0] != '\0';
    if (named && std::string(argv[1]) == "--level") {
        SetPlayTestLevel(argv[2]);
    } else if (named && std::string(argv[1]) == "--scripted-pad") {
        scriptedPad = argv[2];
    } else if (argc != 1) {
        if (argc == 3 && std::string(argv[1]) == "--level") {
            std::fprintf(stderr, "Engine : --level attend un nom de fichier de niveau\n");
        }
        std::fprintf(stderr, "usage : Engine [--level FICHIER.lev | --scripted-pad FICHIER]\n");
        return 2;
    }
    if (!StartGame(platform::ProgramDir())) {
        ShutdownGame();
        return 1;
    }
    if (!scriptedPad.empty() && !platform::OpenScriptedPad(scriptedPad)) {
        std::fprintf(stderr, "Engine: no scripted controller on %s\n", scriptedPad.c_str());
        ShutdownGame();
        return 2;
    }
    const int status = RunMessageLoop();
    ShutdownGame();
    return status;
}
