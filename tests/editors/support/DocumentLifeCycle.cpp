/*
 * Shared checks that every document editor goes through, each given as an EditorUnderTest: a
 * window factory taking scripted dialogs, one edit step, a sample file and the file extension.
 * CheckLifeCycle replays sequences of edit, undo, redo, open, save and new, each in a new window
 * on a fresh copy of the sample. It then checks the modified flag, the title and the prompt on
 * close. CheckMenus checks the shared menu bar and the about box, and CheckFileNames checks which
 * file names save and how read-only files are handled. CheckDamagedFiles opens damaged bytes and
 * requires either a refusal whose messages hold no English words and that leaves the file
 * untouched, or a save that the game's reader accepts.
 */
#include "support/DocumentLifeCycle.h"

#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Steps of a life-cycle case, replayed in order on one window.
enum class Step { Edit, Undo, Redo, Open, Save, New };

struct LifeCycleCase {
    const char* name;
    std::vector<Step> steps;
    // Expected modified state after all the steps.
    bool modified;
};

QString Copy(const QString& from, const std::string& folder, const QString& name) {
    const QString to = QString::fromStdString(folder) + name;
    // The target is removed first because QFile::copy will not overwrite an existing file; the
    // copy is then made owner read-write, whatever the source's permissions.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return to;
}

// "Menu > Command Keys" for every command of the menu bar.
QStringList MenuCommands(const editors::DocumentWindow& window) {
    QStringList commands;
    for (const QAction* menu : window.menuBar()->actions()) {
        // Assumes every menu bar action carries a menu; a command without a shortcut ends with a
        // trailing space.
        for (const QAction* command : menu->menu()->actions()) {
            if (!command->isSeparator()) {
                commands << menu->text() + " > " + command->text() + " " +
                                command->shortcut().toString();
            }
        }
    }
    return commands;
}

} // namespace

void CheckLifeCycle(const EditorUnderTest& editor) {
    const std::vector<LifeCycleCase> cases = {
        {"untouched", {}, false},
        {"edited", {Step::Edit}, true},
        {"edit undone", {Step::Edit, Step::Undo}, false},
        {"edit redone", {Step::Edit, Step::Undo, Step::Redo}, true},
        {"opened", {Step::Open}, false},
        {"opened and edited", {Step::Open, Step::Edit}, true},
        {"saved", {Step::Open, Step::Edit, Step::Save}, false},
        {"undone past the save", {Step::Open, Step::Edit, Step::Save, Step::Undo}, true},
        {"new after saving", {Step::Open, Step::Edit, Step::Save, Step::New}, false},
    };
    // Each case gets its own folder, dialogs, window and copy of the sample, so Open and Save work
    // on the copy and never on the sample.
    for (const LifeCycleCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempDir dir;
        ScriptedDialogs dialogs;
        std::unique_ptr<editors::DocumentWindow> window = editor.make(dialogs);
        const QString copy = Copy(editor.sample, dir.Path(), "doc." + editor.extension);
        for (const Step step : test.steps) {
            switch (step) {
            case Step::Edit:
                editor.edit(*window);
                break;
            case Step::Undo:
                window->UndoStack().undo();
                break;
            case Step::Redo:
                window->UndoStack().redo();
                break;
            case Step::Open:
                ASSERT_TRUE(window->OpenDocument(copy))
                    << dialogs.Messages().join('\n').toStdString();
                break;
            case Step::Save:
                ASSERT_TRUE(window->Save()) << dialogs.Messages().join('\n').toStdString();
                break;
            case Step::New:
                ASSERT_TRUE(window->NewDocument());
                break;
            }
        }
        // The streamed message is evaluated only when the check fails, so front() is reached only
        // when a dialog was shown.
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        EXPECT_EQ(window->IsModified(), test.modified);
        EXPECT_EQ(window->isWindowModified(), test.modified);
        // An unnamed document is titled Sans titre; [*] is Qt's placeholder for the modified mark.
        const QString name = window->FilePath().isEmpty()
                                 ? QStringLiteral("Sans titre")
                                 : QFileInfo(window->FilePath()).fileName();
        EXPECT_EQ(window->windowTitle(), name + "[*] — " + window->Type().editorName);

        // Closing asks exactly when there is something to lose; "Annuler" keeps the window.
        window->show();
        if (test.modified) {
            // Cancel is queued only when a prompt is expected, so an answer left over or missing
            // shows an extra or absent prompt.
            dialogs.answers.push_back(editors::Answer::Cancel);
        }
        window->close();
        EXPECT_EQ(window->isVisible(), test.modified);
        EXPECT_EQ(dialogs.shown.size(), test.modified ? 1u : 0u);
        if (test.modified) {
            EXPECT_TRUE(dialogs.shown.back().text.startsWith("Voulez-vous enregistrer"));
        }
        EXPECT_TRUE(dialogs.answers.empty());
        window->hide();
    }
}

void CheckMenus(const EditorUnderTest& editor) {
    ScriptedDialogs dialogs;
    std::unique_ptr<editors::DocumentWindow> window = editor.make(dialogs);
    QStringList commands = MenuCommands(*window);
    const QStringList expected = {
        "&Fichier > &Nouveau Ctrl+N",          "&Fichier > &Ouvrir... Ctrl+O",
        "&Fichier > Fichiers &récents ",       "&Fichier > &Enregistrer Ctrl+S",
        "&Fichier > Enregistrer &sous... F12", "&Fichier > Revenir à la version enregistrée ",
        "&Fichier > &Quitter Ctrl+Q",          "&Edition > Annuler Ctrl+Z",
        "&Edition > Rétablir Ctrl+Y",          "&Aide > A propos... "};
    // An editor may add menus of its own after "Edition".
    commands.erase(
        std::remove_if(commands.begin(), commands.end(),
                       [&](const QString& command) { return !expected.contains(command); }),
        commands.end());
    // Commands from an editor's own menus have been dropped; the rest must match this list in
    // order.
    EXPECT_EQ(commands, expected);

    // The about command is the first action of the help menu; its box is found by object name and
    // closed by the first push button found in it.
    QAction* about = window->HelpMenu()->actions().front();
    about->trigger();
    const auto* box = window->findChild<QDialog*>("aboutBox");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), "A propos...");
    EXPECT_EQ(box->findChild<QLabel*>("editorNameLabel")->text(), window->Type().editorName);
    box->findChild<QPushButton*>()->click();
    EXPECT_FALSE(box->isVisible());
}

void CheckFileNames(const EditorUnderTest& editor) {
    TempDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<editors::DocumentWindow> window = editor.make(dialogs);
    ASSERT_TRUE(window->OpenDocument(editor.sample));

    const QString folder = QString::fromStdString(dir.Path());
    const QString dot = "." + editor.extension;
    struct NameCase {
        QString name;
        bool saved;
    };
    // A name of 251 characters including the extension saves; one of 256 is refused, as are names
    // with accents or a tab, each refusal with one message.
    const std::vector<NameCase> names = {
        {"simple" + dot, true},
        {QString(251 - dot.size(), 'a') + dot, true},
        {QString(256 - dot.size(), 'a') + dot, false},
        {"château_été" + dot, false},
        {"tab\tname" + dot, false},
    };
    for (const NameCase& test : names) {
        SCOPED_TRACE(test.name.toStdString());
        // Clearing shown for each name makes the message count belong to this save alone.
        dialogs.shown.clear();
        EXPECT_EQ(window->SaveDocument(folder + test.name), test.saved);
        EXPECT_EQ(QFileInfo::exists(folder + test.name), test.saved);
        EXPECT_EQ(dialogs.Messages().size(), test.saved ? 0 : 1);
    }
    // No temporary file is left beside the saved ones.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              2);

    // "Save As" gives the name the editor's extension.
    dialogs.saveFiles.push_back(folder + "sans_extension");
    ASSERT_TRUE(window->SaveAs());
    EXPECT_EQ(window->FilePath(), folder + "sans_extension" + dot);

    // A read-only file is overwritten only after the author agrees.
    const QString locked = Copy(editor.sample, dir.Path(), "verrou" + dot);
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    // The bytes are read before the edit, to show that the refused save leaves them unchanged.
    const QByteArray before = [&] {
        QFile file(locked);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The edit gives the window a change, so the final save is shown to clear IsModified.
    editor.edit(*window);
    dialogs.shown.clear();
    // false declines the overwrite prompt; the true queued later accepts it.
    dialogs.confirms.push_back(false);
    EXPECT_FALSE(window->SaveDocument(locked));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.contains("lecture seule"));
    QFile unchanged(locked);
    unchanged.open(QIODevice::ReadOnly);
    EXPECT_EQ(unchanged.readAll(), before);
    dialogs.confirms.push_back(true);
    EXPECT_TRUE(window->SaveDocument(locked));
    EXPECT_FALSE(window->IsModified());
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<DamagedFile> CommonDamage(const QByteArray& demo) {
    QByteArray binary;
    for (int i = 0; i < 1024; ++i) {
        // 37 is odd, so each run of 256 bytes holds every byte value once; the 1024 bytes repeat
        // that run four times, zero bytes included.
        binary += static_cast<char>((i * 37) & 0xFF);
    }
    // truncated keeps the first half, rounded down: 300 of 601 bytes, for example.
    return {{"truncated", demo.left(demo.size() / 2)}, {"binary", binary}, {"empty", {}}};
}

void CheckDamagedFiles(const EditorUnderTest& editor, const std::vector<DamagedFile>& files,
                       const GameReader& gameReads) {
    // Words of the readers' and the system's English messages.
    const QStringList english = {"cannot", " is ", "the file", "No such", "error", "expected"};
    for (const DamagedFile& damaged : files) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        const QString path = QString::fromStdString(
            dir.Write("abime." + editor.extension.toStdString(), damaged.bytes.toStdString()));
        ScriptedDialogs dialogs;
        std::unique_ptr<editors::DocumentWindow> window = editor.make(dialogs);
        // && stops at a failed open, so Save runs only on a file that opened.
        const bool saved = window->OpenDocument(path) && window->Save();
        // Every message must avoid these English words, whichever way the file ends.
        for (const QString& message : dialogs.Messages()) {
            for (const QString& word : english) {
                EXPECT_FALSE(message.contains(word)) << message.toStdString();
            }
        }
        // A refusal needs at least one message and must leave the damaged file as it was.
        if (!saved) {
            EXPECT_FALSE(dialogs.Messages().isEmpty());
            EXPECT_EQ(FileBytes(path), damaged.bytes);
            continue;
        }
        std::string error;
        // A file the editor accepted and saved must then be read by the game's reader.
        EXPECT_TRUE(gameReads(path.toStdString(), error)) << error;
    }
}
