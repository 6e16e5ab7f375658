#pragma once

// The world editor's window: one world at a time, its name, picture and description, and its
// ordered levels with their files, names, pictures, descriptions, flags and required levels.
// The model is the game's own TWorld; the window only shows it and writes into it.

#include "shared/content/Mondes.h"

#include <QMainWindow>
#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace editors {
class Dialogs;
}

class TWorldForm : public QMainWindow {
  public:
    explicit TWorldForm(editors::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TWorldForm() override;

    // Fills every control from the model.
    void RefreshWindow();

    // The menu commands; each returns once its dialogs are answered.
    void NewWorld();
    void OpenWorld();
    // Opens the world file at path, after the question about the open world. False, with a
    // message, when the file cannot be read; the open world then stays as it was.
    bool OpenWorldFile(const QString& path);
    bool SaveWorld();
    void AddLevel();
    void DeleteLevel();

    TWorld* World() const { return CurrentWorld.get(); }
    // Where new worlds are made and the open dialog starts: data/wrd/ beside the program.
    QString WorldFolder;
    bool Modified() const { return Changed; }

    // The controls, named as the window shows them.
    QLineEdit* edtWorldName;
    QLineEdit* edtWorldImage;
    QLineEdit* edtWorldGuid;
    QLineEdit* edtFileName;
    QPlainTextEdit* memWorldDescription;
    QListWidget* lstLevels;
    QPushButton* btnAjouterNiveau;
    QPushButton* btnSupprimerNiveau;
    QLineEdit* edtLevelFileName;
    QLineEdit* edtLevelName;
    QLineEdit* edtLevelGuid;
    QLineEdit* edtLevelImage;
    QPlainTextEdit* memLevelDescription;
    QListWidget* lstRequired;
    QCheckBox* chkDisponible;
    QCheckBox* chkVisible;
    QCheckBox* chkMultijoueur;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildWindow();
    void ConnectHandlers();
    // Asks whether to save the open world first. False when the user cancels or the save fails.
    bool ConfirmCloseWorld();
    // Before quitting: asks only when the open world holds unsaved changes.
    bool ConfirmQuit();
    void CloseWorld();
    TLevel* SelectedLevel() const;
    void Touch();

    void RequiredClicked(QListWidgetItem* item);

    editors::Dialogs& Dlg;
    std::unique_ptr<TWorld> CurrentWorld;
    bool Refreshing = false;
    bool Changed = false;
};
