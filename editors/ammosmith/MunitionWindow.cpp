/*
 * The ammosmith window, a DocumentWindow with three tab pages bound to one TMunitionModel.
 * Handlers on the two picture pages write into Model as the user clicks. The property edits,
 * gravity box, collision buttons and launch combo reach Model only through TakeProperties, which
 * WriteDocument and CurrentState call first. ShowMunition fills every control from Model; showing_
 * is raised meanwhile so the controls' change signals do not write back. Reading goes through
 * ReadMunitionFile into a temporary model. Writing checks the initial speed X, then SaveProblem,
 * then writes Model.MunitionLines.
 */
#include "editors/ammosmith/MunitionWindow.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString BoxCaption = QStringLiteral("Éditeur de munitions");
const QString PictureTitle = QStringLiteral("Sélection d'un fichier image");
const QString PictureFilter = QStringLiteral("Images BMP (*.bmp);;Tous les fichiers (*)");
const QString SoundFilter =
    QStringLiteral("Fichiers wav (*.wav);;Fichiers mp3 (*.mp3);;Tous les fichiers (*)");

// Example: "bmp" gives DataDir() followed by "bmp/", the folder the game's pictures are resolved
// from.
QString ContentFolder(const char* kind) {
    return editors::DataDir() + QLatin1String(kind) + QLatin1Char('/');
}

// A picture of data/bmp/ by its bare name (empty when it cannot be read).
QImage LoadBitmap(const QString& name) {
    // Used both to display a stored picture and, in ChoosePicture, to check whether the game would
    // find a chosen file.
    return QImage(editors::ResolveContentPath(ContentFolder("bmp") + name));
}

// These edits only display values set by clicks on the picture, and they start disabled until the
// page enables them.
QLineEdit* DisplayEdit(QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setFixedWidth(44);
    edit->setEnabled(false);
    return edit;
}

// "Image : name", or "Image :" alone when there is no name.
QString Caption(const QString& label, const QString& name) {
    return name.isEmpty() ? label : label + QLatin1Char(' ') + name;
}

// A zero shows an empty edit, so a transparency point at (0, 0) appears blank on the projectile
// page.
QString TextIfNonZero(int value) {
    return value != 0 ? QString::number(value) : QString();
}

} // namespace

MunitionWindow::MunitionWindow(editors::Dialogs& dialogs, QWidget* parent)
    : editors::DocumentWindow(dialogs,
                              {BoxCaption, QStringLiteral("Fichiers de munitions (*.mnt)"),
                               QStringLiteral("mnt"), QStringLiteral("ammosmith")},
                              parent) {
    // The title bar offers close and minimize but no maximize, in keeping with the fixed size set
    // below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    pages = new QTabWidget(this);
    pages->addTab(BuildProjectilePage(), QStringLiteral("Image Projectile"));
    pages->addTab(BuildPreviewPage(), QStringLiteral("Image d'aperçu"));
    pages->addTab(BuildPropertiesPage(), QStringLiteral("Propriétés"));
    pages->setFixedSize(514, 368);
    setCentralWidget(pages);
    // The controls are filled from an empty model before FinishBuilding runs and before sizeHint
    // fixes the window size.
    NewMunition();
    FinishBuilding();
    setFixedSize(sizeHint());
    // Centres the window on the available area of its screen, when one is known.
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* MunitionWindow::BuildProjectilePage() {
    auto* page = new QWidget;

    auto* images = new QGroupBox(QStringLiteral("Images des projectiles"), page);
    imageList = new QListWidget(images);
    addImageButton = new QPushButton(QStringLiteral("&Ajouter"), images);
    removeImageButton = new QPushButton(QStringLiteral("&Supprimer"), images);
    auto* imagesLayout = new QGridLayout(images);
    imagesLayout->addWidget(imageList, 0, 0, 1, 2);
    imagesLayout->addWidget(addImageButton, 1, 0);
    imagesLayout->addWidget(removeImageButton, 1, 1);
    images->setFixedWidth(196);

    loadImageButton = new QPushButton(QStringLiteral("&Charger"), page);
    imageNameLabel = new QLabel(QStringLiteral("Image : "), page);
    // Created without a parent; setWidget hands it to the scroll area, which scrolls instead of
    // resizing it.
    imageView = new editors::PictureView;
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(imageView);
    scroll->setWidgetResizable(false);

    transparencyBox = new QCheckBox(QStringLiteral("Couleur de transparence"), page);
    transXEdit = DisplayEdit(page);
    transYEdit = DisplayEdit(page);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(new QLabel(QStringLiteral("X:"), page));
    transparency->addWidget(transXEdit);
    transparency->addWidget(new QLabel(QStringLiteral("Y:"), page));
    transparency->addWidget(transYEdit);
    transparency->addStretch();

    partialBox = new QCheckBox(QStringLiteral("Consistance partielle"), page);
    boxTopEdit = DisplayEdit(page);
    boxLeftEdit = DisplayEdit(page);
    boxBottomEdit = DisplayEdit(page);
    boxRightEdit = DisplayEdit(page);
    auto* rectangle = new QGridLayout;
    // Labels and edits go in the same order, top, left, bottom, right, one column each.
    const char* sides[] = {"Haut", "Gauche", "Bas", "Droite"};
    QLineEdit* sideEdits[] = {boxTopEdit, boxLeftEdit, boxBottomEdit, boxRightEdit};
    for (int i = 0; i < 4; ++i) {
        rectangle->addWidget(new QLabel(QLatin1String(sides[i]), page), 0, i);
        rectangle->addWidget(sideEdits[i], 1, i);
    }

    // The seven directions in columns, so that all show at once under the picture.
    auto* styles = new QGroupBox(QStringLiteral("Styles de tir"), page);
    shootStyleList = new QListWidget(styles);
    shootStyleList->setFlow(QListView::TopToBottom);
    shootStyleList->setWrapping(true);
    shootStyleList->setResizeMode(QListView::Adjust);
    // With top-to-bottom flow and wrapping, the 236-pixel grid cells stack the seven items into
    // columns, so they fit the fixed 112-pixel group.
    shootStyleList->setGridSize(QSize(236, shootStyleList->fontMetrics().height() + 2));
    shootStyleList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Item i is position i, which OnStylesChanged stores and ShowProjectileImage checks.
    for (const QString& caption : ShootStyleCaptions) {
        auto* item = new QListWidgetItem(caption, shootStyleList);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    auto* stylesLayout = new QVBoxLayout(styles);
    stylesLayout->addWidget(shootStyleList);

    auto* right = new QVBoxLayout;
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(loadImageButton);
    pictureRow->addWidget(imageNameLabel, 1);
    right->addLayout(pictureRow);
    right->addWidget(scroll, 1);
    right->addWidget(transparencyBox);
    right->addLayout(transparency);
    right->addWidget(partialBox);
    right->addLayout(rectangle);

    auto* top = new QHBoxLayout;
    top->addWidget(images);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addWidget(styles);
    styles->setFixedHeight(112);

    // currentRowChanged also fires on setCurrentRow calls from code, which is why OnImageSelected
    // ignores it while showing_ is set.
    connect(imageList, &QListWidget::currentRowChanged, this, &MunitionWindow::OnImageSelected);
    // Lets eventFilter catch the Delete key before the list handles it.
    imageList->installEventFilter(this);
    connect(addImageButton, &QPushButton::clicked, this, &MunitionWindow::AddImage);
    connect(removeImageButton, &QPushButton::clicked, this, &MunitionWindow::RemoveImage);
    connect(loadImageButton, &QPushButton::clicked, this, &MunitionWindow::LoadProjectilePicture);
    // These connect to clicked rather than toggled, so setChecked calls made while showing an
    // image do not reach the handlers.
    connect(transparencyBox, &QCheckBox::clicked, this, &MunitionWindow::OnTransparencyClicked);
    connect(partialBox, &QCheckBox::clicked, this, &MunitionWindow::OnPartialClicked);
    // itemChanged also fires when code sets a check state; OnStylesChanged returns while showing_
    // is set for that reason.
    connect(shootStyleList, &QListWidget::itemChanged, this, &MunitionWindow::OnStylesChanged);
    connect(imageView, &editors::PictureView::Pressed, this, &MunitionWindow::OnProjectilePressed);
    connect(imageView, &editors::PictureView::Moved, this, &MunitionWindow::OnProjectileMoved);
    connect(imageView, &editors::PictureView::Released, this,
            &MunitionWindow::OnProjectileReleased);
    return page;
}

QWidget* MunitionWindow::BuildPreviewPage() {
    auto* page = new QWidget;
    loadPreviewButton = new QPushButton(QStringLiteral("&Charger"), page);
    previewNameLabel = new QLabel(QStringLiteral("Image : "), page);
    previewView = new editors::PictureView;
    auto* scroll = new QScrollArea(page);
    scroll->setWidget(previewView);
    scroll->setWidgetResizable(false);
    previewTransparencyBox = new QCheckBox(QStringLiteral("Couleur de transparence"), page);
    previewTransXEdit = DisplayEdit(page);
    previewTransYEdit = DisplayEdit(page);

    auto* top = new QHBoxLayout;
    top->addWidget(loadPreviewButton);
    top->addWidget(previewNameLabel, 1);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(previewTransparencyBox);
    transparency->addWidget(new QLabel(QStringLiteral("X:"), page));
    transparency->addWidget(previewTransXEdit);
    transparency->addWidget(new QLabel(QStringLiteral("Y:"), page));
    transparency->addWidget(previewTransYEdit);
    transparency->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(scroll, 1);
    layout->addLayout(transparency);

    connect(loadPreviewButton, &QPushButton::clicked, this, &MunitionWindow::LoadPreviewPicture);
    // Any mouse button on the preview sets its transparency point; the button is ignored.
    connect(previewView, &editors::PictureView::Pressed, this,
            [this](Qt::MouseButton, QPoint at) { OnPreviewPressed(at); });
    connect(previewTransparencyBox, &QCheckBox::clicked, this,
            &MunitionWindow::OnPreviewTransparencyClicked);
    return page;
}

QWidget* MunitionWindow::BuildPropertiesPage() {
    auto* page = new QWidget;

    auto* properties = new QGroupBox(QStringLiteral("Propriétés"), page);
    auto* grid = new QGridLayout(properties);
    struct Row {
        QLineEdit** edit;
        const char* label;
        const char* unit;
    };
    // The seven edits of the properties group. The two initial speed edits are built in their own
    // group below.
    const Row rows[] = {{&speedEdit, "Vitesse", "pixel/s"},
                        {&frequencyEdit, "Fréquence", "hertz"},
                        {&damageEdit, "Dégâts", "unités de vie/impact"},
                        {&massEdit, "Masse", "unité de masse"},
                        {&maxDelayEdit, "Délai max.", "secondes"},
                        {&rangeEdit, "Portée", "pixels"},
                        {&speedLossEdit, "Vitesse\nperdue", "pixel/s"}};
    int row = 0;
    for (const Row& r : rows) {
        *r.edit = new QLineEdit(properties);
        (*r.edit)->setFixedWidth(60);
        grid->addWidget(new QLabel(QString::fromUtf8(r.label), properties), row, 0);
        grid->addWidget(*r.edit, row, 1);
        grid->addWidget(new QLabel(QString::fromUtf8(r.unit), properties), row, 2);
        ++row;
    }
    gravityBox = new QCheckBox(QStringLiteral("Utilise la gravité"), properties);
    grid->addWidget(gravityBox, row, 0, 1, 3);

    auto* collision = new QGroupBox(QStringLiteral("Collision avec un obstacle"), page);
    reboundButton = new QRadioButton(QStringLiteral("Rebondit"), collision);
    disappearButton = new QRadioButton(QStringLiteral("Disparaît"), collision);
    stayButton = new QRadioButton(QStringLiteral("Reste sur place"), collision);
    explodeButton = new QRadioButton(QStringLiteral("Explose"), collision);
    // The hidden button stays in the group. A munition read with the Explode collision therefore
    // shows it checked, and TakeProperties keeps that choice, although the user cannot pick it.
    explodeButton->hide();
    // A QButtonGroup is exclusive by default, so at most one collision button is checked.
    collisionGroup_ = new QButtonGroup(this);
    auto* collisionLayout = new QVBoxLayout(collision);
    for (QRadioButton* button : {reboundButton, disappearButton, stayButton, explodeButton}) {
        collisionGroup_->addButton(button);
        collisionLayout->addWidget(button);
    }

    auto* launch = new QGroupBox(QStringLiteral("Style de tir"), page);
    launchStyleCombo = new QComboBox(launch);
    launchStyleCombo->addItems({QStringLiteral("Horizontal"), QStringLiteral("Vertical Haut-Bas"),
                                QStringLiteral("Vertical Bas-Haut")});
    auto* launchLayout = new QVBoxLayout(launch);
    launchLayout->addWidget(launchStyleCombo);

    auto* initial = new QGroupBox(QStringLiteral("Vitesse initiale"), page);
    initialSpeedXEdit = new QLineEdit(initial);
    initialSpeedYEdit = new QLineEdit(initial);
    auto* initialLayout = new QHBoxLayout(initial);
    initialLayout->addWidget(new QLabel(QStringLiteral("X:"), initial));
    initialLayout->addWidget(initialSpeedXEdit);
    initialLayout->addWidget(new QLabel(QStringLiteral("Y:"), initial));
    initialLayout->addWidget(initialSpeedYEdit);

    auto* sounds = new QGroupBox(QStringLiteral("Fichiers Sonores"), page);
    auto* soundsLayout = new QGridLayout(sounds);
    shotSoundButton = new QPushButton(QStringLiteral("Tir"), sounds);
    explosionSoundButton = new QPushButton(QStringLiteral("Explosion"), sounds);
    reboundSoundButton = new QPushButton(QStringLiteral("Rebond"), sounds);
    shotSoundLabel = new QLabel(sounds);
    explosionSoundLabel = new QLabel(sounds);
    reboundSoundLabel = new QLabel(sounds);
    QPushButton* soundButtons[] = {shotSoundButton, explosionSoundButton, reboundSoundButton};
    // Slots 0, 1 and 2 are shot, explosion and rebound: the order of Preview.Sounds and
    // SoundLabel. The lambda captures slot by value.
    for (int slot = 0; slot < 3; ++slot) {
        soundsLayout->addWidget(soundButtons[slot], 0, slot);
        soundsLayout->addWidget(SoundLabel(slot), 1, slot);
        soundsLayout->setColumnStretch(slot, 1);
        connect(soundButtons[slot], &QPushButton::clicked, this,
                [this, slot] { ChooseSound(slot); });
    }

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

// The pointer points into Model.Images and is good only until that vector is next added to or
// erased from. It is null when no row is current.
TWobImage* MunitionWindow::SelectedImage() {
    const int row = imageList->currentRow();
    if (row < 0 || row >= static_cast<int>(Model.Images.size())) {
        return nullptr;
    }
    return &Model.Images[static_cast<size_t>(row)];
}

// Lets TakeProperties and ShowMunition walk all nine properties by enum value.
QLineEdit* MunitionWindow::PropertyEdit(MunitionProperty property) const {
    switch (property) {
    case MunitionProperty::Velocity:
        return speedEdit;
    case MunitionProperty::Frequency:
        return frequencyEdit;
    case MunitionProperty::Damage:
        return damageEdit;
    case MunitionProperty::Weight:
        return massEdit;
    case MunitionProperty::Delay:
        return maxDelayEdit;
    case MunitionProperty::Range:
        return rangeEdit;
    case MunitionProperty::RSLose:
        return speedLossEdit;
    case MunitionProperty::VitInitX:
        return initialSpeedXEdit;
    case MunitionProperty::VitInitY:
        return initialSpeedYEdit;
    }
    return nullptr;
}

// None maps to no button; ShowMunition tests for that null, and TakeProperties asks only for the
// four real choices.
QRadioButton* MunitionWindow::CollisionButton(CollisionChoice choice) const {
    switch (choice) {
    case CollisionChoice::Rebound:
        return reboundButton;
    case CollisionChoice::Disappear:
        return disappearButton;
    case CollisionChoice::Explode:
        return explodeButton;
    case CollisionChoice::Stop:
        return stayButton;
    case CollisionChoice::None:
        break;
    }
    return nullptr;
}

QLabel* MunitionWindow::SoundLabel(int slot) const {
    return slot == 0 ? shotSoundLabel : slot == 1 ? explosionSoundLabel : reboundSoundLabel;
}

// Typing is not tracked, so this must run before Model.MunitionLines or SaveProblem reflect the
// properties page.
void MunitionWindow::TakeProperties() {
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const auto property = static_cast<MunitionProperty>(i);
        Model.Property(property) = PropertyEdit(property)->text();
    }
    Model.UsesGravity = gravityBox->isChecked();
    // The model is reset to None first, so it stays None when no button is checked.
    Model.OnCollision = CollisionChoice::None;
    for (const CollisionChoice choice : {CollisionChoice::Rebound, CollisionChoice::Disappear,
                                         CollisionChoice::Explode, CollisionChoice::Stop}) {
        if (CollisionButton(choice)->isChecked()) {
            Model.OnCollision = choice;
        }
    }
    // ShowMunition sets -1 for a model with no launch style. The combo then shows nothing, and -1
    // comes back here until the user picks an entry.
    Model.LaunchStyle = launchStyleCombo->currentIndex();
}

void MunitionWindow::ShowMunition() {
    showing_ = true;
    for (int i = 0; i < MunitionPropertyCount; ++i) {
        const auto property = static_cast<MunitionProperty>(i);
        PropertyEdit(property)->setText(Model.Property(property));
    }
    gravityBox->setChecked(Model.UsesGravity);
    // An exclusive group will not let its checked button be unchecked, so exclusivity is dropped
    // while every button is cleared.
    collisionGroup_->setExclusive(false);
    for (QAbstractButton* button : collisionGroup_->buttons()) {
        button->setChecked(false);
    }
    collisionGroup_->setExclusive(true);
    if (QRadioButton* button = CollisionButton(Model.OnCollision)) {
        button->setChecked(true);
    }
    launchStyleCombo->setCurrentIndex(Model.LaunchStyle);
    for (int slot = 0; slot < 3; ++slot) {
        SoundLabel(slot)->setText(
            Caption(QStringLiteral("Fichier:"), Model.Preview.Sounds[static_cast<size_t>(slot)]));
    }
    ShowPreview();

    // The list is rebuilt with showing_ set, so its row signals do not reach ShowProjectileImage
    // mid-fill. showing_ is cleared before setCurrentRow(0), so a row change there is handled by
    // OnImageSelected.
    imageList->clear();
    for (size_t i = 0; i < Model.Images.size(); ++i) {
        imageList->addItem(ProjectileEntry(static_cast<int>(i)));
    }
    showing_ = false;
    if (Model.Images.empty()) {
        // With no images, ResetProjectilePage also disables the style list and the load button.
        ResetProjectilePage();
    } else {
        imageList->setCurrentRow(0);
    }
}

// The transparency box works only when a file is named. The pixel edits show numbers only when
// transparency is on too, and are empty otherwise.
void MunitionWindow::ShowPreview() {
    const TWobImage& preview = Model.Preview;
    const bool hasPicture = !preview.FileName.isEmpty();
    previewView->SetPicture(hasPicture ? LoadBitmap(preview.FileName) : QImage());
    previewNameLabel->setText(Caption(QStringLiteral("Image :"), preview.FileName));
    previewTransparencyBox->setEnabled(hasPicture);
    previewTransparencyBox->setChecked(hasPicture && preview.UsesTransparency);
    const bool showPixel = hasPicture && preview.UsesTransparency;
    previewTransXEdit->setEnabled(showPixel);
    previewTransYEdit->setEnabled(showPixel);
    previewTransXEdit->setText(showPixel ? QString::number(preview.TransX) : QString());
    previewTransYEdit->setText(showPixel ? QString::number(preview.TransY) : QString());
}

void MunitionWindow::NewMunition() {
    Model = TMunitionModel();
    ShowMunition();
}

void MunitionWindow::ResetProjectilePage() {
    // showing_ is saved and restored so that callers already filling the window keep their flag.
    // Unchecking the styles under showing_ keeps OnStylesChanged from clearing the selected
    // image's ShootStyles.
    const bool wasShowing = showing_;
    showing_ = true;
    imageView->SetPicture(QImage());
    workBitmap_ = QImage();
    for (int i = 0; i < shootStyleList->count(); ++i) {
        shootStyleList->item(i)->setCheckState(Qt::Unchecked);
    }
    shootStyleList->setCurrentRow(-1);
    // After AddImage the blank image can already take directions and a picture, so these follow
    // whether any image exists.
    shootStyleList->setEnabled(!Model.Images.empty());
    loadImageButton->setEnabled(!Model.Images.empty());
    transparencyBox->setChecked(false);
    transparencyBox->setEnabled(false);
    imageNameLabel->setText(QStringLiteral("Image :"));
    partialBox->setChecked(false);
    partialBox->setEnabled(false);
    for (QLineEdit* edit : {transYEdit, transXEdit}) {
        edit->clear();
        edit->setEnabled(false);
    }
    for (QLineEdit* edit : {boxTopEdit, boxLeftEdit, boxBottomEdit, boxRightEdit}) {
        edit->clear();
    }
    SetRectangleEditsEnabled(false);
    showing_ = wasShowing;
}

void MunitionWindow::SetRectangleEditsEnabled(bool enabled) {
    for (QLineEdit* edit : {boxTopEdit, boxLeftEdit, boxBottomEdit, boxRightEdit}) {
        edit->setEnabled(enabled);
    }
}

void MunitionWindow::ShowRectangleEdits(const TWobImage& image) {
    boxTopEdit->setText(QString::number(image.ConsistantTop));
    boxLeftEdit->setText(QString::number(image.ConsistantLeft));
    boxBottomEdit->setText(QString::number(image.ConsistantBottom));
    boxRightEdit->setText(QString::number(image.ConsistantRight));
}

// Paints on an RGB32 copy, since QPainter cannot paint on indexed formats. workBitmap_ stays
// unmarked, so each call redraws from the clean picture. Example: from (2, 3) to (10, 8) gives top
// (2, 3)-(10, 3), right (10, 3)-(10, 8), left (2, 3)-(2, 8) and bottom (2, 8)-(10, 8). Corners may
// come in any order.
void MunitionWindow::DrawRectangle(QPoint from, QPoint to) {
    QImage picture = workBitmap_.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setPen(Qt::red);
    painter.drawLine(from, QPoint(to.x(), from.y()));
    painter.drawLine(QPoint(to.x(), from.y()), to);
    painter.drawLine(from, QPoint(from.x(), to.y()));
    painter.drawLine(QPoint(from.x(), to.y()), to);
    painter.end();
    imageView->SetPicture(picture);
}

void MunitionWindow::ShowProjectileImage() {
    // With no selected image, the whole page is cleared and disabled.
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
        imageView->SetPicture(workBitmap_);
        // Only a partial rectangle is drawn over the picture and shown in the edits; a fully
        // consistant picture shows empty edits.
        if (!image->FullyConsistant) {
            ShowRectangleEdits(*image);
            DrawRectangle(QPoint(image->ConsistantLeft, image->ConsistantTop),
                          QPoint(image->ConsistantRight, image->ConsistantBottom));
        } else {
            for (QLineEdit* edit : {boxTopEdit, boxLeftEdit, boxBottomEdit, boxRightEdit}) {
                edit->clear();
            }
        }
    } else {
        // An image without a file gets a cleared page. The lines below then enable the style list
        // and the load button for it.
        ResetProjectilePage();
    }
    shootStyleList->setEnabled(true);
    loadImageButton->setEnabled(true);
    transparencyBox->setEnabled(hasFile);
    partialBox->setEnabled(hasFile);
    SetRectangleEditsEnabled(hasFile);
    imageNameLabel->setText(QStringLiteral("Image : ") + image->FileName);
    transXEdit->setText(TextIfNonZero(image->TransX));
    transYEdit->setText(TextIfNonZero(image->TransY));
    // The pixel edits are enabled only when a picture is named and uses transparency.
    transXEdit->setEnabled(hasFile && image->UsesTransparency);
    transYEdit->setEnabled(hasFile && image->UsesTransparency);
    transparencyBox->setChecked(image->UsesTransparency);
    partialBox->setChecked(!image->FullyConsistant);
    for (int i = 0; i < shootStyleList->count(); ++i) {
        shootStyleList->item(i)->setCheckState(Qt::Unchecked);
    }
    // Stored positions 0 to 6 index the list items directly.
    for (const int position : image->ShootStyles) {
        shootStyleList->item(position)->setCheckState(Qt::Checked);
    }
    showing_ = wasShowing;
}

void MunitionWindow::OnImageSelected() {
    if (!showing_) {
        ShowProjectileImage();
    }
}

// Delete in the image list is consumed here, so the list does not see it. All other events go to
// the base class.
bool MunitionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imageList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveImage();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Example: removing Projectile1 of three renames the old Projectile2 to Projectile1, so each entry
// matches its position again.
void MunitionWindow::RenameEntries() {
    for (int i = 0; i < imageList->count(); ++i) {
        imageList->item(i)->setText(ProjectileEntry(i));
    }
}

// The model grows before the list does, so the row selected under showing_ already has an image.
// ResetProjectilePage then clears the page for the new image, which has no file, and enables the
// style list and load button.
void MunitionWindow::AddImage() {
    Model.Images.push_back(TMunitionModel::NewImage());
    showing_ = true;
    imageList->addItem(ProjectileEntry(imageList->count()));
    imageList->setCurrentRow(imageList->count() - 1);
    showing_ = false;
    ResetProjectilePage();
}

void MunitionWindow::RemoveImage() {
    const int row = imageList->currentRow();
    if (row < 0) {
        return;
    }
    // The image is removed from the model before the list, keeping rows and indexes aligned.
    Model.RemoveImage(row);
    showing_ = true;
    delete imageList->takeItem(row);
    RenameEntries();
    // The same row is kept, or the last one when the removed row was last. An emptied list gives
    // -1, and ShowProjectileImage then clears the page.
    imageList->setCurrentRow(std::min(row, imageList->count() - 1));
    showing_ = false;
    ShowProjectileImage();
}

// The picture may come from any folder, but only its bare name is stored in name. A warning shows
// when data/bmp/ has no readable picture by that name. On cancel or an unreadable file the result
// is null and name is untouched.
QImage MunitionWindow::ChoosePicture(QString& name) {
    const QString path = dialogs_.OpenFile(this, PictureTitle, ContentFolder("bmp"), PictureFilter);
    if (path.isEmpty()) {
        return QImage();
    }
    const QImage picture(path);
    if (picture.isNull()) {
        dialogs_.Message(this, BoxCaption,
                         QStringLiteral("Impossible de lire l'image « %1 ».").arg(path),
                         editors::MessageKind::Error);
        return QImage();
    }
    name = editors::FileNameOf(path);
    if (LoadBitmap(name).isNull()) {
        dialogs_.Message(this, BoxCaption,
                         QStringLiteral("Le jeu cherche les images dans « %1 » : copiez-y « %2 ».")
                             .arg(ContentFolder("bmp"), name),
                         editors::MessageKind::Warning);
    }
    return picture;
}

void MunitionWindow::LoadProjectilePicture() {
    TWobImage* image = SelectedImage();
    QString name;
    // Without a selected image, no dialog opens and nothing changes.
    const QImage picture = image != nullptr ? ChoosePicture(name) : QImage();
    if (picture.isNull()) {
        return;
    }
    // The size is taken from the chosen picture. The transparency point and rectangle are left as
    // they were.
    image->FileName = name;
    image->Width = picture.width();
    image->Height = picture.height();
    workBitmap_ = picture;
    imageView->SetPicture(picture);
    imageNameLabel->setText(QStringLiteral("Image : ") + name);
    for (QWidget* control :
         {static_cast<QWidget*>(transparencyBox), static_cast<QWidget*>(partialBox),
          static_cast<QWidget*>(transYEdit), static_cast<QWidget*>(transXEdit)}) {
        control->setEnabled(true);
    }
    SetRectangleEditsEnabled(true);
}

void MunitionWindow::LoadPreviewPicture() {
    QString name;
    const QImage picture = ChoosePicture(name);
    if (picture.isNull()) {
        return;
    }
    Model.Preview.FileName = name;
    Model.Preview.Width = picture.width();
    Model.Preview.Height = picture.height();
    previewView->SetPicture(picture);
    previewNameLabel->setText(QStringLiteral("Image : ") + name);
    // Only the box is enabled; the pixel edits follow it through OnPreviewTransparencyClicked or a
    // click on the picture.
    previewTransparencyBox->setEnabled(true);
}

void MunitionWindow::ChooseSound(int slot) {
    const QString path = dialogs_.OpenFile(this, QStringLiteral("Sélection d'un fichier son"),
                                           ContentFolder("snd"), SoundFilter);
    if (path.isEmpty()) {
        return;
    }
    // Only the bare file name is kept; a cancelled dialog leaves the slot as it was.
    Model.Preview.Sounds[static_cast<size_t>(slot)] = editors::FileNameOf(path);
    SoundLabel(slot)->setText(QStringLiteral("Fichier: ") + editors::FileNameOf(path));
}

// Each change rebuilds the list in ascending position order from every item's check state.
void MunitionWindow::OnStylesChanged() {
    TWobImage* image = SelectedImage();
    if (showing_ || image == nullptr) {
        return;
    }
    image->ShootStyles.clear();
    for (int i = 0; i < shootStyleList->count(); ++i) {
        if (shootStyleList->item(i)->checkState() == Qt::Checked) {
            image->ShootStyles.push_back(i);
        }
    }
}

void MunitionWindow::OnTransparencyClicked(bool checked) {
    TWobImage* image = SelectedImage();
    // Nothing is stored while imageView->HasPicture() is false.
    if (image == nullptr || !imageView->HasPicture()) {
        return;
    }
    image->UsesTransparency = checked;
    transXEdit->setEnabled(checked);
    transYEdit->setEnabled(checked);
}

void MunitionWindow::OnPartialClicked(bool checked) {
    TWobImage* image = SelectedImage();
    if (image == nullptr) {
        return;
    }
    // Checking shows the stored rectangle. Unchecking shows the clean picture but keeps the stored
    // rectangle for the next check.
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
            imageView->SetPicture(workBitmap_);
        }
    }
}

void MunitionWindow::OnPreviewTransparencyClicked(bool checked) {
    if (!previewView->HasPicture()) {
        return;
    }
    Model.Preview.UsesTransparency = checked;
    previewTransXEdit->setEnabled(checked);
    previewTransYEdit->setEnabled(checked);
}

void MunitionWindow::OnProjectilePressed(Qt::MouseButton button, QPoint at) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !imageView->HasPicture()) {
        return;
    }
    // The left button sets the transparency point at the clicked pixel. The right button anchors a
    // new rectangle at its left and top and starts a drag.
    if (button == Qt::LeftButton) {
        image->UsesTransparency = true;
        transparencyBox->setChecked(true);
        image->TransX = at.x();
        image->TransY = at.y();
        transXEdit->setText(QString::number(at.x()));
        transYEdit->setText(QString::number(at.y()));
        transXEdit->setEnabled(true);
        transYEdit->setEnabled(true);
    } else if (button == Qt::RightButton) {
        dragging_ = true;
        SetRectangleEditsEnabled(true);
        for (QLineEdit* edit : {boxTopEdit, boxLeftEdit, boxBottomEdit, boxRightEdit}) {
            edit->clear();
        }
        partialBox->setChecked(true);
        image->FullyConsistant = false;
        image->ConsistantLeft = at.x();
        image->ConsistantTop = at.y();
        imageView->SetPicture(workBitmap_);
    }
}

void MunitionWindow::OnProjectileMoved(Qt::MouseButtons buttons, QPoint at) {
    TWobImage* image = SelectedImage();
    // Redraws only while the right button alone is held, from the anchor to the cursor.
    if (image == nullptr || !dragging_ || buttons != Qt::RightButton) {
        return;
    }
    DrawRectangle(QPoint(image->ConsistantLeft, image->ConsistantTop), at);
}

void MunitionWindow::OnProjectileReleased(Qt::MouseButton button, QPoint at) {
    TWobImage* image = SelectedImage();
    if (image == nullptr || !dragging_ || button != Qt::RightButton) {
        return;
    }
    // Example: anchor (20, 15) released at (5, 30) gives left 5, top 15, right 20 and bottom 30,
    // whatever the drag direction.
    dragging_ = false;
    const int left = image->ConsistantLeft;
    const int top = image->ConsistantTop;
    image->ConsistantRight = std::max(at.x(), left);
    image->ConsistantBottom = std::max(at.y(), top);
    image->ConsistantLeft = std::min(at.x(), left);
    image->ConsistantTop = std::min(at.y(), top);
    ShowRectangleEdits(*image);
}

void MunitionWindow::OnPreviewPressed(QPoint at) {
    if (!previewView->HasPicture()) {
        return;
    }
    Model.Preview.UsesTransparency = true;
    previewTransparencyBox->setChecked(true);
    Model.Preview.TransX = at.x();
    Model.Preview.TransY = at.y();
    previewTransXEdit->setText(QString::number(at.x()));
    previewTransYEdit->setText(QString::number(at.y()));
    previewTransXEdit->setEnabled(true);
    previewTransYEdit->setEnabled(true);
}

void MunitionWindow::ClearDocument() {
    NewMunition();
}

// The file is read into a temporary, so a failure leaves Model and the window unchanged.
bool MunitionWindow::ReadDocument(const QString& path, QString& error) {
    TMunitionModel read;
    if (!ReadMunitionFile(path, read, error)) {
        return false;
    }
    Model = read;
    ShowMunition();
    return true;
}

bool MunitionWindow::WriteDocument(const QString& path, QString& error) {
    const QString initialX = initialSpeedXEdit->text();
    // An empty X passes. "-3" or "abc" stops the save before the model is touched, and clears the
    // edit.
    if (!initialX.isEmpty()) {
        bool isNumber = false;
        const int value = initialX.toInt(&isNumber);
        if (!isNumber || value < 0) {
            error = QStringLiteral("Enregistrement annulé : la coordonnée X de la vitesse "
                                   "initiale doit être une valeur positive.");
            initialSpeedXEdit->clear();
            return false;
        }
    }
    TakeProperties();
    error = Model.SaveProblem();
    if (!error.isEmpty() || !editors::WriteTextLines(path, Model.MunitionLines(), error)) {
        return false;
    }
    // The path is recorded only after the lines were written.
    Model.FilePath = path;
    Model.HasFileName = true;
    return true;
}

editors::DocumentState MunitionWindow::CurrentState() {
    // The snapshot pairs the file's lines with a copy of the whole model.
    TakeProperties();
    return {Model.MunitionLines(), Model};
}

void MunitionWindow::ShowState(const editors::DocumentState& state) {
    // A snapshot restores everything except the file path and HasFileName, so the target of a
    // later save stays the current file. The state must hold a TMunitionModel, or std::any_cast
    // throws std::bad_any_cast.
    const QString path = Model.FilePath;
    const bool hasFileName = Model.HasFileName;
    Model = std::any_cast<TMunitionModel>(state.model);
    Model.FilePath = path;
    Model.HasFileName = hasFileName;
    ShowMunition();
}
