#pragma once

// The window of ammosmith: the menu, the pages "Image Projectile", "Image d'aperçu" and
// "Propriétés", and the file commands. The controls keep their names so that tests can reach
// them; every modal window goes through the Dialogs given at construction.

#include "editors/ammosmith/MunitionModel.h"

#include <QImage>
#include <QMainWindow>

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
class PictureView;
class TAboutBox;

namespace editors {
class Dialogs;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit TForm1(editors::Dialogs& dialogs, QWidget* parent = nullptr);

    TMunitionModel Model;

    // Reads the munition at path into the window; on failure shows the message and keeps what
    // the window held. True when read.
    bool OpenMunition(const QString& path);
    // Writes the munition to path (the initial speed X must not be negative); true when written.
    bool SaveMunition(const QString& path);
    // The save dialog, then SaveMunition; true when written.
    bool SaveMunitionAs();
    // "Enregistrer": SaveMunition to the known file, else SaveMunitionAs.
    bool Save();
    void NewMunition();
    void ResetProjectilePage();
    void ShowProjectileImage();

    // Menu "&Fichier" and "&Aide".
    QAction* mnuNouveau;
    QAction* mnuOuvrir;
    QAction* mnuEnregistrer;
    QAction* mnuEnregistrerSous;
    QAction* mnuQuitter;
    QAction* mnuAPropos;
    TAboutBox* AboutBox;

    QTabWidget* PageControl1;

    // Page "Image Projectile".
    QListWidget* ListBox1;
    QPushButton* Button2; // "&Ajouter"
    QPushButton* Button1; // "&Supprimmer"
    QPushButton* btnChangeImgProj;
    QLabel* Label2;
    PictureView* imgProj;
    QCheckBox* CheckBox1; // "Couleur de transparence"
    QLineEdit* Edit2;     // X
    QLineEdit* Edit1;     // Y
    QCheckBox* CheckBox3; // "Consistance partielle"
    QLineEdit* Edit9;     // Top
    QLineEdit* Edit10;    // Left
    QLineEdit* Edit11;    // Bottom
    QLineEdit* Edit12;    // Right
    QListWidget* CheckListBox2;

    // Page "Image d'aperçu".
    QPushButton* BtnChgImgApercu;
    QLabel* Label1;
    PictureView* ImgApercu;
    QCheckBox* chkTranspColor;
    QLineEdit* edtTransX;
    QLineEdit* edtTransY;

    // Page "Propriétés".
    QLineEdit* Edit3;  // Vitesse
    QLineEdit* Edit4;  // Fréquence
    QLineEdit* Edit5;  // Dégâts
    QLineEdit* Edit6;  // Masse
    QLineEdit* Edit7;  // Délai max.
    QLineEdit* Edit8;  // Portée
    QLineEdit* Edit13; // Vitesse perdue
    QCheckBox* CheckBox2;
    QRadioButton* RadioButton1; // Rebondit
    QRadioButton* RadioButton2; // Disparait
    QRadioButton* RadioButton3; // Explose (hidden)
    QRadioButton* RadioButton4; // Reste sur place
    QComboBox* ComboBox1;
    QLineEdit* Edit14; // initial speed X
    QLineEdit* Edit15; // initial speed Y
    QPushButton* btnSoundFile1;
    QPushButton* btnSoundFile2;
    QPushButton* btnSoundFile3;
    QLabel* lblSoundFile1;
    QLabel* lblSoundFile2;
    QLabel* lblSoundFile3;

  protected:
    void closeEvent(QCloseEvent* event) override;
    // The Delete key in the image list removes the selected image.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildProjectilePage();
    QWidget* BuildPreviewPage();
    QWidget* BuildPropertiesPage();
    void BuildMenu();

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

    void AddImage();
    void RemoveImage();
    void LoadProjectilePicture();
    void LoadPreviewPicture();
    void ChooseSound(int slot);
    void OpenCommand();
    void NewCommand();
    void OnImageSelected();
    void OnStylesChanged();
    void OnTransparencyClicked(bool checked);
    void OnPartialClicked(bool checked);
    void OnPreviewTransparencyClicked(bool checked);
    void OnProjectilePressed(Qt::MouseButton button, QPoint at);
    void OnProjectileMoved(Qt::MouseButtons buttons, QPoint at);
    void OnProjectileReleased(Qt::MouseButton button, QPoint at);
    void OnPreviewPressed(QPoint at);

    editors::Dialogs& dialogs_;
    QButtonGroup* collisionGroup_;
    QImage workBitmap_;    // the selected projectile picture, drawn again under the rectangle
    bool showing_ = false; // the window is being filled from the model: no control event applies
    bool dragging_ = false;
};
