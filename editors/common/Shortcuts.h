#pragma once

// The usual keys of the file commands, for the commands an editor's menus give no key of their
// own: an action that already has a shortcut keeps it.

class QAction;

namespace editors {

enum class FileCommand {
    New,    // Ctrl+N
    Open,   // Ctrl+O
    Save,   // Ctrl+S
    SaveAs, // F12
    Quit    // Ctrl+Q
};

void GiveStandardShortcut(QAction* action, FileCommand command);

} // namespace editors
