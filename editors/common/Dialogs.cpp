/*
 * Implements Dialogs with Qt's modal dialogs and message boxes. Each method runs its dialog with
 * exec, labels the buttons itself in French, and turns the outcome into the interface's
 * convention: an empty string or false on cancel, or an Answer. InstallFrenchQtTexts adds Qt's own
 * French translation when the system has it.
 */
#include "editors/common/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace editors {

QString QtDialogs::OpenFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogs::SaveFile(QWidget* parent, const QString& title, const QString& suggested,
                            const QString& filter, const QString& defaultSuffix) {
    // A QFileDialog object is built instead of calling the static helper so that a default suffix
    // can be set; with "mnt", a typed "boss" comes back as "boss.mnt".
    QFileDialog dialog(parent, title, suggested, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A dialog accepted with no selected file is treated like a cancel and gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return QString();
    }
    return dialog.selectedFiles().constFirst();
}

void QtDialogs::Message(QWidget* parent, const QString& title, const QString& text,
                        MessageKind kind) {
    // Error maps to Critical and Warning to Warning; any other kind falls back to Information.
    const QMessageBox::Icon icon = kind == MessageKind::Error     ? QMessageBox::Critical
                                   : kind == MessageKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    // The button is relabelled explicitly so it reads "OK" even when no Qt translation is
    // installed.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool QtDialogs::Confirm(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    return box.exec() == QMessageBox::Ok;
}

Answer QtDialogs::Question(QWidget* parent, const QString& title, const QString& text,
                           bool withCancel) {
    // The box starts with no buttons so the three added ones can be kept as pointers and compared
    // with clickedButton afterwards.
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Non"), QMessageBox::NoRole);
    QPushButton* cancel =
        withCancel ? box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole) : nullptr;
    box.setDefaultButton(yes);
    // Escape and closing the box press Annuler when it exists and Non otherwise, which gives
    // Cancel or No below.
    box.setEscapeButton(withCancel ? static_cast<QAbstractButton*>(cancel) : no);
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    // Without a cancel button, anything other than Oui answers No.
    if (box.clickedButton() == no || cancel == nullptr) {
        return Answer::No;
    }
    return Answer::Cancel;
}

bool QtDialogs::Input(QWidget* parent, const QString& title, const QString& label, QString& value) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    // value is written only after OK, so a cancel leaves the caller's text untouched.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    value = dialog.textValue();
    return true;
}

void InstallFrenchQtTexts(QApplication& application) {
    // The translator is parented to the application so it lives as long as the application; it is
    // deleted when loading fails, since it was never installed.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

} // namespace editors
