#include "platform/Files.h"
#include "uninstall/Registration.h"

#include <SDL.h>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kTitle = "Wobblewick Uninstall Launcher";

// A message box without a window; standard error when no box can be shown (no display).
void ShowMessage(const char* text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kTitle, text, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", kTitle, text);
    }
}

} // namespace

// Starts the uninstaller that the install step registered beside this program, without waiting
// for it.
int main() {
    const std::optional<std::string> command =
        uninstall::ReadRegisteredValue(platform::ProgramDir() + uninstall::kRegistrationFile,
                                       uninstall::kUninstallKey, "UninstallString");
    if (!command) {
        ShowMessage("Fichier de désinstallation introuvable.");
        SDL_Quit();
        return 1;
    }
    const uninstall::Command split = uninstall::SplitCommand(*command);
    if (!uninstall::StartCommand(split)) {
        const std::string text =
            "Impossible de lancer le programme de désinstallation « " + split.program + " ».";
        ShowMessage(text.c_str());
        SDL_Quit();
        return 1;
    }
    return 0;
}
