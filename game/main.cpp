#include "game/startup/Main.h"
#include "game/core/AppLoop.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>

// Engine [--level FILE.lev]: the game, or one level played alone (the level editor's play-test).
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--level") {
        SetPlayTestLevel(argv[2]);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: Engine [--level FILE.lev]\n");
        return 2;
    }
    if (!StartGame(platform::ProgramDir())) {
        return 1;
    }
    const int status = RunMessageLoop();
    ShutdownGame();
    return status;
}
