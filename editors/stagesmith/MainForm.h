#pragma once

// The level editor's window: the level view with its scroll bars, selection markers and minimap,
// the object and property lists, the catalogue with its preview, the command buttons, the keys,
// the status bar and the list of the level's problems, on the editors' document window. Every
// change to the level goes through the undo stack.

#include "editors/common/DocumentWindow.h"
#include "editors/stagesmith/DevEnv.h"

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QAction;
class QDockWidget;

namespace editors {
class Dialogs;
}

namespace stagesmith {

class TLevelView;
class TMinimap;

class TMainForm : public editors::DocumentWindow {
  public:
    TMainForm(const QString& appDir, editors::Dialogs& dialogs);

    TDevEnv& Env() { return env; }

    // Chooses a background picture name; false when the user cancels. Tests replace it.
    std::function<bool(const QString& current, QString& chosen)> ChooseBackground;

    // F9: saves the level, then starts the game on it alone (Engine --level FILE.lev).
    void PlayTest();

    // Selects one object alone and shows it.
    void SelectObject(int index);
    // Shows the selection as it stands: properties, markers, drawing.
    void ShowSelection();
    void Redraw();
    // The catalogue line chosen in the "Éléments" list.
    void ChooseCatalogueLine(int row);
    // A click on a property line, then the value field's button.
    void ChooseProperty(int row);
    void StoreValue();
    // A click in the view selects the topmost object under the point; with below (Alt held)
    // the one under the selected object, round to the top again.
    void ClickView(int x, int y, bool below = false);

    // The clipboard commands on the selection; each is one undo step.
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    void DuplicateSelection();

    // Lists the level's problems in the problem panel; false when there is one (a check that
    // cannot run is told and counts as none). A click on a problem takes the view there and
    // selects what lies there.
    bool CheckLevel();
    void GoToProblem(int row);

    // The controls, for tests that look at what the window shows.
    QComboBox* ObjectList() const { return cmbObjects; }
    QListWidget* PropertyList() const { return lstProperties; }
    QComboBox* ValueField() const { return cmbValue; }
    QPushButton* ValueButton() const { return btnValue; }
    QLabel* Marker(int n) const { return markers[n]; }
    // The level view: the one-letter commands act only while it has the focus.
    QWidget* View() const;
    TLevelView* LevelView() const { return view; }
    TMinimap* Minimap() const { return minimap; }
    QListWidget* Catalogue() const { return lstCatalogue; }
    QListWidget* ProblemList() const { return lstProblems; }
    QString StatusText() const;
    // Show and lock actions of each layer (0 the bounds, 1 to 4 the object layers).
    QAction* LayerShownAction(int layer) const { return layerShown[layer]; }
    QAction* LayerLockedAction(int layer) const { return layerLocked[layer]; }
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
    void hideEvent(QHideEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    void BuildViewMenu();
    void ConnectView();
    bool HandleKey(int key);
    // Runs a change of the level: on failure its message is shown; a change that altered the
    // level is pushed on the undo stack. The selected object is then selected again.
    void Change(const QString& label, const std::function<bool(QString& error)>& command);
    // Shows the level held by env from scratch: catalogue, properties, first object.
    void ShowLevel();
    void LayoutControls();
    // Repaints the view, the minimap and the markers without refilling the lists.
    void RepaintView();
    void UpdateStatus(std::optional<QPoint> pointer = std::nullopt);
    // A press in the view at a level point; true when an object lies under it.
    bool PressView(QPoint level, Qt::KeyboardModifiers modifiers);
    void DragSelection(QPoint offset, bool snap);
    void EndDrag();
    void DropLine(const QString& line, QPoint level, bool snap);
    // Where pasted objects go: the pointer when it is over the view, else the view's corner.
    QPoint PastePlace() const;
    void PushChange(const QString& label, const TDocumentState& before);
    void PlaceMarkers();
    void FillProperties();
    void ShowError(const QString& text);

    editors::Dialogs& dialogs;
    TDevEnv env;
    QString shownProblems;
    int filledIndex = -1;
    // A drag of the selection: the level before it and where each selected object started.
    std::optional<TDocumentState> dragBefore;
    std::vector<QRect> dragOrigins;
    QString lastPointerText;
    std::vector<QPoint> problemPlaces;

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
    QLabel* lblValue = nullptr;
    QComboBox* cmbValue = nullptr;
    QPushButton* btnValue = nullptr;
    QGroupBox* grpElements = nullptr;
    QListWidget* lstCatalogue = nullptr;
    QScrollArea* scrPreview = nullptr;
    QLabel* imgPreview = nullptr;
    QPushButton* btnAdd = nullptr;
    TMinimap* minimap = nullptr;
    QLabel* lblStatus = nullptr;
    QDockWidget* dckProblems = nullptr;
    QListWidget* lstProblems = nullptr;
    QAction* actGrid = nullptr;
    std::array<QAction*, 5> layerShown{};
    std::array<QAction*, 5> layerLocked{};
};

} // namespace stagesmith
