#include "editors/propsmith/ElementForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/PictureView.h"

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
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString Caption = QStringLiteral("Editeur d'éléments");
const QString SaveQuestion = QStringLiteral("Voulez-vous enregistrer les données courantes ?");
const QString ElementFilter =
    QStringLiteral("Fichier de description d'élément (*.elt);;Tous fichiers (*.*)");
const QString PictureFilter = QStringLiteral("Bitmaps (*.bmp)");
const QString SoundFilter =
    QStringLiteral("Fichiers wav (*.wav);;Fichiers mp3 (*.mp3);;Tous les fichiers (*.*)");

// The kinds in the order of their buttons, and the activation modes.
const QStringList KindWords = {QStringLiteral("sol"), QStringLiteral("decor"),
                               QStringLiteral("bonus"), QStringLiteral("switch")};
const QStringList ActivationWords = {QStringLiteral("WalkOn"), QStringLiteral("ActionButton")};

QString BooleanText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool IsTrueText(const QString& value) {
    return value == QLatin1String("True") || value == QLatin1String("true") ||
           value == QLatin1String("TRUE");
}

// A whole number as the game reads it: decimal digits with an optional sign, within 32 bits.
// An empty value counts as absent, which the game accepts too.
bool IsWholeNumber(const QString& value) {
    if (value.isEmpty()) {
        return true;
    }
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    bool fits = false;
    value.toInt(&fits);
    return pattern.match(value).hasMatch() && fits;
}

QLineEdit* NewEdit(const QString& text = QString(), int width = 60) {
    auto* edit = new QLineEdit(text);
    edit->setMaximumWidth(width);
    return edit;
}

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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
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
    bitmapRow->addWidget(new QLabel(QStringLiteral("Bitmap : ")));
    bitmapRow->addWidget(lblBitmap, 1);
    bitmapRow->addWidget(change);
    layout->addLayout(bitmapRow);

    auto* transparencyRow = new QHBoxLayout;
    chkTransparence = new QCheckBox(QStringLiteral("Couleur de transparence"));
    edtTransX = NewEdit();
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
    animation->addWidget(new QLabel(QStringLiteral("Nombre de frames : ")), 0, 0);
    animation->addWidget(edtFramesCount, 0, 1);
    animation->addWidget(new QLabel(QStringLiteral("Dimensions d'une frame :")), 1, 0);
    animation->addWidget(new QLabel(QStringLiteral("Largeur : ")), 1, 1);
    animation->addWidget(edtFrameWidth, 1, 2);
    animation->addWidget(new QLabel(QStringLiteral("pixels")), 1, 3);
    animation->addWidget(new QLabel(QStringLiteral("Hauteur : ")), 2, 1);
    animation->addWidget(edtFrameHeight, 2, 2);
    animation->addWidget(new QLabel(QStringLiteral("pixels")), 2, 3);
    animation->addWidget(new QLabel(QStringLiteral("Taille du séparateur de frames : ")), 3, 0);
    animation->addWidget(edtFrameSeparator, 3, 1);
    animation->addWidget(new QLabel(QStringLiteral("Frames par seconde :")), 4, 0);
    animation->addWidget(edtFPS, 4, 1);
    animation->setColumnStretch(4, 1);
    layout->addWidget(grpAnimation);

    auto* effects = new QGroupBox(QStringLiteral("Effet sur le joueur"));
    auto* grid = new QGridLayout(effects);
    chkDisparait = new QCheckBox(QStringLiteral("Disparait après avoir été utilisé"));
    chkVie = new QCheckBox(QStringLiteral("Vie : (ex: +4, -2...)"));
    edtVie = NewEdit();
    chkPoints = new QCheckBox(QStringLiteral("Points:"));
    edtPoints = NewEdit();
    chkExtraLife = new QCheckBox(QStringLiteral("ExtraLife: "));
    edtExtraLife = NewEdit();
    edtArme = NewEdit(QString(), 200);
    chkDonneArme = new QCheckBox(QStringLiteral("Donne l'arme"));
    chkDonneMunitions = new QCheckBox(QStringLiteral("Donne munitions (ex: 5) :"));
    edtMunitions = NewEdit();
    chkSecret = new QCheckBox(QStringLiteral("Passage secret !"));
    chkFinNiveau = new QCheckBox(QStringLiteral("Fin du niveau"));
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

    connect(KindButtons, &QButtonGroup::buttonToggled, this,
            [this] { edtFramesCount->setEnabled(!rdbInterrupteur->isChecked()); });
    connect(rdbInterrupteur, &QRadioButton::clicked, this,
            [this] { edtFramesCount->setText(QStringLiteral("2")); });
    connect(chkAnime, &QCheckBox::toggled, grpAnimation, &QWidget::setEnabled);
    connect(chkSon, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && lblSon->text().isEmpty()) {
            ChooseSound();
            chkSon->setChecked(!lblSon->text().isEmpty());
        }
    });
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
    grpAnimation->setEnabled(false);
    edtFramesCount->setText(QStringLiteral("2"));
    edtFrameWidth->setText(QStringLiteral("50"));
    edtFrameHeight->setText(QStringLiteral("50"));
    edtFrameSeparator->setText(QStringLiteral("0"));
    edtFPS->setText(QStringLiteral("0"));
    for (QCheckBox* box :
         {chkDisparait, chkVie, chkPoints, chkExtraLife, chkDonneArme, chkDonneMunitions, chkSecret,
          chkFinNiveau, chkMessage, chkTeleporteur, chkSauvegarde, chkSon}) {
        box->setChecked(false);
    }
    for (QLineEdit* edit : {edtVie, edtPoints, edtExtraLife, edtArme, edtMunitions, edtMessage}) {
        edit->clear();
    }
    edtMsgTime->setText(QStringLiteral("2"));
    lblSon->clear();
    SoundDialogPath.clear();
}

QStringList ElementWindow::ElementLines() const {
    QStringList lines;
    const auto add = [&lines](const QString& key, const QString& value) {
        lines << key + QLatin1Char('=') + value;
    };
    add("BitmapFile", lblBitmap->text());
    add("OriginalFileName", PicturePath);
    add("PictureWidth", QString::number(PictureWidth));
    add("PictureHeight", QString::number(PictureHeight));
    add("UsesTransparency", BooleanText(chkTransparence->isChecked()));
    if (chkTransparence->isChecked()) {
        add("TransX", edtTransX->text());
        add("TransY", edtTransY->text());
    }
    const int kind = KindButtons->checkedId();
    add("Type", kind >= 0 ? KindWords.at(kind) : QString());
    add("Animated", BooleanText(chkAnime->isChecked()));
    if (chkAnime->isChecked()) {
        add("FramesCount", edtFramesCount->text());
        add("FrameWidth", edtFrameWidth->text());
        add("FrameHeight", edtFrameHeight->text());
        add("FrameSeparator", edtFrameSeparator->text());
        add("FPS", edtFPS->text());
    }
    add("DisappearsAfterUse", BooleanText(chkDisparait->isChecked()));
    add("Teleporter", BooleanText(chkTeleporteur->isChecked()));
    add("SaveZone", BooleanText(chkSauvegarde->isChecked()));
    add("GivesLife", BooleanText(chkVie->isChecked()));
    if (chkVie->isChecked()) {
        add("LifeGiven", edtVie->text());
    }
    if (chkPoints->isChecked()) {
        add("ContinueGiven", edtPoints->text());
    }
    if (chkExtraLife->isChecked()) {
        add("ExtraLifeGiven", edtExtraLife->text());
    }
    add("SecretPlace", BooleanText(chkSecret->isChecked()));
    add("EndLevel", BooleanText(chkFinNiveau->isChecked()));
    add("ShowMessage", BooleanText(chkMessage->isChecked()));
    if (chkMessage->isChecked()) {
        add("MsgText", edtMessage->text());
        add("MsgTime", edtMsgTime->text());
    }
    if (!edtArme->text().isEmpty()) {
        add("LinkedWeapon", edtArme->text());
        add("GivesWeapon", BooleanText(chkDonneArme->isChecked()));
        add("GivesMunitions", BooleanText(chkDonneMunitions->isChecked()));
        if (chkDonneMunitions->isChecked()) {
            add("MunitionsAmount", edtMunitions->text());
        }
    }
    if (chkSon->isChecked()) {
        add("SoundFile", lblSon->text());
    }
    const int activation = ActivationButtons->checkedId();
    if (activation >= 0) {
        add("ActivationType", ActivationWords.at(activation));
    }
    return lines;
}

bool ElementWindow::WriteElementFile(const QString& path) {
    // The numbers the game reads: a value it cannot convert would stop the level that uses
    // the element, so such a value is not written.
    static const QStringList NumberKeys = {
        "TransX", "TransY",    "FramesCount",   "FrameWidth",     "FrameHeight", "FrameSeparator",
        "FPS",    "LifeGiven", "ContinueGiven", "ExtraLifeGiven", "MsgTime",     "MunitionsAmount"};
    const QStringList lines = ElementLines();
    for (const QString& line : lines) {
        const qsizetype sign = line.indexOf(QLatin1Char('='));
        const QString key = line.left(sign);
        const QString value = line.mid(sign + 1);
        if (NumberKeys.contains(key) && !IsWholeNumber(value)) {
            Dlg.Message(this, Caption,
                        QStringLiteral("La valeur « %1 » de %2 n'est pas un nombre entier : "
                                       "l'élément n'est pas enregistré.")
                            .arg(value, key),
                        editors::MessageKind::Error);
            return false;
        }
    }
    QString error;
    if (!editors::WriteTextLines(path, lines, error)) {
        Dlg.Message(this, Caption, error, editors::MessageKind::Error);
        return false;
    }
    return true;
}

void ElementWindow::ApplyElementLine(const QString& line) {
    const qsizetype sign = line.indexOf(QLatin1Char('='));
    if (sign <= 0) {
        return;
    }
    const QString key = line.left(sign);
    const QString value = line.mid(sign + 1);

    const std::pair<const char*, QLineEdit*> edits[] = {{"TransX", edtTransX},
                                                        {"TransY", edtTransY},
                                                        {"FramesCount", edtFramesCount},
                                                        {"FrameSeparator", edtFrameSeparator},
                                                        {"FrameWidth", edtFrameWidth},
                                                        {"FrameHeight", edtFrameHeight},
                                                        {"FPS", edtFPS},
                                                        {"LifeGiven", edtVie},
                                                        {"LinkedWeapon", edtArme},
                                                        {"MunitionsAmount", edtMunitions},
                                                        {"MsgText", edtMessage},
                                                        {"MsgTime", edtMsgTime}};
    for (const auto& [name, edit] : edits) {
        if (key == QLatin1String(name)) {
            if (!value.isEmpty()) {
                edit->setText(value);
            }
            return;
        }
    }
    const std::pair<const char*, QCheckBox*> flags[] = {{"UsesTransparency", chkTransparence},
                                                        {"Animated", chkAnime},
                                                        {"DisappearsAfterUse", chkDisparait},
                                                        {"GivesLife", chkVie},
                                                        {"GivesWeapon", chkDonneArme},
                                                        {"SecretPlace", chkSecret},
                                                        {"EndLevel", chkFinNiveau},
                                                        {"ShowMessage", chkMessage},
                                                        {"GivesMunitions", chkDonneMunitions},
                                                        {"SaveZone", chkSauvegarde},
                                                        {"Teleporter", chkTeleporteur}};
    for (const auto& [name, box] : flags) {
        if (key == QLatin1String(name)) {
            box->setChecked(IsTrueText(value));
            return;
        }
    }
    const std::pair<const char*, std::pair<QCheckBox*, QLineEdit*>> ticked[] = {
        {"ExtraLifeGiven", {chkExtraLife, edtExtraLife}},
        {"ContinueGiven", {chkPoints, edtPoints}}};
    for (const auto& [name, pair] : ticked) {
        if (key == QLatin1String(name)) {
            if (!value.isEmpty()) {
                pair.second->setText(value);
                pair.first->setChecked(true);
            }
            return;
        }
    }

    if (key == QLatin1String("BitmapFile")) {
        lblBitmap->setText(value);
    } else if (key == QLatin1String("OriginalFileName")) {
        PicturePath = value;
    } else if (key == QLatin1String("PictureWidth")) {
        PictureWidth = value.toInt();
    } else if (key == QLatin1String("PictureHeight")) {
        PictureHeight = value.toInt();
    } else if (key == QLatin1String("Type")) {
        const qsizetype kind = KindWords.indexOf(value);
        if (kind >= 0) {
            KindButtons->button(static_cast<int>(kind))->setChecked(true);
        }
    } else if (key == QLatin1String("SoundFile")) {
        lblSon->setText(value);
        SoundDialogPath = editors::DataDir() + QStringLiteral("snd/") + value;
        chkSon->setChecked(true);
    } else if (key == QLatin1String("ActivationType")) {
        const qsizetype mode = ActivationWords.indexOf(value);
        if (mode >= 0) {
            ActivationButtons->button(static_cast<int>(mode))->setChecked(true);
        }
    }
}

bool ElementWindow::LoadPicture(const QString& path) {
    const QImage picture(path);
    if (picture.isNull()) {
        return false;
    }
    LoadPictureImage(picture);
    return true;
}

void ElementWindow::LoadPictureImage(const QImage& picture) {
    Picture = picture;
    PictureWidth = Picture.width();
    PictureHeight = Picture.height();
    imgPicture->SetPicture(Picture);
    ShowTransparentColour();
}

bool ElementWindow::OpenElementFile(const QString& path) {
    QStringList lines;
    QString error;
    if (!editors::ReadTextLines(path, lines, error)) {
        Dlg.Message(this, Caption, error, editors::MessageKind::Error);
        return false;
    }
    ResetControls();
    for (const QString& line : lines) {
        ApplyElementLine(line);
    }
    // The picture: where the author chose it (a path made elsewhere may name another folder
    // or use '\'), else under its name in data/bmp/ where the game looks for it.
    const QString original = QDir::fromNativeSeparators(PicturePath).replace('\\', '/');
    const QString chosen =
        QDir::isRelativePath(original) ? editors::ProgramDir() + original : original;
    const bool shown =
        (!PicturePath.isEmpty() && LoadPicture(editors::ResolveContentPath(chosen))) ||
        (!lblBitmap->text().isEmpty() &&
         LoadPicture(editors::ResolveContentPath(editors::DataDir() + QStringLiteral("bmp/") +
                                                 lblBitmap->text())));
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
    if (path.isEmpty()) {
        return;
    }
    if (!LoadPicture(path)) {
        Dlg.Message(this, Caption,
                    QStringLiteral("L'image « %1 » est illisible.").arg(editors::FileNameOf(path)),
                    editors::MessageKind::Error);
        return;
    }
    // A picture beside the program is named the way the demo content names it, relative to
    // the program's folder, so that the file stays valid when the game is moved.
    const QString programDir = editors::ProgramDir();
    PicturePath = path.startsWith(programDir)
                      ? path.mid(programDir.size()).replace(QLatin1Char('/'), QLatin1Char('\\'))
                      : path;
    lblBitmap->setText(editors::FileNameOf(path));
}

void ElementWindow::ChooseSound() {
    const QString path = Dlg.OpenFile(this, QStringLiteral("Choisir le son"),
                                      editors::DataDir() + QStringLiteral("snd/"), SoundFilter);
    if (!path.isEmpty()) {
        SoundDialogPath = path;
        lblSon->setText(editors::FileNameOf(path));
    }
}

void ElementWindow::PickTransparentColour(int x, int y) {
    if (!Picture.valid(x, y)) {
        return;
    }
    edtTransX->setText(QString::number(x));
    edtTransY->setText(QString::number(y));
    ShowSample(Picture.pixelColor(x, y));
}

void ElementWindow::ShowSample(QColor colour) {
    QPalette palette = edtTransX->palette();
    palette.setColor(QPalette::Base, colour);
    edtTransX->setPalette(palette);
}

void ElementWindow::ShowTransparentColour() {
    bool xRead = false;
    bool yRead = false;
    const int x = edtTransX->text().toInt(&xRead);
    const int y = edtTransY->text().toInt(&yRead);
    if (xRead && yRead && Picture.valid(x, y)) {
        ShowSample(Picture.pixelColor(x, y));
    }
}

void ElementWindow::ClearDocument() {
    ResetControls();
}

bool ElementWindow::ReadDocument(const QString& path, QString&) {
    return OpenElementFile(path);
}

bool ElementWindow::WriteDocument(const QString& path, QString&) {
    return WriteElementFile(path);
}

editors::DocumentState ElementWindow::CurrentState() {
    return {ElementLines(), {}};
}

void ElementWindow::ShowState(const editors::DocumentState& state) {
    const QString picturePath = PicturePath;
    const QImage picture = Picture;
    ResetControls();
    for (const QString& line : state.lines) {
        ApplyElementLine(line);
    }
    // The lines name the picture; the one shown stays when the name did not change.
    if (PicturePath == picturePath && !picture.isNull()) {
        LoadPictureImage(picture);
    }
}
