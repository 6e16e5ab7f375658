#include "game/core/Main.h"
#include "platform/Files.h"

int main() {
    if (!StartGame(platform::ProgramDir(), false)) {
        return 1;
    }
    const int status = RunMessageLoop();
    ShutdownGame();
    return status;
}
