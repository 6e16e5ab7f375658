#pragma once

// The level editor's window: the level view with its scroll bars and selection markers, the
// object and property lists, the catalogue with its preview, the command buttons and the keys,
// on the editors' document window. Every change to the level goes through the undo stack.

#include "editors/common/DocumentWindow.h"
#include "editors/stagesmith/DevEnv.h"

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;

namespace editors {
class Dialogs;
}

namespace stagesmith {

class TLevelView;

class TMainForm : public editors::DocumentWindow {
  public:
    TMainForm(const QString& appDir, editors::Dialogs& dialogs);

    TDevEnv& Env() { return env; }

    // Chooses a background picture name; false when the user cancels. Tests replace it.
    std::function<bool(const QString& current, QString& chosen)> ChooseBackground;

    // F9: saves the level, then starts the game on it alone (Engine --level FILE.lev).
    void PlayTest();

    void SelectObject(int index);
    void Redraw();
    // The catalogue line chosen in the "Eléments" list.
    void ChooseCatalogueLine(int row);
    // A click on a property line, then the value field's button.
    void ChooseProperty(int row);
    void StoreValue();
    // A click in the view selects the topmost object under the point; with below (Alt held)
    // the one under the selected object, round to the top again.
    void ClickView(int x, int y, bool below = false);

    // The controls, for tests that look at what the window shows.
    QComboBox* ObjectList() const { return cmbObjects; }
    QListWidget* PropertyList() const { return lstProperties; }
    QComboBox* ValueField() const { return cmbValue; }
    QPushButton* ValueButton() const { return btnValue; }
    QLabel* Marker(int n) const { return markers[n]; }
    // The level view: the one-letter commands act only while it has the focus.
    QWidget* View() const;
    const QImage& ViewImage() const;

  protected:
    void ClearDocument() override;
    // Warnings about a level that opens anyway are shown here.
    bool ReadDocument(const QString& path, QString& error) override;
    bool WriteDocument(const QString& path, QString& error) override;
    editors::DocumentState CurrentState() override;
    void ShowState(const editors::DocumentState& state) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    bool HandleKey(int key);
    // Runs a change of the level: on failure its message is shown; a change that altered the
    // level is pushed on the undo stack. The selected object is then selected again.
    void Change(const QString& label, const std::function<bool(QString& error)>& command);
    // Shows the level held by env from scratch: catalogue, properties, first object.
    void ShowLevel();
    void LayoutControls();
    void PlaceMarkers();
    void FillProperties();
    void ShowError(const QString& text);

    editors::Dialogs& dialogs;
    TDevEnv env;
    QString shownProblems;
    int filledIndex = -1;

    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnShift = nullptr;
    QPushButton* btnCopy = nullptr;
    QFrame* frmView = nullptr;
    TLevelView* view = nullptr;
    QScrollBar* scrHorizontal = nullptr;
    QScrollBar* scrVertical = nullptr;
    std::array<QLabel*, 4> markers{};
    QGroupBox* grpObjects = nullptr;
    QComboBox* cmbObjects = nullptr;
    QListWidget* lstProperties = nullptr;
    QComboBox* cmbValue = nullptr;
    QPushButton* btnValue = nullptr;
    QGroupBox* grpElements = nullptr;
    QListWidget* lstCatalogue = nullptr;
    QScrollArea* scrPreview = nullptr;
    QLabel* imgPreview = nullptr;
    QPushButton* btnAdd = nullptr;
};

} // namespace stagesmith
