#pragma once

// The checks every editor's window passes on the shared document base, run from each editor's
// tests with what is particular to it: how to make the window, one edit made through a control
// as the author would, and a file of its kind to open.

#include "editors/common/DocumentWindow.h"

#include <QString>
#include <functional>
#include <memory>

class ScriptedDialogs;

struct EditorUnderTest {
    std::function<std::unique_ptr<editors::DocumentWindow>(ScriptedDialogs&)> make;
    std::function<void(editors::DocumentWindow&)> edit;
    QString sample;    // an existing file the editor opens
    QString extension; // of the files it saves, without the dot
};

// New, open, edit, undo, redo and save in the orders of a table: the document counts as
// modified (title mark, question before it is dropped) exactly when it differs from the saved
// one.
void CheckLifeCycle(const EditorUnderTest& editor);

// The same "Fichier", "Edition" and "Aide" menus with the usual keys, and the about box.
void CheckMenus(const EditorUnderTest& editor);

// Saving under names the game can and cannot open, and over a read-only file.
void CheckFileNames(const EditorUnderTest& editor);
