/*
 * Starts the level editor: Qt with French texts, the main form centred on its screen, and the file
 * named by the first command-line argument opened.
 */
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/stagesmith/MainForm.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Éditeur de niveaux"));
    editors::InstallFrenchQtTexts(application);
    // Declared before form, so it outlives the form it is handed to.
    editors::QtDialogs dialogs;
    stagesmith::TMainForm form(editors::ProgramDir(), dialogs);
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    form.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        form.OpenDocument(editors::CommandLineFile(arguments[1]));
    }
    return QApplication::exec();
}
