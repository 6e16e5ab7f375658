/*
 * Lets the user pick a .bmp background from a folder: the list shows the folder's files sorted by
 * name regardless of case, and each change of row previews that file at full size in a scroll
 * area. Chosen gives the pick once the dialog closes.
 */
#include "editors/stagesmith/BackgroundDialog.h"

#include "editors/common/EditorFiles.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

namespace stagesmith {

TBackgroundDialog::TBackgroundDialog(QWidget* parent, const QString& pictureFolder,
                                     const QString& current)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      folder(pictureFolder), lstFiles(new QListWidget(this)), imgPreview(new QLabel) {
    setWindowTitle(QStringLiteral("Choix d'un arrière-plan"));
    setFixedSize(892, 690);
    auto* label = new QLabel(
        QStringLiteral("Veuillez sélectionner le fichier à utiliser comme arrière-plan :"), this);
    label->setGeometry(8, 8, 553, 17);
    lstFiles->setGeometry(8, 32, 313, 593);
    lstFiles->addItems(QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files,
                                              QDir::Name | QDir::IgnoreCase));
    auto* preview = new QScrollArea(this);
    preview->setGeometry(328, 32, 553, 593);
    preview->setWidget(imgPreview);
    auto* btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setGeometry(712, 648, 81, 25);
    btnOk->setDefault(true);
    auto* btnCancel = new QPushButton(QStringLiteral("Annuler"), this);
    btnCancel->setGeometry(800, 648, 81, 25);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lstFiles, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
    // Selecting the match fires currentRowChanged, which is already connected, so the preview
    // shows at once; an unknown name leaves no row selected.
    const QList<QListWidgetItem*> matching = lstFiles->findItems(current, Qt::MatchExactly);
    if (!matching.isEmpty()) {
        lstFiles->setCurrentItem(matching.first());
    }
}

QString TBackgroundDialog::Chosen() const {
    const QListWidgetItem* item = lstFiles->currentItem();
    // Empty when no row is selected, for example with an empty folder or an unmatched current
    // name.
    return item == nullptr ? QString() : item->text();
}

void TBackgroundDialog::ShowPreview() {
    // The folder is joined straight to the name, so it must already end with a separator.
    const QPixmap picture(editors::ResolveContentPath(folder + Chosen()));
    imgPreview->setPixmap(picture);
    imgPreview->resize(picture.size());
}

} // namespace stagesmith
