/*
 * Keeps one list of recent paths per key in an INI file in the user's generic configuration
 * folder. Each call to Paths reads the file, and every change is read, edited and stored whole.
 */
#include "editors/common/RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace editors {

namespace {

const QString ListKey = QStringLiteral("recent");

} // namespace

RecentFiles::RecentFiles(const QString& key)
    : file_(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/wobblewick/") + key + QStringLiteral("-recent.ini")) {}

QStringList RecentFiles::Paths() const {
    return QSettings(file_, QSettings::IniFormat).value(ListKey).toStringList();
}

void RecentFiles::Add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    // Paths are stored absolute, so a file already listed moves to the front. A ninth distinct
    // file pushes out the oldest.
    while (paths.size() > Capacity) {
        paths.removeLast();
    }
    Store(paths);
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(QFileInfo(path).absoluteFilePath());
    Store(paths);
}

void RecentFiles::Store(const QStringList& paths) const {
    // Creates the folder first, since QSettings cannot write into a folder that does not exist.
    QDir().mkpath(QFileInfo(file_).absolutePath());
    QSettings settings(file_, QSettings::IniFormat);
    settings.setValue(ListKey, paths);
}

} // namespace editors
