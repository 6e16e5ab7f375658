#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>
#include <gtest/gtest.h>

// The editors' test programs: Qt's offscreen platform unless told otherwise (so listing the
// tests at build time needs no display either), the built programs and the source tree found
// through the environment, and one QApplication for every test. Settings the editors keep
// (recent files) go to Qt's test folders, not the user's.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("WOBBLE_BIN_DIR", WOBBLE_BIN_DIR_DEFAULT, 0);
    setenv("WOBBLE_SOURCE_DIR", WOBBLE_SOURCE_DIR_DEFAULT, 0);
    testing::InitGoogleTest(&argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
