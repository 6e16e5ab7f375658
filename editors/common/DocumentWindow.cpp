/*
 * Provides the document window shared by the editors: the Fichier, Edition and Aide menus, recent
 * files, undo and redo, and the prompts to save. Edits are detected after the fact: each watched
 * control's signal calls NoteEdit, which compares the lines of CurrentState with current_ and
 * pushes a SnapshotCommand holding the states before and after. Undo and redo put a stored state
 * back through ShowState. applying_ stops NoteEdit while the window changes the controls itself
 * (opening, clearing, applying a snapshot). savedLines_ holds the lines at the last open, new or
 * save, and the document counts as modified whenever current_.lines differs from them.
 */
#include "editors/common/DocumentWindow.h"

#include "editors/common/AboutBox.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"
#include "editors/common/Shortcuts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QUndoCommand>

namespace editors {

// One edit: the document before and after it. The edit was already made in the window when the
// command is pushed, so its first redo does nothing.
class SnapshotCommand : public QUndoCommand {
  public:
    SnapshotCommand(DocumentWindow& window, DocumentState before, DocumentState after,
                    QObject* source)
        : window_(window), before_(std::move(before)), after_(std::move(after)), source_(source) {}

    // Undo and later redos show a whole stored state; the window's controls are rewritten rather
    // than the edit being reversed step by step.
    void undo() override { window_.ApplyState(before_); }
    void redo() override {
        if (done_) {
            window_.ApplyState(after_);
        }
        done_ = true;
    }
    // Every snapshot shares one id so the stack offers each new push to mergeWith. Successive
    // changes from the same non-null source become one step that keeps the oldest before and the
    // newest after: typing "abc" into one line edit is undone in a single step.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SnapshotCommand*>(other);
        if (source_ == nullptr || next->source_ != source_) {
            return false;
        }
        after_ = next->after_;
        return true;
    }

  private:
    DocumentWindow& window_;
    DocumentState before_;
    DocumentState after_;
    QObject* source_;
    bool done_ = false;
};

DocumentWindow::DocumentWindow(Dialogs& dialogs, DocumentType type, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), type_(std::move(type)), recent_(type_.recentKey) {
    // indexChanged fires on push, undo, redo and clear. During NoteEdit's push applying_ is set,
    // so current_ keeps the state just taken; after an undo or redo, current_ is read again from
    // the controls. The title is refreshed either way.
    connect(&undoStack_, &QUndoStack::indexChanged, this, [this] {
        if (!applying_) {
            current_ = CurrentState();
        }
        UpdateTitle();
    });
}

// The controls, destroyed after the editor's part of the window, report no edit any more.
DocumentWindow::~DocumentWindow() {
    for (QObject* child : findChildren<QObject*>()) {
        child->disconnect(this);
    }
    // The undo stack's own signal is cut too, so the lambda that calls CurrentState and
    // UpdateTitle cannot run while the window is being destroyed.
    undoStack_.disconnect(this);
}

// Must run after the editor has built its controls and connected its own handlers: WatchEdits only
// finds children that already exist, and TakeCleanState records the controls' initial content as
// the saved state.
void DocumentWindow::FinishBuilding() {
    BuildMenus();
    WatchEdits();
    TakeCleanState(QString());
}

void DocumentWindow::BuildMenus() {
    fileMenu_ = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fileMenu_->setObjectName(QStringLiteral("fileMenu"));
    // The slot is generic so each menu entry can pass its own lambda; every entry except Revenir
    // receives the shortcut standard for its command.
    auto add = [this](const QString& text, FileCommand command, auto slot) {
        QAction* action = fileMenu_->addAction(text, this, slot);
        GiveStandardShortcut(action, command);
        return action;
    };
    add(QStringLiteral("&Nouveau"), FileCommand::New, [this] { NewDocument(); });
    add(QStringLiteral("&Ouvrir..."), FileCommand::Open, [this] { OpenWithDialog(); });
    recentMenu_ = fileMenu_->addMenu(QStringLiteral("Fichiers &récents"));
    connect(recentMenu_, &QMenu::aboutToShow, this, &DocumentWindow::FillRecentMenu);
    fileMenu_->addSeparator();
    add(QStringLiteral("&Enregistrer"), FileCommand::Save, [this] { Save(); });
    add(QStringLiteral("Enregistrer &sous..."), FileCommand::SaveAs, [this] { SaveAs(); });
    fileMenu_->addAction(QStringLiteral("Revenir à la version enregistrée"), this,
                         [this] { Revert(); });
    fileMenu_->addSeparator();
    // Quitter goes through close(), so closeEvent asks about unsaved changes.
    add(QStringLiteral("&Quitter"), FileCommand::Quit, [this] { close(); });

    editMenu_ = menuBar()->addMenu(QStringLiteral("&Edition"));
    editMenu_->setObjectName(QStringLiteral("editMenu"));
    // Actions made by the stack enable and disable themselves as undo and redo become possible.
    QAction* undo = undoStack_.createUndoAction(this, QStringLiteral("Annuler"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = undoStack_.createRedoAction(this, QStringLiteral("Rétablir"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    editMenu_->addAction(undo);
    editMenu_->addAction(redo);

    helpMenu_ = menuBar()->addMenu(QStringLiteral("&Aide"));
    helpMenu_->setObjectName(QStringLiteral("helpMenu"));
    aboutBox_ = new AboutBox(type_.editorName, this);
    // The about box is built once and reopened; its OK button only hides it.
    helpMenu_->addAction(QStringLiteral("A propos..."), aboutBox_, &QDialog::open);
}

// Rebuilt each time the menu is about to show, so it always lists recent_'s current paths; an
// empty list shows a disabled "(aucun)".
void DocumentWindow::FillRecentMenu() {
    recentMenu_->clear();
    const QStringList paths = recent_.Paths();
    if (paths.isEmpty()) {
        recentMenu_->addAction(QStringLiteral("(aucun)"))->setEnabled(false);
        return;
    }
    for (const QString& path : paths) {
        recentMenu_->addAction(FileNameOf(path), this, [this, path] { OpenRecent(path); })
            ->setToolTip(path);
    }
}

// A vanished file is removed from the list and reported before any prompt, so the open document
// stays as it is.
void DocumentWindow::OpenRecent(const QString& path) {
    if (!QFileInfo::exists(path)) {
        recent_.Remove(path);
        dialogs_.Message(this, type_.editorName,
                         QStringLiteral("Le fichier « %1 » n'existe plus.").arg(path),
                         MessageKind::Warning);
        return;
    }
    if (ConfirmDiscard()) {
        OpenDocument(path);
    }
}

// Every control that edits the document reports through one of these signals, after the
// editor's own handler (connected earlier) has changed the document.
void DocumentWindow::WatchEdits() {
    // textEdited fires only on user typing, unlike textChanged, which the plain text edits use and
    // which the applying_ guard covers. Line edits, text edits, combos and spins pass themselves
    // as the source so their successive changes merge; clicks, list items and picture releases
    // pass none and each becomes its own undo step.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { NoteEdit(edit); });
    }
    for (QPlainTextEdit* edit : findChildren<QPlainTextEdit*>()) {
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit] { NoteEdit(edit); });
    }
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        connect(button, &QAbstractButton::clicked, this, [this] { NoteEdit(); });
    }
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        connect(combo, &QComboBox::activated, this, [this] { NoteEdit(); });
        connect(combo, &QComboBox::currentTextChanged, this, [this, combo] { NoteEdit(combo); });
    }
    for (QListWidget* list : findChildren<QListWidget*>()) {
        connect(list, &QListWidget::itemChanged, this, [this] { NoteEdit(); });
    }
    for (QSpinBox* spin : findChildren<QSpinBox*>()) {
        connect(spin, &QSpinBox::valueChanged, this, [this, spin] { NoteEdit(spin); });
    }
    for (PictureView* view : findChildren<PictureView*>()) {
        connect(view, &PictureView::Released, this, [this] { NoteEdit(); });
    }
}

void DocumentWindow::NoteEdit(QObject* source) {
    if (applying_) {
        return;
    }
    DocumentState after = CurrentState();
    // A signal that changed nothing in the lines, such as a click on an unchanged option, pushes
    // no command.
    if (after.lines == current_.lines) {
        return;
    }
    DocumentState before = std::move(current_);
    current_ = after;
    // push calls redo and emits indexChanged; applying_ keeps that handler from overwriting
    // current_ while the push runs.
    applying_ = true;
    undoStack_.push(new SnapshotCommand(*this, std::move(before), std::move(after), source));
    applying_ = false;
    UpdateTitle();
}

void DocumentWindow::ApplyState(const DocumentState& state) {
    // The previous flag is restored rather than cleared, so a call made while the flag is already
    // set leaves it set.
    const bool wasApplying = applying_;
    applying_ = true;
    ShowState(state);
    current_ = state;
    applying_ = wasApplying;
}

bool DocumentWindow::IsModified() {
    // Any change that has not yet been recorded is taken into current_ before the comparison.
    NoteEdit();
    return current_.lines != savedLines_;
}

bool DocumentWindow::ConfirmDiscard() {
    if (!IsModified()) {
        return true;
    }
    const Answer answer = dialogs_.Question(
        this, type_.editorName,
        QStringLiteral("Voulez-vous enregistrer les modifications de « %1 » ?").arg(DisplayName()),
        true);
    if (answer == Answer::Cancel) {
        return false;
    }
    // Non discards the changes; Oui returns the result of Save, so a cancelled save dialog keeps
    // the document open.
    return answer == Answer::No || Save();
}

bool DocumentWindow::NewDocument() {
    if (!ConfirmDiscard()) {
        return false;
    }
    // Clearing under applying_ keeps the cleared controls from pushing an edit; TakeCleanState
    // then empties the undo stack and forgets the path.
    applying_ = true;
    ClearDocument();
    applying_ = false;
    TakeCleanState(QString());
    return true;
}

bool DocumentWindow::OpenWithDialog() {
    if (!ConfirmDiscard()) {
        return false;
    }
    const QString path =
        dialogs_.OpenFile(this, QStringLiteral("Ouvrir"),
                          ResolveContentPath(DataDir() + type_.suffix) + '/', type_.filter);
    return !path.isEmpty() && OpenDocument(path);
}

bool DocumentWindow::OpenDocument(const QString& path) {
    QString error;
    applying_ = true;
    // Reading fills the controls under applying_, so loading records no edit.
    const bool read = ReadDocument(path, error);
    applying_ = false;
    if (!read) {
        // An empty error means no message is shown.
        if (!error.isEmpty()) {
            dialogs_.Message(this, type_.editorName, error, MessageKind::Error);
        }
        // The path and the undo stack are kept on failure; the controls may have changed during
        // the read, so current_ is read again and the title shows the document as modified if its
        // lines now differ from the saved ones.
        current_ = CurrentState();
        UpdateTitle();
        return false;
    }
    recent_.Add(path);
    TakeCleanState(path);
    return true;
}

bool DocumentWindow::Save() {
    return filePath_.isEmpty() ? SaveAs() : SaveDocument(filePath_);
}

bool DocumentWindow::SaveAs() {
    const QString suggested =
        filePath_.isEmpty() ? ResolveContentPath(DataDir() + SaveSuffix()) + '/' : filePath_;
    const QString path = dialogs_.SaveFile(this, QStringLiteral("Enregistrer sous"), suggested,
                                           SaveFilter(), SaveSuffix());
    // The chosen path gets the save suffix before the file name is checked and the file written.
    return !path.isEmpty() && SaveDocument(WithSuffix(path));
}

QString DocumentWindow::WithSuffix(const QString& path) const {
    const QFileInfo file(path);
    const QString suffix = SaveSuffix();
    // With suffix "prs": "a.PRS" is kept, "a" becomes "a.prs", and "a.txt" becomes "a.prs"; for
    // "a.tar.gz" only "gz" is replaced, giving "a.tar.prs".
    if (file.suffix().compare(suffix, Qt::CaseInsensitive) == 0) {
        return path;
    }
    if (file.suffix().isEmpty()) {
        return path + '.' + suffix;
    }
    return path.left(path.size() - file.suffix().size()) + suffix;
}

bool DocumentWindow::SaveDocument(const QString& path) {
    // The name is checked before anything is written; a rejected name stops the save with its
    // message.
    const QString problem = GameFileNameProblem(path);
    if (!problem.isEmpty()) {
        dialogs_.Message(this, type_.editorName, problem, MessageKind::Error);
        return false;
    }
    const QFileInfo file(path);
    // A file the owner may not write is saved only after the user confirms.
    if (file.exists() && !file.permissions().testFlag(QFileDevice::WriteOwner) &&
        !dialogs_.Confirm(this, type_.editorName,
                          QStringLiteral("Le fichier « %1 » est en lecture seule. "
                                         "L'enregistrer quand même ?")
                              .arg(FileNameOf(path)))) {
        return false;
    }
    QString error;
    if (!WriteDocument(path, error)) {
        if (!error.isEmpty()) {
            dialogs_.Message(this, type_.editorName, error, MessageKind::Error);
        }
        return false;
    }
    recent_.Add(path);
    filePath_ = path;
    // After writing, the current lines become the saved ones and the stack's clean index moves to
    // the present position.
    current_ = CurrentState();
    savedLines_ = current_.lines;
    undoStack_.setClean();
    DocumentPathChanged();
    UpdateTitle();
    return true;
}

bool DocumentWindow::Revert() {
    // An untitled or unmodified document has nothing to return to, and false is returned without
    // any prompt.
    if (filePath_.isEmpty() || !IsModified()) {
        return false;
    }
    if (!dialogs_.Confirm(this, type_.editorName,
                          QStringLiteral("Abandonner les modifications et revenir à la version "
                                         "enregistrée de « %1 » ?")
                              .arg(DisplayName()))) {
        return false;
    }
    return OpenDocument(filePath_);
}

void DocumentWindow::TakeCleanState(const QString& path) {
    filePath_ = path;
    // Clearing the stack means undo can never go back past an open, a new document or the building
    // of the window.
    undoStack_.clear();
    current_ = CurrentState();
    savedLines_ = current_.lines;
    DocumentPathChanged();
    UpdateTitle();
}

QString DocumentWindow::DisplayName() const {
    return filePath_.isEmpty() ? QStringLiteral("Sans titre") : FileNameOf(filePath_);
}

void DocumentWindow::UpdateTitle() {
    setWindowTitle(DisplayName() + QStringLiteral("[*] — ") + type_.editorName);
    // "[*]" in the title shows as "*" while modified. It is worked out from the lines, not from
    // the stack's clean index, so undoing back to the saved content removes the mark.
    setWindowModified(current_.lines != savedLines_);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    // Closing goes ahead only when the changes were saved or discarded; Annuler or a cancelled
    // save keeps the window open.
    if (ConfirmDiscard()) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace editors
