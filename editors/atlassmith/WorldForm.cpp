/*
 * Edits a world file in a fixed-size main window: one group shows the world's name, image,
 * identifier, file name and description, and the other lists its levels with the selected level's
 * fields, its required levels and three flags. RefreshWindow rebuilds every control from
 * CurrentWorld while Refreshing is set. Each control handler writes back into the world or the
 * selected level only when Refreshing is clear, then marks the world changed through Touch. New,
 * Open and closing the window go through ConfirmCloseWorld, which offers to save before the
 * current world is dropped.
 */
#include "editors/atlassmith/WorldForm.h"

#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/common/Shortcuts.h"
#include "shared/content/ContentError.h"
#include "shared/content/ContentText.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

// The window title, also passed as the title of every message and question box through
// windowTitle().
const QString Caption = QStringLiteral("WobbleWick - Éditeur de mondes");
const QString SaveQuestion = QStringLiteral("Voulez-vous enregistrer les données courantes ?");
const QString OpenFilter = QStringLiteral("Fichiers monde (*.wrd);;Tous les fichiers (*.*)");

// The sizes of the world file's text fields: longer texts would be cut on saving.
constexpr int NameField = 256;
constexpr int ImageField = 256;
constexpr int FileNameField = 256;

// Converts the world's byte strings for display; Bytes is its reverse, used by every handler that
// writes a control back into the model.
QString Text(const std::string& bytes) {
    return editors::FromWindows1252(bytes);
}

std::string Bytes(const QString& text) {
    return editors::ToWindows1252(text);
}

// Descriptions keep the CR LF line ends of the content files; the memos show plain lines.
QString MemoText(const std::string& bytes) {
    return Text(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string DescriptionBytes(const QPlainTextEdit* memo) {
    // A description stored as "a\r\nb" shows as the two lines "a" and "b", and this turns them
    // back into "a\r\nb", so an unedited memo saves the same bytes.
    return Bytes(memo->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// A null identifier shows as an empty field rather than as its text form.
QString GuidText(const TGuid& guid) {
    return IsNullGuid(guid) ? QString() : QString::fromStdString(GuidToText(guid));
}

// Packs the identifier's raw bytes into list item data; GuidOfData reads them back, so
// RequiredClicked recovers each line's level identifier.
QByteArray GuidData(const TGuid& guid) {
    return QByteArray(reinterpret_cast<const char*>(guid.Bytes.data()),
                      static_cast<qsizetype>(guid.Bytes.size()));
}

// Copies the smaller of the identifier's size and the data's size, so longer data is cut and
// shorter data fills only the leading bytes.
TGuid GuidOfData(const QByteArray& data) {
    TGuid guid;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(data.constData()),
                std::min<std::size_t>(guid.Bytes.size(), static_cast<std::size_t>(data.size())),
                guid.Bytes.begin());
    return guid;
}

// maxLength caps typing at the file's field size; readOnly fields can be read and selected but not
// typed into.
QLineEdit* NewEdit(int maxLength, bool readOnly = false) {
    auto* edit = new QLineEdit;
    edit->setMaxLength(maxLength);
    edit->setReadOnly(readOnly);
    return edit;
}

// A field under its label, at (row, column) of the grid; the pair takes two rows.
void AddField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field,
              int columns = 1) {
    grid->addWidget(new QLabel(label), row, column, 1, columns);
    grid->addWidget(field, row + 1, column, 1, columns);
}

QGroupBox* WrapInGroup(const QString& title, QWidget* content) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return group;
}

} // namespace

// The window flags leave out the maximize button, and BuildWindow fixes the size. WorldFolder, the
// data folder's wrd/ subfolder, is where new worlds are created and where the open dialog starts.
TWorldForm::TWorldForm(editors::Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      WorldFolder(editors::DataDir() + QStringLiteral("wrd/")), Dlg(dialogs) {
    // BuildWindow must run first because ConnectHandlers connects the controls it creates;
    // RefreshWindow then disables the world controls, since no world is open yet.
    BuildWindow();
    ConnectHandlers();
    RefreshWindow();
}

TWorldForm::~TWorldForm() = default;

void TWorldForm::BuildWindow() {
    setWindowTitle(Caption);
    setFixedSize(914, 391);

    edtWorldName = NewEdit(NameField);
    edtWorldImage = NewEdit(ImageField);
    edtWorldGuid = NewEdit(38, true);
    edtFileName = NewEdit(FileNameField, true);
    memWorldDescription = new QPlainTextEdit;
    memWorldDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstLevels = new QListWidget;
    btnAjouterNiveau = new QPushButton(QStringLiteral("&Ajouter"));
    btnSupprimerNiveau = new QPushButton(QStringLiteral("&Supprimer"));
    edtLevelFileName = NewEdit(FileNameField);
    edtLevelName = NewEdit(NameField);
    edtLevelGuid = NewEdit(38, true);
    edtLevelImage = NewEdit(ImageField);
    memLevelDescription = new QPlainTextEdit;
    lstRequired = new QListWidget;
    chkDisponible = new QCheckBox(QStringLiteral("Disponible"));
    chkVisible = new QCheckBox(QStringLiteral("Visible si non disponible"));
    chkMultijoueur = new QCheckBox(QStringLiteral("Multijoueur"));

    auto* worldGroup = new QGroupBox(QStringLiteral("Informations du monde"));
    auto* worldLayout = new QVBoxLayout(worldGroup);
    worldLayout->setSpacing(2);
    // Each world field goes under its label in one column; the description group then takes the
    // remaining height with stretch 1.
    for (const auto& [label, field] : {std::pair<QString, QLineEdit*>{"Nom", edtWorldName},
                                       {"Image", edtWorldImage},
                                       {"GUID", edtWorldGuid},
                                       {"Nom du fichier", edtFileName}}) {
        worldLayout->addWidget(new QLabel(label));
        worldLayout->addWidget(field);
    }
    worldLayout->addWidget(WrapInGroup(QStringLiteral("Description"), memWorldDescription), 1);

    auto* levelsGroup = new QGroupBox(QStringLiteral("Niveaux"));
    auto* levelsLayout = new QHBoxLayout(levelsGroup);

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(lstLevels, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAjouterNiveau);
    buttons->addWidget(btnSupprimerNiveau);
    listColumn->addLayout(buttons);

    auto* fieldsColumn = new QVBoxLayout;
    auto* levelGrid = new QGridLayout;
    levelGrid->setVerticalSpacing(2);
    // Rows 0 and 1 hold the level name across both columns, rows 2 and 3 put file name and image
    // side by side, and rows 4 and 5 hold the identifier across both.
    AddField(levelGrid, 0, 0, QStringLiteral("Nom du niveau"), edtLevelName, 2);
    AddField(levelGrid, 2, 0, QStringLiteral("Nom de fichier"), edtLevelFileName);
    AddField(levelGrid, 2, 1, QStringLiteral("Image"), edtLevelImage);
    AddField(levelGrid, 4, 0, QStringLiteral("GUID"), edtLevelGuid, 2);
    fieldsColumn->addLayout(levelGrid);
    fieldsColumn->addWidget(WrapInGroup(QStringLiteral("Description"), memLevelDescription), 1);

    auto* requiredColumn = new QVBoxLayout;
    requiredColumn->addWidget(WrapInGroup(QStringLiteral("Niveaux nécessaires"), lstRequired), 1);
    requiredColumn->addWidget(chkDisponible);
    requiredColumn->addWidget(chkVisible);
    requiredColumn->addWidget(chkMultijoueur);

    // Stretch factors split the width into 15 parts: 3 for the level list, 8 for the fields and 4
    // for the requirements.
    levelsLayout->addLayout(listColumn, 3);
    levelsLayout->addLayout(fieldsColumn, 8);
    levelsLayout->addLayout(requiredColumn, 4);

    auto* central = new QWidget;
    auto* columns = new QHBoxLayout(central);
    // The world group gets 9 of 31 width parts and the levels group 22.
    columns->addWidget(worldGroup, 9);
    columns->addWidget(levelsGroup, 22);
    setCentralWidget(central);

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Fichier"));
    QAction* newAction =
        fileMenu->addAction(QStringLiteral("Nouveau"), this, &TWorldForm::NewWorld);
    editors::GiveStandardShortcut(newAction, editors::FileCommand::New);
    QAction* openAction =
        fileMenu->addAction(QStringLiteral("&Ouvrir..."), this, &TWorldForm::OpenWorld);
    editors::GiveStandardShortcut(openAction, editors::FileCommand::Open);
    QAction* saveAction =
        fileMenu->addAction(QStringLiteral("&Enregistrer"), this, [this] { SaveWorld(); });
    editors::GiveStandardShortcut(saveAction, editors::FileCommand::Save);
    // Quitting closes the window, so it goes through closeEvent and its save question.
    QAction* quitAction = fileMenu->addAction(QStringLiteral("Quitter"), this, &QWidget::close);
    editors::GiveStandardShortcut(quitAction, editors::FileCommand::Quit);
}

void TWorldForm::ConnectHandlers() {
    // Every handler does nothing while Refreshing is set, so RefreshWindow filling the controls
    // neither writes back into the world nor marks it changed.
    connect(edtWorldName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!Refreshing && CurrentWorld) {
            CurrentWorld->Name = Bytes(text);
            Touch();
        }
    });
    connect(edtWorldImage, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!Refreshing && CurrentWorld) {
            CurrentWorld->Image = Bytes(text);
            Touch();
        }
    });
    connect(memWorldDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (!Refreshing && CurrentWorld) {
            CurrentWorld->Description = DescriptionBytes(memWorldDescription);
            Touch();
        }
    });
    // A new selection rebuilds the level fields and requirement list for that level; it is skipped
    // during a refresh because RefreshWindow itself clears and refills lstLevels.
    connect(lstLevels, &QListWidget::currentRowChanged, this, [this] {
        if (!Refreshing) {
            RefreshWindow();
        }
    });
    connect(edtLevelName, &QLineEdit::textChanged, this, [this](const QString& text) {
        // SelectedLevel is non-null only for a valid current row, so currentItem() exists.
        // Refreshing is set around the line rename to keep list signals from starting a refresh in
        // the middle of typing.
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->Name = Bytes(text);
            Refreshing = true;
            lstLevels->currentItem()->setText(Text(level->Name));
            Refreshing = false;
            Touch();
        }
    });
    connect(edtLevelFileName, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->FileName = Bytes(text);
            Touch();
        }
    });
    connect(edtLevelImage, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->Image = Bytes(text);
            Touch();
        }
    });
    connect(memLevelDescription, &QPlainTextEdit::textChanged, this, [this] {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->Description = DescriptionBytes(memLevelDescription);
            Touch();
        }
    });
    // Visible is enabled only while the level is unavailable, and the refresh rebuilds the
    // requirement list, which RefreshWindow fills only for unavailable levels.
    connect(chkDisponible, &QCheckBox::toggled, this, [this](bool on) {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->Available = on;
            chkVisible->setEnabled(!on);
            Touch();
            RefreshWindow();
        }
    });
    connect(chkVisible, &QCheckBox::toggled, this, [this](bool on) {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->VisibleIfNotAvailable = on;
            Touch();
        }
    });
    connect(chkMultijoueur, &QCheckBox::toggled, this, [this](bool on) {
        if (TLevel* level = Refreshing ? nullptr : SelectedLevel()) {
            level->MultiPlayer = on;
            Touch();
        }
    });
    // itemChanged fires on each tick in the requirement list, and RequiredClicked rebuilds the
    // whole requirement list from it.
    connect(lstRequired, &QListWidget::itemChanged, this, &TWorldForm::RequiredClicked);
    connect(btnAjouterNiveau, &QPushButton::clicked, this, &TWorldForm::AddLevel);
    connect(btnSupprimerNiveau, &QPushButton::clicked, this, &TWorldForm::DeleteLevel);
}

// The row indexes CurrentWorld's levels directly, because RefreshWindow adds one line per level in
// order; it gives null with no world open or no row selected (row -1).
TLevel* TWorldForm::SelectedLevel() const {
    const int row = lstLevels->currentRow();
    if (!CurrentWorld || row < 0 || row >= CurrentWorld->Count()) {
        return nullptr;
    }
    return CurrentWorld->Level(row);
}

// Only sets the flag: ConfirmQuit reads it, and a successful save or CloseWorld clears it.
void TWorldForm::Touch() {
    Changed = true;
}

// Clears every control, enables the world controls only with an open world and restores the
// previous row if it still exists. It then enables and fills the level controls only for a
// selected level. Refreshing stays set throughout, so no handler writes the cleared or refilled
// values back.
void TWorldForm::RefreshWindow() {
    Refreshing = true;
    // Read before clearing, because clear() resets the current row to -1. For example, row 2 of 4
    // is restored; after deleting the last of 3 levels, row 2 no longer exists and nothing is
    // selected.
    const int remembered = lstLevels->currentRow();
    for (QLineEdit* edit : {edtWorldName, edtWorldImage, edtWorldGuid, edtFileName,
                            edtLevelFileName, edtLevelName, edtLevelGuid, edtLevelImage}) {
        edit->clear();
    }
    memWorldDescription->clear();
    memLevelDescription->clear();
    lstLevels->clear();
    lstRequired->clear();
    for (QCheckBox* box : {chkDisponible, chkVisible, chkMultijoueur}) {
        box->setChecked(false);
    }

    const bool open = CurrentWorld != nullptr;
    for (QWidget* control :
         std::initializer_list<QWidget*>{edtWorldName, edtWorldImage, edtWorldGuid, edtFileName,
                                         memWorldDescription, lstLevels, btnAjouterNiveau}) {
        control->setEnabled(open);
    }
    if (open) {
        edtWorldName->setText(Text(CurrentWorld->Name));
        edtWorldImage->setText(Text(CurrentWorld->Image));
        edtWorldGuid->setText(GuidText(CurrentWorld->Guid));
        edtWorldGuid->setCursorPosition(0);
        // Only the file name part of the world's path is shown.
        edtFileName->setText(
            editors::FileNameOf(QFile::decodeName(CurrentWorld->FileName.c_str())));
        memWorldDescription->setPlainText(MemoText(CurrentWorld->Description));
        for (const auto& level : CurrentWorld->Levels) {
            lstLevels->addItem(Text(level->Name));
        }
        if (remembered >= 0 && remembered < lstLevels->count()) {
            lstLevels->setCurrentRow(remembered);
        }
    }

    const TLevel* level = SelectedLevel();
    const bool selected = level != nullptr;
    for (QWidget* control : std::initializer_list<QWidget*>{
             btnSupprimerNiveau, edtLevelFileName, edtLevelName, edtLevelGuid, edtLevelImage,
             memLevelDescription, lstRequired, chkDisponible, chkVisible, chkMultijoueur}) {
        control->setEnabled(selected);
    }
    if (selected) {
        // Set after the loop above, which enabled every level control, so that Visible follows
        // Available.
        chkVisible->setEnabled(!level->Available);
        edtLevelGuid->setText(GuidText(level->Guid));
        edtLevelGuid->setCursorPosition(0);
        edtLevelImage->setText(Text(level->Image));
        memLevelDescription->setPlainText(MemoText(level->Description));
        edtLevelFileName->setText(Text(level->FileName));
        edtLevelName->setText(Text(level->Name));
        chkDisponible->setChecked(level->Available);
        chkVisible->setChecked(level->VisibleIfNotAvailable);
        chkMultijoueur->setChecked(level->MultiPlayer);
        // An available level leaves the requirement list empty.
        if (!level->Available) {
            // Each line carries its level's identifier, so that two levels of one name stay
            // apart.
            for (const auto& other : CurrentWorld->Levels) {
                // A level is never offered as its own requirement.
                if (other.get() == level) {
                    continue;
                }
                auto* item = new QListWidgetItem(Text(other->Name));
                item->setData(Qt::UserRole, GuidData(other->Guid));
                const bool required = std::find(level->Required.begin(), level->Required.end(),
                                                other->Guid) != level->Required.end();
                // Checkable but not selectable; a tick raises itemChanged, which reaches
                // RequiredClicked.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                item->setCheckState(required ? Qt::Checked : Qt::Unchecked);
                lstRequired->addItem(item);
            }
        }
    }
    Refreshing = false;
}

// For example, Required {C, X} with X outside the list, and lines A, B and C with A and C ticked,
// give {A, C, X}.
void TWorldForm::RequiredClicked(QListWidgetItem*) {
    TLevel* level = Refreshing ? nullptr : SelectedLevel();
    if (level == nullptr) {
        return;
    }
    // The ticked lines in list order, then the requirements the list does not show (levels of
    // other worlds), which a click here must not drop.
    std::vector<TGuid> listed;
    std::vector<TGuid> required;
    for (int row = 0; row < lstRequired->count(); ++row) {
        const QListWidgetItem* line = lstRequired->item(row);
        const TGuid guid = GuidOfData(line->data(Qt::UserRole).toByteArray());
        listed.push_back(guid);
        if (line->checkState() == Qt::Checked) {
            required.push_back(guid);
        }
    }
    for (const TGuid& guid : level->Required) {
        if (std::find(listed.begin(), listed.end(), guid) == listed.end()) {
            required.push_back(guid);
        }
    }
    level->Required = std::move(required);
    Touch();
}

// Returns true when the world may be dropped: none is open, the answer is No, or the answer is Yes
// and the save succeeds. Cancel or a failed save keeps the world. It asks even when nothing
// changed; only ConfirmQuit checks Changed.
bool TWorldForm::ConfirmCloseWorld() {
    if (!CurrentWorld) {
        return true;
    }
    const editors::Answer answer = Dlg.Question(this, windowTitle(), SaveQuestion, true);
    if (answer == editors::Answer::Cancel) {
        return false;
    }
    return answer == editors::Answer::No || SaveWorld();
}

// Quitting asks only when there are unsaved changes.
bool TWorldForm::ConfirmQuit() {
    return !CurrentWorld || !Changed || ConfirmCloseWorld();
}

// Emptying the list means the next RefreshWindow finds no remembered row, so a new or opened world
// starts with no level selected; Refreshing keeps the row change from starting a refresh here.
void TWorldForm::CloseWorld() {
    CurrentWorld.reset();
    Changed = false;
    Refreshing = true;
    lstLevels->clear();
    Refreshing = false;
}

// The old world is closed and the window emptied before the name is asked, so cancelling leaves no
// world open.
void TWorldForm::NewWorld() {
    if (!ConfirmCloseWorld()) {
        return;
    }
    CloseWorld();
    RefreshWindow();
    QString answer;
    if (!Dlg.Input(this, QStringLiteral("Nom du fichier"),
                   QStringLiteral("Saisissez le nom du fichier (sans l'extension)"), answer) ||
        answer.isEmpty()) {
        return;
    }
    // Only a bare name is accepted: an answer of forest gives WorldFolder + "forest.wrd".
    if (answer.contains(QLatin1Char('/')) || answer.contains(QLatin1Char('\\'))) {
        Dlg.Message(this, windowTitle(),
                    QStringLiteral("Le nom « %1 » ne doit pas contenir de dossier.").arg(answer),
                    editors::MessageKind::Warning);
        return;
    }
    const QString path = WorldFolder + answer + ".wrd";
    // An existing file is replaced only on an explicit Yes.
    if (QFileInfo::exists(path) &&
        Dlg.Question(
            this, windowTitle(),
            QStringLiteral("Le fichier « %1.wrd » existe déjà. Le remplacer ?").arg(answer),
            false) != editors::Answer::Yes) {
        return;
    }
    // The new world gets a fresh identifier and counts as changed, so quitting asks to save it
    // even if nothing is typed.
    CurrentWorld = std::make_unique<TWorld>(QFile::encodeName(path).toStdString(), true);
    CurrentWorld->Guid = NewGuid();
    Changed = true;
    RefreshWindow();
}

void TWorldForm::OpenWorld() {
    if (!ConfirmCloseWorld()) {
        return;
    }
    // An empty path means the dialog was cancelled; the current world then stays open even after
    // the save question.
    const QString path = Dlg.OpenFile(this, QStringLiteral("Ouvrir"), WorldFolder, OpenFilter);
    if (!path.isEmpty()) {
        OpenWorldFile(path);
    }
}

bool TWorldForm::OpenWorldFile(const QString& path) {
    std::unique_ptr<TWorld> world;
    try {
        world = std::make_unique<TWorld>(QFile::encodeName(path).toStdString(), false);
    } catch (const ContentError& error) {
        Dlg.Message(this, windowTitle(),
                    editors::ContentErrorMessage(path, error.line, Text(error.message)),
                    editors::MessageKind::Error);
        return false;
    } catch (const std::exception& error) {
        Dlg.Message(this, windowTitle(), editors::ContentErrorMessage(path, 0, error.what()),
                    editors::MessageKind::Error);
        return false;
    }
    CloseWorld();
    CurrentWorld = std::move(world);
    RefreshWindow();
    return true;
}

bool TWorldForm::SaveWorld() {
    if (!CurrentWorld) {
        return false;
    }
    // The game refuses a world whose level file is not a plain name of its level folder.
    for (const auto& level : CurrentWorld->Levels) {
        // An empty level file name is let through.
        if (!level->FileName.empty() && !IsBareFileName(level->FileName)) {
            Dlg.Message(this, windowTitle(),
                        QStringLiteral("Le nom de fichier « %1 » du niveau « %2 » doit être un "
                                       "simple nom de fichier de data/lev/, sans dossier ni "
                                       "« .. » : le monde n'est pas enregistré.")
                            .arg(Text(level->FileName), Text(level->Name)),
                        editors::MessageKind::Error);
            return false;
        }
    }
    // On a failed save Changed stays set, so closing asks again.
    try {
        CurrentWorld->Save();
    } catch (const std::exception& error) {
        Dlg.Message(this, windowTitle(),
                    QStringLiteral("Impossible d'enregistrer le monde « %1 » : %2")
                        .arg(QFile::decodeName(CurrentWorld->FileName.c_str()),
                             QString::fromLocal8Bit(error.what())),
                    editors::MessageKind::Error);
        return false;
    }
    Changed = false;
    return true;
}

// TWorld::AddLevel throws length_error when the world is full, and the message reports
// TWorld::MaxLevels; the new level gets a default name and a fresh identifier.
void TWorldForm::AddLevel() {
    if (!CurrentWorld) {
        return;
    }
    TLevel* level = nullptr;
    try {
        level = &CurrentWorld->AddLevel();
    } catch (const std::length_error&) {
        Dlg.Message(this, windowTitle(),
                    QStringLiteral("Un monde contient au plus %1 niveaux.").arg(TWorld::MaxLevels),
                    editors::MessageKind::Warning);
        return;
    }
    level->Name = Bytes(QStringLiteral("Nom du monde"));
    level->Guid = NewGuid();
    Touch();
    RefreshWindow();
}

void TWorldForm::DeleteLevel() {
    // RefreshWindow then restores this same row if it still exists, which selects the following
    // level, or selects nothing after deleting the last one.
    const int row = lstLevels->currentRow();
    if (SelectedLevel() == nullptr) {
        return;
    }
    CurrentWorld->DeleteLevel(row);
    Touch();
    RefreshWindow();
}

// Closing is refused only when ConfirmQuit is false, that is, when the user cancelled or the save
// failed.
void TWorldForm::closeEvent(QCloseEvent* event) {
    if (!ConfirmQuit()) {
        event->ignore();
        return;
    }
    CloseWorld();
    event->accept();
}
