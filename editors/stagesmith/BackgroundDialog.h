#pragma once

// "Choix d'un arrière-plan": the list of background pictures with a preview of the one clicked.

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;

namespace stagesmith {

class TBackgroundDialog : public QDialog {
  public:
    // folder: the background pictures' folder, ending with '/'; current: the name to preselect.
    TBackgroundDialog(QWidget* parent, const QString& folder, const QString& current);

    // The name chosen, empty when none is.
    QString Chosen() const;

  private:
    void ShowPreview();

    QString folder;
    QListWidget* lstFiles;
    QLabel* imgPreview;
};

} // namespace stagesmith
