/*
 * The world editor's window on the shared document base: it builds the controls, shows the TWorld
 * held in world_, and writes each edit back into that same object. RefreshWindow fills every
 * control from the model with their signals blocked, and the handlers (TakeTexts, the check box
 * lambdas, RequiredClicked) copy what the author changes into the model. A level is chosen by the
 * current row of levelList, which SelectedLevel maps to the world's level of the same index; this
 * holds because RefreshWindow rebuilds the list in the order of Levels. The document base drives
 * files and snapshots through ClearDocument, ReadDocument, WriteDocument (checked first by
 * SaveProblem), CurrentState and ShowState.
 */
#include "editors/atlassmith/WorldWindow.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "shared/content/ContentError.h"
#include "shared/content/ContentText.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <new>
#include <system_error>

namespace {

// Title of the window and of the warnings this file shows.
const QString EditorName = QStringLiteral("Éditeur de mondes");
const QString NewLevelName = QStringLiteral("Nom du monde");

// The sizes of the world file's fields: a text field holds that many bytes, a level at most
// RequiredSlots required levels.
constexpr int TextField = 256;
// Compared with the bytes stored after line ends became CR LF. For example, a 500-character
// description in ten lines holds nine line ends and takes 509 bytes, which still fits.
constexpr int DescriptionField = 512;
// Only SaveProblem enforces this; the required list lets the author tick more.
constexpr std::size_t RequiredSlots = 64;
// Caps the two read-only identifier fields; it matches the braces, four dashes and 32 digits that
// NewGuidEdit measures.
constexpr int GuidTextLength = 38;

// The model keeps Windows-1252 bytes, and Text and Bytes convert between those bytes and the Qt
// strings the controls show.
QString Text(const std::string& bytes) {
    return editors::FromWindows1252(bytes);
}

std::string Bytes(const QString& text) {
    return editors::ToWindows1252(text);
}

// Descriptions keep the CR LF line ends of the content files; the memos show plain lines.
QString MemoText(const std::string& bytes) {
    // "a\r\nb" becomes "a\nb"; a lone CR is left as it is.
    return Text(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string DescriptionBytes(const QPlainTextEdit* memo) {
    // The reverse of MemoText: "a\nb" (3 characters) becomes 4 bytes, and that byte count is what
    // SaveProblem checks.
    return Bytes(memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

QString GuidText(const TGuid& guid) {
    // A null identifier shows as an empty field and adds nothing to the lines of WorldLines.
    return IsNullGuid(guid) ? QString() : QString::fromStdString(GuidToText(guid));
}

QByteArray GuidData(const TGuid& guid) {
    // The identifier's raw bytes, stored in a required-list item so that the click handler can
    // read it back.
    return QByteArray(reinterpret_cast<const char*>(guid.Bytes.data()),
                      static_cast<qsizetype>(guid.Bytes.size()));
}

TGuid GuidOfData(const QByteArray& data) {
    TGuid guid;
    // Copies at most the identifier's size. Shorter data leaves the remaining bytes as a
    // default-constructed TGuid holds them.
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.constData()),
                std::min<std::size_t>(guid.Bytes.size(), static_cast<std::size_t>(data.size())),
                guid.Bytes.begin());
    return guid;
}

// The world's content as lines of text, one field a line: two worlds with the same lines are
// the same file.
QStringList WorldLines(const TWorld& world) {
    // The file name is not among the lines, so saving the same content under another name gives
    // the same lines.
    QStringList lines = {Text(world.Name), Text(world.Image), GuidText(world.Guid),
                         Text(world.Description)};
    for (const auto& level : world.Levels) {
        QString required;
        for (const TGuid& guid : level->Required) {
            // The identifiers follow each other with no separator, in the order of Required.
            required += GuidText(guid);
        }
        // Seven lines for each level. The flags are one line of digits: available, not visible,
        // multiplayer gives "101".
        lines << GuidText(level->Guid) << Text(level->Name) << Text(level->FileName)
              << Text(level->Image) << Text(level->Description)
              << QStringLiteral("%1%2%3")
                     .arg(int(level->Available))
                     .arg(int(level->VisibleIfNotAvailable))
                     .arg(int(level->MultiPlayer))
              << required;
    }
    return lines;
}

std::unique_ptr<TWorld> CopyOf(const TWorld& world) {
    // The copy gets new TLevel objects, so a snapshot and the live world never share a level.
    auto copy = std::make_unique<TWorld>(world.FileName, true);
    copy->Name = world.Name;
    copy->Description = world.Description;
    copy->Image = world.Image;
    copy->Guid = world.Guid;
    for (const auto& level : world.Levels) {
        copy->Levels.push_back(std::make_unique<TLevel>(*level));
    }
    return copy;
}

QString TooLong(const QString& field, std::size_t bytes, int limit) {
    // The byte count includes the two bytes of each line end, as the message tells the author.
    return QStringLiteral("%1 fait %2 octets (une fin de ligne en compte deux) : le fichier de "
                          "monde en garde au plus %3. Raccourcissez-la : le monde n'est pas "
                          "enregistré.")
        .arg(field)
        .arg(bytes)
        .arg(limit);
}

QLineEdit* NewEdit(int maxLength, bool readOnly = false) {
    auto* edit = new QLineEdit;
    // Limits typed characters, which with the single-byte code page is also the byte size of the
    // field.
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

// A read-only field wide enough for a whole identifier of hexadecimal digits of average width.
QLineEdit* NewGuidEdit() {
    QLineEdit* edit = NewEdit(GuidTextLength, true);
    const QFontMetrics metrics = edit->fontMetrics();
    // The sixteen digits measured twice give the width of 32 digits; the braces, the dashes and 12
    // pixels of margin are added to that.
    const int digits = metrics.horizontalAdvance(QStringLiteral("0123456789ABCDEF")) * 2;
    edit->setMinimumWidth(digits + metrics.horizontalAdvance(QStringLiteral("{----}")) + 12);
    return edit;
}

// A field under its label, at (row, column) of the grid; the pair takes two rows.
void AddField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field,
              int columns = 1) {
    grid->addWidget(new QLabel(label), row, column, 1, columns);
    grid->addWidget(field, row + 1, column, 1, columns);
}

QGroupBox* WrapInGroup(const QString& title, QWidget* content) {
    // A titled frame with tight 4-pixel margins around a single control.
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return group;
}

} // namespace

WorldWindow::WorldWindow(editors::Dialogs& dialogs, QWidget* parent)
    : editors::DocumentWindow(dialogs,
                              {EditorName,
                               QStringLiteral("Fichiers monde (*.wrd);;Tous les fichiers (*)"),
                               QStringLiteral("wrd"), QStringLiteral("atlassmith")},
                              parent) {
    // No maximize button: the window keeps a fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The controls must exist before ConnectHandlers connects to them. ClearDocument then fills
    // them through RefreshWindow, which blocks their signals, so the new empty world is never
    // written back by a handler.
    BuildWindow();
    ConnectHandlers();
    ClearDocument();
    FinishBuilding();
    // Wider than usual only when the fields could not show their texts whole.
    setFixedSize(std::max(914, minimumSizeHint().width()), 391);
}

WorldWindow::~WorldWindow() = default;

void WorldWindow::BuildWindow() {
    worldNameEdit = NewEdit(TextField);
    worldPictureEdit = NewEdit(TextField);
    worldGuidEdit = NewGuidEdit();
    // Read-only: its text always comes from the document's path, through RefreshWindow and
    // DocumentPathChanged.
    fileNameEdit = NewEdit(TextField, true);
    worldDescriptionMemo = new QPlainTextEdit;
    worldDescriptionMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    levelList = new QListWidget;
    addLevelButton = new QPushButton(QStringLiteral("&Ajouter"));
    deleteLevelButton = new QPushButton(QStringLiteral("&Supprimer"));
    levelFileEdit = NewEdit(TextField);
    levelNameEdit = NewEdit(TextField);
    levelGuidEdit = NewGuidEdit();
    levelPictureEdit = NewEdit(TextField);
    levelDescriptionMemo = new QPlainTextEdit;
    requiredList = new QListWidget;
    availableBox = new QCheckBox(QStringLiteral("Disponible"));
    visibleBox = new QCheckBox(QStringLiteral("Visible si non disponible"));
    multiplayerBox = new QCheckBox(QStringLiteral("Multijoueur"));

    auto* worldGroup = new QGroupBox(QStringLiteral("Informations du monde"));
    auto* worldLayout = new QVBoxLayout(worldGroup);
    worldLayout->setSpacing(2);
    // Four label and field pairs stacked, one above the other, in the world's column.
    for (const auto& [label, field] :
         {std::pair<QString, QLineEdit*>{QStringLiteral("Nom"), worldNameEdit},
          {QStringLiteral("Image"), worldPictureEdit},
          {QStringLiteral("GUID"), worldGuidEdit},
          {QStringLiteral("Nom du fichier"), fileNameEdit}}) {
        worldLayout->addWidget(new QLabel(label));
        worldLayout->addWidget(field);
    }
    // Stretch 1 gives the description all of the column's spare height.
    worldLayout->addWidget(WrapInGroup(QStringLiteral("Description"), worldDescriptionMemo), 1);

    auto* levelsGroup = new QGroupBox(QStringLiteral("Niveaux"));
    auto* levelsLayout = new QHBoxLayout(levelsGroup);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(levelList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addLevelButton);
    buttons->addWidget(deleteLevelButton);
    listColumn->addLayout(buttons);

    auto* fieldsColumn = new QVBoxLayout;
    auto* levelGrid = new QGridLayout;
    levelGrid->setVerticalSpacing(2);
    // The level name and the GUID span both grid columns; the file name and the picture share the
    // rows between them.
    AddField(levelGrid, 0, 0, QStringLiteral("Nom du niveau"), levelNameEdit, 2);
    AddField(levelGrid, 2, 0, QStringLiteral("Nom de fichier"), levelFileEdit);
    AddField(levelGrid, 2, 1, QStringLiteral("Image"), levelPictureEdit);
    AddField(levelGrid, 4, 0, QStringLiteral("GUID"), levelGuidEdit, 2);
    fieldsColumn->addLayout(levelGrid);
    fieldsColumn->addWidget(WrapInGroup(QStringLiteral("Description"), levelDescriptionMemo), 1);

    auto* requiredColumn = new QVBoxLayout;
    requiredColumn->addWidget(WrapInGroup(QStringLiteral("Niveaux nécessaires"), requiredList), 1);
    requiredColumn->addWidget(availableBox);
    requiredColumn->addWidget(visibleBox);
    requiredColumn->addWidget(multiplayerBox);

    // The level list, the level's fields and the required column share the width in the ratio 3 :
    // 8 : 4.
    levelsLayout->addLayout(listColumn, 3);
    levelsLayout->addLayout(fieldsColumn, 8);
    levelsLayout->addLayout(requiredColumn, 4);

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    // The world's column as wide as its identifier needs; the levels take the rest.
    columns->addWidget(worldGroup, 0);
    columns->addWidget(levelsGroup, 1);
    setCentralWidget(central);
}

// The handlers write what a control shows into the model; the controls are filled with their
// signals blocked, so a handler only ever sees the author's changes (or a test's). A text field
// may tell the document base of an edit before its own change signal: the document's state
// takes the texts first.
void WorldWindow::ConnectHandlers() {
    // The GUID and file name fields are read-only and are not connected; each text change rewrites
    // every text field of the model through TakeTexts.
    for (QLineEdit* edit :
         {worldNameEdit, worldPictureEdit, levelFileEdit, levelNameEdit, levelPictureEdit}) {
        connect(edit, &QLineEdit::textChanged, this, &WorldWindow::TakeTexts);
    }
    for (QPlainTextEdit* memo : {worldDescriptionMemo, levelDescriptionMemo}) {
        connect(memo, &QPlainTextEdit::textChanged, this, &WorldWindow::TakeTexts);
    }
    // Selecting another level refreshes the whole window. RefreshWindow blocks levelList too, so
    // its own setCurrentRow does not call it again.
    connect(levelList, &QListWidget::currentRowChanged, this, &WorldWindow::RefreshWindow);
    // Changing availability refreshes because the visible box's enabled state and the required
    // list both depend on it: an available level shows no required levels.
    connect(availableBox, &QCheckBox::toggled, this, [this](bool on) {
        if (TLevel* level = SelectedLevel()) {
            level->Available = on;
            RefreshWindow();
        }
    });
    // These two flags change nothing else on screen, so they only write the model.
    const auto levelFlag = [this](QCheckBox* box, bool TLevel::*flag) {
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (TLevel* level = SelectedLevel()) {
                level->*flag = on;
            }
        });
    };
    levelFlag(visibleBox, &TLevel::VisibleIfNotAvailable);
    levelFlag(multiplayerBox, &TLevel::MultiPlayer);
    // Fires on a tick or untick; the items are not editable, so their text never changes here.
    connect(requiredList, &QListWidget::itemChanged, this, &WorldWindow::RequiredClicked);
    connect(addLevelButton, &QPushButton::clicked, this, &WorldWindow::AddLevel);
    connect(deleteLevelButton, &QPushButton::clicked, this, &WorldWindow::DeleteLevel);
}

void WorldWindow::TakeTexts() {
    // The world's fields are written even with no level selected.
    world_->Name = Bytes(worldNameEdit->text());
    world_->Image = Bytes(worldPictureEdit->text());
    world_->Description = DescriptionBytes(worldDescriptionMemo);
    TLevel* level = SelectedLevel();
    if (level == nullptr) {
        return;
    }
    level->FileName = Bytes(levelFileEdit->text());
    level->Image = Bytes(levelPictureEdit->text());
    level->Description = DescriptionBytes(levelDescriptionMemo);
    // The list line is rewritten only on a real change of name. currentItem is not null here,
    // because SelectedLevel found the row in range.
    if (const std::string name = Bytes(levelNameEdit->text()); name != level->Name) {
        level->Name = name;
        // Keeps the list's signals quiet while its line is renamed.
        const QSignalBlocker blocker(levelList);
        levelList->currentItem()->setText(Text(name));
    }
}

TLevel* WorldWindow::SelectedLevel() const {
    const int row = levelList->currentRow();
    // No selection (row -1) or a stale row yields null.
    if (row < 0 || row >= world_->Count()) {
        return nullptr;
    }
    return world_->Level(row);
}

void WorldWindow::RefreshWindow() {
    const QList<QWidget*> controls = {worldNameEdit,  worldPictureEdit,     worldGuidEdit,
                                      fileNameEdit,   levelFileEdit,        levelNameEdit,
                                      levelGuidEdit,  levelPictureEdit,     levelList,
                                      requiredList,   availableBox,         visibleBox,
                                      multiplayerBox, worldDescriptionMemo, levelDescriptionMemo};
    // The blockers live until the method returns, the early return included, so every control
    // stays silent for the whole fill.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget* control : controls) {
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    }

    // Read before clear(), which drops the selection. With three levels and row 2 deleted, the
    // world then has two levels, row 2 is out of range and no level stays selected.
    const int remembered = levelList->currentRow();
    worldNameEdit->setText(Text(world_->Name));
    worldPictureEdit->setText(Text(world_->Image));
    worldGuidEdit->setText(GuidText(world_->Guid));
    worldGuidEdit->setCursorPosition(0);
    fileNameEdit->setText(editors::FileNameOf(FilePath()));
    worldDescriptionMemo->setPlainText(MemoText(world_->Description));
    levelList->clear();
    for (const auto& level : world_->Levels) {
        levelList->addItem(Text(level->Name));
    }
    if (remembered >= 0 && remembered < levelList->count()) {
        levelList->setCurrentRow(remembered);
    }

    const TLevel* level = SelectedLevel();
    // With no level selected, a default TLevel empties the level fields.
    const TLevel empty;
    const TLevel& shown = level != nullptr ? *level : empty;
    for (QWidget* control : std::initializer_list<QWidget*>{
             deleteLevelButton, levelFileEdit, levelNameEdit, levelGuidEdit, levelPictureEdit,
             levelDescriptionMemo, requiredList, availableBox, visibleBox, multiplayerBox}) {
        control->setEnabled(level != nullptr);
    }
    // Visibility when not available matters only for an unavailable level.
    visibleBox->setEnabled(level != nullptr && !level->Available);
    levelGuidEdit->setText(GuidText(shown.Guid));
    levelGuidEdit->setCursorPosition(0);
    levelPictureEdit->setText(Text(shown.Image));
    levelDescriptionMemo->setPlainText(MemoText(shown.Description));
    levelFileEdit->setText(Text(shown.FileName));
    levelNameEdit->setText(Text(shown.Name));
    availableBox->setChecked(shown.Available);
    visibleBox->setChecked(shown.VisibleIfNotAvailable);
    multiplayerBox->setChecked(shown.MultiPlayer);
    requiredList->clear();
    // An available level, or none, leaves the required list empty.
    if (level == nullptr || level->Available) {
        return;
    }
    // Each line carries its level's identifier, so that two levels of one name stay apart.
    for (const auto& other : world_->Levels) {
        // A level never lists itself as required.
        if (other.get() == level) {
            continue;
        }
        auto* item = new QListWidgetItem(Text(other->Name));
        item->setData(Qt::UserRole, GuidData(other->Guid));
        const bool required = std::find(level->Required.begin(), level->Required.end(),
                                        other->Guid) != level->Required.end();
        // Checkable but neither selectable nor editable.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(required ? Qt::Checked : Qt::Unchecked);
        requiredList->addItem(item);
    }
}

// Ignores the clicked item and rebuilds Required from every line of the list.
void WorldWindow::RequiredClicked(QListWidgetItem*) {
    TLevel* level = SelectedLevel();
    if (level == nullptr) {
        return;
    }
    // The ticked lines in list order, then the requirements the list does not show (levels of
    // other worlds), which a click here must not drop.
    std::vector<TGuid> listed;
    std::vector<TGuid> required;
    for (int row = 0; row < requiredList->count(); ++row) {
        const QListWidgetItem* line = requiredList->item(row);
        const TGuid guid = GuidOfData(line->data(Qt::UserRole).toByteArray());
        listed.push_back(guid);
        if (line->checkState() == Qt::Checked) {
            required.push_back(guid);
        }
    }
    // Required {X, B}, where X is not listed, with list A, B and A just ticked, gives {A, B, X}.
    for (const TGuid& guid : level->Required) {
        if (std::find(listed.begin(), listed.end(), guid) == listed.end()) {
            required.push_back(guid);
        }
    }
    level->Required = std::move(required);
}

void WorldWindow::AddLevel() {
    // The world refuses more than MaxLevels levels, so the author is warned and nothing is added.
    if (world_->Count() >= TWorld::MaxLevels) {
        dialogs_.Message(
            this, EditorName,
            QStringLiteral("Un monde contient au plus %1 niveaux.").arg(TWorld::MaxLevels),
            editors::MessageKind::Warning);
        return;
    }
    // The new level is appended but not selected, since RefreshWindow keeps the remembered row. It
    // gets a fresh identifier so that it can be required.
    TLevel& level = world_->AddLevel();
    level.Name = Bytes(NewLevelName);
    level.Guid = NewGuid();
    RefreshWindow();
}

void WorldWindow::DeleteLevel() {
    // Read here, because SelectedLevel only checks that the row is in range.
    const int row = levelList->currentRow();
    if (SelectedLevel() == nullptr) {
        return;
    }
    world_->DeleteLevel(row);
    RefreshWindow();
}

// Returns the first problem found, in this order: the world's description, then for each level its
// description, its required count, an empty file name and then a file name that is not bare. An
// empty string means the world can be saved. Only the descriptions are measured, since the memos
// have no length limit.
QString WorldWindow::SaveProblem() const {
    if (world_->Description.size() > DescriptionField) {
        return TooLong(QStringLiteral("La description du monde"), world_->Description.size(),
                       DescriptionField);
    }
    for (const auto& level : world_->Levels) {
        const QString name = Text(level->Name);
        if (level->Description.size() > DescriptionField) {
            return TooLong(QStringLiteral("La description du niveau « %1 »").arg(name),
                           level->Description.size(), DescriptionField);
        }
        if (level->Required.size() > RequiredSlots) {
            return QStringLiteral("Le niveau « %1 » demande %2 niveaux nécessaires : le fichier "
                                  "de monde en garde au plus %3. Le monde n'est pas enregistré.")
                .arg(name)
                .arg(level->Required.size())
                .arg(RequiredSlots);
        }
        // The game refuses a world whose level file is missing or not a plain name of its
        // level folder.
        if (level->FileName.empty()) {
            return QStringLiteral("Le niveau « %1 » n'a pas de nom de fichier : donnez-lui celui "
                                  "d'un fichier de data/lev/. Le monde n'est pas enregistré.")
                .arg(name);
        }
        if (!IsBareFileName(level->FileName)) {
            return QStringLiteral("Le nom de fichier « %1 » du niveau « %2 » doit être un "
                                  "simple nom de fichier de data/lev/, sans dossier ni « .. » : "
                                  "le monde n'est pas enregistré.")
                .arg(Text(level->FileName), name);
        }
    }
    return QString();
}

void WorldWindow::ClearDocument() {
    // A new world always gets a fresh identifier.
    world_ = std::make_unique<TWorld>(std::string(), true);
    world_->Guid = NewGuid();
    // Clears the selection so that RefreshWindow does not select the old world's row in the new
    // one.
    levelList->setCurrentRow(-1);
    RefreshWindow();
}

bool WorldWindow::ReadDocument(const QString& path, QString& error) {
    try {
        // If the constructor throws, world_ is never reassigned and the open world stays shown.
        world_ = std::make_unique<TWorld>(QFile::encodeName(path).toStdString(), false);
    } catch (const ContentError& failure) {
        error = editors::ContentErrorMessage(failure);
        return false;
    } catch (const std::bad_alloc&) {
        error = editors::ContentErrorMessage(path, 0,
                                             QStringLiteral("mémoire insuffisante pour le lire"));
        return false;
    }
    // Selection reset, as for a new world.
    levelList->setCurrentRow(-1);
    RefreshWindow();
    return true;
}

bool WorldWindow::WriteDocument(const QString& path, QString& error) {
    error = SaveProblem();
    if (!error.isEmpty()) {
        return false;
    }
    // The model's file name is set to the target for Save and put back if the save fails.
    const std::string previous = world_->FileName;
    world_->FileName = QFile::encodeName(path).toStdString();
    try {
        world_->Save();
    } catch (const std::system_error& failure) {
        world_->FileName = previous;
        error = QStringLiteral("Impossible d'enregistrer le monde « %1 » (%2). Le fichier "
                               "existant n'a pas été modifié.")
                    .arg(path, editors::SystemErrorText(failure.code().value()));
        return false;
    }
    return true;
}

editors::DocumentState WorldWindow::CurrentState() {
    // The texts are taken first, since a field may report an edit before its own change signal
    // reaches TakeTexts.
    TakeTexts();
    // The lines tell two states apart; the copy, held as const, is what ShowState restores.
    return {WorldLines(*world_), std::shared_ptr<const TWorld>(CopyOf(*world_))};
}

void WorldWindow::ShowState(const editors::DocumentState& state) {
    // Copies again, so that later edits never change the stored state.
    world_ = CopyOf(*std::any_cast<std::shared_ptr<const TWorld>>(state.model));
    RefreshWindow();
}

void WorldWindow::DocumentPathChanged() {
    // Only the file name field depends on the path; it is refilled with its signals blocked.
    const QSignalBlocker blocker(fileNameEdit);
    fileNameEdit->setText(editors::FileNameOf(FilePath()));
}
