/*
 * Main window of the munition editor. The constructor builds three tabs: projectile images, a
 * preview picture, and properties with sounds. Every edit lands in one TMunitionModel held in
 * Model. ShowMunition copies the whole model into the widgets. Per-image clicks, the preview and
 * the sounds are written into Model as they happen, while the property tab is copied back only by
 * TakeProperties just before a save. The showing_ flag is raised while the code itself fills
 * widgets, so that the row-change and check-change handlers those fills trigger do not write stale
 * widget state back into the model.
 */
#include "editors/ammosmith/Form1.h"

#include "editors/ammosmith/AboutBox.h"
#include "editors/ammosmith/PictureView.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/Shortcuts.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Editeur de munitions");
const QString MunitionFilter = QStringLiteral("Fichiers de munitions (*.mnt)");
const QString PictureTitle = QStringLiteral("Sélection d'un fichier image");
const QString PictureFilter = QStringLiteral("Bitmaps (*.bmp);;Tous (*)");
const QString SoundFilter =
    QStringLiteral("Fichiers wav (*.wav);;Fichiers mp3 (*.mp3);;Tous les fichiers (*)");

// Builds the data subfolder for one kind of content, for example "bmp" gives DataDir() + "bmp/".
// It serves both as the start folder of file dialogs and as the place LoadBitmap looks for bare
// names.
QString ContentFolder(const char* kind) {
    return editors::DataDir() + QLatin1String(kind) + QLatin1Char('/');
}

// A picture of data/bmp/ by its bare name (empty when it cannot be read).
QImage LoadBitmap(const QString& name) {
    // A null result is what LoadProjectilePicture and LoadPreviewPicture test to warn that a
    // chosen picture is not where the game looks.
    return QImage(editors::ResolveContentPath(ContentFolder("bmp") + name));
}

// Coordinate boxes are read-only and start disabled; their values are only ever set by clicking on
// a picture or by the Show methods.
QLineEdit* DisplayEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFixedWidth(44);
    edit->setEnabled(false);
    return edit;
}

// Zero becomes an empty string, so a transparency pixel at column 0 or row 0 shows a blank box
// rather than "0".
QString TextIfNonZero(int value) {
    return value != 0 ? QString::number(value) : QString();
}

} // namespace

// The tabs must be built before BuildMenu and NewMunition, because ShowMunition writes into
// widgets those builders create.
TForm1::TForm1(editors::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), AboutBox(new TAboutBox(this)), dialogs_(dialogs) {
    setWindowTitle(QStringLiteral("WobbleWick - Editeur de munitions"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(BuildProjectilePage(), QStringLiteral("Image Projectile"));
    PageControl1->addTab(BuildPreviewPage(), QStringLiteral("Image d'aperçu"));
    PageControl1->addTab(BuildPropertiesPage(), QStringLiteral("Propriétés"));
    // The tab widget has a fixed size, and the window is then pinned to its own size hint, which
    // adds the menu bar, so the window cannot be resized.
    PageControl1->setFixedSize(514, 368);
    setCentralWidget(PageControl1);
    BuildMenu();
    setFixedSize(sizeHint());

    NewMunition();
    // Centres the window on its screen's available area, and only when the widget already has a
    // screen.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TForm1::BuildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    mnuNouveau = file->addAction(QStringLiteral("  Nouveau"), this, &TForm1::NewCommand);
    mnuOuvrir = file->addAction(QStringLiteral("Ouvrir..."), this, &TForm1::OpenCommand);
    mnuEnregistrer = file->addAction(QStringLiteral("Enregistrer"), this, &TForm1::Save);
    mnuEnregistrerSous =
        file->addAction(QStringLiteral("  Enregistrer sous..."), this, &TForm1::SaveMunitionAs);
    file->addSeparator();
    // Quitter goes through close(), so it reaches closeEvent and its save question like the
    // title-bar button does.
    mnuQuitter = file->addAction(QStringLiteral("Quitter"), this, &QWidget::close);
    editors::GiveStandardShortcut(mnuNouveau, editors::FileCommand::New);
    editors::GiveStandardShortcut(mnuOuvrir, editors::FileCommand::Open);
    editors::GiveStandardShortcut(mnuEnregistrer, editors::FileCommand::Save);
    editors::GiveStandardShortcut(mnuEnregistrerSous, editors::FileCommand::SaveAs);
    editors::GiveStandardShortcut(mnuQuitter, editors::FileCommand::Quit);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Aide"));
    // The About box is shown with QDialog::open, which makes it window-modal and returns at once.
    mnuAPropos = help->addAction(QStringLiteral("A propos..."), AboutBox, &QDialog::open);
}

// Left side holds the image list with Add and Remove, right side the picture and its transparency
// pixel and partial rectangle, bottom the shooting-direction checklist. The widget fields assigned
// here are used by every per-image method below.
QWidget* TForm1::BuildProjectilePage() {
    auto* page = new QWidget;

    auto* images = new QGroupBox(QStringLiteral("Images des projectiles"), page);
    ListBox1 = new QListWidget(images);
    Button2 = new QPushButton(QStringLiteral("&Ajouter"), images);
    Button1 = new QPushButton(QStringLiteral("&Supprimmer"), images);
    auto* imagesLayout = new QGridLayout(images);
    imagesLayout->addWidget(ListBox1, 0, 0, 1, 2);
    imagesLayout->addWidget(Button2, 1, 0);
    imagesLayout->addWidget(Button1, 1, 1);
    images->setFixedWidth(196);

    btnChangeImgProj = new QPushButton(QStringLiteral("&Charger"), page);
    Label2 = new QLabel(QStringLiteral("Bitmap: "), page);
    // The picture view gets its parent from the scroll area; with widget resizing off it keeps the
    // picture's own size and large bitmaps scroll.
    imgProj = new PictureView;
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(imgProj);
    scroll->setWidgetResizable(false);

    CheckBox1 = new QCheckBox(QStringLiteral("Couleur de transparence"), page);
    // Edit2 holds the X coordinate and Edit1 the Y coordinate, in that order, everywhere in this
    // file.
    Edit2 = DisplayEdit(page);
    Edit1 = DisplayEdit(page);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(new QLabel(QStringLiteral("X:"), page));
    transparency->addWidget(Edit2);
    transparency->addWidget(new QLabel(QStringLiteral("Y:"), page));
    transparency->addWidget(Edit1);
    transparency->addStretch();

    CheckBox3 = new QCheckBox(QStringLiteral("Consistance partielle"), page);
    // Edit9, Edit10, Edit11 and Edit12 are Top, Left, Bottom and Right, matching the label order
    // below and ShowRectangleEdits.
    Edit9 = DisplayEdit(page);
    Edit10 = DisplayEdit(page);
    Edit11 = DisplayEdit(page);
    Edit12 = DisplayEdit(page);
    auto* rectangle = new QGridLayout;
    const char* sides[] = {"Top", "Left", "Bottom", "Right"};
    QLineEdit* sideEdits[] = {Edit9, Edit10, Edit11, Edit12};
    for (int i = 0; i < 4; ++i) {
        rectangle->addWidget(new QLabel(QLatin1String(sides[i]), page), 0, i);
        rectangle->addWidget(sideEdits[i], 1, i);
    }

    // The seven directions in columns, so that all show at once under the picture.
    auto* styles = new QGroupBox(QStringLiteral("Styles de tir"), page);
    // Items flow down a column and wrap into the next one, each cell 236 pixels wide and one text
    // line plus 2 high, with no horizontal scroll bar.
    CheckListBox2 = new QListWidget(styles);
    CheckListBox2->setFlow(QListView::TopToBottom);
    CheckListBox2->setWrapping(true);
    CheckListBox2->setResizeMode(QListView::Adjust);
    CheckListBox2->setGridSize(QSize(236, CheckListBox2->fontMetrics().height() + 2));
    CheckListBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each item's row equals its position in ShootStyleCaptions, and that row number is what an
    // image's ShootStyles stores.
    for (const QString& caption : ShootStyleCaptions) {
        auto* item = new QListWidgetItem(caption, CheckListBox2);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* stylesLayout = new QVBoxLayout(styles);
    stylesLayout->addWidget(CheckListBox2);

    auto* right = new QVBoxLayout;
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(btnChangeImgProj);
    pictureRow->addWidget(Label2, 1);
    right->addLayout(pictureRow);
    right->addWidget(scroll, 1);
    right->addWidget(CheckBox1);
    right->addLayout(transparency);
    right->addWidget(CheckBox3);
    right->addLayout(rectangle);

    auto* top = new QHBoxLayout;
    top->addWidget(images);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(styles);
    styles->setFixedHeight(112);

    // A change of selected row shows that image's page, unless showing_ is raised.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TForm1::OnImageSelected);
    // The event filter lets the Delete key remove the selected image.
    ListBox1->installEventFilter(this);
    connect(Button2, &QPushButton::clicked, this, &TForm1::AddImage);
    connect(Button1, &QPushButton::clicked, this, &TForm1::RemoveImage);
    connect(btnChangeImgProj, &QPushButton::clicked, this, &TForm1::LoadProjectilePicture);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::OnTransparencyClicked);
    connect(CheckBox3, &QCheckBox::clicked, this, &TForm1::OnPartialClicked);
    // itemChanged also fires when code sets check states, which is why OnStylesChanged returns
    // while showing_ is raised.
    connect(CheckListBox2, &QListWidget::itemChanged, this, &TForm1::OnStylesChanged);
    // Left press picks the transparency pixel, right press, move and release draw the
    // partial-consistency rectangle.
    connect(imgProj, &PictureView::Pressed, this, &TForm1::OnProjectilePressed);
    connect(imgProj, &PictureView::Moved, this, &TForm1::OnProjectileMoved);
    connect(imgProj, &PictureView::Released, this, &TForm1::OnProjectileReleased);
    return page;
}

QWidget* TForm1::BuildPreviewPage() {
    auto* page = new QWidget;
    BtnChgImgApercu = new QPushButton(QStringLiteral("&Charger"), page);
    Label1 = new QLabel(QStringLiteral("Bitmap : "), page);
    ImgApercu = new PictureView;
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(ImgApercu);
    scroll->setWidgetResizable(false);
    chkTranspColor = new QCheckBox(QStringLiteral("Couleur de transparence"), page);
    edtTransX = DisplayEdit(page);
    edtTransY = DisplayEdit(page);

    auto* top = new QHBoxLayout;
    top->addWidget(BtnChgImgApercu);
    top->addWidget(Label1, 1);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(chkTranspColor);
    transparency->addWidget(new QLabel(QStringLiteral("X:"), page));
    transparency->addWidget(edtTransX);
    transparency->addWidget(new QLabel(QStringLiteral("Y:"), page));
    transparency->addWidget(edtTransY);
    transparency->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    layout->addLayout(transparency);

    connect(BtnChgImgApercu, &QPushButton::clicked, this, &TForm1::LoadPreviewPicture);
    // The lambda drops the button, so any mouse button on the preview picks its transparency
    // pixel.
    connect(ImgApercu, &PictureView::Pressed, this,
            [this](Qt::MouseButton, QPoint at) { OnPreviewPressed(at); });
    connect(chkTranspColor, &QCheckBox::clicked, this, &TForm1::OnPreviewTransparencyClicked);
    return page;
}

QWidget* TForm1::BuildPropertiesPage() {
    auto* page = new QWidget;

    auto* properties = new QGroupBox(QStringLiteral("Propriétés"), page);
    auto* grid = new QGridLayout(properties);
    // Each row keeps the address of a member pointer, so the loop below both creates an edit and
    // stores it into its field; the array order is the on-screen order.
    struct Row {
        QLineEdit** edit;
        const char* label;
        const char* unit;
    };
    const Row rows[] = {{&Edit3, "Vitesse", "pixel/s"},
                        {&Edit4, "Fréquence", "hertz"},
                        {&Edit5, "Dégâts", "unités de vie/impact"},
                        {&Edit6, "Masse", "unité de masse"},
                        {&Edit7, "Délai max.", "secondes"},
                        {&Edit8, "Portée", "pixels"},
                        {&Edit13, "Vitesse\nperdue", "pixel/s"}};
    int row = 0;
    for (const Row& r : rows) {
        *r.edit = new QLineEdit(properties);
        (*r.edit)->setFixedWidth(60);
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), properties), row, 0);
        grid->addWidget(*r.edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit), properties), row, 2);
        ++row;
    }
    // The gravity box sits on the row after the last property and spans its three columns.
    CheckBox2 = new QCheckBox(QStringLiteral("Utilise la gravité"), properties);
    grid->addWidget(CheckBox2, row, 0, 1, 3);

    auto* collision = new QGroupBox(QStringLiteral("Collision avec un obstacle"), page);
    RadioButton1 = new QRadioButton(QStringLiteral("Rebondit"), collision);
    RadioButton2 = new QRadioButton(QStringLiteral("Disparait"), collision);
    RadioButton4 = new QRadioButton(QStringLiteral("Reste sur place"), collision);
    RadioButton3 = new QRadioButton(QStringLiteral("Explose"), collision);
    // The "Explose" button is hidden but stays in the group, so ShowMunition can still check it
    // and TakeProperties can still read it.
    RadioButton3->hide();
    // A QButtonGroup is exclusive by default, so at most one collision choice is checked at a
    // time.
    collisionGroup_ = new QButtonGroup(this);
    auto* collisionLayout = new QVBoxLayout(collision);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton4, RadioButton3}) {
        collisionGroup_->addButton(button);
        collisionLayout->addWidget(button);
    }

    auto* launch = new QGroupBox(QStringLiteral("Style de tir"), page);
    ComboBox1 = new QComboBox(launch);
    ComboBox1->addItems({QStringLiteral("Horizontal"), QStringLiteral("Vertical Haut-Bas"),
                         QStringLiteral("Vertical Bas-Haut")});
    auto* launchLayout = new QVBoxLayout(launch);
    launchLayout->addWidget(ComboBox1);

    auto* initial = new QGroupBox(QStringLiteral("Vitesse initiale"), page);
    Edit14 = new QLineEdit(initial);
    Edit15 = new QLineEdit(initial);
    auto* initialLayout = new QHBoxLayout(initial);
    initialLayout->addWidget(new QLabel(QStringLiteral("X:"), initial));
    initialLayout->addWidget(Edit14);
    initialLayout->addWidget(new QLabel(QStringLiteral("Y:"), initial));
    initialLayout->addWidget(Edit15);

    auto* sounds = new QGroupBox(QStringLiteral("Fichiers Sonores"), page);
    auto* soundsLayout = new QGridLayout(sounds);
    btnSoundFile1 = new QPushButton(QStringLiteral("Tir"), sounds);
    btnSoundFile2 = new QPushButton(QStringLiteral("Explosion"), sounds);
    btnSoundFile3 = new QPushButton(QStringLiteral("Rebond"), sounds);
    lblSoundFile1 = new QLabel(sounds);
    lblSoundFile2 = new QLabel(sounds);
    lblSoundFile3 = new QLabel(sounds);
    QPushButton* soundButtons[] = {btnSoundFile1, btnSoundFile2, btnSoundFile3};
    // Slots 0, 1 and 2 are shot, explosion and bounce; the same index selects the label and the
    // entry in Model.Preview.Sounds.
    for (int slot = 0; slot < 3; ++slot) {
        soundsLayout->addWidget(soundButtons[slot], 0, slot);
        // SoundLabel already works here because the three labels were assigned just above.
        soundsLayout->addWidget(SoundLabel(slot), 1, slot);
        soundsLayout->setColumnStretch(slot, 1);
        // The slot is captured by value, so each button passes its own index.
        connect(soundButtons[slot], &QPushButton::clicked, this,
                [this, slot] { ChooseSound(slot); });
    }

    // Every group got a layout above, so layout() is not null here.
    for (QGroupBox* group : {properties, collision, launch, initial, sounds}) {
        group->layout()->setContentsMargins(8, 2, 8, 4);
        group->layout()->setSpacing(2);
    }
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(collision);
    right->addWidget(launch);
    right->addWidget(initial);
    auto* top = new QHBoxLayout;
    top->addWidget(properties);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(sounds);
    return page;
}

// Returns a pointer into Model.Images for the list's current row, or null when no row is selected
// or the row lies past the end of the images. Each handler fetches it afresh rather than keeping
// it.
TWobImage* TForm1::SelectedImage() {
    const int row = ListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(Model.Images.size())) {
        return nullptr;
    }
    return &Model.Images[static_cast<size_t>(row)];
}

// TakeProperties and ShowMunition cast every integer from 0 to MunitionPropertyCount - 1 and
// dereference the result, so each property in that range needs a case here.
QLineEdit* TForm1::PropertyEdit(MunitionProperty property) const {
    switch (property) {
    case MunitionProperty::Velocity:
        return Edit3;
    case MunitionProperty::Frequency:
        return Edit4;
    case MunitionProperty::Damage:
        return Edit5;
    case MunitionProperty::Weight:
        return Edit6;
    case MunitionProperty::Delay:
        return Edit7;
    case MunitionProperty::Range:
        return Edit8;
    case MunitionProperty::RSLose:
        return Edit13;
    case MunitionProperty::VitInitX:
        return Edit14;
    case MunitionProperty::VitInitY:
        return Edit15;
    }
    return nullptr;
}

// None maps to null, which ShowMunition uses to leave every collision button unchecked.
QRadioButton* TForm1::CollisionButton(CollisionChoice choice) const {
    switch (choice) {
    case CollisionChoice::Rebound:
        return RadioButton1;
    case CollisionChoice::Disappear:
        return RadioButton2;
    case CollisionChoice::Explode:
        return RadioButton3;
    case CollisionChoice::Stop:
        return RadioButton4;
    case CollisionChoice::None:
        break;
    }
    return nullptr;
}

// Any slot other than 0 or 1 gives the third label.
QLabel* TForm1::SoundLabel(int slot) const {
    return slot == 0 ? lblSoundFile1 : slot == 1 ? lblSoundFile2 : lblSoundFile3;
}

// Copies only the properties tab into Model; images, preview and sounds were already written when
// they were edited.
void TForm1::TakeProperties() {
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const auto property = static_cast<MunitionProperty>(i);
        Model.Property(property) = PropertyEdit(property)->text();
    }
    Model.UsesGravity = CheckBox2->isChecked();
    // Starts from None, so when no button is checked the model records None.
    Model.OnCollision = CollisionChoice::None;
    for (const CollisionChoice choice : {CollisionChoice::Rebound, CollisionChoice::Disappear,
                                         CollisionChoice::Explode, CollisionChoice::Stop}) {
        if (CollisionButton(choice)->isChecked()) {
            Model.OnCollision = choice;
        }
    }
    Model.LaunchStyle = ComboBox1->currentIndex();
}

// Shows the whole model in every tab, then selects the first image if there is one.
void TForm1::ShowMunition() {
    showing_ = true;
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const auto property = static_cast<MunitionProperty>(i);
        PropertyEdit(property)->setText(Model.Property(property));
    }
    CheckBox2->setChecked(Model.UsesGravity);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off while all are cleared and switched back on before checking the model's choice.
    collisionGroup_->setExclusive(false);
    for (QAbstractButton* button : collisionGroup_->buttons()) {
        button->setChecked(false);
    }
    collisionGroup_->setExclusive(true);
    if (QRadioButton* button = CollisionButton(Model.OnCollision)) {
        button->setChecked(true);
    }
    ComboBox1->setCurrentIndex(Model.LaunchStyle);
    for (int slot = 0; slot < 3; ++slot) {
        SoundLabel(slot)->setText(QStringLiteral("Fichier: ") +
                                  Model.Preview.Sounds[static_cast<size_t>(slot)]);
    }
    // ShowPreview runs while showing_ is still raised, and so does the list rebuild.
    ShowPreview();

    ListBox1->clear();
    for (size_t i = 0; i < Model.Images.size(); ++i) {
        ListBox1->addItem(ProjectileEntry(static_cast<int>(i)));
    }
    // showing_ drops before the row is set, so after the clear the change to row 0 reaches
    // OnImageSelected and draws the first image.
    showing_ = false;
    if (Model.Images.empty()) {
        ResetProjectilePage();
    } else {
        ListBox1->setCurrentRow(0);
    }
}

// Fills the preview tab. A picture is assumed whenever a file name is stored, so an unreadable
// file still enables the checkbox while the view gets an empty pixmap. The pixel boxes show
// numbers only when transparency is on.
void TForm1::ShowPreview() {
    const TWobImage& preview = Model.Preview;
    const bool hasPicture = !preview.FileName.isEmpty();
    ImgApercu->SetPicture(hasPicture ? QPixmap::fromImage(LoadBitmap(preview.FileName))
                                     : QPixmap());
    Label1->setText(QStringLiteral("Bitmap: ") + preview.FileName);
    chkTranspColor->setEnabled(hasPicture);
    chkTranspColor->setChecked(hasPicture && preview.UsesTransparency);
    const bool showPixel = hasPicture && preview.UsesTransparency;
    edtTransX->setEnabled(showPixel);
    edtTransY->setEnabled(showPixel);
    edtTransX->setText(showPixel ? QString::number(preview.TransX) : QString());
    edtTransY->setText(showPixel ? QString::number(preview.TransY) : QString());
}

// A default-built model replaces the current one, and all tabs are refilled from it.
void TForm1::NewMunition() {
    Model = TMunitionModel();
    ShowMunition();
}

// Blanks the projectile tab. showing_ is saved and restored rather than cleared, because
// ShowProjectileImage calls this while already raising it. The style list and Load button stay
// usable whenever any image exists, so a freshly added blank image can get a picture.
void TForm1::ResetProjectilePage() {
    const bool wasShowing = showing_;
    showing_ = true;
    imgProj->SetPicture(QPixmap());
    workBitmap_ = QImage();
    for (int i = 0; i < CheckListBox2->count(); ++i) {
        CheckListBox2->item(i)->setCheckState(Qt::Unchecked);
    }
    CheckListBox2->setCurrentRow(-1);
    CheckListBox2->setEnabled(!Model.Images.empty());
    btnChangeImgProj->setEnabled(!Model.Images.empty());
    CheckBox1->setChecked(false);
    CheckBox1->setEnabled(false);
    Label2->setText(QStringLiteral("Bitmap:"));
    CheckBox3->setChecked(false);
    CheckBox3->setEnabled(false);
    for (QLineEdit* edit : {Edit1, Edit2}) {
        edit->clear();
        edit->setEnabled(false);
    }
    for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12}) {
        edit->clear();
    }
    SetRectangleEditsEnabled(false);
    showing_ = wasShowing;
}

void TForm1::SetRectangleEditsEnabled(bool enabled) {
    for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12}) {
        edit->setEnabled(enabled);
    }
}

void TForm1::ShowRectangleEdits(const TWobImage& image) {
    Edit9->setText(QString::number(image.ConsistantTop));
    Edit10->setText(QString::number(image.ConsistantLeft));
    Edit11->setText(QString::number(image.ConsistantBottom));
    Edit12->setText(QString::number(image.ConsistantRight));
}

// Redraws from the unmarked workBitmap_ on each call, so during a drag earlier rectangles do not
// pile up. The four lines join the two corners in either order, for example from (10,5) to (3,2).
void TForm1::DrawRectangle(QPoint from, QPoint to) {
    QPixmap picture = QPixmap::fromImage(workBitmap_);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    painter.drawLine(from, QPoint(to.x(), from.y()));
    painter.drawLine(QPoint(to.x(), from.y()), to);
    painter.drawLine(from, QPoint(from.x(), to.y()));
    painter.drawLine(QPoint(from.x(), to.y()), to);
    painter.end();
    imgProj->SetPicture(picture);
}

// Shows the selected image, reloading its bitmap from the data folder. With no selection the page
// is blanked. With no file the page is blanked first and the code below then re-enables the style
// list and Load button.
void TForm1::ShowProjectileImage() {
    TWobImage* image = SelectedImage();
    if (image == nullptr) {
        ResetProjectilePage();
        return;
    }
    const bool wasShowing = showing_;
    showing_ = true;
    const bool hasFile = !image->FileName.isEmpty();
    if (hasFile) {
        workBitmap_ = LoadBitmap(image->FileName);
        imgProj->SetPicture(QPixmap::fromImage(workBitmap_));
        if (!image->FullyConsistant) {
            ShowRectangleEdits(*image);
            // Left/Top and Right/Bottom are drawn as the two corners.
            DrawRectangle(QPoint(image->ConsistantLeft, image->ConsistantTop),
                          QPoint(image->ConsistantRight, image->ConsistantBottom));
        } else {
            for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12}) {
                edit->clear();
            }
        }
    } else {
        ResetProjectilePage();
    }
    CheckListBox2->setEnabled(true);
    btnChangeImgProj->setEnabled(true);
    CheckBox1->setEnabled(hasFile);
    CheckBox3->setEnabled(hasFile);
    SetRectangleEditsEnabled(hasFile);
    Label2->setText(QStringLiteral("Bitmap: ") + image->FileName);
    // A stored coordinate of 0 shows as an empty box, through TextIfNonZero.
    Edit2->setText(TextIfNonZero(image->TransX));
    Edit1->setText(TextIfNonZero(image->TransY));
    Edit2->setEnabled(hasFile && image->UsesTransparency);
    Edit1->setEnabled(hasFile && image->UsesTransparency);
    CheckBox1->setChecked(image->UsesTransparency);
    CheckBox3->setChecked(!image->FullyConsistant);
    // All checks are cleared first, then the stored rows are checked, so nothing from the
    // previously shown image remains.
    for (int i = 0; i < CheckListBox2->count(); ++i) {
        CheckListBox2->item(i)->setCheckState(Qt::Unchecked);
    }
    for (const int position : image->ShootStyles) {
        CheckListBox2->item(position)->setCheckState(Qt::Checked);
    }
    showing_ = wasShowing;
}

// Handler for the list's row change; it does nothing while the code itself is moving the row.
void TForm1::OnImageSelected() {
    if (!showing_) {
        ShowProjectileImage();
    }
}

// Returning true consumes Delete, so the list never sees that key.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveImage();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Entry texts come from their index, so after a removal every entry is rebuilt to renumber those
// after the gap.
void TForm1::RenameEntries() {
    for (int i = 0; i < ListBox1->count(); ++i) {
        ListBox1->item(i)->setText(ProjectileEntry(i));
    }
}

// Adds a blank image and selects it with showing_ raised, so OnImageSelected does not run, then
// shows a blank page for it.
void TForm1::AddImage() {
    Model.Images.push_back(TMunitionModel::NewImage());
    showing_ = true;
    ListBox1->addItem(ProjectileEntry(ListBox1->count()));
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    showing_ = false;
    ResetProjectilePage();
}

// Removes the model entry first, then the list item, while showing_ is raised. The new row is
// min(row, count - 1): removing row 2 of 3 selects row 1, and removing the only image gives -1,
// which ShowProjectileImage turns into a blank page.
void TForm1::RemoveImage() {
    const int row = ListBox1->currentRow();
    if (row < 0) {
        return;
    }
    Model.RemoveImage(row);
    showing_ = true;
    delete ListBox1->takeItem(row);
    RenameEntries();
    ListBox1->setCurrentRow(std::min(row, ListBox1->count() - 1));
    showing_ = false;
    ShowProjectileImage();
}

// Replaces the selected image's picture. Only the bare file name is stored, along with the
// picture's size. If that name cannot be loaded from the data bmp folder, the user is told to copy
// the file there.
void TForm1::LoadProjectilePicture() {
    TWobImage* image = SelectedImage();
    if (image == nullptr) {
        return;
    }
    const QString path = dialogs_.OpenFile(this, PictureTitle, ContentFolder("bmp"), PictureFilter);
    if (path.isEmpty()) {
        return;
    }
    const QImage picture(path);
    if (picture.isNull()) {
        dialogs_.Message(this, Caption,
                         QStringLiteral("Impossible de lire l'image « %1 ».").arg(path),
                         editors::MessageKind::Error);
        return;
    }
    image->FileName = editors::FileNameOf(path);
    image->Width = picture.width();
    image->Height = picture.height();
    workBitmap_ = picture;
    imgProj->SetPicture(QPixmap::fromImage(picture));
    Label2->setText(QStringLiteral("Bitmap: ") + image->FileName);
    for (QWidget* control : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox3),
                             static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Edit2)}) {
        control->setEnabled(true);
    }
    SetRectangleEditsEnabled(true);
    if (LoadBitmap(image->FileName).isNull()) {
        dialogs_.Message(this, Caption,
                         QStringLiteral("Le jeu cherche les images dans « %1 » : copiez-y « %2 ».")
                             .arg(ContentFolder("bmp"), image->FileName),
                         editors::MessageKind::Warning);
    }
}

// Same steps as LoadProjectilePicture, but for the preview picture, so no image needs to be
// selected.
void TForm1::LoadPreviewPicture() {
    const QString path = dialogs_.OpenFile(this, PictureTitle, ContentFolder("bmp"), PictureFilter);
    if (path.isEmpty()) {
        return;
    }
    const QImage picture(path);
    if (picture.isNull()) {
        dialogs_.Message(this, Caption,
                         QStringLiteral("Impossible de lire l'image « %1 ».").arg(path),
                         editors::MessageKind::Error);
        return;
    }
    Model.Preview.FileName = editors::FileNameOf(path);
    Model.Preview.Width = picture.width();
    Model.Preview.Height = picture.height();
    ImgApercu->SetPicture(QPixmap::fromImage(picture));
    Label1->setText(QStringLiteral("Bitmap: ") + Model.Preview.FileName);
    chkTranspColor->setEnabled(true);
    if (LoadBitmap(Model.Preview.FileName).isNull()) {
        dialogs_.Message(this, Caption,
                         QStringLiteral("Le jeu cherche les images dans « %1 » : copiez-y « %2 ».")
                             .arg(ContentFolder("bmp"), Model.Preview.FileName),
                         editors::MessageKind::Warning);
    }
}

// Stores the bare file name of the chosen sound in its slot; the file itself is neither read nor
// checked.
void TForm1::ChooseSound(int slot) {
    const QString path = dialogs_.OpenFile(this, QStringLiteral("Sélection d'un fichier son"),
                                           ContentFolder("snd"), SoundFilter);
    if (path.isEmpty()) {
        return;
    }
    Model.Preview.Sounds[static_cast<size_t>(slot)] = editors::FileNameOf(path);
    SoundLabel(slot)->setText(QStringLiteral("Fichier: ") + editors::FileNameOf(path));
}

// Rebuilds ShootStyles from scratch in row order, for example rows 0 and 3 checked give {0, 3}.
void TForm1::OnStylesChanged() {
    TWobImage* image = SelectedImage();
    if (showing_ || image == nullptr) {
        return;
    }
    image->ShootStyles.clear();
    for (int i = 0; i < CheckListBox2->count(); ++i) {
        if (CheckListBox2->item(i)->checkState() == Qt::Checked) {
            image->ShootStyles.push_back(i);
        }
    }
}

// The model's transparency flag changes only when an image is selected and its picture is showing.
void TForm1::OnTransparencyClicked(bool checked) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !imgProj->HasPicture()) {
        return;
    }
    image->UsesTransparency = checked;
    Edit2->setEnabled(checked);
    Edit1->setEnabled(checked);
}

// Checking shows the stored rectangle, and draws it only when a bitmap is loaded. Unchecking marks
// the image fully consistent and puts back the unmarked picture.
void TForm1::OnPartialClicked(bool checked) {
    TWobImage* image = SelectedImage();
    if (image == nullptr) {
        return;
    }
    if (checked) {
        image->FullyConsistant = false;
        ShowRectangleEdits(*image);
        if (!workBitmap_.isNull()) {
            DrawRectangle(QPoint(image->ConsistantLeft, image->ConsistantTop),
                          QPoint(image->ConsistantRight, image->ConsistantBottom));
        }
    } else {
        image->FullyConsistant = true;
        if (!image->FileName.isEmpty()) {
            imgProj->SetPicture(QPixmap::fromImage(workBitmap_));
        }
    }
}

// The preview's transparency flag changes only while a preview picture is showing.
void TForm1::OnPreviewTransparencyClicked(bool checked) {
    if (!ImgApercu->HasPicture()) {
        return;
    }
    Model.Preview.UsesTransparency = checked;
    edtTransX->setEnabled(checked);
    edtTransY->setEnabled(checked);
}

// A left press makes the clicked pixel the transparency point and turns transparency on. A right
// press starts a rectangle at the press point, clears the side boxes, and shows the unmarked
// bitmap.
void TForm1::OnProjectilePressed(Qt::MouseButton button, QPoint at) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !imgProj->HasPicture()) {
        return;
    }
    if (button == Qt::LeftButton) {
        image->UsesTransparency = true;
        CheckBox1->setChecked(true);
        image->TransX = at.x();
        image->TransY = at.y();
        Edit2->setText(QString::number(at.x()));
        Edit1->setText(QString::number(at.y()));
        Edit2->setEnabled(true);
        Edit1->setEnabled(true);
    } else if (button == Qt::RightButton) {
        dragging_ = true;
        SetRectangleEditsEnabled(true);
        for (QLineEdit* edit : {Edit9, Edit10, Edit11, Edit12}) {
            edit->clear();
        }
        CheckBox3->setChecked(true);
        image->FullyConsistant = false;
        image->ConsistantLeft = at.x();
        image->ConsistantTop = at.y();
        imgProj->SetPicture(QPixmap::fromImage(workBitmap_));
    }
}

// The buttons must be exactly the right button, so a move with the left button also held draws
// nothing.
void TForm1::OnProjectileMoved(Qt::MouseButtons buttons, QPoint at) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !dragging_ || buttons != Qt::RightButton) {
        return;
    }
    DrawRectangle(QPoint(image->ConsistantLeft, image->ConsistantTop), at);
}

// Ends the right drag and orders the corners. Press (40,30) then release (10,50) gives Left 10,
// Top 30, Right 40, Bottom 50. Left and Top are copied first because Right and Bottom are computed
// from the press point before it is overwritten.
void TForm1::OnProjectileReleased(Qt::MouseButton button, QPoint at) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !dragging_ || button != Qt::RightButton) {
        return;
    }
    dragging_ = false;
    const int left = image->ConsistantLeft;
    const int top = image->ConsistantTop;
    image->ConsistantRight = std::max(at.x(), left);
    image->ConsistantBottom = std::max(at.y(), top);
    image->ConsistantLeft = std::min(at.x(), left);
    image->ConsistantTop = std::min(at.y(), top);
    ShowRectangleEdits(*image);
}

// Any press on a showing preview picture makes that pixel the preview's transparency point and
// turns transparency on.
void TForm1::OnPreviewPressed(QPoint at) {
    if (!ImgApercu->HasPicture()) {
        return;
    }
    Model.Preview.UsesTransparency = true;
    chkTranspColor->setChecked(true);
    Model.Preview.TransX = at.x();
    Model.Preview.TransY = at.y();
    edtTransX->setText(QString::number(at.x()));
    edtTransY->setText(QString::number(at.y()));
    edtTransX->setEnabled(true);
    edtTransY->setEnabled(true);
}

// Reads into a separate model, so a failed read leaves the current one and the widgets untouched.
bool TForm1::OpenMunition(const QString& path) {
    TMunitionModel read;
    QString error;
    if (!ReadMunitionFile(path, read, error)) {
        dialogs_.Message(this, Caption, error, editors::MessageKind::Error);
        return false;
    }
    Model = read;
    ShowMunition();
    return true;
}

// Asks before discarding, then opens from the munition folder; a cancelled dialog changes nothing.
void TForm1::OpenCommand() {
    if (!dialogs_.Confirm(this, Caption,
                          QStringLiteral("Les données non sauvegardées seront effacées."))) {
        return;
    }
    const QString path = dialogs_.OpenFile(this, QStringLiteral("Ouvrir une munition"),
                                           ContentFolder("mnt"), MunitionFilter);
    if (!path.isEmpty()) {
        OpenMunition(path);
    }
}

// Only the initial X speed is checked: empty passes, while "-3" or "abc" cancel the save and clear
// the box. The file path is recorded only after the write succeeds.
bool TForm1::SaveMunition(const QString& path) {
    const QString initialX = Edit14->text();
    if (!initialX.isEmpty()) {
        bool isNumber = false;
        const int value = initialX.toInt(&isNumber);
        if (!isNumber || value < 0) {
            dialogs_.Message(this, Caption,
                             QStringLiteral("Sauvegarde annulée: la coordonée X de la vitesse "
                                            "initiale doit être une valeur positive!"),
                             editors::MessageKind::Warning);
            Edit14->clear();
            return false;
        }
    }
    TakeProperties();
    QString error;
    if (!editors::WriteTextLines(path, Model.MunitionLines(), error)) {
        dialogs_.Message(this, Caption, error, editors::MessageKind::Error);
        return false;
    }
    Model.FilePath = path;
    Model.HasFileName = true;
    return true;
}

// Suggests the current file when there is one, otherwise the munition folder. A cancelled dialog
// returns false.
bool TForm1::SaveMunitionAs() {
    const QString suggested = Model.HasFileName ? Model.FilePath : ContentFolder("mnt");
    const QString path = dialogs_.SaveFile(this, QStringLiteral("Enregistrer la munition"),
                                           suggested, MunitionFilter, QStringLiteral("mnt"));
    return !path.isEmpty() && SaveMunition(path);
}

// Asks for a name only when the munition has never been saved.
bool TForm1::Save() {
    return Model.HasFileName ? SaveMunition(Model.FilePath) : SaveMunitionAs();
}

// Cancel keeps the current munition, and so does Yes followed by a failed or cancelled save. No
// discards it.
void TForm1::NewCommand() {
    const editors::Answer answer = dialogs_.Question(
        this, Caption, QStringLiteral("Voulez-vous enregistrez les modifications effectuées ?"),
        true);
    if (answer == editors::Answer::Cancel || (answer == editors::Answer::Yes && !Save())) {
        return;
    }
    NewMunition();
}

// Same rule as NewCommand; ignoring the event keeps the window open.
void TForm1::closeEvent(QCloseEvent* event) {
    const editors::Answer answer = dialogs_.Question(
        this, Caption, QStringLiteral("Voulez-vous enregistrer les modifications effectuées ?"),
        true);
    if (answer == editors::Answer::Cancel || (answer == editors::Answer::Yes && !Save())) {
        event->ignore();
        return;
    }
    event->accept();
}
