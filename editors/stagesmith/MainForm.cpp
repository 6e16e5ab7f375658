/*
 * Runs the level editor's main window around a TDevEnv that holds the level, keeping the view,
 * scroll bars, minimap, object and property panels, catalogue and problem list in step with it.
 * Edits go through Change or PushChange, which snapshot the document state first, turn the
 * difference into a TLevelChange and push it on the undo stack. ShowSelection then refills the
 * properties and calls Redraw, whose RepaintView lays the controls out, clamps the scroll,
 * repaints the level image and places the corner markers. View callbacks set in ConnectView bring
 * presses, drags, bands and drops in level pixels, and single keys reach HandleKey through an
 * application-wide event filter only while the view has the focus.
 */
#include "editors/stagesmith/MainForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/stagesmith/BackgroundDialog.h"
#include "editors/stagesmith/CatalogueList.h"
#include "editors/stagesmith/LevelChange.h"
#include "editors/stagesmith/LevelCheckRun.h"
#include "editors/stagesmith/LevelPainter.h"
#include "editors/stagesmith/LevelView.h"
#include "editors/stagesmith/Minimap.h"
#include "editors/stagesmith/PropertyWords.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUndoCommand>
#include <algorithm>
#include <cmath>
#include <utility>

namespace stagesmith {

namespace {

const QString LevelFilter = QStringLiteral("Fichiers de niveau (*.lev)");
const QString MessageTitle = QStringLiteral("Éditeur de niveaux");
// Side in pixels of the red squares marking the selected object's corners.
const int MarkerSize = 9;
// Same step as the view's grid, used for snapping, arrow moves, pastes and scroll steps.
const int GridStep = 50;
const int MinimapHeight = 60;
const int ProblemPanelHeight = 120;
// Clipboard format for copied objects; the same text is also set as plain text.
const char* const ObjectsMime = "application/x-stagesmith-objects";
const QSize StartSize(1024, 768);
// Settings key of the saved window size.
const QString SizeKey = QStringLiteral("size");

// The window's size is kept between sessions beside the recent files.
QString SizeFile() {
    // Kept under the platform's generic configuration folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/wobblewick/stagesmith-window.ini");
}

// What a property's value holds, for its tooltip.
QString TypeDescription(TPropertyType type) {
    // Any type other than the four listed is described as text.
    switch (type) {
    case TypePath:
        return QStringLiteral("chemin");
    case TypeFile:
        return QStringLiteral("fichier");
    case TypeBoolean:
        return QStringLiteral("oui ou non");
    case TypeInteger:
        return QStringLiteral("nombre entier");
    default:
        return QStringLiteral("texte");
    }
}

// The names the layer menus give the layers, 0 the bounds.
QString LayerName(int layer) {
    // Only layers 0, 1 and 4 have their own names; 2 and 3 use the numbered form.
    switch (layer) {
    case 0:
        return QStringLiteral("Limites");
    case 1:
        return QStringLiteral("Plan 1 (devant)");
    case 4:
        return QStringLiteral("Plan 4 (fond)");
    default:
        return QStringLiteral("Plan %1").arg(layer);
    }
}

// Undo keeps this many changes; older ones are forgotten.
const int UndoLimit = 200;

// One change of the level, kept as the objects it replaced.
class TChangeCommand : public QUndoCommand {
  public:
    // The apply callback receives the change and whether to apply it forward (redo) or backward
    // (undo).
    TChangeCommand(const QString& label, TLevelChange levelChange,
                   std::function<void(const TLevelChange&, bool forward)> applyChange)
        : QUndoCommand(label), change(std::move(levelChange)), apply(std::move(applyChange)) {}

    // Undo always applies the change backward; only redo skips its first call.
    void undo() override { apply(change, false); }
    void redo() override {
        // Pushing the command runs redo once: the change is already made.
        if (done) {
            apply(change, true);
        }
        done = true;
    }

  private:
    TLevelChange change;
    std::function<void(const TLevelChange&, bool)> apply;
    // False until the first redo, which QUndoStack::push makes at once.
    bool done = false;
};

} // namespace

// Controls are built before the first level is shown, since ShowLevel fills their lists and
// RepaintView lays them out; the menus and view callbacks are attached after FinishBuilding.
TMainForm::TMainForm(const QString& appDir, editors::Dialogs& dialogsToUse)
    : editors::DocumentWindow(dialogsToUse, {MessageTitle, LevelFilter, QStringLiteral("lev"),
                                             QStringLiteral("stagesmith")}),
      dialogs(dialogsToUse), env(appDir) {
    ChooseBackground = [this](const QString& current, QString& chosen) {
        TBackgroundDialog dialog(this, env.DataDir() + QStringLiteral("back/"), current);
        // A cancelled dialog or an empty choice returns false and leaves chosen untouched.
        if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) {
            return false;
        }
        chosen = dialog.Chosen();
        return true;
    };
    BuildControls();
    // With no saved size the value is invalid and StartSize is used instead.
    const QSize saved = QSettings(SizeFile(), QSettings::IniFormat).value(SizeKey).toSize();
    setMinimumSize(800, 600);
    resize(saved.isValid() ? saved : StartSize);
    UndoStack().setUndoLimit(UndoLimit);
    // Filtering the whole application lets eventFilter see key presses bound for the view and the
    // value box, and resizes of the client area, before those widgets handle them.
    qApp->installEventFilter(this);

    env.NewLevel();
    ShowLevel();
    FinishBuilding();
    BuildMenu();
    BuildViewMenu();
    ConnectView();
    view->setFocus();
}

void TMainForm::BuildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // Buttons take no focus so a click leaves the focus on the view, where the single-key commands
    // work.
    const auto button = [client](const QString& caption, int x, int width) {
        auto* created = new QPushButton(caption, client);
        created->setGeometry(x, 8, width, 49);
        created->setFocusPolicy(Qt::NoFocus);
        return created;
    };
    btnSave = button(QStringLiteral("Enregistrer"), 8, 113);
    btnDelete = button(QStringLiteral("Supprimer l'objet"), 128, 137);
    btnShift = button(QStringLiteral("Décalage d'éléments...."), 272, 169);
    btnCopy = button(QStringLiteral("Copie d'élément..."), 448, 177);
    connect(btnSave, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        Change(QStringLiteral("Suppression"), [this](QString& e) { return env.DeleteSelected(e); });
    });
    connect(btnShift, &QPushButton::clicked, this, [this] {
        Change(QStringLiteral("Décalage"), [this](QString& e) { return env.ShiftRight(e); });
    });
    connect(btnCopy, &QPushButton::clicked, this, [this] {
        Change(QStringLiteral("Copie"), [this](QString& e) { return env.CopySelected(e); });
    });

    frmView = new QFrame(client);
    frmView->setFrameShape(QFrame::Box);
    // Starting geometry only; LayoutControls sets every size and position from the client size at
    // each repaint.
    frmView->setGeometry(24, 72, 601, 617);
    view = new TLevelView(env.GraphicEnv, client);
    view->setGeometry(32, 80, 585, 600);
    view->setToolTip(QStringLiteral(
        "Le niveau : cliquez pour choisir un objet (Ctrl ajoute, Alt choisit celui de dessous), "
        "glissez pour le déplacer (Maj : sans grille) ou pour entourer plusieurs objets. "
        "Molette : zoom ; bouton du milieu ou Espace : déplacer la vue. Touches A, D, E, S, Z, "
        "G, flèches, Page haut/bas, Suppr"));
    minimap = new TMinimap(env, client);
    scrHorizontal = new QScrollBar(Qt::Horizontal, client);
    scrHorizontal->setGeometry(24, 696, 601, 17);
    scrVertical = new QScrollBar(Qt::Vertical, client);
    scrVertical->setGeometry(0, 72, 17, 625);
    for (QScrollBar* bar : {scrHorizontal, scrVertical}) {
        // The page step set here is replaced by the visible size in RepaintView.
        bar->setSingleStep(GridStep);
        bar->setPageStep(GridStep);
    }
    connect(scrHorizontal, &QScrollBar::valueChanged, this, [this](int value) {
        // The scroll bar writes the origin directly; RepaintView then clamps it and sets the bar
        // again with its signals blocked, so this handler does not fire again.
        env.GraphicEnv.ScrollX = value;
        RepaintView();
    });
    connect(scrVertical, &QScrollBar::valueChanged, this, [this](int value) {
        env.GraphicEnv.ScrollY = value;
        RepaintView();
    });
    QPixmap marker(MarkerSize, MarkerSize);
    marker.fill(Qt::red);
    // Four markers, one per corner of the selected object, hidden until PlaceMarkers shows them.
    for (QLabel*& label : markers) {
        label = new QLabel(client);
        label->setPixmap(marker);
        label->resize(MarkerSize, MarkerSize);
        label->hide();
    }

    grpObjects = new QGroupBox(QStringLiteral("Objets"), client);
    grpObjects->setGeometry(632, 0, 185, 713);
    cmbObjects = new QComboBox(grpObjects);
    cmbObjects->setGeometry(8, 24, 169, 24);
    auto* lblProperties = new QLabel(QStringLiteral("Propriétés :"), grpObjects);
    lblProperties->setGeometry(8, 56, 169, 17);
    lstProperties = new QListWidget(grpObjects);
    lstProperties->setGeometry(8, 76, 169, 577);
    // A long label or value wraps at its spaces instead of running out of the list.
    lstProperties->setWordWrap(true);
    lstProperties->setTextElideMode(Qt::ElideNone);
    lstProperties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstProperties->setToolTip(QStringLiteral("Les propriétés de l'objet choisi : cliquez-en une "
                                             "pour la modifier"));
    cmbObjects->setToolTip(QStringLiteral("Tous les objets du niveau"));
    lblValue = new QLabel(QStringLiteral("Valeur :"), grpObjects);
    lblValue->setGeometry(8, 660, 169, 17);
    cmbValue = new QComboBox(grpObjects);
    cmbValue->setGeometry(8, 680, 140, 24);
    btnValue = new QPushButton(QStringLiteral("OK"), grpObjects);
    btnValue->setGeometry(152, 683, 25, 17);
    cmbValue->setToolTip(QStringLiteral("La valeur de la propriété choisie ; Entrée l'applique"));
    btnValue->setToolTip(QStringLiteral("Appliquer la valeur (ou choisir le fichier)"));
    // activated fires only on a user's choice, not when Redraw sets the current index.
    connect(cmbObjects, &QComboBox::activated, this, [this](int row) { SelectObject(row); });
    connect(lstProperties, &QListWidget::currentRowChanged, this,
            [this](int row) { ChooseProperty(row); });
    // A click on the row already current fires no currentRowChanged, so itemClicked reloads its
    // value too.
    connect(lstProperties, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseProperty(lstProperties->row(item)); });
    connect(btnValue, &QPushButton::clicked, this, [this] { StoreValue(); });

    grpElements = new QGroupBox(QStringLiteral("Éléments"), client);
    grpElements->setGeometry(824, 0, 185, 713);
    lstCatalogue = new TCatalogueList(grpElements);
    lstCatalogue->setGeometry(8, 24, 169, 369);
    lstCatalogue->setToolTip(QStringLiteral("Les éléments, limites et personnages à placer : "
                                            "glissez-en un dans le niveau, ou choisissez-le et "
                                            "appuyez sur « Ajouter »"));
    scrPreview = new QScrollArea(grpElements);
    scrPreview->setGeometry(8, 400, 169, 265);
    imgPreview = new QLabel;
    scrPreview->setWidget(imgPreview);
    btnAdd = new QPushButton(QStringLiteral("Ajouter"), grpElements);
    btnAdd->setGeometry(8, 672, 169, 33);
    btnAdd->setToolTip(QStringLiteral("Placer l'élément choisi (touche A)"));
    btnSave->setToolTip(QStringLiteral("Enregistrer le niveau (Ctrl+S)"));
    btnDelete->setToolTip(QStringLiteral("Supprimer les objets choisis (Suppr)"));
    btnShift->setToolTip(
        QStringLiteral("Décaler de 50 pixels vers la droite l'objet choisi et tout ce qui est à "
                       "sa droite (touche S)"));
    btnCopy->setToolTip(QStringLiteral("Copier l'objet choisi juste à sa droite (touche E)"));

    lblStatus = new QLabel(this);
    statusBar()->addWidget(lblStatus, 1);
    // Created without a parent; the dock widget takes it.
    lstProblems = new QListWidget;
    lstProblems->setToolTip(QStringLiteral("Cliquez un problème pour aller le voir"));
    lstProblems->setWordWrap(true);
    connect(lstProblems, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoToProblem(lstProblems->row(item)); });
    dckProblems = new QDockWidget(QStringLiteral("Problèmes du niveau"), this);
    dckProblems->setObjectName(QStringLiteral("problems"));
    dckProblems->setWidget(lstProblems);
    addDockWidget(Qt::BottomDockWidgetArea, dckProblems);
    // Hidden until CheckLevel first fills it.
    dckProblems->hide();
    connect(lstCatalogue, &QListWidget::currentRowChanged, this,
            [this](int row) { ChooseCatalogueLine(row); });
    // The button goes through the same path as the A key.
    connect(btnAdd, &QPushButton::clicked, this, [this] { HandleKey(Qt::Key_A); });
}

void TMainForm::BuildMenu() {
    QAction* playTest = new QAction(QStringLiteral("Tester le niveau"), this);
    playTest->setShortcut(QKeySequence(Qt::Key_F9));
    connect(playTest, &QAction::triggered, this, [this] { PlayTest(); });
    // Beside the saves, above "Quitter".
    QList<QAction*> commands = FileMenu()->actions();
    // Inserted before the second-last action of the File menu, which must therefore hold at least
    // two actions.
    FileMenu()->insertAction(commands.at(commands.size() - 2), playTest);
}

void TMainForm::BuildViewMenu() {
    const auto viewShortcut = [this](QAction* action, const QKeySequence& keys) {
        // Clipboard keys act on the level only while the view has the focus: the fields keep
        // their own Ctrl+C and Ctrl+V.
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        view->addAction(action);
    };
    EditMenu()->addSeparator();
    viewShortcut(EditMenu()->addAction(QStringLiteral("Copier"), this, [this] { CopySelection(); }),
                 QKeySequence(Qt::CTRL | Qt::Key_C));
    viewShortcut(EditMenu()->addAction(QStringLiteral("Couper"), this, [this] { CutSelection(); }),
                 QKeySequence(Qt::CTRL | Qt::Key_X));
    viewShortcut(
        EditMenu()->addAction(QStringLiteral("Coller"), this, [this] { PasteClipboard(); }),
        QKeySequence(Qt::CTRL | Qt::Key_V));
    viewShortcut(
        EditMenu()->addAction(QStringLiteral("Dupliquer"), this, [this] { DuplicateSelection(); }),
        QKeySequence(Qt::CTRL | Qt::Key_D));
    // No shortcut here: the Delete key reaches the same command through HandleKey.
    EditMenu()->addAction(QStringLiteral("Supprimer la sélection"), this, [this] {
        Change(QStringLiteral("Suppression"), [this](QString& e) { return env.DeleteSelected(e); });
    });

    QMenu* display = new QMenu(QStringLiteral("&Affichage"), this);
    menuBar()->insertMenu(HelpMenu()->menuAction(), display);
    QAction* actual = display->addAction(QStringLiteral("Zoom 100 %"), this, [this] {
        // Zoom menu commands anchor on the view's centre, so the middle of what is shown stays
        // put.
        view->SetZoom(1.0, QPointF(view->width() / 2.0, view->height() / 2.0));
    });
    actual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    display->addAction(QStringLiteral("Zoom avant"), this, [this] {
        view->StepZoom(1, QPointF(view->width() / 2.0, view->height() / 2.0));
    });
    display->addAction(QStringLiteral("Zoom arrière"), this, [this] {
        view->StepZoom(-1, QPointF(view->width() / 2.0, view->height() / 2.0));
    });
    display->addAction(QStringLiteral("Voir tout le niveau"), this, [this] { view->FitLevel(); });
    actGrid = display->addAction(QStringLiteral("Grille (G)"));
    actGrid->setCheckable(true);
    actGrid->setChecked(view->GridShown());
    connect(actGrid, &QAction::toggled, this, [this](bool shown) { view->SetGridShown(shown); });

    QMenu* layers = new QMenu(QStringLiteral("&Calques"), this);
    menuBar()->insertMenu(HelpMenu()->menuAction(), layers);
    // Five layers, 0 being the bounds.
    for (int layer = 0; layer < 5; ++layer) {
        QMenu* sub = layers->addMenu(LayerName(layer));
        layerShown[layer] = sub->addAction(QStringLiteral("Afficher"));
        layerShown[layer]->setCheckable(true);
        layerShown[layer]->setChecked(true);
        connect(layerShown[layer], &QAction::toggled, this, [this, layer](bool shown) {
            env.GraphicEnv.LayerShown[static_cast<std::size_t>(layer)] = shown;
            // Hiding or showing a layer changes the image, so the view is repainted.
            RepaintView();
        });
        layerLocked[layer] = sub->addAction(QStringLiteral("Verrouiller"));
        layerLocked[layer]->setCheckable(true);
        connect(layerLocked[layer], &QAction::toggled, this, [this, layer](bool locked) {
            // Locking only stores the flag; nothing changes on screen.
            env.GraphicEnv.LayerLocked[static_cast<std::size_t>(layer)] = locked;
        });
    }

    QMenu* level = new QMenu(QStringLiteral("&Niveau"), this);
    menuBar()->insertMenu(HelpMenu()->menuAction(), level);
    QAction* check =
        level->addAction(QStringLiteral("Vérifier le niveau"), this, [this] { CheckLevel(); });
    check->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
}

void TMainForm::ConnectView() {
    view->Pressed = [this](QPoint level, Qt::KeyboardModifiers modifiers) {
        return PressView(level, modifiers);
    };
    view->Dragged = [this](QPoint offset, bool snap) { DragSelection(offset, snap); };
    view->DragEnded = [this] { EndDrag(); };
    view->Banded = [this](QRect area, bool add) {
        const std::vector<int> found = env.ObjectsIn(area);
        // Without Ctrl the band replaces the selection with what it covers; an empty band clears
        // it.
        if (!add) {
            env.SelectAll(found);
        }
        for (const int index : found) {
            // Read again on each pass because ToggleSelected changes the selection; with Ctrl only
            // objects not yet selected are toggled, so a band never deselects.
            const std::vector<int>& selection = env.Selection();
            if (add && std::find(selection.begin(), selection.end(), index) == selection.end()) {
                env.ToggleSelected(index);
            }
        }
        ShowSelection();
    };
    view->Dropped = [this](const QString& line, QPoint level, bool snap) {
        DropLine(line, level, snap);
    };
    view->ViewMoved = [this] { RepaintView(); };
    view->PointerMoved = [this](QPoint level) { UpdateStatus(level); };
    minimap->Chosen = [this](QPoint level) { view->CentreOn(level); };
}

QWidget* TMainForm::View() const {
    return view;
}

const QImage& TMainForm::ViewImage() const {
    return view->Image;
}

void TMainForm::ShowError(const QString& text) {
    dialogs.Message(this, MessageTitle, text, editors::MessageKind::Error);
}

// Every command runs against a snapshot: on failure the snapshot is restored and the error shown,
// and nothing is pushed; success with no difference pushes nothing either. The selection is shown
// again in all three cases.
void TMainForm::Change(const QString& label, const std::function<bool(QString& error)>& command) {
    const TDocumentState before = env.State();
    QString error;
    if (!command(error)) {
        env.RestoreState(before);
        ShowError(error);
    } else if (TLevelChange change = ChangeBetween(before, env); !change.IsEmpty()) {
        // The command's first redo, made by push, does nothing, so the change already made is not
        // applied twice.
        UndoStack().push(new TChangeCommand(label, std::move(change),
                                            [this](const TLevelChange& done, bool forward) {
                                                ApplyChange(env, done, forward);
                                                ShowSelection();
                                            }));
    }
    ShowSelection();
}

// Records edits already made outside Change, such as a mouse drag, against the state taken before
// them.
void TMainForm::PushChange(const QString& label, const TDocumentState& before) {
    TLevelChange change = ChangeBetween(before, env);
    if (change.IsEmpty()) {
        return;
    }
    const std::vector<int> selection = env.Selection();
    UndoStack().push(new TChangeCommand(label, std::move(change),
                                        [this](const TLevelChange& done, bool forward) {
                                            ApplyChange(env, done, forward);
                                            ShowSelection();
                                        }));
    // Pushing applies nothing, but keeps the selection the change left.
    env.SelectAll(selection);
}

void TMainForm::SelectObject(int index) {
    env.Select(index);
    ShowSelection();
}

void TMainForm::ShowSelection() {
    FillProperties();
    Redraw();
}

void TMainForm::FillProperties() {
    // The property chosen stays chosen while the same object is shown again.
    const int row = filledIndex == env.SelectedIndex() ? lstProperties->currentRow() : -1;
    filledIndex = env.SelectedIndex();
    // Signals stay blocked while the list is rebuilt and the row restored, so ChooseProperty is
    // not called and the value box keeps what it held.
    const QSignalBlocker blocker(lstProperties);
    lstProperties->clear();
    for (const TWobProperty& property : env.Selected().Properties) {
        const QString label = PropertyLabel(property.Name);
        auto* item = new QListWidgetItem(label + QStringLiteral(" = ") +
                                             ShownValue(property.Type, property.Value),
                                         lstProperties);
        item->setToolTip(QStringLiteral("%1 (%2, « %3 » dans le fichier) : cliquez pour la "
                                        "modifier")
                             .arg(label, TypeDescription(property.Type), property.Name));
    }
    if (row >= 0 && row < lstProperties->count()) {
        lstProperties->setCurrentRow(row);
    } else {
        // With no row restored the value box is emptied and made editable again.
        cmbValue->clear();
        cmbValue->setEditable(true);
        btnValue->setText(QStringLiteral("OK"));
    }
}

void TMainForm::LayoutControls() {
    // The window's layout places the client area at once, even before the window is shown.
    layout()->activate();
    const QWidget* client = centralWidget();
    const int width = client->width();
    const int height = client->height();
    // Panels are at least 400 px high. With a 1000 x 700 client the groups are 692 high, the view
    // 561 wide and 700 - 80 - 17 - 8 - 60 - 16 = 519 high.
    const int groupHeight = std::max(400, height - 8);
    grpObjects->setGeometry(width - 392, 0, 185, groupHeight);
    grpElements->setGeometry(width - 200, 0, 185, groupHeight);
    lstProperties->resize(169, groupHeight - 136);
    lblValue->move(8, groupHeight - 53);
    cmbValue->move(8, groupHeight - 33);
    btnValue->move(152, groupHeight - 30);
    scrPreview->move(8, groupHeight - 313);
    lstCatalogue->resize(169, groupHeight - 345);
    btnAdd->move(8, groupHeight - 41);

    const int viewWidth = std::max(1, width - 439);
    const int viewHeight = std::max(1, height - 80 - 17 - 8 - MinimapHeight - 16);
    view->resize(viewWidth, viewHeight);
    frmView->setGeometry(24, 72, width - 423, viewHeight + 17);
    scrHorizontal->setGeometry(24, 80 + viewHeight + 16, viewWidth, 17);
    scrVertical->setGeometry(0, 72, 17, viewHeight + 25);
    minimap->setGeometry(24, scrHorizontal->y() + 17 + 8, width - 423, MinimapHeight);
    // The visible level size is stored so RepaintView can limit the scroll to it.
    const QSize shown = view->LevelSize();
    env.GraphicEnv.ViewWidth = shown.width();
    env.GraphicEnv.ViewHeight = shown.height();
}

void TMainForm::Redraw() {
    {
        const QSignalBlocker blocker(cmbObjects);
        cmbObjects->clear();
        // Row 0 is the background object, so combo rows match indices in env.Objects and
        // SelectedIndex can be set directly.
        cmbObjects->addItem(QStringLiteral("[Fond]"));
        for (std::size_t i = 1; i < env.Objects.size(); ++i) {
            cmbObjects->addItem(env.Objects[i].Name + QStringLiteral(" [") + env.Objects[i].Source +
                                QStringLiteral("]"));
        }
        cmbObjects->setCurrentIndex(env.SelectedIndex());
    }
    RepaintView();
}

void TMainForm::RepaintView() {
    QString sizeProblem;
    QStringList problems;
    // The level size is updated first because the scroll limits below depend on it; a failure only
    // adds a problem to report.
    if (!env.UpdateLevelSize(sizeProblem)) {
        problems << sizeProblem;
    }
    LayoutControls();
    TGraphicEnv& graphics = env.GraphicEnv;
    // Example: a level 3000 px wide under a view showing 561 allows scroll 0 to 2439; a level
    // narrower than the view allows only 0.
    const int maxX = std::max(0, graphics.LevelWidth - graphics.ViewWidth);
    const int maxY = std::max(0, graphics.LevelHeight - graphics.ViewHeight);
    graphics.ScrollX = std::clamp(graphics.ScrollX, 0, maxX);
    graphics.ScrollY = std::clamp(graphics.ScrollY, 0, maxY);
    {
        const QSignalBlocker horizontal(scrHorizontal);
        const QSignalBlocker vertical(scrVertical);
        scrHorizontal->setRange(0, maxX);
        // A page is the visible size, but never less than one grid step.
        scrHorizontal->setPageStep(std::max(GridStep, graphics.ViewWidth));
        scrHorizontal->setValue(graphics.ScrollX);
        scrVertical->setRange(0, maxY);
        scrVertical->setPageStep(std::max(GridStep, graphics.ViewHeight));
        scrVertical->setValue(graphics.ScrollY);
    }
    // PaintLevel paints at the view's zoom and can add its own problems to the list.
    view->Image = PaintLevel(env, problems, view->Zoom());
    view->SelectionBoxes.clear();
    for (const int index : env.Selection()) {
        QRect box;
        // Objects without a box get no selection outline.
        if (env.ObjectBox(index, box)) {
            view->SelectionBoxes.push_back(box);
        }
    }
    view->update();
    minimap->Shown =
        QRect(graphics.ScrollX, graphics.ScrollY, graphics.ViewWidth, graphics.ViewHeight);
    minimap->update();
    PlaceMarkers();
    UpdateStatus();
    // A problem is told once, not at every drawing while it lasts.
    const QString problemText = problems.join(u'\n');
    if (!problemText.isEmpty() && problemText != shownProblems) {
        shownProblems = problemText;
        ShowError(problemText);
    }
    // Set even when empty, so a problem that goes away and later returns is reported again.
    shownProblems = problemText;
}

void TMainForm::UpdateStatus(std::optional<QPoint> pointer) {
    if (pointer) {
        // Without a new point the last pointer text is kept, so other updates don't blank it.
        lastPointerText = QStringLiteral("x %1, y %2").arg(pointer->x()).arg(pointer->y());
    }
    QStringList parts;
    if (!lastPointerText.isEmpty()) {
        parts << lastPointerText;
    }
    // The zoom is shown as a rounded percentage: a third gives 33 %.
    parts << QStringLiteral("zoom %1 %").arg(std::lround(view->Zoom() * 100));
    const std::vector<int>& selection = env.Selection();
    if (selection.size() > 1) {
        parts << QStringLiteral("%1 objets choisis").arg(selection.size());
    } else if (selection.size() == 1) {
        const TWobObject& object = env.Selected();
        QRect box;
        const QString size = env.ObjectBox(env.SelectedIndex(), box)
                                 ? QStringLiteral(" : %1 x %2").arg(box.width()).arg(box.height())
                                 : QString();
        parts << object.Name + QStringLiteral(" [") + object.Source + QStringLiteral("]") + size;
    } else {
        parts << QStringLiteral("Fond du niveau : %1 x %2")
                     .arg(env.GraphicEnv.LevelWidth)
                     .arg(env.GraphicEnv.LevelHeight);
    }
    lblStatus->setText(parts.join(QStringLiteral("   |   ")));
}

QString TMainForm::StatusText() const {
    return lblStatus->text();
}

void TMainForm::PlaceMarkers() {
    const TWobObject& object = env.Selected();
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString ignored;
    // The background (index 0), or any of Left, Top, Width or Height missing or not an integer,
    // hides all four markers.
    const bool placed = env.SelectedIndex() != 0 &&
                        TDevEnv::IntProperty(object, QStringLiteral("Left"), left, ignored) &&
                        TDevEnv::IntProperty(object, QStringLiteral("Top"), top, ignored) &&
                        TDevEnv::IntProperty(object, QStringLiteral("Width"), width, ignored) &&
                        TDevEnv::IntProperty(object, QStringLiteral("Height"), height, ignored);
    if (!placed) {
        for (QLabel* marker : markers) {
            marker->hide();
        }
        return;
    }
    const QPoint topLeft = view->ViewPoint({left, top}).toPoint();
    const QPoint bottomRight = view->ViewPoint({left + width, top + height}).toPoint();
    const int x = topLeft.x();
    const int y = topLeft.y();
    // Each marker sits just outside its corner: the top-left one ends at the box's corner, the
    // bottom-right one starts at it.
    const QPoint corners[4] = {{x - MarkerSize, y - MarkerSize},
                               {bottomRight.x(), y - MarkerSize},
                               bottomRight,
                               {x - MarkerSize, bottomRight.y()}};
    for (int n = 0; n < 4; ++n) {
        // Marker positions are in the client area, so the view's own position is added.
        markers[n]->move(view->pos() + corners[n]);
        markers[n]->raise();
    }
    // Only the view's right edge decides visibility; both left markers share one test, as do both
    // right ones.
    const bool rightShown = corners[1].x() <= view->width();
    const bool leftShown = corners[0].x() <= view->width();
    markers[0]->setVisible(leftShown);
    markers[1]->setVisible(rightShown);
    markers[2]->setVisible(rightShown);
    markers[3]->setVisible(leftShown);
}

void TMainForm::ClickView(int x, int y, bool below) {
    // Alt selects the object below, as an Alt+click in the view does.
    PressView(view->LevelPoint(QPointF(x, y)), below ? Qt::AltModifier : Qt::NoModifier);
}

bool TMainForm::PressView(QPoint level, Qt::KeyboardModifiers modifiers) {
    const std::vector<int> found =
        env.ObjectsAt(level.x() - env.GraphicEnv.ScrollX, level.y() - env.GraphicEnv.ScrollY);
    const bool below = modifiers.testFlag(Qt::AltModifier);
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // Ctrl toggles the first object found, and reports a hit only when there was one.
        if (!found.empty()) {
            env.ToggleSelected(found.front());
            ShowSelection();
        }
        return !found.empty();
    }
    if (found.empty()) {
        // A press on nothing selects the background and tells the view to start a band.
        SelectObject(0);
        return false;
    }
    // A press on an object already among several selected keeps them all, to drag them.
    const std::vector<int>& selection = env.Selection();
    if (!below && selection.size() > 1 &&
        std::find(selection.begin(), selection.end(), found.front()) != selection.end()) {
        return true;
    }
    // Alt+click steps down from the selected object to the one under it, then round again.
    const auto selected = std::find(found.begin(), found.end(), env.SelectedIndex());
    // Example: found 7, 4, 2 with 4 selected selects 2; with 2 selected, the last one, it goes
    // back to 7.
    if (below && selected != found.end() && selected + 1 != found.end()) {
        SelectObject(*(selected + 1));
    } else {
        SelectObject(found.front());
    }
    return true;
}

void TMainForm::DragSelection(QPoint offset, bool snap) {
    // The first move of a drag snapshots the state and every selected box; later moves reuse them,
    // since offsets are totals from the press.
    if (!dragBefore) {
        dragBefore = env.State();
        dragOrigins.clear();
        for (const int index : env.Selection()) {
            QRect box;
            if (!env.ObjectBox(index, box)) {
                // Any selected object without a box cancels the set-up, and the next move tries
                // again.
                dragBefore.reset();
                return;
            }
            dragOrigins.push_back(box);
        }
    }
    const std::vector<int>& selection = env.Selection();
    const auto primary = std::find(selection.begin(), selection.end(), env.SelectedIndex());
    // Without the primary object among the selection nothing moves.
    if (primary == selection.end()) {
        return;
    }
    // Snapping puts the object under the pointer on the grid; the others keep their distance.
    const QPoint origin =
        dragOrigins[static_cast<std::size_t>(primary - selection.begin())].topLeft();
    QPoint moved = offset;
    if (snap) {
        const auto onGrid = [](int value) {
            return static_cast<int>(std::lround(value / double(GridStep))) * GridStep;
        };
        // Example: origin x 120 and offset 37 give 157, rounded to 150, so every selected object
        // moves by 30.
        moved = QPoint(onGrid(origin.x() + offset.x()), onGrid(origin.y() + offset.y())) - origin;
    }
    for (std::size_t i = 0; i < selection.size(); ++i) {
        TWobObject& object = env.Objects[static_cast<std::size_t>(selection[i])];
        const QPoint place = dragOrigins[i].topLeft() + moved;
        // Left and Top are rewritten keeping each property's existing type.
        TDevEnv::SetProperty(object, QStringLiteral("Left"), QString::number(place.x()),
                             TDevEnv::FindProperty(object, QStringLiteral("Left")).Type);
        TDevEnv::SetProperty(object, QStringLiteral("Top"), QString::number(place.y()),
                             TDevEnv::FindProperty(object, QStringLiteral("Top")).Type);
    }
    RepaintView();
}

void TMainForm::EndDrag() {
    if (!dragBefore) {
        return;
    }
    // Moved out before the reset so one drag becomes one undo entry.
    const TDocumentState before = std::move(*dragBefore);
    dragBefore.reset();
    PushChange(QStringLiteral("Déplacement"), before);
    // The properties are refilled so the new Left and Top show.
    FillProperties();
    RepaintView();
}

void TMainForm::DropLine(const QString& line, QPoint level, bool snap) {
    // Snapped, the object takes the grid square under the pointer.
    const auto square = [](int value) {
        // Floor, not round: 149 goes to 100 and -1 to -50, the square the pointer is in.
        return static_cast<int>(std::floor(value / double(GridStep))) * GridStep;
    };
    const QPoint place = snap ? QPoint(square(level.x()), square(level.y())) : level;
    Change(QStringLiteral("Ajout"), [this, line, place](QString& error) {
        return env.PlaceFromCatalogue(line, place.x(), place.y(), error);
    });
}

QPoint TMainForm::PastePlace() const {
    const QPoint pointer = view->mapFromGlobal(QCursor::pos());
    // Inside the view the paste goes under the pointer; otherwise at the scroll origin.
    const QPoint level = view->underMouse() && view->rect().contains(pointer)
                             ? view->LevelPoint(pointer)
                             : QPoint(env.GraphicEnv.ScrollX, env.GraphicEnv.ScrollY);
    // Integer division snaps down to the grid for positive values; 175 gives 150.
    return {level.x() / GridStep * GridStep, level.y() / GridStep * GridStep};
}

void TMainForm::CopySelection() {
    if (env.Selection().empty()) {
        return;
    }
    // The clipboard takes ownership of the mime data.
    auto* copied = new QMimeData;
    const QString text = env.SelectionLines().join(u'\n');
    copied->setData(ObjectsMime, text.toUtf8());
    copied->setText(text);
    QGuiApplication::clipboard()->setMimeData(copied);
}

void TMainForm::CutSelection() {
    if (env.Selection().empty()) {
        return;
    }
    // The copy is made before the delete, and stays on the clipboard even if the delete fails.
    CopySelection();
    Change(QStringLiteral("Couper"), [this](QString& error) { return env.DeleteSelected(error); });
}

void TMainForm::PasteClipboard() {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    if (held == nullptr || !held->hasFormat(ObjectsMime)) {
        return;
    }
    const QStringList lines = QString::fromUtf8(held->data(ObjectsMime)).split(u'\n');
    const QPoint place = PastePlace();
    Change(QStringLiteral("Coller"),
           [this, lines, place](QString& error) { return env.Paste(lines, place, error); });
}

void TMainForm::DuplicateSelection() {
    QRect around;
    for (const int index : env.Selection()) {
        QRect box;
        if (env.ObjectBox(index, box)) {
            // The union of all boxes; objects without a box are left out, and with none at all
            // nothing is duplicated.
            around = around.isNull() ? box : around.united(box);
        }
    }
    if (around.isNull()) {
        return;
    }
    const QStringList lines = env.SelectionLines();
    // The copy lands one grid step right and down from the top-left of the union.
    const QPoint place = around.topLeft() + QPoint(GridStep, GridStep);
    Change(QStringLiteral("Dupliquer"),
           [this, lines, place](QString& error) { return env.Paste(lines, place, error); });
}

bool TMainForm::CheckLevel() {
    std::vector<TCheckProblem> problems;
    QString error;
    // When the checks cannot be run, the error is shown, true is returned and the list is left as
    // it was.
    if (!RunLevelChecks(QCoreApplication::applicationDirPath(), env.AppDir(), env.LevelLines(),
                        problems, error)) {
        ShowError(error);
        return true;
    }
    lstProblems->clear();
    problemPlaces.clear();
    for (const TCheckProblem& problem : problems) {
        lstProblems->addItem(problem.Text);
        // Places are kept row by row with the list, so a clicked row finds its place; the "none
        // found" row has none and is ignored.
        problemPlaces.push_back(problem.Place);
    }
    if (problems.empty()) {
        lstProblems->addItem(QStringLiteral("Aucun problème trouvé."));
    }
    if (dckProblems->isHidden()) {
        dckProblems->show();
        // The panel is resized only when first shown, so a height the user set afterwards is kept.
        resizeDocks({dckProblems}, {ProblemPanelHeight}, Qt::Vertical);
    }
    return problems.empty();
}

void TMainForm::GoToProblem(int row) {
    if (row < 0 || row >= static_cast<int>(problemPlaces.size())) {
        return;
    }
    const QPoint place = problemPlaces[static_cast<std::size_t>(row)];
    view->CentreOn(place);
    // CentreOn has already scrolled, and RepaintView clamped, the origin, so the place is
    // converted with the new scroll.
    const std::vector<int> found = env.ObjectsAt(place.x() - env.GraphicEnv.ScrollX + 1,
                                                 place.y() - env.GraphicEnv.ScrollY + 1);
    // With nothing found at the place the background is selected.
    SelectObject(found.empty() ? 0 : found.front());
}

void TMainForm::ChooseProperty(int row) {
    const std::vector<TWobProperty>& properties = env.Selected().Properties;
    if (row < 0 || row >= static_cast<int>(properties.size())) {
        return;
    }
    const TWobProperty& property = properties[row];
    cmbValue->clear();
    if (property.Type == TypeBoolean) {
        // A boolean offers only the two fixed words, not free text.
        cmbValue->setEditable(false);
        cmbValue->addItems({YesWord, NoWord});
        cmbValue->setCurrentText(ShownValue(property.Type, property.Value));
        btnValue->setText(QStringLiteral("OK"));
        return;
    }
    cmbValue->setEditable(true);
    cmbValue->setEditText(property.Value);
    // A file property turns the button into "...", which opens the background chooser.
    btnValue->setText(property.Type == TypeFile ? QStringLiteral("...") : QStringLiteral("OK"));
}

void TMainForm::StoreValue() {
    const int row = lstProperties->currentRow();
    const std::vector<TWobProperty>& properties = env.Selected().Properties;
    if (row < 0 || row >= static_cast<int>(properties.size())) {
        return;
    }
    QString value = cmbValue->currentText();
    if (properties[row].Type == TypeBoolean) {
        // The shown word is turned back into the stored flag.
        value = StoredFlag(value == YesWord);
    }
    if (properties[row].Type == TypeFile) {
        // The chooser starts at the current value; a cancel stores nothing.
        if (!ChooseBackground(properties[row].Value, value)) {
            return;
        }
        cmbValue->setEditText(value);
    }
    Change(QStringLiteral("Valeur de %1").arg(PropertyLabel(properties[row].Name)),
           [this, row, value](QString&) {
               // SetPropertyValue reports no error, so Change never restores here.
               env.SetPropertyValue(row, value);
               return true;
           });
}

void TMainForm::ChooseCatalogueLine(int row) {
    const QStringList& catalogue = env.Catalogue();
    if (row < 0 || row >= catalogue.size()) {
        return;
    }
    // The kind is the first three characters of the line and the name starts at its sixth.
    const QString kind = catalogue[row].left(3);
    const QString name = catalogue[row].mid(5);
    const QString dataDir = env.DataDir();
    QImage picture;
    if (kind == QStringLiteral("elt")) {
        for (const TWobElement& element : env.Elements) {
            if (element.FileName == name) {
                // The loop does not stop, so with several matching elements the last one's picture
                // is shown.
                picture = env.Picture(dataDir + QStringLiteral("bmp/") + element.BitmapFile);
            }
        }
    } else if (kind == QStringLiteral("bnd")) {
        picture = env.Picture(dataDir + QStringLiteral("bnd/") + name);
    } else {
        TPersPropFrame frame;
        QString error;
        if (!env.ReadCharacterPreview(dataDir + kind + u'/' + name, frame, error)) {
            ShowError(error);
        } else {
            // Only the first frame is cut out of the character's picture.
            picture =
                env.Picture(frame.PicturePath).copy(0, 0, frame.FrameWidth, frame.FrameHeight);
        }
    }
    // With no match the picture stays empty and the preview is cleared.
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    imgPreview->resize(picture.size());
}

// Returns true for every key it knows, even when its command does nothing, so the filter takes the
// key; unknown keys return false.
bool TMainForm::HandleKey(int key) {
    const auto change = [this](const QString& label, auto command) {
        Change(label, [this, command](QString& error) { return command(env, error); });
    };
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Arrow keys move the selection by one grid step.
        const int dx = key == Qt::Key_Left ? -GridStep : key == Qt::Key_Right ? GridStep : 0;
        const int dy = key == Qt::Key_Up ? -GridStep : key == Qt::Key_Down ? GridStep : 0;
        change(QStringLiteral("Déplacement"),
               [dx, dy](TDevEnv& e, QString& error) { return e.MoveSelected(dx, dy, error); });
        return true;
    }
    case Qt::Key_Delete:
        change(QStringLiteral("Suppression"),
               [](TDevEnv& e, QString& error) { return e.DeleteSelected(error); });
        return true;
    case Qt::Key_D:
        change(QStringLiteral("DownInf"), [](TDevEnv& e, QString&) {
            e.ToggleDownInf();
            return true;
        });
        return true;
    case Qt::Key_A: {
        const int row = lstCatalogue->currentRow();
        // With no catalogue line chosen, A adds nothing but is still taken.
        if (row >= 0 && row < env.Catalogue().size()) {
            const QString line = env.Catalogue()[row];
            change(QStringLiteral("Ajout"),
                   [line](TDevEnv& e, QString& error) { return e.AddFromCatalogue(line, error); });
        }
        return true;
    }
    case Qt::Key_S:
        change(QStringLiteral("Décalage"),
               [](TDevEnv& e, QString& error) { return e.ShiftRight(error); });
        return true;
    case Qt::Key_Z:
        change(QStringLiteral("ZOrder"),
               [](TDevEnv& e, QString& error) { return e.LowerZOrder(error); });
        return true;
    case Qt::Key_E:
        change(QStringLiteral("Copie"),
               [](TDevEnv& e, QString& error) { return e.CopySelected(error); });
        return true;
    case Qt::Key_G:
        // Toggling the action fires its toggled signal, which shows or hides the grid in the view.
        actGrid->toggle();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Page Up passes -1, Page Down +1.
        const int delta = key == Qt::Key_PageUp ? -1 : 1;
        change(QStringLiteral("Down"),
               [delta](TDevEnv& e, QString& error) { return e.ChangeDown(delta, error); });
        return true;
    }
    default:
        return false;
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The client area also shrinks when the problem panel opens, without the window resizing.
    if (watched == centralWidget() && event->type() == QEvent::Resize) {
        // The client area resize is passed on unfiltered after the repaint.
        RepaintView();
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter in the value box or its line edit stores the value and is consumed.
    if (enter && (watched == cmbValue || watched == cmbValue->lineEdit())) {
        StoreValue();
        return true;
    }
    // The one-key commands belong to the view: lists and fields keep their keys.
    if (watched != view ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // Ctrl, Alt or Meta combinations pass on, so shortcuts such as Ctrl+C work; Shift does not
        // stop a key.
        return false;
    }
    return HandleKey(key->key());
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    editors::DocumentWindow::resizeEvent(event);
    RepaintView();
}

void TMainForm::hideEvent(QHideEvent* event) {
    // The size is saved whenever the window is hidden, not only on close.
    QSettings(SizeFile(), QSettings::IniFormat).setValue(SizeKey, size());
    editors::DocumentWindow::hideEvent(event);
}

void TMainForm::ClearDocument() {
    env.NewLevel();
    ShowLevel();
}

bool TMainForm::ReadDocument(const QString& path, QString& error) {
    QStringList messages;
    // A failed read leaves warnings unshown and the shown level unchanged.
    if (!env.ReadLevel(path, messages, error)) {
        return false;
    }
    for (const QString& message : messages) {
        dialogs.Message(this, MessageTitle, message, editors::MessageKind::Warning);
    }
    ShowLevel();
    return true;
}

void TMainForm::ShowLevel() {
    // Cleared so the new level's problems are reported even if they read like the last ones.
    shownProblems.clear();
    {
        // Blocked so filling the catalogue does not load a preview for each row.
        const QSignalBlocker blocker(lstCatalogue);
        lstCatalogue->clear();
        for (const QString& line : env.Catalogue()) {
            auto* item = new QListWidgetItem(line, lstCatalogue);
            item->setToolTip(line);
        }
    }
    lstProperties->clear();
    // -1 matches no object, so FillProperties restores no row from the previous level.
    filledIndex = -1;
    SelectObject(0);
}

bool TMainForm::WriteDocument(const QString& path, QString& error) {
    // WriteLevel writes to env.FileName, so the path is set first and put back on failure.
    const QString previous = std::exchange(env.FileName, path);
    if (!env.WriteLevel(error)) {
        env.FileName = previous;
        return false;
    }
    return true;
}

editors::DocumentState TMainForm::CurrentState() {
    // The state is stored as a TDocumentState, the type ShowState casts back to.
    return {env.LevelLines(), env.State()};
}

void TMainForm::ShowState(const editors::DocumentState& state) {
    // std::any_cast throws std::bad_any_cast if the model holds another type.
    env.RestoreState(std::any_cast<TDocumentState>(state.model));
    ShowSelection();
}

void TMainForm::PlayTest() {
    // The problems are listed; the author may still play a level that has some.
    if (!CheckLevel() &&
        dialogs.Question(this, MessageTitle,
                         QStringLiteral("Le niveau a des problèmes (voir la liste). Le tester "
                                        "quand même ?"),
                         false) != editors::Answer::Yes) {
        return;
    }
    // The engine is given env.FileName, so the level is saved first; a cancelled or failed save
    // launches nothing.
    if (!Save()) {
        return;
    }
    const QString engine = env.AppDir() + QStringLiteral("Engine");
    // Started detached, so the editor keeps running while the game plays.
    if (!QProcess::startDetached(engine, {QStringLiteral("--level"), env.FileName})) {
        ShowError(QStringLiteral("Impossible de lancer le jeu : ") + engine);
    }
}

} // namespace stagesmith
