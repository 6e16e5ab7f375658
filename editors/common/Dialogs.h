#pragma once

// Every modal window an editor opens goes through Dialogs: the program uses QtDialogs, tests
// hand the window a scripted fake (tests/editors/support/ScriptedDialogs.h) so that no test
// waits on a modal window. Texts are French, buttons included.

#include <QString>

class QApplication;
class QWidget;

namespace editors {

enum class MessageKind { Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

class Dialogs {
  public:
    virtual ~Dialogs() = default;

    // The chosen file, or an empty string when the user cancels. filter uses Qt's form:
    // "Munitions (*.mnt);;Tous les fichiers (*)".
    virtual QString OpenFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // suggested is a full path or a folder; the chosen path, or empty on cancel. A name typed
    // without an extension gets defaultSuffix ("mnt").
    virtual QString SaveFile(QWidget* parent, const QString& title, const QString& suggested,
                             const QString& filter, const QString& defaultSuffix) = 0;

    // A message with one "OK" button.
    virtual void Message(QWidget* parent, const QString& title, const QString& text,
                         MessageKind kind) = 0;

    // "OK" and "Annuler": true for OK.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& text) = 0;

    // "Oui", "Non" and, when withCancel, "Annuler" (also what closing the box answers).
    // Without cancel, closing the box answers No.
    virtual Answer Question(QWidget* parent, const QString& title, const QString& text,
                            bool withCancel) = 0;

    // A one-line text box starting with value; false when the user cancels (value untouched).
    virtual bool Input(QWidget* parent, const QString& title, const QString& label,
                       QString& value) = 0;
};

// The real dialogs: Qt's file dialogs and message boxes with French buttons.
class QtDialogs : public Dialogs {
  public:
    QString OpenFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& suggested,
                     const QString& filter, const QString& defaultSuffix) override;
    void Message(QWidget* parent, const QString& title, const QString& text,
                 MessageKind kind) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    Answer Question(QWidget* parent, const QString& title, const QString& text,
                    bool withCancel) override;
    bool Input(QWidget* parent, const QString& title, const QString& label,
               QString& value) override;
};

// Loads Qt's own French texts (file dialogs, standard buttons) when the system has them; the
// editors' message boxes name their buttons themselves either way. Call once after the
// application object exists.
void InstallFrenchQtTexts(QApplication& application);

} // namespace editors
