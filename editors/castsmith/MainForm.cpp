/*
 * Edits one character, player or enemy, held in perso_, on four tab pages: properties and sounds,
 * moves, sprites with their collision box, and the shot start point. Controls write into perso_ as
 * soon as they change, mostly through BindInteger, whose getters return a pointer into perso_ or
 * null when the field does not apply. RefreshPage rebuilds only the current tab from perso_, so
 * tab changes and structural edits call it. Whole replacements of perso_ (new, read, undo state)
 * go through ShowCharacter. Clicks on the sprite preview and the shot picture, and Return in the
 * move-name box, arrive through eventFilter.
 */
#include "editors/castsmith/MainForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace castsmith {

namespace {

const QString kTitle = QStringLiteral("Éditeur de joueur et d'ennemis");
constexpr int kTirSize = 300; // the shot page shows a frame enlarged to about this size
constexpr int kMaxZoom = 4;

// Each of these helpers names the new widget after its name argument, read as Latin-1.
QLineEdit* Edit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QListWidget* List(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

// A group box of radio buttons, in columns; button i has id i.
QButtonGroup* RadioGroup(const char* name, const QString& caption, const QStringList& items,
                         int columns, QGroupBox*& box, QWidget* parent) {
    box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    auto* layout = new QGridLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], box);
        // Ids follow the items' order, and the grid fills row by row: with 2 columns the fourth
        // item (id 3) goes to row 1, column 1.
        group->addButton(radio, i);
        layout->addWidget(radio, i / columns, i % columns);
    }
    return group;
}

// Checks the button of id, or none when id is -1.
void CheckRadio(QButtonGroup* group, int id) {
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while every button is set, which lets id -1 leave them all unchecked.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(group->id(button) == id);
    }
    group->setExclusive(true);
}

void ShowNumber(QLineEdit* edit, int value) {
    edit->setText(QString::number(value));
}

void Clear(QLineEdit* edit, bool enabled) {
    edit->clear();
    edit->setEnabled(enabled);
}

// Refills a list with texts and selects row (clamped to the list), or nothing when empty.
void Refill(QListWidget* list, const QStringList& texts, int row) {
    // Blocking the list's signals keeps clear() and setCurrentRow from emitting currentRowChanged,
    // which the move and sprite lists answer by calling RefreshPage.
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(texts);
    if (!texts.isEmpty()) {
        // With 3 texts, row 5 becomes 2 and row -1 (no selection) becomes 0, so a refilled list
        // that is not empty always has a selection.
        list->setCurrentRow(std::clamp(row, 0, static_cast<int>(texts.size()) - 1));
    }
}

// The selection after deleting the entry at row of a list that held count entries.
int RowAfterDelete(int row, int count) {
    // For 3 entries, deleting row 2 selects row 1, and deleting row 0 or 1 keeps the same row, now
    // holding the next entry. Deleting the only entry gives -1, and Refill then selects nothing in
    // the empty list.
    return row < count - 1 ? row : row - 1;
}

} // namespace

CharacterWindow::CharacterWindow(editors::Dialogs& dialogs, QWidget* parent)
    : editors::DocumentWindow(dialogs,
                              {kTitle,
                               QStringLiteral("Fichiers joueur (*.prs);;Fichiers ennemi "
                                              "(*.enm);;Tous les fichiers (*)"),
                               QStringLiteral("prs"), QStringLiteral("castsmith")},
                              parent) {
    // runPicker decides how the frame picker is shown and whether its box is taken; by default it
    // runs the dialog modally and accepts on OK. Being a member, it can be replaced.
    runPicker = [](FramePicker& picker) { return picker.exec() == QDialog::Accepted; };

    pages_ = new QTabWidget(this);
    // RefreshPage compares the current tab index with its kPage constants, so the order of these
    // tabs and those constants have to agree.
    pages_->addTab(BuildProprietes(), QStringLiteral("Propriétés"));
    pages_->addTab(BuildMouvements(), QStringLiteral("Mouvements"));
    pages_->addTab(BuildSprites(), QStringLiteral("Sprites"));
    pages_->addTab(BuildTir(), QStringLiteral("Tir"));
    setCentralWidget(pages_);
    connect(pages_, &QTabWidget::currentChanged, this, &CharacterWindow::RefreshPage);

    resize(558, 461);
    if (const QScreen* screen = this->screen()) {
        // Centres the window on the available area of its screen, when it has one.
        move(screen->availableGeometry().center() - rect().center());
    }
    RefreshPage();
    FinishBuilding();
}

// Gives the address of the field only when TypePerso equals type, otherwise null, which
// BindInteger takes as nothing to write. For an enemy, PersoField(kJoueur, &TPerso::Life) is null,
// so typing in the player life edit changes nothing.
int* CharacterWindow::PersoField(const QString& type, int TPerso::*field) {
    return perso_.TypePerso == type ? &(perso_.*field) : nullptr;
}

QWidget* CharacterWindow::BuildProprietes() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    auto* box = new QGroupBox(QStringLiteral("Propriétés du personnage :"), page);
    outer->addWidget(box);
    auto* layout = new QGridLayout(box);

    QGroupBox* typeBox = nullptr;
    rdgPlayerType_ =
        RadioGroup("rdgPlayerType", QStringLiteral("Type"), {kJoueur, kEnnemi}, 2, typeBox, box);
    // Id 0 is the player and 1 the enemy, in the order given to RadioGroup; the refresh then
    // enables the group box of the chosen type.
    connect(rdgPlayerType_, &QButtonGroup::idClicked, this, [this](int id) {
        ChooseType(perso_, id == 0 ? kJoueur : kEnnemi);
        RefreshPage();
    });
    layout->addWidget(typeBox, 0, 0, 1, 2);

    playerGroup_ = new QGroupBox(QStringLiteral("Propriétés : joueur"), box);
    auto* player = new QVBoxLayout(playerGroup_);
    edtPlayVieDef_ = Edit("edtPlayVieDef", playerGroup_);
    edtPlayVieMax_ = Edit("edtPlayVieMax", playerGroup_);
    chkPlayCanFly_ = Check("chkPlayCanFly", QStringLiteral("Peut voler"), playerGroup_);
    // Hidden, yet still written by RefreshProprietes and still setting CanFly when clicked.
    chkPlayCanFly_->hide();
    player->addWidget(new QLabel(QStringLiteral("Vie par défaut :"), playerGroup_));
    player->addWidget(edtPlayVieDef_);
    player->addWidget(new QLabel(QStringLiteral("Vie Max :"), playerGroup_));
    player->addWidget(edtPlayVieMax_);
    player->addStretch();
    BindInteger(edtPlayVieDef_, [this] { return PersoField(kJoueur, &TPerso::Life); });
    BindInteger(edtPlayVieMax_, [this] { return PersoField(kJoueur, &TPerso::MaxLife); });
    connect(chkPlayCanFly_, &QCheckBox::clicked, this, [this](bool on) { perso_.CanFly = on; });
    layout->addWidget(playerGroup_, 1, 0);

    enemyGroup_ = new QGroupBox(QStringLiteral("Propriétés : ennemi"), box);
    auto* enemy = new QGridLayout(enemyGroup_);
    edtEnnVieStart_ = Edit("edtEnnVieStart", enemyGroup_);
    edtEnnArme_ = Edit("edtEnnArme", enemyGroup_);
    ChooseArmeButton_ = Button("ChooseArmeButton", QStringLiteral("..."), enemyGroup_);
    edtDommages_ = Edit("edtDommages", enemyGroup_);
    edtEnnHorMovement_ = Edit("edtEnnHorMovement", enemyGroup_);
    edtEnnVertMovement_ = Edit("edtEnnVertMovement", enemyGroup_);
    chkEnnCanFly_ = Check("chkEnnCanFly", QStringLiteral("Peut voler"), enemyGroup_);
    auto* horLabel = new QLabel(QStringLiteral("Rayon d'action (horizontal) :"), enemyGroup_);
    auto* vertLabel = new QLabel(QStringLiteral("Rayon d'action (vertical) :"), enemyGroup_);
    // These enemy controls are hidden but stay bound and refreshed like the visible ones.
    for (QWidget* hidden : std::initializer_list<QWidget*>{horLabel, edtEnnHorMovement_, vertLabel,
                                                           edtEnnVertMovement_, chkEnnCanFly_}) {
        hidden->hide();
    }
    enemy->addWidget(new QLabel(QStringLiteral("Vie au départ :"), enemyGroup_), 0, 0, 1, 2);
    enemy->addWidget(edtEnnVieStart_, 1, 0, 1, 2);
    enemy->addWidget(new QLabel(QStringLiteral("Arme :"), enemyGroup_), 2, 0, 1, 2);
    enemy->addWidget(edtEnnArme_, 3, 0);
    enemy->addWidget(ChooseArmeButton_, 3, 1);
    auto* dommagesLabel = new QLabel(QStringLiteral("Dommages causés au contact:"), enemyGroup_);
    dommagesLabel->setBuddy(edtDommages_);
    enemy->addWidget(dommagesLabel, 4, 0, 1, 2);
    enemy->addWidget(edtDommages_, 5, 0, 1, 2);
    enemy->addWidget(horLabel, 6, 0, 1, 2);
    enemy->addWidget(edtEnnHorMovement_, 7, 0, 1, 2);
    enemy->addWidget(vertLabel, 8, 0, 1, 2);
    enemy->addWidget(edtEnnVertMovement_, 9, 0, 1, 2);
    enemy->addWidget(chkEnnCanFly_, 10, 0, 1, 2);
    enemy->setRowStretch(11, 1);
    BindInteger(edtEnnVieStart_, [this] { return PersoField(kEnnemi, &TPerso::StartLife); });
    BindInteger(edtDommages_, [this] { return PersoField(kEnnemi, &TPerso::Damage); });
    BindInteger(edtEnnHorMovement_, [this] { return PersoField(kEnnemi, &TPerso::HorMovement); });
    // With emptyConverts true an empty edit is not let stand: unless ParseInteger accepts the
    // empty text, leaving the edit puts the stored number back with a warning.
    BindInteger(
        edtEnnVertMovement_, [this] { return PersoField(kEnnemi, &TPerso::VertMovement); }, true);
    connect(edtEnnArme_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Only an enemy stores a weapon, and an empty text is ignored, so erasing the edit keeps
        // the previous weapon.
        if (perso_.TypePerso == kEnnemi && !text.isEmpty()) {
            perso_.Arme = text;
        }
    });
    connect(ChooseArmeButton_, &QPushButton::clicked, this, [this] {
        const QString path = dialogs_.OpenFile(this, QStringLiteral("Arme"),
                                               editors::DataDir() + QStringLiteral("mnt"), {});
        // A cancelled dialog gives an empty path and changes nothing; otherwise only the file name
        // is kept.
        if (!path.isEmpty()) {
            perso_.Arme = editors::FileNameOf(path);
            RefreshPage();
        }
    });
    connect(chkEnnCanFly_, &QCheckBox::clicked, this, [this](bool on) { perso_.CanFly = on; });
    layout->addWidget(enemyGroup_, 1, 1);

    auto* sons = new QGroupBox(QStringLiteral("Sons"), box);
    auto* sonsLayout = new QVBoxLayout(sons);
    lboxSound_ = List("lboxSound", sons);
    sonsLayout->addWidget(lboxSound_);
    // ChooseSound maps the clicked row to a sound slot through soundSlots_.
    connect(lboxSound_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseSound(lboxSound_->row(item)); });
    layout->addWidget(sons, 2, 0, 1, 2);
    return page;
}

QWidget* CharacterWindow::BuildMouvements() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);

    lstMouvements_ = List("lstMouvements", page);
    connect(lstMouvements_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, when the list is emptied or loses its selection, clears the name label.
        lblMoveName_->setText(row >= 0 ? lstMouvements_->item(row)->text() : QString());
        RefreshPage();
    });
    layout->addWidget(lstMouvements_, 0, 0, 4, 1);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Nom:"), page));
    ComboMoveName_ = new QComboBox(page);
    ComboMoveName_->setObjectName(QStringLiteral("ComboMoveName"));
    ComboMoveName_->setEditable(true);
    ComboMoveName_->setInsertPolicy(QComboBox::NoInsert);
    ComboMoveName_->addItems(
        {QStringLiteral("marche gauche droite"), QStringLiteral("marche droite gauche"),
         QStringLiteral("cours gauche droite"), QStringLiteral("cours droite gauche"),
         QStringLiteral("petits pas gauche droite"), QStringLiteral("petits pas droite gauche"),
         QStringLiteral("saut avant"), QStringLiteral("saut arrière"),
         QStringLiteral("saut sur place"), QStringLiteral("ramper gauche droite"),
         QStringLiteral("ramper droite gauche"), QStringLiteral("coup de poing"),
         QStringLiteral("coup de pied"), QStringLiteral("lever de bras"),
         QStringLiteral("attente ")});
    // No entry is chosen at first, so the edit text starts empty.
    ComboMoveName_->setCurrentIndex(-1);
    // A name is added once it is chosen from the list or confirmed with Return (eventFilter),
    // not while it is being typed, nor when the typed text merely matches a name as the combo
    // box loses focus.
    QObject::disconnect(ComboMoveName_->lineEdit(), SIGNAL(editingFinished()), ComboMoveName_,
                        nullptr);
    // Choosing a name from the drop-down list adds a move with that text.
    connect(ComboMoveName_, &QComboBox::textActivated, this, &CharacterWindow::AddMouvement);
    // eventFilter checks key presses on both the combo box and its line edit for Return or Enter.
    ComboMoveName_->installEventFilter(this);
    ComboMoveName_->lineEdit()->installEventFilter(this);
    nameRow->addWidget(ComboMoveName_, 1);
    layout->addLayout(nameRow, 4, 0);

    auto* addRow = new QHBoxLayout;
    edtMoveName_ = Edit("edtMoveName", page);
    auto* addButton = Button("AddMoveButton", QStringLiteral("Ajouter"), page);
    connect(addButton, &QPushButton::clicked, this, [this] {
        // An empty edit adds nothing; otherwise the move is added and the edit cleared for the
        // next name.
        if (!edtMoveName_->text().isEmpty()) {
            AddMouvement(edtMoveName_->text());
            edtMoveName_->clear();
        }
    });
    addRow->addWidget(edtMoveName_, 1);
    addRow->addWidget(addButton);
    layout->addLayout(addRow, 5, 0);
    auto* deleteButton = Button("DeleteMoveButton", QStringLiteral("Supprimer"), page);
    connect(deleteButton, &QPushButton::clicked, this, &CharacterWindow::DeleteSelectedMouvement);
    layout->addWidget(deleteButton, 6, 0);

    auto* props = new QGroupBox(QStringLiteral("Propriétés du mouvement"), page);
    auto* form = new QGridLayout(props);
    lblMoveName_ = new QLabel(props);
    lblMoveName_->setObjectName(QStringLiteral("lblMoveName"));
    edtAcc_ = Edit("edtAcc", props);
    edtMoveSpeed_ = Edit("edtMoveSpeed", props);
    edtImpulseJump_ = Edit("edtImpulseJump", props);
    form->addWidget(new QLabel(QStringLiteral("Nom :"), props), 0, 0);
    form->addWidget(lblMoveName_, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Accélération:"), props), 1, 0);
    form->addWidget(edtAcc_, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Vitesse :"), props), 2, 0);
    form->addWidget(edtMoveSpeed_, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Impulsion:"), props), 3, 0);
    form->addWidget(edtImpulseJump_, 3, 1);
    // The move getters give null when no move is selected, so typing with no selection writes
    // nothing.
    BindInteger(edtAcc_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->Increase : nullptr;
    });
    BindInteger(edtMoveSpeed_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->Speed : nullptr;
    });
    BindInteger(edtImpulseJump_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->Jump : nullptr;
    });

    QGroupBox* directionBox = nullptr;
    rdgDirectionMove_ = RadioGroup(
        "rdgDirectionMove", QStringLiteral("Direction"),
        {QStringLiteral("gauche"), QStringLiteral("sur place"), QStringLiteral("droite")}, 1,
        directionBox, props);
    connect(rdgDirectionMove_, &QButtonGroup::idClicked, this, [this](int id) {
        if (TMouvement* m = SelectedMouvement()) {
            // Ids 0, 1, 2 (gauche, sur place, droite) become directions -1, 0, 1;
            // RefreshMouvements adds 1 back to show them.
            m->Direction = id - 1;
        }
    });
    QGroupBox* optionsBox = nullptr;
    rdgOptionsMove_ =
        RadioGroup("rdgOptionsMove", QStringLiteral("Options"),
                   {QStringLiteral("Normal"), QStringLiteral("Se baisser")}, 1, optionsBox, props);
    connect(rdgOptionsMove_, &QButtonGroup::idClicked, this, [this](int id) {
        if (TMouvement* m = SelectedMouvement()) {
            // Down is true only for "Se baisser", id 1.
            m->Down = id == 1;
        }
    });
    form->addWidget(directionBox, 4, 0);
    form->addWidget(optionsBox, 4, 1);

    chkDerapage_ = Check("chkDerapage", QStringLiteral("Dérapage"), props);
    connect(chkDerapage_, &QCheckBox::clicked, this, [this](bool on) {
        if (TMouvement* m = SelectedMouvement()) {
            m->Derapage = on;
        }
        RefreshPage();
    });
    form->addWidget(chkDerapage_, 5, 0, 1, 2);

    auto* vie = new QGroupBox(QStringLiteral("Vie"), props);
    auto* vieLayout = new QHBoxLayout(vie);
    edtMovMinLife_ = Edit("edtMovMinLife", vie);
    edtMovMaxLife_ = Edit("edtMovMaxLife", vie);
    vieLayout->addWidget(new QLabel(QStringLiteral("De : "), vie));
    vieLayout->addWidget(edtMovMinLife_);
    vieLayout->addWidget(new QLabel(QStringLiteral("A :"), vie));
    vieLayout->addWidget(edtMovMaxLife_);
    BindInteger(edtMovMinLife_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->MMinLife : nullptr;
    });
    BindInteger(edtMovMaxLife_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->MMaxLife : nullptr;
    });
    form->addWidget(vie, 6, 0, 1, 2);

    chkAlternativeMove_ =
        Check("chkAlternativeMove", QStringLiteral("Mouvement  Alternatif"), props);
    connect(chkAlternativeMove_, &QCheckBox::clicked, this, [this](bool on) {
        if (TMouvement* m = SelectedMouvement()) {
            // SetAlternative writes the flag; the refresh then enables or disables the period edit
            // to match it.
            SetAlternative(*m, on);
        }
        RefreshPage();
    });
    edtPeriodMove_ = Edit("edtPeriodMove", props);
    BindInteger(edtPeriodMove_, [this] {
        TMouvement* m = SelectedMouvement();
        return m ? &m->Period : nullptr;
    });
    auto* periodLabel = new QLabel(QStringLiteral("Période:"), props);
    edtMoveArme_ = Edit("edtMoveArme", props);
    connect(edtMoveArme_, &QLineEdit::textEdited, this, [this](const QString& text) {
        TMouvement* m = SelectedMouvement();
        // As for the enemy weapon, an empty text leaves the stored weapon unchanged.
        if (m != nullptr && !text.isEmpty()) {
            m->MArme = text;
        }
    });
    auto* armeLabel = new QLabel(QStringLiteral("Arme Associée:"), props);
    MoveArmeButton_ = Button("MoveArmeButton", QStringLiteral("..."), props);
    form->addWidget(chkAlternativeMove_, 7, 0, 1, 2);
    form->addWidget(periodLabel, 8, 0);
    form->addWidget(edtPeriodMove_, 8, 1);
    form->addWidget(armeLabel, 9, 0);
    form->addWidget(edtMoveArme_, 9, 1);
    form->addWidget(MoveArmeButton_, 10, 1);
    // These move controls are hidden, yet they stay bound and RefreshMouvements still fills them.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{chkAlternativeMove_, periodLabel, edtPeriodMove_,
                                         armeLabel, edtMoveArme_, MoveArmeButton_}) {
        hidden->hide();
    }
    form->setRowStretch(11, 1);
    layout->addWidget(props, 0, 1, 7, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* CharacterWindow::BuildSprites() {
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 3);
    layout->addLayout(middle, 4);
    layout->addLayout(right, 3);

    lstSprites_ = List("lstSprites", page);
    // A new sprite selection refreshes the whole current page.
    connect(lstSprites_, &QListWidget::currentRowChanged, this, &CharacterWindow::RefreshPage);
    left->addWidget(lstSprites_, 1);
    auto* addButton = Button("AddSpriteButton", QStringLiteral("&Ajouter"), page);
    connect(addButton, &QPushButton::clicked, this, &CharacterWindow::AddSprite);
    auto* deleteButton = Button("DeleteSpriteButton", QStringLiteral("Supprimer"), page);
    connect(deleteButton, &QPushButton::clicked, this, &CharacterWindow::DeleteSelectedSprite);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    left->addLayout(buttons);

    auto* boxGrid = new QGridLayout;
    edtTopX_ = Edit("edtTopX", page);
    edtTopY_ = Edit("edtTopY", page);
    edtBottomX_ = Edit("edtBottomX", page);
    edtBottomY_ = Edit("edtBottomY", page);
    const std::initializer_list<std::pair<QString, QLineEdit*>> boxEdits = {
        {QStringLiteral("Gauche :"), edtTopX_},
        {QStringLiteral("Haut :"), edtTopY_},
        {QStringLiteral("Droite :"), edtBottomX_},
        {QStringLiteral("Bas :"), edtBottomY_}};
    int column = 0;
    for (const auto& [caption, edit] : boxEdits) {
        // The box edits are read-only: the box changes only through the frame picker opened from
        // the preview.
        edit->setReadOnly(true);
        boxGrid->addWidget(new QLabel(caption, page), 0, column);
        boxGrid->addWidget(edit, 1, column++);
    }
    left->addLayout(boxGrid);

    chkEnnConsistant_ = Check("chkEnnConsistant", QStringLiteral("Consistant"), page);
    // Both consistency flags refresh the page, since RefreshSprites enables Pleine Consistance
    // only while Consistant is set.
    connect(chkEnnConsistant_, &QCheckBox::clicked, this, [this](bool on) {
        perso_.Consistant = on;
        RefreshPage();
    });
    chkFullyConsistant_ = Check("chkFullyConsistant", QStringLiteral("Pleine Consistance"), page);
    connect(chkFullyConsistant_, &QCheckBox::clicked, this, [this](bool on) {
        SetFullyConsistant(perso_, on);
        RefreshPage();
    });
    left->addWidget(chkEnnConsistant_);
    left->addWidget(chkFullyConsistant_);

    middle->addWidget(new QLabel(QStringLiteral("Utilisation :"), page));
    CheckSpritesUsed_ = List("CheckSpritesUsed", page);
    // Rebuilds UsedBy from scratch as the rows of every checked move, in list order: with rows 0
    // and 2 checked it becomes {0, 2}. RefreshSprites blocks this list's signals while it sets the
    // checks, so refreshing does not rewrite UsedBy.
    connect(CheckSpritesUsed_, &QListWidget::itemChanged, this, [this] {
        TSprite* sprite = SelectedSprite();
        if (sprite == nullptr) {
            return;
        }
        sprite->UsedBy.clear();
        for (int i = 0; i < CheckSpritesUsed_->count(); ++i) {
            if (CheckSpritesUsed_->item(i)->checkState() == Qt::Checked) {
                sprite->UsedBy.push_back(i);
            }
        }
    });
    middle->addWidget(CheckSpritesUsed_, 1);

    auto* frames = new QFormLayout;
    edtSprFramesCount_ = Edit("edtSprFramesCount", page);
    edtSprFrameWidth_ = Edit("edtSprFrameWidth", page);
    edtSprFrameHeight_ = Edit("edtSprFrameHeight", page);
    edtSprFrameSeparator_ = Edit("edtSprFrameSeparator", page);
    edtFPS_ = Edit("edtFPS", page);
    frames->addRow(QStringLiteral("Nombre d'images :"), edtSprFramesCount_);
    frames->addRow(QStringLiteral("Largeur d'une image :"), edtSprFrameWidth_);
    frames->addRow(QStringLiteral("Hauteur d'une image :"), edtSprFrameHeight_);
    frames->addRow(QStringLiteral("Séparateur d'images :"), edtSprFrameSeparator_);
    frames->addRow(QStringLiteral("FPS:"), edtFPS_);
    const auto spriteField = [this](int TSprite::*field) {
        // The sprite is looked up on each call, so an edit writes into whichever sprite is
        // selected at that moment, and the getter gives null when none is.
        return [this, field]() -> int* {
            TSprite* sprite = SelectedSprite();
            return sprite ? &(sprite->*field) : nullptr;
        };
    };
    BindInteger(edtSprFramesCount_, spriteField(&TSprite::FramesCount));
    BindInteger(edtSprFrameWidth_, spriteField(&TSprite::FrameWidth));
    BindInteger(edtSprFrameHeight_, spriteField(&TSprite::FrameHeight));
    BindInteger(edtSprFrameSeparator_, spriteField(&TSprite::FrameSep));
    BindInteger(edtFPS_, spriteField(&TSprite::FPS));
    middle->addLayout(frames);

    auto* transparency = new QHBoxLayout;
    chkSprUsesTransparency_ =
        Check("chkSprUsesTransparency", QStringLiteral("Couleur de transparence : X ="), page);
    connect(chkSprUsesTransparency_, &QCheckBox::clicked, this, [this](bool on) {
        if (TSprite* sprite = SelectedSprite()) {
            sprite->Transparent = on;
        }
    });
    edtSprTransColorX_ = Edit("edtSprTransColorX", page);
    edtSprTransColorY_ = Edit("edtSprTransColorY", page);
    // Empty coordinates are refused on leaving the edit, as for the vertical movement.
    BindInteger(edtSprTransColorX_, spriteField(&TSprite::TransColorX), true);
    BindInteger(edtSprTransColorY_, spriteField(&TSprite::TransColorY), true);
    transparency->addWidget(chkSprUsesTransparency_);
    transparency->addWidget(edtSprTransColorX_);
    transparency->addWidget(new QLabel(QStringLiteral("Y ="), page));
    transparency->addWidget(edtSprTransColorY_);
    middle->addLayout(transparency);

    right->addWidget(new QLabel(QStringLiteral("Aperçu"), page));
    PrevSprite_ = new QLabel(page);
    PrevSprite_->setObjectName(QStringLiteral("PrevSprite"));
    PrevSprite_->setMinimumSize(160, 120);
    PrevSprite_->setAlignment(Qt::AlignCenter);
    PrevSprite_->setFrameShape(QFrame::Box);
    PrevSprite_->setWordWrap(true);
    PrevSprite_->setCursor(Qt::PointingHandCursor);
    // A click on the preview opens the frame picker, through eventFilter.
    PrevSprite_->installEventFilter(this);
    right->addWidget(PrevSprite_, 1);
    return page;
}

QWidget* CharacterWindow::BuildTir() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    edtShootStartX_ = Edit("edtShootStartX", page);
    edtShootStartY_ = Edit("edtShootStartY", page);
    // Read-only: the start point is set by clicking the frame shown beside them.
    edtShootStartX_->setReadOnly(true);
    edtShootStartY_->setReadOnly(true);
    layout->addWidget(new QLabel(QStringLiteral("Départ tir X:"), page), 0, 0);
    layout->addWidget(edtShootStartX_, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Départ tir Y:"), page), 1, 0);
    layout->addWidget(edtShootStartY_, 1, 1);
    ShootStart_ = new QLabel(page);
    ShootStart_->setObjectName(QStringLiteral("ShootStart"));
    ShootStart_->setCursor(Qt::CrossCursor);
    ShootStart_->installEventFilter(this);
    layout->addWidget(ShootStart_, 0, 2, 3, 1, Qt::AlignLeft | Qt::AlignTop);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

// Makes two connections per edit. On each keystroke the text is parsed and, if it is a number,
// written at once; a text that fails leaves the field as it was. The getter is called each time
// instead of being kept as a pointer, so a reallocated move or sprite vector or a changed
// selection is followed.
void CharacterWindow::BindInteger(QLineEdit* edit, std::function<int*()> field,
                                  bool emptyConverts) {
    connect(edit, &QLineEdit::textEdited, this, [field](const QString& text) {
        int value = 0;
        int* target = field();
        if (target != nullptr && ParseInteger(text, value)) {
            *target = value;
        }
    });
    // A text that is no number is refused once the edit is left: the previous value comes back.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field, emptyConverts] {
        int* target = field();
        const QString text = edit->text();
        int value = 0;
        // Example: the field holds 12 and the edit is changed to 12a; that keystroke fails to
        // parse, so 12 stays, and on leaving the edit shows 12 again and the warning names 12a and
        // 12. An empty text returns here unless emptyConverts is set.
        if (target == nullptr || ParseInteger(text, value) || (text.isEmpty() && !emptyConverts)) {
            return;
        }
        ShowNumber(edit, *target);
        dialogs_.Message(this, kTitle,
                         QStringLiteral("« %1 » n'est pas un nombre entier : la valeur %2 est "
                                        "gardée.")
                             .arg(text)
                             .arg(*target),
                         editors::MessageKind::Warning);
    });
}

TMouvement* CharacterWindow::SelectedMouvement() {
    const int row = lstMouvements_->currentRow();
    // A row outside the model, or -1 for no selection, gives null, and the callers here check for
    // it.
    if (row < 0 || row >= static_cast<int>(perso_.Mouvements.size())) {
        return nullptr;
    }
    return &perso_.Mouvements[static_cast<size_t>(row)];
}

TSprite* CharacterWindow::SelectedSprite() {
    const int row = lstSprites_->currentRow();
    if (row < 0 || row >= static_cast<int>(perso_.Sprites.size())) {
        return nullptr;
    }
    return &perso_.Sprites[static_cast<size_t>(row)];
}

void CharacterWindow::AddMouvement(const QString& name) {
    // Empty names are ignored; a name already in the list is added again as another move.
    if (name.isEmpty()) {
        return;
    }
    perso_.Mouvements.push_back(NewMouvement(name));
    // Signals are blocked so selecting the new row does not run the currentRowChanged handler; the
    // label and page are set directly instead.
    const QSignalBlocker blocker(lstMouvements_);
    lstMouvements_->addItem(name);
    lstMouvements_->setCurrentRow(lstMouvements_->count() - 1);
    lblMoveName_->setText(name);
    RefreshPage();
}

void CharacterWindow::DeleteSelectedMouvement() {
    const int row = lstMouvements_->currentRow();
    // The count is taken before the deletion, since RowAfterDelete needs the old size.
    const int count = static_cast<int>(perso_.Mouvements.size());
    if (row < 0 || row >= count) {
        return;
    }
    DeleteMouvement(perso_, row);
    // The list is rebuilt from the model instead of being edited, so its rows stay aligned with
    // Mouvements.
    QStringList names;
    for (const TMouvement& m : perso_.Mouvements) {
        names << m.Name;
    }
    Refill(lstMouvements_, names, RowAfterDelete(row, count));
    const TMouvement* selected = SelectedMouvement();
    lblMoveName_->setText(selected ? selected->Name : QString());
    RefreshPage();
}

void CharacterWindow::AddSprite() {
    const QString path =
        dialogs_.OpenFile(this, QStringLiteral("Image"), editors::DataDir() + QStringLiteral("bmp"),
                          QStringLiteral("Images BMP (*.bmp);;Tous les fichiers (*)"));
    if (path.isEmpty()) {
        return;
    }
    // The list shows the Name that NewSprite gave the sprite.
    perso_.Sprites.push_back(NewSprite(path));
    const QSignalBlocker blocker(lstSprites_);
    lstSprites_->addItem(perso_.Sprites.back().Name);
    lstSprites_->setCurrentRow(lstSprites_->count() - 1);
    RefreshPage();
}

void CharacterWindow::DeleteSelectedSprite() {
    const int row = lstSprites_->currentRow();
    const int count = static_cast<int>(perso_.Sprites.size());
    if (row < 0 || row >= count) {
        return;
    }
    DeleteSprite(perso_, row);
    QStringList names;
    for (const TSprite& s : perso_.Sprites) {
        names << s.Name;
    }
    Refill(lstSprites_, names, RowAfterDelete(row, count));
    RefreshPage();
}

void CharacterWindow::ChooseSound(int row) {
    // soundSlots_, filled by RefreshProprietes, maps each list row to an index into Sons: for a
    // player row 1 is kSoundLifeLost, for an enemy row 1 is kSoundDeath.
    if (row < 0 || row >= static_cast<int>(soundSlots_.size())) {
        return;
    }
    const QString path = dialogs_.OpenFile(
        this, QStringLiteral("Son"), editors::DataDir() + QStringLiteral("snd"),
        QStringLiteral("Fichiers wav (*.wav);;Fichiers mp3 (*.mp3);;Tous les fichiers (*.*)"));
    if (!path.isEmpty()) {
        perso_.Sons[static_cast<size_t>(soundSlots_[static_cast<size_t>(row)])] =
            editors::FileNameOf(path);
        RefreshPage();
        // NoteEdit is called only when a file was chosen.
        NoteEdit();
    }
}

QString CharacterWindow::PicturePath(const TSprite& sprite) const {
    QString path = sprite.FilePath;
    // Backslashes become slashes, and a relative path is taken from the program folder; the result
    // is used only if that file exists.
    path.replace('\\', '/');
    if (!path.isEmpty()) {
        if (QFileInfo(path).isRelative()) {
            path = editors::ProgramDir() + path;
        }
        path = editors::ResolveContentPath(path);
        if (QFileInfo::exists(path)) {
            return path;
        }
    }
    // Where the game looks for it.
    return editors::ResolveContentPath(editors::DataDir() + QStringLiteral("bmp/") + sprite.Name);
}

void CharacterWindow::OpenFramePicker() {
    TSprite* sprite = SelectedSprite();
    if (sprite == nullptr) {
        return;
    }
    const QString path = PicturePath(*sprite);
    const QImage picture(path);
    // An unreadable picture shows an error and opens no picker.
    if (picture.isNull()) {
        dialogs_.Message(this, kTitle,
                         QStringLiteral("Impossible de lire l'image « %1 ».").arg(path),
                         editors::MessageKind::Error);
        return;
    }
    FramePicker::Frames frames;
    frames.PictureWidth = picture.width();
    frames.PictureHeight = picture.height();
    frames.FramesCount = sprite->FramesCount;
    frames.FrameWidth = sprite->FrameWidth;
    frames.FrameHeight = sprite->FrameHeight;
    frames.FrameSep = sprite->FrameSep;
    FramePicker picker(picture, frames, this);
    // An existing box is shown only when it has positive width and height; otherwise the picker
    // starts by waiting for its first corner.
    if (sprite->BottomRightX > sprite->TopLeftX && sprite->BottomRightY > sprite->TopLeftY) {
        picker.ShowBox(QPoint(sprite->TopLeftX, sprite->TopLeftY),
                       QPoint(sprite->BottomRightX, sprite->BottomRightY));
    }
    if (runPicker(picker)) {
        // TakePickedBox receives the corners as the picker holds them, in the order they were
        // clicked.
        TakePickedBox(perso_, *sprite, picker.Corner1().x(), picker.Corner1().y(),
                      picker.Corner2().x(), picker.Corner2().y());
    }
    // The page is refreshed whether the picker was accepted or cancelled.
    RefreshPage();
}

void CharacterWindow::PlaceShootStart(QPoint point) {
    TSprite* sprite = SelectedSprite();
    if (sprite == nullptr) {
        return;
    }
    // The point is in frame pixels and is stored as is.
    sprite->ShootStartX = point.x();
    sprite->ShootStartY = point.y();
    RefreshPage();
}

bool CharacterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        (watched == ComboMoveName_ || watched == ComboMoveName_->lineEdit())) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return or Enter adds the typed text as a move and clears the edit; returning true keeps
        // the combo box from handling the key itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AddMouvement(ComboMoveName_->currentText());
            ComboMoveName_->clearEditText();
            NoteEdit();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A press on the preview opens the picker; NoteEdit follows even when no sprite is
        // selected and no picker opened.
        if (watched == PrevSprite_) {
            OpenFramePicker();
            NoteEdit();
            return true;
        }
        if (watched == ShootStart_) {
            // Dividing by the zoom of the last RefreshTir gives frame pixels: at zoom 4, a press
            // at (10, 22) stores (2, 5).
            PlaceShootStart(position / tirZoom_);
            NoteEdit();
            return true;
        }
    }
    return editors::DocumentWindow::eventFilter(watched, event);
}

void CharacterWindow::RefreshPage() {
    // Only the visible page is rebuilt; the others are rebuilt when currentChanged shows them, and
    // an unknown index does nothing.
    switch (pages_->currentIndex()) {
    case kPageProprietes:
        RefreshProprietes();
        break;
    case kPageMouvements:
        RefreshMouvements();
        break;
    case kPageSprites:
        RefreshSprites();
        break;
    case kPageTir:
        RefreshTir();
        break;
    default:
        break;
    }
}

void CharacterWindow::RefreshProprietes() {
    const bool player = perso_.TypePerso == kJoueur;
    const bool enemy = perso_.TypePerso == kEnnemi;
    CheckRadio(rdgPlayerType_, player ? 0 : (enemy ? 1 : -1));
    playerGroup_->setEnabled(player);
    enemyGroup_->setEnabled(enemy);
    // Every field is cleared first and enabled only for the matching type, so the fields of the
    // other type stay empty and disabled.
    for (QLineEdit* edit : {edtPlayVieDef_, edtPlayVieMax_}) {
        Clear(edit, player);
    }
    for (QLineEdit* edit :
         {edtEnnVieStart_, edtEnnArme_, edtDommages_, edtEnnHorMovement_, edtEnnVertMovement_}) {
        Clear(edit, enemy);
    }
    ChooseArmeButton_->setEnabled(enemy);
    chkPlayCanFly_->setEnabled(player);
    chkPlayCanFly_->setChecked(player && perso_.CanFly);
    chkEnnCanFly_->setEnabled(enemy);
    chkEnnCanFly_->setChecked(enemy && perso_.CanFly);
    edtMoveArme_->clear();
    edtMoveArme_->setEnabled(player);
    MoveArmeButton_->setEnabled(player);

    soundSlots_.clear();
    QStringList sounds;
    if (player) {
        // A player is always consistent: refreshing this page sets the flag in the model and locks
        // the checkbox.
        perso_.Consistant = true;
        ShowNumber(edtPlayVieDef_, perso_.Life);
        ShowNumber(edtPlayVieMax_, perso_.MaxLife);
        chkEnnConsistant_->setChecked(true);
        chkEnnConsistant_->setEnabled(false);
        // soundSlots_ and the labels are built in the same order and length, so sounds[i] is the
        // label for slot soundSlots_[i]. A character of neither type gets no sounds.
        soundSlots_ = {kSoundJump, kSoundLifeLost, kSoundDeath};
        sounds = {QStringLiteral("SAUT - "), QStringLiteral("PERTE DE VIE - "),
                  QStringLiteral("MORT - ")};
    } else if (enemy) {
        ShowNumber(edtEnnVieStart_, perso_.StartLife);
        edtEnnArme_->setText(editors::FileNameOf(perso_.Arme));
        ShowNumber(edtDommages_, perso_.Damage);
        ShowNumber(edtEnnHorMovement_, perso_.HorMovement);
        ShowNumber(edtEnnVertMovement_, perso_.VertMovement);
        chkEnnConsistant_->setEnabled(true);
        chkEnnConsistant_->setChecked(perso_.Consistant);
        chkFullyConsistant_->setEnabled(perso_.Consistant);
        soundSlots_ = {kSoundLifeLost, kSoundDeath, kSoundTouchesPlayer, kSoundKillsPlayer};
        sounds = {QStringLiteral("PERTE DE VIE - "), QStringLiteral("MORT - "),
                  QStringLiteral("TOUCHE LE JOUEUR - "), QStringLiteral("MORT DU JOUEUR - ")};
    }
    for (size_t i = 0; i < soundSlots_.size(); ++i) {
        // Each label gets the file name stored for its slot, as "MORT - " followed by the death
        // sound's file.
        sounds[static_cast<qsizetype>(i)] += perso_.Sons[static_cast<size_t>(soundSlots_[i])];
    }
    // The current row is kept; Refill clamps it, so a list with no selection selects its first
    // row.
    Refill(lboxSound_, sounds, lboxSound_->currentRow());
}

void CharacterWindow::RefreshMouvements() {
    QStringList names;
    for (const TMouvement& m : perso_.Mouvements) {
        names << m.Name;
    }
    Refill(lstMouvements_, names, lstMouvements_->currentRow());
    const TMouvement* m = SelectedMouvement();
    lblMoveName_->setText(m ? m->Name : QString());
    for (QLineEdit* edit : {edtAcc_, edtMoveSpeed_, edtImpulseJump_, edtMovMinLife_, edtMovMaxLife_,
                            edtPeriodMove_}) {
        edit->clear();
    }
    edtMoveArme_->clear();
    // With no move selected the radios and boxes are cleared and the period edit is disabled.
    if (m == nullptr) {
        CheckRadio(rdgDirectionMove_, -1);
        CheckRadio(rdgOptionsMove_, -1);
        chkDerapage_->setChecked(false);
        chkAlternativeMove_->setChecked(false);
        edtPeriodMove_->setEnabled(false);
        return;
    }
    ShowNumber(edtAcc_, m->Increase);
    ShowNumber(edtMoveSpeed_, m->Speed);
    ShowNumber(edtImpulseJump_, m->Jump);
    ShowNumber(edtMovMinLife_, m->MMinLife);
    ShowNumber(edtMovMaxLife_, m->MMaxLife);
    edtMoveArme_->setText(editors::FileNameOf(m->MArme));
    // Direction -1 checks gauche (id 0) and 1 checks droite (id 2); a value outside -1..1 checks
    // nothing.
    CheckRadio(rdgDirectionMove_, m->Direction >= -1 && m->Direction <= 1 ? m->Direction + 1 : -1);
    CheckRadio(rdgOptionsMove_, m->Down ? 1 : 0);
    chkAlternativeMove_->setChecked(m->Alternative);
    edtPeriodMove_->setEnabled(m->Alternative);
    // The period shows only for an alternative move; otherwise its edit stays empty and disabled.
    if (m->Alternative) {
        ShowNumber(edtPeriodMove_, m->Period);
    }
    chkDerapage_->setChecked(m->Derapage);
}

void CharacterWindow::RefreshSprites() {
    QStringList names;
    for (const TSprite& s : perso_.Sprites) {
        names << s.Name;
    }
    Refill(lstSprites_, names, lstSprites_->currentRow());

    // This blocker lasts to the end of the method, so neither clearing nor setting the checks
    // below fires itemChanged, which would rebuild UsedBy.
    const QSignalBlocker blocker(CheckSpritesUsed_);
    CheckSpritesUsed_->clear();
    // One checkable row per move, in move order, so a row number is the move index that UsedBy
    // holds.
    for (const TMouvement& m : perso_.Mouvements) {
        auto* item = new QListWidgetItem(m.Name, CheckSpritesUsed_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    for (QLineEdit* edit : {edtTopX_, edtTopY_, edtBottomX_, edtBottomY_}) {
        edit->clear();
    }
    chkEnnConsistant_->setChecked(perso_.Consistant);
    // A player's Consistant flag cannot be changed here.
    chkEnnConsistant_->setEnabled(perso_.TypePerso != kJoueur);
    chkFullyConsistant_->setChecked(perso_.FullyConsistant);
    chkFullyConsistant_->setEnabled(perso_.Consistant);

    for (QLineEdit* edit :
         {edtSprFramesCount_, edtSprFrameWidth_, edtSprFrameHeight_, edtSprFrameSeparator_, edtFPS_,
          edtSprTransColorX_, edtSprTransColorY_}) {
        edit->clear();
    }
    chkSprUsesTransparency_->setChecked(false);
    PrevSprite_->clear();
    TSprite* sprite = SelectedSprite();
    if (sprite == nullptr) {
        return;
    }
    for (const int position : sprite->UsedBy) {
        // Positions with no matching move are skipped.
        if (position >= 0 && position < CheckSpritesUsed_->count()) {
            CheckSpritesUsed_->item(position)->setCheckState(Qt::Checked);
        }
    }
    chkSprUsesTransparency_->setChecked(sprite->Transparent);
    ShowNumber(edtTopX_, sprite->TopLeftX);
    ShowNumber(edtTopY_, sprite->TopLeftY);
    ShowNumber(edtBottomX_, sprite->BottomRightX);
    ShowNumber(edtBottomY_, sprite->BottomRightY);
    ShowNumber(edtSprFramesCount_, sprite->FramesCount);
    ShowNumber(edtSprFrameWidth_, sprite->FrameWidth);
    ShowNumber(edtSprFrameHeight_, sprite->FrameHeight);
    ShowNumber(edtSprFrameSeparator_, sprite->FrameSep);
    ShowNumber(edtSprTransColorX_, sprite->TransColorX);
    ShowNumber(edtSprTransColorY_, sprite->TransColorY);
    ShowNumber(edtFPS_, sprite->FPS);

    const QString path = PicturePath(*sprite);
    const QPixmap picture(path);
    if (picture.isNull()) {
        PrevSprite_->setText(QStringLiteral("Image introuvable :\n%1").arg(path));
        return;
    }
    // Scaled to the label less 4 pixels each way, keeping the aspect ratio.
    PrevSprite_->setPixmap(picture.scaled(PrevSprite_->size() - QSize(4, 4), Qt::KeepAspectRatio));
    // Refreshing this page also stores the picture's size in the sprite, whenever the picture
    // loads.
    sprite->PictureWidth = picture.width();
    sprite->PictureHeight = picture.height();
}

void CharacterWindow::RefreshTir() {
    edtShootStartX_->clear();
    edtShootStartY_->clear();
    ShootStart_->clear();
    const TSprite* sprite = SelectedSprite();
    if (sprite == nullptr) {
        return;
    }
    ShowNumber(edtShootStartX_, sprite->ShootStartX);
    ShowNumber(edtShootStartY_, sprite->ShootStartY);
    const QString path = PicturePath(*sprite);
    const QImage picture(path);
    // A missing picture or a frame side below 1 shows the message instead. Otherwise only the
    // first frame, the top-left cell, is shown.
    if (picture.isNull() || sprite->FrameWidth < 1 || sprite->FrameHeight < 1) {
        ShootStart_->setText(QStringLiteral("Image introuvable :\n%1").arg(path));
        return;
    }
    // A frame larger than its picture shows the picture.
    QImage frame = picture
                       .copy(0, 0, std::min(sprite->FrameWidth, picture.width()),
                             std::min(sprite->FrameHeight, picture.height()))
                       .convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&frame);
        painter.setPen(QPen(Qt::red, 0));
        // Kept just around the frame, so that a point read from a file cannot overflow.
        const QPoint point(std::clamp(sprite->ShootStartX, -2, frame.width() + 1),
                           std::clamp(sprite->ShootStartY, -2, frame.height() + 1));
        // A 3 by 3 pixel square centred on the start point marks it.
        painter.drawRect(QRect(point - QPoint(1, 1), point + QPoint(1, 1)));
    }
    // The zoom is kTirSize over the larger frame side, clamped to 1..kMaxZoom: a 64×48 frame gets
    // 4, a 100-pixel frame 3, a 400-pixel frame 1. eventFilter divides clicks by this same value.
    tirZoom_ = std::clamp(kTirSize / std::max({1, frame.width(), frame.height()}), 1, kMaxZoom);
    ShootStart_->setPixmap(QPixmap::fromImage(frame.scaled(frame.size() * tirZoom_)));
    ShootStart_->setFixedSize(frame.size() * tirZoom_);
}

void CharacterWindow::ClearDocument() {
    // A fresh TPerso, shown as any replaced character is.
    perso_ = TPerso();
    ShowCharacter();
}

bool CharacterWindow::ReadDocument(const QString& path, QString& error) {
    TCharacterRecord record;
    try {
        // The character kind is derived from the path's name; a ContentError becomes the error
        // text, and perso_ is left as it was.
        record = ReadCharacterFile(path.toStdString(), CharacterKindOfName(path.toStdString()));
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    }
    // A record that EditorKeepsRecord rejects is not opened at all, and perso_ stays unchanged.
    if (!EditorKeepsRecord(record)) {
        error = QStringLiteral("Le fichier « %1 » décrit un mouvement qui nomme plusieurs sprites "
                               "ou un sprite absent : l'éditeur ne peut pas l'enregistrer sans "
                               "changer le personnage. Il n'est pas ouvert.")
                    .arg(editors::FileNameOf(path));
        return false;
    }
    perso_ = PersoOfRecord(record);
    ShowCharacter();
    return true;
}

void CharacterWindow::ShowCharacter() {
    // Both lists are emptied with signals blocked, so the refreshes below start with no selection
    // and Refill selects the first move and the first sprite.
    for (QListWidget* list : {lstMouvements_, lstSprites_}) {
        const QSignalBlocker blocker(list);
        list->clear();
    }
    // Moves and sprites are rebuilt whatever the page, since SelectedMouvement and SelectedSprite
    // read these lists' rows from other pages too.
    RefreshMouvements();
    RefreshSprites();
    RefreshPage();
}

bool CharacterWindow::WriteDocument(const QString& path, QString& error) {
    // A non-empty SaveProblem text refuses the save before anything is written.
    error = SaveProblem(perso_);
    if (!error.isEmpty()) {
        return false;
    }
    return editors::WriteTextLines(path, CharacterLines(perso_), error);
}

editors::DocumentState CharacterWindow::CurrentState() {
    // The model is a copy of perso_; ShowState casts it back, and std::any_cast throws if the
    // state holds anything else.
    return {CharacterLines(perso_), perso_};
}

void CharacterWindow::ShowState(const editors::DocumentState& state) {
    perso_ = std::any_cast<TPerso>(state.model);
    ShowCharacter();
}

QString CharacterWindow::SaveSuffix() const {
    // IsPlayer picks both the suffix and the filter, so a player saves as .prs and any other
    // character as .enm.
    return perso_.IsPlayer() ? QStringLiteral("prs") : QStringLiteral("enm");
}

QString CharacterWindow::SaveFilter() const {
    return perso_.IsPlayer() ? QStringLiteral("Fichiers joueur (*.prs)")
                             : QStringLiteral("Fichiers ennemi (*.enm)");
}

} // namespace castsmith
