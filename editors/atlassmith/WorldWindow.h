#pragma once

// The world editor's window: one world at a time, its name, picture and description, and its
// ordered levels with their files, names, pictures, descriptions, flags and required levels.
// The model is the game's own TWorld; the window only shows it and writes into it, and every
// edit is one step of the undo stack.

#include "editors/common/DocumentWindow.h"
#include "shared/content/Mondes.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

class WorldWindow : public editors::DocumentWindow {
  public:
    explicit WorldWindow(editors::Dialogs& dialogs, QWidget* parent = nullptr);
    ~WorldWindow() override;

    // Fills every control from the model.
    void RefreshWindow();

    // The level commands.
    void AddLevel();
    void DeleteLevel();

    TWorld& World() const { return *world_; }
    // What the world file could not hold as the world stands (a French message naming the
    // field and its limit), or an empty string when it can be saved whole.
    QString SaveProblem() const;

    QLineEdit* worldNameEdit;
    QLineEdit* worldPictureEdit;
    QLineEdit* worldGuidEdit;
    QLineEdit* fileNameEdit;
    QPlainTextEdit* worldDescriptionMemo;
    QListWidget* levelList;
    QPushButton* addLevelButton;
    QPushButton* deleteLevelButton;
    QLineEdit* levelFileEdit;
    QLineEdit* levelNameEdit;
    QLineEdit* levelGuidEdit;
    QLineEdit* levelPictureEdit;
    QPlainTextEdit* levelDescriptionMemo;
    QListWidget* requiredList;
    QCheckBox* availableBox;
    QCheckBox* visibleBox;
    QCheckBox* multiplayerBox;

  protected:
    void ClearDocument() override;
    bool ReadDocument(const QString& path, QString& error) override;
    bool WriteDocument(const QString& path, QString& error) override;
    // The world's fields as lines, and a copy of the world to come back to.
    editors::DocumentState CurrentState() override;
    void ShowState(const editors::DocumentState& state) override;
    void DocumentPathChanged() override;

  private:
    void BuildWindow();
    void ConnectHandlers();
    // Writes the text fields into the world and the selected level.
    void TakeTexts();
    TLevel* SelectedLevel() const;
    void RequiredClicked(QListWidgetItem* item);

    std::unique_ptr<TWorld> world_;
    bool refreshing_ = false;
};
