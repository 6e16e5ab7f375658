#include "editors/ammosmith/MunitionWindow.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"

#include <QApplication>

// ammosmith [FILE]: the munition editor, opening FILE (a .mnt) when one is named.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    editors::InstallFrenchQtTexts(application);
    editors::QtDialogs dialogs;
    MunitionWindow form(dialogs);
    form.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        form.OpenDocument(editors::CommandLineFile(arguments.at(1)));
    }
    return QApplication::exec();
}
