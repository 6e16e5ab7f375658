#pragma once

// The checks every editor's window passes on the shared document base, run from each editor's
// tests with what is particular to it: how to make the window, one edit made through a control
// as the author would, and a file of its kind to open.

#include "editors/common/DocumentWindow.h"
#include "shared/content/ContentError.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A damaged file of the editor's kind.
struct DamagedFile {
    const char* name;
    QByteArray bytes;
};
// The game's reader run on a saved file: false, with its message, when the game refuses it.
using GameReader = std::function<bool(const std::string& path, std::string& error)>;

// The GameReader of a reader that throws ContentError when the game refuses the file.
template <typename Read> GameReader ThrowingReader(Read read) {
    return [read](const std::string& path, std::string& error) {
        try {
            read(path);
            return true;
        } catch (const ContentError& failure) {
            error = failure.message;
            return false;
        }
    };
}

// Each damaged file opened, then saved: either the editor refuses to open or to save it with a
// French message and the file stays as it was, or the file it saved is one the game accepts.
void CheckDamagedFiles(const EditorUnderTest& editor, const std::vector<DamagedFile>& files,
                       const GameReader& gameReads);

// The bytes of a demo file, cut to its first half, and a run of bytes that is no text at all:
// the damages every kind of file can have.
QByteArray FileBytes(const QString& path);
std::vector<DamagedFile> CommonDamage(const QByteArray& demo);
