/*
 * Edits an element description (.elt) in a two-tab window built on DocumentWindow. ShowElement
 * spreads a TElementRecord over the controls and ElementRecord gathers it back. WriteElement and
 * ReadElement turn the record into lines and back, so undo states, the saved file and the modified
 * check all share those lines. ShowElement expects ResetControls to have run first, since it sets
 * only what the record gives. Opened holds the record last shown, and the numbers of unticked
 * groups are saved from it. The picture is loaded apart from the record; the record keeps only its
 * names and size.
 */
#include "editors/propsmith/ElementForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"
#include "shared/content/ContentError.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string_view>

namespace {

const QString Caption = QStringLiteral("Éditeur d'éléments");
const QString SaveQuestion = QStringLiteral("Voulez-vous enregistrer les données courantes ?");
const QString ElementFilter =
    QStringLiteral("Fichier de description d'élément (*.elt);;Tous fichiers (*.*)");
const QString PictureFilter = QStringLiteral("Images BMP (*.bmp)");
const QString SoundFilter =
    QStringLiteral("Fichiers wav (*.wav);;Fichiers mp3 (*.mp3);;Tous les fichiers (*.*)");

// The kinds in the order of their buttons, and the activation modes.
const QStringList KindWords = {QStringLiteral("sol"), QStringLiteral("decor"),
                               QStringLiteral("bonus"), QStringLiteral("switch")};
const QStringList ActivationWords = {QStringLiteral("WalkOn"), QStringLiteral("ActionButton")};

// Element text is Windows-1252 like all content; Text and Bytes shorten the conversions used
// throughout.
QString Text(const std::string& bytes) {
    return editors::FromWindows1252(bytes);
}

std::string Bytes(const QString& text) {
    return editors::ToWindows1252(text);
}

// The number an edit holds, as the game's reader takes it: an empty edit is an absent key (0).
// False, with problem set to a French message naming the key and its range, otherwise.
bool ReadNumber(const QLineEdit* edit, const char* key, std::int32_t& value, QString& problem) {
    const QString text = edit->text();
    if (text.isEmpty()) {
        value = 0;
        return true;
    }
    // The range comes from the entry of ElementIntKeys whose name equals key.
    for (const TElementIntKey& field : ElementIntKeys()) {
        if (std::string_view(field.Name) != key) {
            continue;
        }
        try {
            value = ParseContentInt(Bytes(text), std::string(), 0, field.Range);
            return true;
        } catch (const ContentError&) {
            problem = QStringLiteral("La valeur « %1 » de %2 doit être un nombre entier de %3 à "
                                     "%4 : l'élément n'est pas enregistré.")
                          .arg(text, QLatin1String(key), QString::number(field.Range.Min),
                               QString::number(field.Range.Max));
            return false;
        }
    }
    // A key missing from the table reads as 0, whatever the edit holds.
    value = 0;
    return true;
}

// Number edits are 60 pixels wide unless another width is given.
QLineEdit* NewEdit(const QString& text = QString(), int width = 60) {
    auto* edit = new QLineEdit(text);
    edit->setMaximumWidth(width);
    return edit;
}

// A greyed, indented line shown under the choice it illustrates.
QLabel* Example(const QString& text) {
    auto* label = new QLabel(text);
    label->setEnabled(false);
    label->setIndent(20);
    return label;
}

} // namespace

ElementWindow::ElementWindow(editors::Dialogs& dialogs, QWidget* parent)
    : editors::DocumentWindow(
          dialogs, {Caption, ElementFilter, QStringLiteral("elt"), QStringLiteral("propsmith")},
          parent),
      Dlg(dialogs) {
    pgcPages = new QTabWidget;
    pgcPages->addTab(BuildAppearanceTab(), QStringLiteral("Apparence"));
    pgcPages->addTab(BuildPropertiesTab(), QStringLiteral("Propriétés"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(pgcPages);
    setCentralWidget(central);

    resize(499, 512);
    // Centres the window on the primary screen's free area; this is skipped when there is no
    // screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // The defaults come before FinishBuilding, which takes the document as it then stands as the
    // saved one, so a fresh window counts as unmodified.
    ResetControls();
    FinishBuilding();
}

ElementWindow::~ElementWindow() = default;

QWidget* ElementWindow::BuildAppearanceTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* bitmapRow = new QHBoxLayout;
    lblBitmap = new QLabel;
    auto* change = new QPushButton(QStringLiteral("Changer"));
    bitmapRow->addWidget(new QLabel(QStringLiteral("Image : ")));
    bitmapRow->addWidget(lblBitmap, 1);
    bitmapRow->addWidget(change);
    layout->addLayout(bitmapRow);

    auto* transparencyRow = new QHBoxLayout;
    chkTransparence = new QCheckBox(QStringLiteral("Couleur de transparence"));
    edtTransX = NewEdit();
    // edtTransX doubles as the colour sample; ShowSample sets its Base colour.
    edtTransX->setAutoFillBackground(true);
    edtTransY = NewEdit();
    transparencyRow->addWidget(chkTransparence);
    transparencyRow->addWidget(new QLabel(QStringLiteral("X :")));
    transparencyRow->addWidget(edtTransX);
    transparencyRow->addWidget(new QLabel(QStringLiteral("Y :")));
    transparencyRow->addWidget(edtTransY);
    transparencyRow->addStretch(1);
    layout->addLayout(transparencyRow);

    imgPicture = new editors::PictureView;
    scrPicture = new QScrollArea;
    scrPicture->setWidget(imgPicture);
    scrPicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(scrPicture, 1);

    connect(change, &QPushButton::clicked, this, &ElementWindow::ChoosePicture);
    // A left press picks the pixel under the mouse as the transparent colour, while moves only
    // preview the pixel hovered. Leaving the picture, or typing a coordinate, brings the sample
    // back to the chosen pixel. textEdited fires for typing only, never for setText.
    connect(imgPicture, &editors::PictureView::Pressed, this,
            [this](Qt::MouseButton button, QPoint at) {
                if (button == Qt::LeftButton) {
                    PickTransparentColour(at.x(), at.y());
                }
            });
    connect(imgPicture, &editors::PictureView::Moved, this, [this](Qt::MouseButtons, QPoint at) {
        if (Picture.valid(at.x(), at.y())) {
            ShowSample(Picture.pixelColor(at.x(), at.y()));
        }
    });
    connect(imgPicture, &editors::PictureView::Left, this, &ElementWindow::ShowTransparentColour);
    connect(edtTransX, &QLineEdit::textEdited, this, &ElementWindow::ShowTransparentColour);
    connect(edtTransY, &QLineEdit::textEdited, this, &ElementWindow::ShowTransparentColour);
    return page;
}

QWidget* ElementWindow::BuildPropertiesTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* kindGroup = new QGroupBox(QStringLiteral("Type d'élément : "));
    auto* kindGrid = new QGridLayout(kindGroup);
    rdbSol = new QRadioButton(QStringLiteral("Sol / Arrière-plan / liquide, etc..."));
    rdbDecor = new QRadioButton(QStringLiteral("Elément de décor (arbre, etc...)"));
    rdbBonus = new QRadioButton(QStringLiteral("Bonus, etc..."));
    rdbInterrupteur = new QRadioButton(QStringLiteral("Interrupteur"));
    // Ids 0 to 3 follow KindWords, which ElementRecord and ShowElement index by id. The grid has
    // two columns, so id 3 lands at row 1, column 1.
    KindButtons = new QButtonGroup(this);
    int kind = 0;
    for (QRadioButton* button : {rdbSol, rdbDecor, rdbBonus, rdbInterrupteur}) {
        KindButtons->addButton(button, kind);
        kindGrid->addWidget(button, kind / 2, kind % 2);
        ++kind;
    }
    layout->addWidget(kindGroup);

    chkAnime = new QCheckBox(QStringLiteral("L'élément est animé"));
    layout->addWidget(chkAnime);
    grpAnimation = new QGroupBox;
    auto* animation = new QGridLayout(grpAnimation);
    edtFramesCount = NewEdit();
    edtFrameWidth = NewEdit();
    edtFrameHeight = NewEdit();
    edtFrameSeparator = NewEdit();
    edtFPS = NewEdit();
    animation->addWidget(new QLabel(QStringLiteral("Nombre d'images : ")), 0, 0);
    animation->addWidget(edtFramesCount, 0, 1);
    animation->addWidget(new QLabel(QStringLiteral("Dimensions d'une image :")), 1, 0);
    animation->addWidget(new QLabel(QStringLiteral("Largeur : ")), 1, 1);
    animation->addWidget(edtFrameWidth, 1, 2);
    animation->addWidget(new QLabel(QStringLiteral("pixels")), 1, 3);
    animation->addWidget(new QLabel(QStringLiteral("Hauteur : ")), 2, 1);
    animation->addWidget(edtFrameHeight, 2, 2);
    animation->addWidget(new QLabel(QStringLiteral("pixels")), 2, 3);
    animation->addWidget(new QLabel(QStringLiteral("Taille du séparateur d'images : ")), 3, 0);
    animation->addWidget(edtFrameSeparator, 3, 1);
    animation->addWidget(new QLabel(QStringLiteral("Images par seconde :")), 4, 0);
    animation->addWidget(edtFPS, 4, 1);
    animation->setColumnStretch(4, 1);
    layout->addWidget(grpAnimation);

    auto* effects = new QGroupBox(QStringLiteral("Effet sur le joueur"));
    auto* grid = new QGridLayout(effects);
    chkDisparait = new QCheckBox(QStringLiteral("Disparaît après avoir été utilisé"));
    chkVie = new QCheckBox(QStringLiteral("Vie : (ex: +4, -2...)"));
    edtVie = NewEdit();
    chkPoints = new QCheckBox(QStringLiteral("Points:"));
    edtPoints = NewEdit();
    chkExtraLife = new QCheckBox(QStringLiteral("Vie supplémentaire : "));
    edtExtraLife = NewEdit();
    edtArme = NewEdit(QString(), 200);
    chkDonneArme = new QCheckBox(QStringLiteral("Donne l'arme"));
    chkDonneMunitions = new QCheckBox(QStringLiteral("Donne munitions (ex: 5) :"));
    edtMunitions = NewEdit();
    chkSecret = new QCheckBox(QStringLiteral("Passage secret !"));
    chkFinNiveau = new QCheckBox(QStringLiteral("Fin du niveau"));
    chkGardien = new QCheckBox(QStringLiteral("Fermé tant qu'un gardien est debout"));
    chkMessage = new QCheckBox(QStringLiteral("Afficher le message"));
    edtMessage = NewEdit(QString(), 400);
    edtMsgTime = NewEdit(QString(), 40);
    chkTeleporteur = new QCheckBox(QStringLiteral("Téléporteur"));
    chkSauvegarde = new QCheckBox(QStringLiteral("Zone de sauvegarde"));
    chkSon = new QCheckBox(QStringLiteral("Joue le fichier sonore: "));
    lblSon = new QLabel;
    auto* changeSound = new QPushButton(QStringLiteral("Changer..."));

    grid->addWidget(chkDisparait, 0, 0, 1, 2);
    grid->addWidget(chkVie, 1, 0);
    grid->addWidget(edtVie, 1, 1);
    grid->addWidget(chkPoints, 2, 0);
    grid->addWidget(edtPoints, 2, 1);
    grid->addWidget(chkExtraLife, 3, 0);
    grid->addWidget(edtExtraLife, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Arme liée (vide pour aucune) :")), 4, 0);
    grid->addWidget(edtArme, 4, 1);
    grid->addWidget(chkDonneArme, 5, 0, 1, 2);
    grid->addWidget(chkDonneMunitions, 6, 0);
    grid->addWidget(edtMunitions, 6, 1);
    grid->addWidget(chkSecret, 7, 0);
    grid->addWidget(chkFinNiveau, 7, 1);
    grid->addWidget(chkGardien, 11, 0, 1, 2);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(chkMessage);
    messageRow->addWidget(edtMessage, 1);
    messageRow->addWidget(new QLabel(QStringLiteral("Pendant :")));
    messageRow->addWidget(edtMsgTime);
    messageRow->addWidget(new QLabel(QStringLiteral("secondes")));
    grid->addLayout(messageRow, 8, 0, 1, 3);
    grid->addWidget(chkTeleporteur, 9, 0);
    grid->addWidget(chkSauvegarde, 9, 1);
    auto* soundRow = new QHBoxLayout;
    soundRow->addWidget(chkSon);
    soundRow->addWidget(lblSon, 1);
    soundRow->addWidget(changeSound);
    grid->addLayout(soundRow, 10, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    layout->addWidget(effects);

    auto* activation = new QGroupBox(QStringLiteral("Mode d'activation"));
    auto* activationLayout = new QVBoxLayout(activation);
    rdbMarcher = new QRadioButton(QStringLiteral("En marchant dessus"));
    rdbCommande = new QRadioButton(QStringLiteral("Commande utiliser / activer du clavier"));
    ActivationButtons = new QButtonGroup(this);
    ActivationButtons->addButton(rdbMarcher, 0);
    ActivationButtons->addButton(rdbCommande, 1);
    activationLayout->addWidget(rdbMarcher);
    activationLayout->addWidget(
        Example(QStringLiteral("Exemple : Bonus de vie, munition a sol,...")));
    activationLayout->addWidget(rdbCommande);
    activationLayout->addWidget(Example(QStringLiteral("Exemple :Interrupteur")));
    layout->addWidget(activation);
    layout->addStretch(1);

    // buttonToggled also fires for the button losing its check. The frame count is therefore
    // disabled while Interrupteur is checked and enabled again once another kind is. Clicking
    // Interrupteur, a user action only, also sets the count to 2.
    connect(KindButtons, &QButtonGroup::buttonToggled, this,
            [this] { edtFramesCount->setEnabled(!rdbInterrupteur->isChecked()); });
    connect(rdbInterrupteur, &QRadioButton::clicked, this,
            [this] { edtFramesCount->setText(QStringLiteral("2")); });
    connect(chkAnime, &QCheckBox::toggled, grpAnimation, &QWidget::setEnabled);
    // Ticking the box with no sound yet opens the chooser; if that is cancelled, the label stays
    // empty and the box is unticked again. clicked comes from the user only, so ShowElement
    // ticking the box opens nothing.
    connect(chkSon, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && lblSon->text().isEmpty()) {
            ChooseSound();
            chkSon->setChecked(!lblSon->text().isEmpty());
        }
    });
    // Changing the sound works only while its box is ticked.
    connect(changeSound, &QPushButton::clicked, this, [this] {
        if (chkSon->isChecked()) {
            ChooseSound();
        }
    });

    // The tab scrolls when the window is too small to show it whole.
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(page);
    return scroller;
}

// Puts every control back to a new element's defaults and forgets the picture and sound;
// OpenElementFile and ShowState call it before ShowElement.
void ElementWindow::ResetControls() {
    lblBitmap->clear();
    PicturePath.clear();
    Picture = QImage();
    PictureWidth = 0;
    PictureHeight = 0;
    imgPicture->SetPicture(Picture);
    chkTransparence->setChecked(false);
    edtTransX->setText(QStringLiteral("0"));
    edtTransY->setText(QStringLiteral("0"));
    edtTransX->setPalette(QPalette());

    // An exclusive group keeps one button checked, so exclusivity is lifted to uncheck them all.
    // This leaves no kind and no activation mode chosen.
    KindButtons->setExclusive(false);
    for (QAbstractButton* button : KindButtons->buttons()) {
        button->setChecked(false);
    }
    KindButtons->setExclusive(true);
    ActivationButtons->setExclusive(false);
    for (QAbstractButton* button : ActivationButtons->buttons()) {
        button->setChecked(false);
    }
    ActivationButtons->setExclusive(true);
    edtFramesCount->setEnabled(true);

    chkAnime->setChecked(false);
    // setChecked(false) on an unticked box emits no toggled, so the group is disabled here
    // directly.
    grpAnimation->setEnabled(false);
    edtFramesCount->setText(QStringLiteral("2"));
    edtFrameWidth->setText(QStringLiteral("50"));
    edtFrameHeight->setText(QStringLiteral("50"));
    edtFrameSeparator->setText(QStringLiteral("0"));
    edtFPS->setText(QStringLiteral("0"));
    for (QCheckBox* box :
         {chkDisparait, chkVie, chkPoints, chkExtraLife, chkDonneArme, chkDonneMunitions, chkSecret,
          chkFinNiveau, chkGardien, chkMessage, chkTeleporteur, chkSauvegarde, chkSon}) {
        box->setChecked(false);
    }
    for (QLineEdit* edit : {edtVie, edtPoints, edtExtraLife, edtArme, edtMunitions, edtMessage}) {
        edit->clear();
    }
    edtMsgTime->setText(QStringLiteral("2"));
    lblSon->clear();
    SoundDialogPath.clear();
}

// On the first number that does not read, problem is set and the record is returned at once. The
// numbers after it keep their default values.
TElementRecord ElementWindow::ElementRecord(QString& problem) const {
    TElementRecord element;
    element.BitmapFile = Bytes(lblBitmap->text());
    element.OriginalFileName = Bytes(PicturePath);
    element.PictureWidth = PictureWidth;
    element.PictureHeight = PictureHeight;
    element.UsesTransparency = chkTransparence->isChecked();
    const int kind = KindButtons->checkedId();
    // With no kind checked, checkedId is -1 and Type stays empty.
    element.Type = kind >= 0 ? Bytes(KindWords.at(kind)) : std::string();
    element.Animated = chkAnime->isChecked();
    element.DisappearsAfterUse = chkDisparait->isChecked();
    element.Teleporter = chkTeleporteur->isChecked();
    element.SaveZone = chkSauvegarde->isChecked();
    element.GivesLife = chkVie->isChecked();
    element.SecretPlace = chkSecret->isChecked();
    element.EndLevel = chkFinNiveau->isChecked();
    element.ClosedWhileGuarded = chkGardien->isChecked();
    element.ShowMessage = chkMessage->isChecked();
    element.MsgText = Bytes(edtMessage->text());
    element.LinkedWeapon = Bytes(edtArme->text());
    element.GivesWeapon = chkDonneArme->isChecked();
    element.GivesMunitions = chkDonneMunitions->isChecked();
    // The sound name counts only while its box is ticked.
    element.SoundFile = chkSon->isChecked() ? Bytes(lblSon->text()) : std::string();
    // checkedId() is -1 with no button checked, giving 0. WalkOn (id 0) gives 1 and ActionButton
    // (id 1) gives 2; ShowElement subtracts 1 back.
    element.ActivationType = static_cast<TElementActivation>(ActivationButtons->checkedId() + 1);

    // The numbers of a group whose box is unticked keep what the file said: the author does not
    // see them, and the game may still read them.
    struct TNumberEdit {
        const char* Key;
        QLineEdit* Edit;
        // A pointer to the record's member, so one loop reads every number into its own field.
        std::int32_t TElementRecord::*Field;
        bool Shown;
    };
    const bool transparent = chkTransparence->isChecked();
    const bool animated = chkAnime->isChecked();
    const bool message = chkMessage->isChecked();
    // Shown is the tick of the box whose group holds the edit.
    const TNumberEdit numbers[] = {
        {"TransX", edtTransX, &TElementRecord::TransX, transparent},
        {"TransY", edtTransY, &TElementRecord::TransY, transparent},
        {"FramesCount", edtFramesCount, &TElementRecord::FramesCount, animated},
        {"FrameWidth", edtFrameWidth, &TElementRecord::FrameWidth, animated},
        {"FrameHeight", edtFrameHeight, &TElementRecord::FrameHeight, animated},
        {"FrameSeparator", edtFrameSeparator, &TElementRecord::FrameSeparator, animated},
        {"FPS", edtFPS, &TElementRecord::FPS, animated},
        {"LifeGiven", edtVie, &TElementRecord::LifeGiven, chkVie->isChecked()},
        {"MsgTime", edtMsgTime, &TElementRecord::MsgTime, message},
        {"MunitionsAmount", edtMunitions, &TElementRecord::MunitionsAmount,
         chkDonneMunitions->isChecked()}};
    for (const TNumberEdit& number : numbers) {
        if (!number.Shown) {
            // An unticked group copies the value from Opened, whatever its edit now says.
            element.*number.Field = Opened.*number.Field;
        } else if (!ReadNumber(number.Edit, number.Key, element.*number.Field, problem)) {
            return element;
        }
    }
    if (!message) {
        // The message text follows the same rule as its time.
        element.MsgText = Opened.MsgText;
    }
    // A box left unticked gives nothing, whatever its edit holds.
    if (chkPoints->isChecked() &&
        !ReadNumber(edtPoints, "ContinueGiven", element.ContinueGiven, problem)) {
        return element;
    }
    // This is the last check, so a bad value only sets problem before the record is returned.
    if (chkExtraLife->isChecked()) {
        ReadNumber(edtExtraLife, "ExtraLifeGiven", element.ExtraLifeGiven, problem);
    }
    return element;
}

// problem is ignored here. A state is taken even while an edit holds a bad number, the record
// stopping at that number as ElementRecord leaves it.
QStringList ElementWindow::ElementLines() const {
    QString problem;
    QStringList lines;
    for (const std::string& line : WriteElement(ElementRecord(problem))) {
        lines << Text(line);
    }
    return lines;
}

// Refuses to write while a number is bad and shows its own messages. The hooks therefore return
// false with error empty, the case DocumentWindow treats as already reported.
bool ElementWindow::WriteElementFile(const QString& path) {
    QString problem;
    const TElementRecord element = ElementRecord(problem);
    if (!problem.isEmpty()) {
        Dlg.Message(this, Caption, problem, editors::MessageKind::Error);
        return false;
    }
    QStringList lines;
    for (const std::string& line : WriteElement(element)) {
        lines << Text(line);
    }
    QString error;
    if (!editors::WriteTextLines(path, lines, error)) {
        Dlg.Message(this, Caption, error, editors::MessageKind::Error);
        return false;
    }
    return true;
}

void ElementWindow::ShowElement(const TElementRecord& element) {
    lblBitmap->setText(Text(element.BitmapFile));
    PicturePath = Text(element.OriginalFileName);
    PictureWidth = element.PictureWidth;
    PictureHeight = element.PictureHeight;
    // Opened keeps the whole record, so ElementRecord can save back the numbers of groups left
    // unticked.
    Opened = element;
    // An edit of an unticked group keeps its default unless the file gives it a value.
    const std::pair<QLineEdit*, std::pair<std::int32_t, bool>> numbers[] = {
        {edtTransX, {element.TransX, element.UsesTransparency}},
        {edtTransY, {element.TransY, element.UsesTransparency}},
        {edtFramesCount, {element.FramesCount, element.Animated}},
        {edtFrameWidth, {element.FrameWidth, element.Animated}},
        {edtFrameHeight, {element.FrameHeight, element.Animated}},
        {edtFrameSeparator, {element.FrameSeparator, element.Animated}},
        {edtFPS, {element.FPS, element.Animated}},
        {edtVie, {element.LifeGiven, element.GivesLife}},
        {edtMsgTime, {element.MsgTime, element.ShowMessage}},
        {edtMunitions, {element.MunitionsAmount, element.GivesMunitions}}};
    for (const auto& [edit, number] : numbers) {
        // Animated false with FPS 0 keeps the default "0", while Animated false with FramesCount 3
        // shows 3.
        if (number.second || number.first != 0) {
            edit->setText(QString::number(number.first));
        }
    }
    edtArme->setText(Text(element.LinkedWeapon));
    edtMessage->setText(Text(element.MsgText));
    const std::pair<QCheckBox*, bool> flags[] = {{chkTransparence, element.UsesTransparency},
                                                 {chkAnime, element.Animated},
                                                 {chkDisparait, element.DisappearsAfterUse},
                                                 {chkVie, element.GivesLife},
                                                 {chkDonneArme, element.GivesWeapon},
                                                 {chkSecret, element.SecretPlace},
                                                 {chkFinNiveau, element.EndLevel},
                                                 {chkGardien, element.ClosedWhileGuarded},
                                                 {chkMessage, element.ShowMessage},
                                                 {chkDonneMunitions, element.GivesMunitions},
                                                 {chkSauvegarde, element.SaveZone},
                                                 {chkTeleporteur, element.Teleporter}};
    // Ticking chkAnime here emits toggled, which enables the animation group.
    for (const auto& [box, value] : flags) {
        box->setChecked(value);
    }
    const std::pair<QCheckBox*, std::pair<QLineEdit*, std::int32_t>> ticked[] = {
        {chkExtraLife, {edtExtraLife, element.ExtraLifeGiven}},
        {chkPoints, {edtPoints, element.ContinueGiven}}};
    // The record has no flag for points or extra life. A non-zero value ticks the box and fills
    // the edit; zero leaves both as reset.
    for (const auto& [box, edit] : ticked) {
        if (edit.second != 0) {
            edit.first->setText(QString::number(edit.second));
            box->setChecked(true);
        }
    }
    // A Type that is not in KindWords leaves no kind checked.
    const qsizetype kind = KindWords.indexOf(Text(element.Type));
    if (kind >= 0) {
        // setChecked emits buttonToggled, so Interrupteur disables the frame count. It does not
        // emit clicked, so the count read from the file stays.
        KindButtons->button(static_cast<int>(kind))->setChecked(true);
    }
    if (!element.SoundFile.empty()) {
        lblSon->setText(Text(element.SoundFile));
        SoundDialogPath = editors::DataDir() + QStringLiteral("snd/") + lblSon->text();
        chkSon->setChecked(true);
    }
    if (element.ActivationType != TElementActivation::None) {
        // Activation 1 or 2 checks button 0 or 1, the inverse of ElementRecord.
        ActivationButtons->button(static_cast<int>(element.ActivationType) - 1)->setChecked(true);
    }
}

bool ElementWindow::LoadPicture(const QString& path) {
    const QImage picture(path);
    // A file Qt cannot read as an image returns false and leaves the current picture and its size
    // unchanged.
    if (picture.isNull()) {
        return false;
    }
    LoadPictureImage(picture);
    return true;
}

void ElementWindow::LoadPictureImage(const QImage& picture) {
    Picture = picture;
    // The recorded size becomes the picture's own, replacing what the file said.
    PictureWidth = Picture.width();
    PictureHeight = Picture.height();
    imgPicture->SetPicture(Picture);
    ShowTransparentColour();
}

bool ElementWindow::OpenElementFile(const QString& path) {
    TElementRecord element;
    try {
        // The path reaches the reader as UTF-8 bytes.
        element = ReadElementFile(path.toStdString());
    } catch (const ContentError& error) {
        // Reports the error itself and returns before touching the controls, so the window keeps
        // what it held.
        Dlg.Message(this, Caption, editors::ContentErrorMessage(error),
                    editors::MessageKind::Error);
        return false;
    }
    ResetControls();
    ShowElement(element);
    // The picture: where the author chose it (a path made elsewhere may name another folder
    // or use '\'), else under its name in data/bmp/ where the game looks for it.
    const QString original = QDir::fromNativeSeparators(PicturePath).replace('\\', '/');
    // Backslashes become '/' and a relative name is taken from the program folder, so
    // "data\bmp\x.bmp" becomes ProgramDir + "data/bmp/x.bmp".
    const QString chosen =
        QDir::isRelativePath(original) ? editors::ProgramDir() + original : original;
    // The original path is tried first, then the bare name in data/bmp/; each is resolved
    // case-insensitively.
    const bool shown =
        (!PicturePath.isEmpty() && LoadPicture(editors::ResolveContentPath(chosen))) ||
        (!lblBitmap->text().isEmpty() &&
         LoadPicture(editors::ResolveContentPath(editors::DataDir() + QStringLiteral("bmp/") +
                                                 lblBitmap->text())));
    // Warns only when a name was given and neither place gave a picture. The element still opens
    // with the file's width and height, since no picture replaced them.
    if (!shown && !(PicturePath.isEmpty() && lblBitmap->text().isEmpty())) {
        Dlg.Message(this, Caption,
                    QStringLiteral("L'image « %1 » de l'élément « %2 » est introuvable ou "
                                   "illisible : elle n'est pas affichée.")
                        .arg(PicturePath.isEmpty() ? lblBitmap->text() : PicturePath,
                             editors::FileNameOf(path)),
                    editors::MessageKind::Warning);
    }
    return true;
}

void ElementWindow::ChoosePicture() {
    const QString path = Dlg.OpenFile(this, QStringLiteral("Choisir l'image"),
                                      editors::DataDir() + QStringLiteral("bmp/"), PictureFilter);
    // A cancelled dialog changes nothing.
    if (path.isEmpty()) {
        return;
    }
    // An unreadable file leaves the previous picture and its names in place.
    if (!LoadPicture(path)) {
        Dlg.Message(this, Caption,
                    QStringLiteral("L'image « %1 » est illisible.").arg(editors::FileNameOf(path)),
                    editors::MessageKind::Error);
        return;
    }
    // A picture beside the program is named the way the demo content names it, relative to
    // the program's folder, so that the file stays valid when the game is moved.
    const QString programDir = editors::ProgramDir();
    // With ProgramDir "/g/" and path "/g/data/bmp/a.bmp", PicturePath becomes "data\bmp\a.bmp";
    // the prefix test is a plain string comparison.
    PicturePath = path.startsWith(programDir)
                      ? path.mid(programDir.size()).replace(QLatin1Char('/'), QLatin1Char('\\'))
                      : path;
    // The label, and so the record's BitmapFile, holds just the file name.
    lblBitmap->setText(editors::FileNameOf(path));
}

void ElementWindow::ChooseSound() {
    const QString path = Dlg.OpenFile(this, QStringLiteral("Choisir le son"),
                                      editors::DataDir() + QStringLiteral("snd/"), SoundFilter);
    // A cancelled choice leaves the label as it was, which the chkSon handler checks afterwards.
    if (!path.isEmpty()) {
        SoundDialogPath = path;
        lblSon->setText(editors::FileNameOf(path));
    }
}

void ElementWindow::PickTransparentColour(int x, int y) {
    // A press outside the picture changes nothing.
    if (!Picture.valid(x, y)) {
        return;
    }
    // setText emits no textEdited, so the sample is set directly below.
    edtTransX->setText(QString::number(x));
    edtTransY->setText(QString::number(y));
    ShowSample(Picture.pixelColor(x, y));
}

void ElementWindow::ShowSample(QColor colour) {
    // Only the Base colour changes; ResetControls puts the default palette back.
    QPalette palette = edtTransX->palette();
    palette.setColor(QPalette::Base, colour);
    edtTransX->setPalette(palette);
}

void ElementWindow::ShowTransparentColour() {
    bool xRead = false;
    bool yRead = false;
    const int x = edtTransX->text().toInt(&xRead);
    const int y = edtTransY->text().toInt(&yRead);
    // Unreadable or out-of-picture coordinates leave the sample as it was.
    if (xRead && yRead && Picture.valid(x, y)) {
        ShowSample(Picture.pixelColor(x, y));
    }
}

void ElementWindow::ClearDocument() {
    ResetControls();
}

// error stays empty because OpenElementFile shows its own message on failure.
bool ElementWindow::ReadDocument(const QString& path, QString&) {
    return OpenElementFile(path);
}

// error stays empty because WriteElementFile shows its own message on failure.
bool ElementWindow::WriteDocument(const QString& path, QString&) {
    return WriteElementFile(path);
}

editors::DocumentState ElementWindow::CurrentState() {
    // Returns lines only, with no model: DocumentWindow compares them with the saved lines, and
    // ShowState rebuilds the element from them alone.
    return {ElementLines(), {}};
}

void ElementWindow::ShowState(const editors::DocumentState& state) {
    // The pixels are kept aside, since the lines only name the picture and ResetControls drops it.
    const QString picturePath = PicturePath;
    const QImage picture = Picture;
    std::vector<std::string> lines;
    for (const QString& line : state.lines) {
        lines.push_back(Bytes(line));
    }
    ResetControls();
    // The lines are the writer's own, so the reader takes them back as they were.
    ShowElement(ReadElement(lines, Bytes(FilePath())));
    // The lines name the picture; the one shown stays when the name did not change.
    if (PicturePath == picturePath && !picture.isNull()) {
        // When the name is unchanged, the pixels kept above are shown again without reading the
        // file.
        LoadPictureImage(picture);
    }
}
