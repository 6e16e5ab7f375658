/*
 * Assigns the usual key of a file command to a menu action, leaving any shortcut the action
 * already has.
 */
#include "editors/common/Shortcuts.h"

#include <QAction>
#include <QKeySequence>

namespace editors {

void GiveStandardShortcut(QAction* action, FileCommand command) {
    // An existing shortcut always wins over the standard one.
    if (!action->shortcut().isEmpty()) {
        return;
    }
    switch (command) {
    case FileCommand::New:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        break;
    case FileCommand::Open:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        break;
    case FileCommand::Save:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        break;
    case FileCommand::SaveAs:
        action->setShortcut(QKeySequence(Qt::Key_F12));
        break;
    case FileCommand::Quit:
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        break;
    }
}

} // namespace editors
