/*
 * Shows a message to the user. A handler installed with SetMessageBoxHandler replaces all output;
 * otherwise the text always goes to standard error and, when the display has a window, also to a
 * modal SDL box.
 */
#include "platform/MessageBox.h"

#include "platform/Display.h"

#include <SDL.h>
#include <cstdio>

namespace platform {

namespace {
MessageBoxHandler handler;
}

void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    if (handler) {
        handler(caption, text, icon);
        return;
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (!DisplayHasWindow()) {
        return;
    }
    // Information is the icon for every value other than Error and Warning.
    const Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                         : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                        : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr);
}

void SetMessageBoxHandler(MessageBoxHandler newHandler) {
    handler = std::move(newHandler);
}

} // namespace platform
