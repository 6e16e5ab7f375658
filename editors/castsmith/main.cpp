#include "editors/castsmith/MainForm.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"

#include <QApplication>

// The character editor: opens the file named on its command line, if any.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    editors::InstallFrenchQtTexts(application);
    editors::QtDialogs dialogs;
    castsmith::CharacterWindow form(dialogs);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        form.OpenDocument(editors::CommandLineFile(arguments[1]));
    }
    form.show();
    return QApplication::exec();
}
