#include "editors/atlassmith/WorldWindow.h"
#include "editors/common/Dialogs.h"
#include "editors/common/EditorFiles.h"

#include <QApplication>

// atlassmith [FILE]: the world editor, opening FILE (a .wrd) when one is named.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    editors::InstallFrenchQtTexts(application);
    editors::QtDialogs dialogs;
    WorldWindow window(dialogs);
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        window.OpenDocument(editors::CommandLineFile(arguments.at(1)));
    }
    return QApplication::exec();
}
