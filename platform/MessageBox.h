#pragma once

#include <functional>
#include <string>

namespace platform {

enum class MessageIcon { Information, Warning, Error };

// A modal message box. Caption and text are UTF-8. Without a window the text goes to standard
// error. Tests install a handler that records the boxes instead.
void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon);

using MessageBoxHandler =
    std::function<void(const std::string& caption, const std::string& text, MessageIcon icon)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform
