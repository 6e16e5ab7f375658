#pragma once

// The window of ammosmith: the pages "Image Projectile", "Image d'aperçu" and "Propriétés" on
// the editors' document window. The controls are public so that tests can reach them; every
// modal window goes through the Dialogs given at construction.

#include "editors/ammosmith/MunitionModel.h"
#include "editors/common/DocumentWindow.h"

#include <QImage>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace editors {
class Dialogs;
class PictureView;
} // namespace editors

class MunitionWindow : public editors::DocumentWindow {
    Q_OBJECT
  public:
    explicit MunitionWindow(editors::Dialogs& dialogs, QWidget* parent = nullptr);

    TMunitionModel Model;

    void NewMunition();
    void ResetProjectilePage();
    void ShowProjectileImage();

    QTabWidget* pages;

    // Page "Image Projectile".
    QListWidget* imageList;
    QPushButton* addImageButton;
    QPushButton* removeImageButton;
    QPushButton* loadImageButton;
    QLabel* imageNameLabel;
    editors::PictureView* imageView;
    QCheckBox* transparencyBox;
    QLineEdit* transXEdit;
    QLineEdit* transYEdit;
    QCheckBox* partialBox;
    QLineEdit* boxTopEdit;
    QLineEdit* boxLeftEdit;
    QLineEdit* boxBottomEdit;
    QLineEdit* boxRightEdit;
    QListWidget* shootStyleList;

    // Page "Image d'aperçu".
    QPushButton* loadPreviewButton;
    QLabel* previewNameLabel;
    editors::PictureView* previewView;
    QCheckBox* previewTransparencyBox;
    QLineEdit* previewTransXEdit;
    QLineEdit* previewTransYEdit;

    // Page "Propriétés".
    QLineEdit* speedEdit;
    QLineEdit* frequencyEdit;
    QLineEdit* damageEdit;
    QLineEdit* massEdit;
    QLineEdit* maxDelayEdit;
    QLineEdit* rangeEdit;
    QLineEdit* speedLossEdit;
    QCheckBox* gravityBox;
    QRadioButton* reboundButton;
    QRadioButton* disappearButton;
    QRadioButton* explodeButton;
    QRadioButton* stayButton;
    QComboBox* launchStyleCombo;
    QLineEdit* initialSpeedXEdit;
    QLineEdit* initialSpeedYEdit;
    QPushButton* shotSoundButton;
    QPushButton* explosionSoundButton;
    QPushButton* reboundSoundButton;
    QLabel* shotSoundLabel;
    QLabel* explosionSoundLabel;
    QLabel* reboundSoundLabel;

  protected:
    void ClearDocument() override;
    bool ReadDocument(const QString& path, QString& error) override;
    // Refuses a negative initial speed X, emptying its field.
    bool WriteDocument(const QString& path, QString& error) override;
    editors::DocumentState CurrentState() override;
    void ShowState(const editors::DocumentState& state) override;
    // The Delete key in the image list removes the selected image.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildProjectilePage();
    QWidget* BuildPreviewPage();
    QWidget* BuildPropertiesPage();

    TWobImage* SelectedImage();
    QLineEdit* PropertyEdit(MunitionProperty property) const;
    QRadioButton* CollisionButton(CollisionChoice choice) const;
    QLabel* SoundLabel(int slot) const;

    // The window shows Model (after reading a file); the properties page goes into Model.
    void ShowMunition();
    void TakeProperties();
    void ShowPreview();
    void RenameEntries();
    void DrawRectangle(QPoint from, QPoint to);
    void ShowRectangleEdits(const TWobImage& image);
    void SetRectangleEditsEnabled(bool enabled);

    // The picture dialog: the chosen picture and its bare name, or a null picture (cancelled, or
    // unreadable with a message). A picture outside data/bmp/ is taken with a warning.
    QImage ChoosePicture(QString& name);
    void AddImage();
    void RemoveImage();
    void LoadProjectilePicture();
    void LoadPreviewPicture();
    void ChooseSound(int slot);
    void OnImageSelected();
    void OnStylesChanged();
    void OnTransparencyClicked(bool checked);
    void OnPartialClicked(bool checked);
    void OnPreviewTransparencyClicked(bool checked);
    void OnProjectilePressed(Qt::MouseButton button, QPoint at);
    void OnProjectileMoved(Qt::MouseButtons buttons, QPoint at);
    void OnProjectileReleased(Qt::MouseButton button, QPoint at);
    void OnPreviewPressed(QPoint at);

    QButtonGroup* collisionGroup_;
    QImage workBitmap_;    // the selected projectile picture, drawn again under the rectangle
    bool showing_ = false; // the window is being filled from the model: no control event applies
    bool dragging_ = false;
};
