/*
 * Starts the element editor with French Qt texts and, when a file is given on the command line,
 * opens it in the window before the event loop runs.
 */
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"
#include "editors/propsmith/ElementForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Éditeur d'éléments"));
    editors::InstallFrenchQtTexts(application);

    editors::QtDialogs dialogs;
    ElementWindow form(dialogs);
    form.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        form.OpenDocument(editors::CommandLineFile(arguments.at(1)));
    }
    return QApplication::exec();
}
