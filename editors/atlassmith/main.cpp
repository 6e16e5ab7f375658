#include "editors/atlassmith/WorldForm.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Éditeur de mondes"));
    editors::InstallFrenchQtTexts(application);

    editors::QtDialogs dialogs;
    TWorldForm form(dialogs);
    form.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        form.OpenWorldFile(editors::CommandLineFile(arguments.at(1)));
    }
    return QApplication::exec();
}
