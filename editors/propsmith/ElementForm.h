#pragma once

// The element editor's window: two tabs edit one element file, its picture and transparent
// colour on the first, its kind, animation, effects on the player and activation mode on the
// second. The state lives in the controls, plus the file being edited and the chosen picture.

#include "editors/common/DocumentWindow.h"
#include "shared/content/ElementFile.h"

#include <QImage>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QTabWidget;

namespace editors {
class Dialogs;
class PictureView;
} // namespace editors

class ElementWindow : public editors::DocumentWindow {
  public:
    explicit ElementWindow(editors::Dialogs& dialogs, QWidget* parent = nullptr);
    ~ElementWindow() override;

    // The element that the controls describe; problem names the first number the game would
    // refuse (a French message), and stays empty when there is none.
    TElementRecord ElementRecord(QString& problem) const;
    // The lines of the element file that the controls describe.
    QStringList ElementLines() const;
    // Writes the element to path. False, with a message naming the key and its range, when a
    // number is one the game would refuse, or when the file cannot be written; the old file
    // then stays as it was.
    bool WriteElementFile(const QString& path);
    // Sets the controls that the element describes (over default controls).
    void ShowElement(const TElementRecord& element);

    // The commands.
    // Opens the element file at path over default controls. False, with a message, when the
    // file cannot be read; the controls then stay as they were.
    bool OpenElementFile(const QString& path);
    void ChoosePicture();
    void ChooseSound();
    // Loads the picture at path into the picture area and takes its size. False when it cannot
    // be read.
    bool LoadPicture(const QString& path);
    void LoadPictureImage(const QImage& picture);
    // The transparent colour picked at (x, y) of the picture.
    void PickTransparentColour(int x, int y);

    QString OriginalFileName() const { return PicturePath; }
    QString SoundPath() const { return SoundDialogPath; }

    QTabWidget* pgcPages;
    QLabel* lblBitmap;
    QCheckBox* chkTransparence;
    QLineEdit* edtTransX;
    QLineEdit* edtTransY;
    QScrollArea* scrPicture;
    editors::PictureView* imgPicture;

    QRadioButton* rdbSol;
    QRadioButton* rdbDecor;
    QRadioButton* rdbBonus;
    QRadioButton* rdbInterrupteur;
    QCheckBox* chkAnime;
    QGroupBox* grpAnimation;
    QLineEdit* edtFramesCount;
    QLineEdit* edtFrameWidth;
    QLineEdit* edtFrameHeight;
    QLineEdit* edtFrameSeparator;
    QLineEdit* edtFPS;
    QCheckBox* chkDisparait;
    QCheckBox* chkVie;
    QLineEdit* edtVie;
    QCheckBox* chkPoints;
    QLineEdit* edtPoints;
    QCheckBox* chkExtraLife;
    QLineEdit* edtExtraLife;
    QLineEdit* edtArme;
    QCheckBox* chkDonneArme;
    QCheckBox* chkDonneMunitions;
    QLineEdit* edtMunitions;
    QCheckBox* chkSecret;
    QCheckBox* chkFinNiveau;
    QCheckBox* chkGardien;
    QCheckBox* chkMessage;
    QLineEdit* edtMessage;
    QLineEdit* edtMsgTime;
    QCheckBox* chkTeleporteur;
    QCheckBox* chkSauvegarde;
    QCheckBox* chkSon;
    QLabel* lblSon;
    QRadioButton* rdbMarcher;
    QRadioButton* rdbCommande;

  protected:
    void ClearDocument() override;
    // Opening and writing show their own messages.
    bool ReadDocument(const QString& path, QString& error) override;
    bool WriteDocument(const QString& path, QString& error) override;
    // The element is what its controls show: its state is its lines alone.
    editors::DocumentState CurrentState() override;
    void ShowState(const editors::DocumentState& state) override;

  private:
    QWidget* BuildAppearanceTab();
    QWidget* BuildPropertiesTab();
    void ResetControls();
    void KindChosen();
    void ShowSample(QColor colour);
    void ShowTransparentColour();

    editors::Dialogs& Dlg;
    QButtonGroup* KindButtons;
    QButtonGroup* ActivationButtons;
    QString PicturePath;
    QString SoundDialogPath;
    QImage Picture;
    int PictureWidth = 0;
    int PictureHeight = 0;
    TElementRecord Opened; // as last read, for the values no control shows
};
