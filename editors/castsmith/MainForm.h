#pragma once

// The character editor's window, on the editors' document window: four pages (properties,
// movements, sprites, shot point) that edit the character directly. RefreshPage fills the active
// page from it.

#include "editors/castsmith/FramePicker.h"
#include "editors/castsmith/Perso.h"
#include "editors/common/DocumentWindow.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace editors {
class Dialogs;
}

namespace castsmith {

class CharacterWindow : public editors::DocumentWindow {
    Q_OBJECT

  public:
    enum Page { kPageProprietes, kPageMouvements, kPageSprites, kPageTir };

    explicit CharacterWindow(editors::Dialogs& dialogs, QWidget* parent = nullptr);

    const TPerso& Perso() const { return perso_; }
    void RefreshPage();

    // How the frame picker is shown; true when it is closed with OK. Tests replace it.
    std::function<bool(FramePicker&)> runPicker;

  protected:
    void ClearDocument() override;
    // Reads the file into a fresh character; the character being edited stays as it was when
    // the file cannot be read.
    bool ReadDocument(const QString& path, QString& error) override;
    bool WriteDocument(const QString& path, QString& error) override;
    editors::DocumentState CurrentState() override;
    void ShowState(const editors::DocumentState& state) override;
    // A player is saved as .prs in data/prs/, an enemy as .enm in data/enm/.
    QString SaveSuffix() const override;
    QString SaveFilter() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildProprietes();
    QWidget* BuildMouvements();
    QWidget* BuildSprites();
    QWidget* BuildTir();

    void RefreshProprietes();
    void RefreshMouvements();
    void RefreshSprites();
    void RefreshTir();

    // An edit bound to an integer of the model. field gives the integer to change, or nullptr
    // when the edit acts on nothing now. Unless emptyConverts, an empty text is ignored.
    void BindInteger(QLineEdit* edit, std::function<int*()> field, bool emptyConverts = false);

    TMouvement* SelectedMouvement();
    TSprite* SelectedSprite();
    int* PersoField(const QString& type, int TPerso::*field);

    void AddMouvement(const QString& name);
    void DeleteSelectedMouvement();
    void DeleteSelectedSprite();
    void AddSprite();
    void ChooseSound(int row);
    void OpenFramePicker();
    void PlaceShootStart(QPoint point);
    QString PicturePath(const TSprite& sprite) const;

    // Shows perso_ from scratch: lists refilled, then the active page.
    void ShowCharacter();

    TPerso perso_;
    int tirZoom_ = 1;

    QTabWidget* pages_ = nullptr;

    // Propriétés
    QButtonGroup* rdgPlayerType_ = nullptr;
    QGroupBox* playerGroup_ = nullptr;
    QGroupBox* enemyGroup_ = nullptr;
    QLineEdit* edtPlayVieDef_ = nullptr;
    QLineEdit* edtPlayVieMax_ = nullptr;
    QCheckBox* chkPlayCanFly_ = nullptr;
    QLineEdit* edtEnnVieStart_ = nullptr;
    QLineEdit* edtEnnArme_ = nullptr;
    QPushButton* ChooseArmeButton_ = nullptr;
    QLineEdit* edtDommages_ = nullptr;
    QLineEdit* edtEnnHorMovement_ = nullptr;
    QLineEdit* edtEnnVertMovement_ = nullptr;
    QCheckBox* chkEnnCanFly_ = nullptr;
    QListWidget* lboxSound_ = nullptr;
    std::vector<int> soundSlots_; // the slot each entry of the sound list edits

    // Mouvements
    QListWidget* lstMouvements_ = nullptr;
    QComboBox* ComboMoveName_ = nullptr;
    QLineEdit* edtMoveName_ = nullptr;
    QLabel* lblMoveName_ = nullptr;
    QLineEdit* edtAcc_ = nullptr;
    QLineEdit* edtMoveSpeed_ = nullptr;
    QLineEdit* edtImpulseJump_ = nullptr;
    QButtonGroup* rdgDirectionMove_ = nullptr;
    QButtonGroup* rdgOptionsMove_ = nullptr;
    QCheckBox* chkDerapage_ = nullptr;
    QLineEdit* edtMovMinLife_ = nullptr;
    QLineEdit* edtMovMaxLife_ = nullptr;
    QCheckBox* chkAlternativeMove_ = nullptr;
    QLineEdit* edtPeriodMove_ = nullptr;
    QLineEdit* edtMoveArme_ = nullptr;
    QPushButton* MoveArmeButton_ = nullptr;

    // Sprites
    QListWidget* lstSprites_ = nullptr;
    QLineEdit* edtTopX_ = nullptr;
    QLineEdit* edtTopY_ = nullptr;
    QLineEdit* edtBottomX_ = nullptr;
    QLineEdit* edtBottomY_ = nullptr;
    QListWidget* CheckSpritesUsed_ = nullptr;
    QLabel* PrevSprite_ = nullptr;
    QLineEdit* edtSprFramesCount_ = nullptr;
    QLineEdit* edtSprFrameWidth_ = nullptr;
    QLineEdit* edtSprFrameHeight_ = nullptr;
    QLineEdit* edtSprFrameSeparator_ = nullptr;
    QLineEdit* edtFPS_ = nullptr;
    QCheckBox* chkSprUsesTransparency_ = nullptr;
    QLineEdit* edtSprTransColorX_ = nullptr;
    QLineEdit* edtSprTransColorY_ = nullptr;
    QCheckBox* chkEnnConsistant_ = nullptr;
    QCheckBox* chkFullyConsistant_ = nullptr;

    // Tir
    QLineEdit* edtShootStartX_ = nullptr;
    QLineEdit* edtShootStartY_ = nullptr;
    QLabel* ShootStart_ = nullptr;
};

} // namespace castsmith
