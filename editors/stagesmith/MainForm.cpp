#include "editors/stagesmith/MainForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/stagesmith/BackgroundDialog.h"
#include "editors/stagesmith/LevelChange.h"
#include "editors/stagesmith/LevelPainter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUndoCommand>
#include <algorithm>
#include <utility>

namespace stagesmith {

namespace {

const QString LevelFilter = QStringLiteral("Fichiers de niveau (*.lev)");
const QString MessageTitle = QStringLiteral("Editeur de niveaux");
const int MarkerSize = 9;
const int GridStep = 50;

// Undo keeps this many changes; older ones are forgotten.
const int UndoLimit = 200;

// One change of the level, kept as the objects it replaced.
class TChangeCommand : public QUndoCommand {
  public:
    TChangeCommand(const QString& label, TLevelChange levelChange,
                   std::function<void(const TLevelChange&, bool forward)> applyChange)
        : QUndoCommand(label), change(std::move(levelChange)), apply(std::move(applyChange)) {}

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
    bool done = false;
};

} // namespace

// The drawing area: shows the painted level and reports clicks.
class TLevelView : public QWidget {
  public:
    explicit TLevelView(QWidget* parent) : QWidget(parent) {}

    QImage Image;
    std::function<void(int, int, bool below)> Clicked;

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, Image); }
    void mousePressEvent(QMouseEvent* event) override {
        if (Clicked) {
            Clicked(event->position().toPoint().x(), event->position().toPoint().y(),
                    event->modifiers().testFlag(Qt::AltModifier));
        }
    }
};

TMainForm::TMainForm(const QString& appDir, editors::Dialogs& dialogsToUse)
    : editors::DocumentWindow(dialogsToUse, {MessageTitle, LevelFilter, QStringLiteral("lev"),
                                             QStringLiteral("stagesmith")}),
      dialogs(dialogsToUse), env(appDir) {
    ChooseBackground = [this](const QString& current, QString& chosen) {
        TBackgroundDialog dialog(this, env.DataDir() + QStringLiteral("back/"), current);
        if (dialog.exec() != QDialog::Accepted || dialog.Chosen().isEmpty()) {
            return false;
        }
        chosen = dialog.Chosen();
        return true;
    };
    BuildControls();
    resize(1024, 768);
    setMinimumSize(1024, 748);
    setMaximumHeight(768);
    UndoStack().setUndoLimit(UndoLimit);
    qApp->installEventFilter(this);

    env.NewLevel();
    lstCatalogue->addItems(env.Catalogue());
    SelectObject(0);
    FinishBuilding();
    BuildMenu();
    view->setFocus();
}

void TMainForm::BuildControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const auto button = [client](const QString& caption, int x, int width) {
        auto* created = new QPushButton(caption, client);
        created->setGeometry(x, 8, width, 49);
        created->setFocusPolicy(Qt::NoFocus);
        return created;
    };
    btnSave = button(QStringLiteral("Enregistrer"), 8, 113);
    btnDelete = button(QStringLiteral("Supprimmer l'objet"), 128, 137);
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
    frmView->setGeometry(24, 72, 601, 617);
    view = new TLevelView(client);
    view->setGeometry(32, 80, 585, 600);
    view->Clicked = [this](int x, int y, bool below) { ClickView(x, y, below); };
    view->setFocusPolicy(Qt::StrongFocus);
    view->setToolTip(QStringLiteral("Le niveau : cliquez pour choisir un objet, puis les touches "
                                    "A, D, E, S, Z, flèches et Page haut/bas"));
    scrHorizontal = new QScrollBar(Qt::Horizontal, client);
    scrHorizontal->setGeometry(24, 696, 601, 17);
    scrVertical = new QScrollBar(Qt::Vertical, client);
    scrVertical->setGeometry(0, 72, 17, 625);
    for (QScrollBar* bar : {scrHorizontal, scrVertical}) {
        bar->setSingleStep(GridStep);
        bar->setPageStep(GridStep);
    }
    connect(scrHorizontal, &QScrollBar::valueChanged, this, [this](int value) {
        env.GraphicEnv.ScrollX = value;
        SelectObject(env.SelectedIndex());
    });
    connect(scrVertical, &QScrollBar::valueChanged, this, [this](int value) {
        env.GraphicEnv.ScrollY = value;
        SelectObject(env.SelectedIndex());
    });
    QPixmap marker(MarkerSize, MarkerSize);
    marker.fill(Qt::red);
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
    auto* lblValue = new QLabel(QStringLiteral("Valeur :"), grpObjects);
    lblValue->setGeometry(8, 660, 169, 17);
    cmbValue = new QComboBox(grpObjects);
    cmbValue->setGeometry(8, 680, 140, 24);
    btnValue = new QPushButton(QStringLiteral("OK"), grpObjects);
    btnValue->setGeometry(152, 683, 25, 17);
    connect(cmbObjects, &QComboBox::activated, this, [this](int row) { SelectObject(row); });
    connect(lstProperties, &QListWidget::currentRowChanged, this,
            [this](int row) { ChooseProperty(row); });
    connect(lstProperties, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseProperty(lstProperties->row(item)); });
    connect(btnValue, &QPushButton::clicked, this, [this] { StoreValue(); });

    grpElements = new QGroupBox(QStringLiteral("Eléments"), client);
    grpElements->setGeometry(824, 0, 185, 713);
    lstCatalogue = new QListWidget(grpElements);
    lstCatalogue->setGeometry(8, 24, 169, 369);
    scrPreview = new QScrollArea(grpElements);
    scrPreview->setGeometry(8, 400, 169, 265);
    imgPreview = new QLabel;
    scrPreview->setWidget(imgPreview);
    btnAdd = new QPushButton(QStringLiteral("Ajouter"), grpElements);
    btnAdd->setGeometry(8, 672, 169, 33);
    connect(lstCatalogue, &QListWidget::currentRowChanged, this,
            [this](int row) { ChooseCatalogueLine(row); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { HandleKey(Qt::Key_A); });
}

void TMainForm::BuildMenu() {
    QAction* playTest = new QAction(QStringLiteral("Tester le niveau"), this);
    playTest->setShortcut(QKeySequence(Qt::Key_F9));
    connect(playTest, &QAction::triggered, this, [this] { PlayTest(); });
    // Beside the saves, above "Quitter".
    QList<QAction*> commands = FileMenu()->actions();
    FileMenu()->insertAction(commands.at(commands.size() - 2), playTest);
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

void TMainForm::Change(const QString& label, const std::function<bool(QString& error)>& command) {
    const TDocumentState before = env.State();
    QString error;
    if (!command(error)) {
        env.RestoreState(before);
        ShowError(error);
    } else if (TLevelChange change = ChangeBetween(before, env.State()); !change.IsEmpty()) {
        UndoStack().push(new TChangeCommand(label, std::move(change),
                                            [this](const TLevelChange& done, bool forward) {
                                                ApplyChange(env, done, forward);
                                                SelectObject(env.SelectedIndex());
                                            }));
    }
    SelectObject(env.SelectedIndex());
}

void TMainForm::SelectObject(int index) {
    env.Select(index);
    FillProperties();
    Redraw();
}

void TMainForm::FillProperties() {
    // The property chosen stays chosen while the same object is shown again.
    const int row = filledIndex == env.SelectedIndex() ? lstProperties->currentRow() : -1;
    filledIndex = env.SelectedIndex();
    const QSignalBlocker blocker(lstProperties);
    lstProperties->clear();
    for (const TWobProperty& property : env.Selected().Properties) {
        lstProperties->addItem(property.Name + QStringLiteral(" = ") + property.Value);
    }
    if (row >= 0 && row < lstProperties->count()) {
        lstProperties->setCurrentRow(row);
    } else {
        cmbValue->clear();
        cmbValue->setEditable(true);
        btnValue->setText(QStringLiteral("OK"));
    }
}

void TMainForm::LayoutControls() {
    const int width = this->width();
    grpObjects->move(width - 392, grpObjects->y());
    grpElements->move(width - 200, grpElements->y());
    int viewWidth = width - 439;
    if (env.GraphicEnv.LevelWidth > 0 && viewWidth > env.GraphicEnv.LevelWidth) {
        viewWidth = env.GraphicEnv.LevelWidth;
    }
    viewWidth = std::max(viewWidth, 1);
    view->resize(viewWidth, view->height());
    frmView->resize(width - 423, frmView->height());
    scrHorizontal->resize(viewWidth, scrHorizontal->height());
    env.GraphicEnv.ViewWidth = view->width();
    env.GraphicEnv.ViewHeight = view->height();
}

void TMainForm::Redraw() {
    QString sizeProblem;
    QStringList problems;
    if (!env.UpdateLevelSize(sizeProblem)) {
        problems << sizeProblem;
    }
    LayoutControls();
    TGraphicEnv& graphics = env.GraphicEnv;
    const int maxX = std::max(0, graphics.LevelWidth - graphics.ViewWidth);
    const int maxY = std::max(0, graphics.LevelHeight - graphics.ViewHeight);
    graphics.ScrollX = std::clamp(graphics.ScrollX, 0, maxX);
    graphics.ScrollY = std::clamp(graphics.ScrollY, 0, maxY);
    {
        const QSignalBlocker horizontal(scrHorizontal);
        const QSignalBlocker vertical(scrVertical);
        scrHorizontal->setRange(0, maxX);
        scrHorizontal->setValue(graphics.ScrollX);
        scrVertical->setRange(0, maxY);
        scrVertical->setValue(graphics.ScrollY);
    }
    {
        const QSignalBlocker blocker(cmbObjects);
        cmbObjects->clear();
        cmbObjects->addItem(QStringLiteral("[Background]"));
        for (std::size_t i = 1; i < env.Objects.size(); ++i) {
            cmbObjects->addItem(env.Objects[i].Name + QStringLiteral(" [") + env.Objects[i].Source +
                                QStringLiteral("]"));
        }
        cmbObjects->setCurrentIndex(env.SelectedIndex());
    }
    view->Image = PaintLevel(env, problems);
    view->update();
    PlaceMarkers();
    // A problem is told once, not at every drawing while it lasts.
    const QString problemText = problems.join(u'\n');
    if (!problemText.isEmpty() && problemText != shownProblems) {
        shownProblems = problemText;
        ShowError(problemText);
    }
    shownProblems = problemText;
}

void TMainForm::PlaceMarkers() {
    const TWobObject& object = env.Selected();
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString ignored;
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
    const int x = left - env.GraphicEnv.ScrollX;
    const int y = top - env.GraphicEnv.ScrollY;
    const QPoint corners[4] = {{x - MarkerSize, y - MarkerSize},
                               {x + width, y - MarkerSize},
                               {x + width, y + height},
                               {x - MarkerSize, y + height}};
    for (int n = 0; n < 4; ++n) {
        markers[n]->move(view->pos() + corners[n]);
        markers[n]->raise();
    }
    const bool rightShown = corners[1].x() <= view->width();
    const bool leftShown = corners[0].x() <= view->width();
    markers[0]->setVisible(leftShown);
    markers[1]->setVisible(rightShown);
    markers[2]->setVisible(rightShown);
    markers[3]->setVisible(leftShown);
}

void TMainForm::ClickView(int x, int y, bool below) {
    const std::vector<int> found = env.ObjectsAt(x, y);
    if (found.empty()) {
        SelectObject(0);
        return;
    }
    // Alt+click steps down from the selected object to the one under it, then round again.
    const auto selected = std::find(found.begin(), found.end(), env.SelectedIndex());
    if (below && selected != found.end() && selected + 1 != found.end()) {
        SelectObject(*(selected + 1));
    } else {
        SelectObject(found.front());
    }
}

void TMainForm::ChooseProperty(int row) {
    const std::vector<TWobProperty>& properties = env.Selected().Properties;
    if (row < 0 || row >= static_cast<int>(properties.size())) {
        return;
    }
    const TWobProperty& property = properties[row];
    cmbValue->clear();
    if (property.Type == TypeBoolean) {
        cmbValue->setEditable(false);
        cmbValue->addItems({QStringLiteral("True"), QStringLiteral("False")});
        cmbValue->setCurrentIndex(property.Value == QStringLiteral("True") ? 0 : 1);
        btnValue->setText(QStringLiteral("OK"));
        return;
    }
    cmbValue->setEditable(true);
    cmbValue->setEditText(property.Value);
    btnValue->setText(property.Type == TypeFile ? QStringLiteral("...") : QStringLiteral("OK"));
}

void TMainForm::StoreValue() {
    const int row = lstProperties->currentRow();
    const std::vector<TWobProperty>& properties = env.Selected().Properties;
    if (row < 0 || row >= static_cast<int>(properties.size())) {
        return;
    }
    QString value = cmbValue->currentText();
    if (properties[row].Type == TypeFile) {
        if (!ChooseBackground(properties[row].Value, value)) {
            return;
        }
        cmbValue->setEditText(value);
    }
    Change(QStringLiteral("Valeur de %1").arg(properties[row].Name), [this, row, value](QString&) {
        env.SetPropertyValue(row, value);
        return true;
    });
}

void TMainForm::ChooseCatalogueLine(int row) {
    const QStringList& catalogue = env.Catalogue();
    if (row < 0 || row >= catalogue.size()) {
        return;
    }
    const QString kind = catalogue[row].left(3);
    const QString name = catalogue[row].mid(5);
    const QString dataDir = env.DataDir();
    QImage picture;
    if (kind == QStringLiteral("elt")) {
        for (const TWobElement& element : env.Elements) {
            if (element.FileName == name) {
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
            picture =
                env.Picture(frame.PicturePath).copy(0, 0, frame.FrameWidth, frame.FrameHeight);
        }
    }
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    imgPreview->resize(picture.size());
}

bool TMainForm::HandleKey(int key) {
    const auto change = [this](const QString& label, auto command) {
        Change(label, [this, command](QString& error) { return command(env, error); });
    };
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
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
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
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
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (watched == cmbValue || watched == cmbValue->lineEdit())) {
        StoreValue();
        return true;
    }
    // The one-key commands belong to the view: lists and fields keep their keys.
    if (watched != view ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        return false;
    }
    return HandleKey(key->key());
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    editors::DocumentWindow::resizeEvent(event);
    Redraw();
}

void TMainForm::ClearDocument() {
    env.NewLevel();
    ShowLevel();
}

bool TMainForm::ReadDocument(const QString& path, QString& error) {
    QStringList messages;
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
    shownProblems.clear();
    {
        const QSignalBlocker blocker(lstCatalogue);
        lstCatalogue->clear();
        lstCatalogue->addItems(env.Catalogue());
    }
    lstProperties->clear();
    filledIndex = -1;
    SelectObject(0);
}

bool TMainForm::WriteDocument(const QString& path, QString& error) {
    const QString previous = std::exchange(env.FileName, path);
    if (!env.WriteLevel(error)) {
        env.FileName = previous;
        return false;
    }
    return true;
}

editors::DocumentState TMainForm::CurrentState() {
    return {env.LevelLines(), env.State()};
}

void TMainForm::ShowState(const editors::DocumentState& state) {
    env.RestoreState(std::any_cast<TDocumentState>(state.model));
    SelectObject(env.SelectedIndex());
}

void TMainForm::PlayTest() {
    if (!Save()) {
        return;
    }
    const QString engine = env.AppDir() + QStringLiteral("Engine");
    if (!QProcess::startDetached(engine, {QStringLiteral("--level"), env.FileName})) {
        ShowError(QStringLiteral("Impossible de lancer le jeu : ") + engine);
    }
}

} // namespace stagesmith
