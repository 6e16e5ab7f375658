#pragma once

// The window every editor builds on: one document at a time, with its life cycle (new, open,
// save, save as, revert, quit), the title "NAME* — Editor", the recent files, the same "Fichier",
// "Edition" and "Aide" menus, and an undo stack.
//
// An editor describes its document through a few hooks. Its state is taken as the lines the
// document would be written as (plus, when the editor needs it, a copy of its model): the
// document is "modified" exactly when those lines differ from the ones last opened or saved, so
// undoing back to the saved state asks nothing on quit. An edit made through a control of the
// window (a text typed, a box ticked, a button clicked, a picture clicked) is noticed after the
// control's own handler ran and becomes one step of the undo stack; typing in one field makes
// one step. An editor whose commands push their own undo steps just uses UndoStack().

#include "editors/common/RecentFiles.h"

#include <QMainWindow>
#include <QStringList>
#include <QUndoStack>
#include <any>

class QMenu;

namespace editors {

class AboutBox;
class Dialogs;

// What an editor edits: its name (in titles and messages), the open dialog's filter, the
// extension of its files (each kind of content lives in the folder of data/ named by its
// extension: data/mnt/ for .mnt) and the key of its recent files.
struct DocumentType {
    QString editorName;
    QString filter;
    QString suffix;
    QString recentKey;
};

// The document as it stands: its lines and, for the editors that restore from it, its model.
struct DocumentState {
    QStringList lines;
    std::any model;
};

class DocumentWindow : public QMainWindow {
    Q_OBJECT
  public:
    DocumentWindow(Dialogs& dialogs, DocumentType type, QWidget* parent = nullptr);
    ~DocumentWindow() override;

    // The commands, as the menus run them. Those that may drop changes ask first (see
    // ConfirmDiscard); each returns true when it was carried out.
    bool NewDocument();
    bool OpenWithDialog();
    bool Save();
    bool SaveAs();
    bool Revert();
    // Opens path without asking (command line, tests); false, with a message, when it cannot.
    bool OpenDocument(const QString& path);
    // Writes the document to path after the checks every save makes (a name the game can open,
    // a read-only file); true when written.
    bool SaveDocument(const QString& path);

    // When the document differs from the saved one: asks whether to save it. True when the
    // caller may go on (nothing to save, saved, or "Non").
    bool ConfirmDiscard();

    // A change not noticed yet (made by the program rather than through a control) is taken
    // as an edit first.
    bool IsModified();
    // The document's file, empty for a new document never saved.
    const QString& FilePath() const { return filePath_; }
    QUndoStack& UndoStack() { return undoStack_; }
    RecentFiles& Recent() { return recent_; }
    const DocumentType& Type() const { return type_; }

    // Notices an edit made outside the watched controls (a modal picker, a key handled by the
    // window). source groups typing: edits from the same text field in a row are one step.
    void NoteEdit(QObject* source = nullptr);

    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    QMenu* HelpMenu() const { return helpMenu_; }

  protected:
    // Empties the window to a new document.
    virtual void ClearDocument() = 0;
    // Reads path into the window; false with a French message in error when it cannot (the
    // window keeping what it held), or with error empty when the editor showed its message
    // itself. Warnings about a document that opens anyway are the editor's to show.
    virtual bool ReadDocument(const QString& path, QString& error) = 0;
    // Writes the document to path; false with a French message in error (or none, as above).
    virtual bool WriteDocument(const QString& path, QString& error) = 0;
    // The document as it stands, and the window showing a state taken earlier (undo, redo).
    virtual DocumentState CurrentState() = 0;
    virtual void ShowState(const DocumentState& state) = 0;
    // The extension of the file to save and the save dialog's filter, when they depend on the
    // document (an enemy and a player are saved differently).
    virtual QString SaveSuffix() const { return type_.suffix; }
    virtual QString SaveFilter() const { return type_.filter; }
    // The document just opened, saved or emptied: the path it now has (empty for a new one).
    virtual void DocumentPathChanged() {}

    // Builds the menus, watches the window's controls for edits and takes the empty document
    // as the saved one. The editor calls it once its controls exist.
    void FinishBuilding();
    void closeEvent(QCloseEvent* event) override;

    Dialogs& dialogs_;

  private:
    friend class SnapshotCommand;

    void BuildMenus();
    void FillRecentMenu();
    void OpenRecent(const QString& path);
    void WatchEdits();
    void ApplyState(const DocumentState& state);
    void TakeCleanState(const QString& path);
    void UpdateTitle();
    QString DisplayName() const;
    QString WithSuffix(const QString& path) const;

    DocumentType type_;
    QUndoStack undoStack_;
    RecentFiles recent_;
    QString filePath_;
    DocumentState current_;
    QStringList savedLines_;
    bool applying_ = false;
    QMenu* fileMenu_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
};

} // namespace editors
