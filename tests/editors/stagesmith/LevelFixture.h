#pragma once

// A small content folder for the level editor's tests: data/ with a few elements, bounds,
// characters and pictures, written the way the editors write content.

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

class LevelFixture {
  public:
    LevelFixture();

    // The folder that holds data/, ending with '/'.
    QString Root() const { return dir.path() + u'/'; }
    QString Path(const QString& relative) const { return Root() + relative; }

    // Writes text lines (CR LF, Windows-1252) below the root; returns the full path.
    QString WriteLines(const QString& relative, const QStringList& lines) const;
    QString WritePicture(const QString& relative, const QImage& picture) const;
    static QImage Filled(int width, int height, QColor colour);

    static QByteArray ReadBytes(const QString& path);

  private:
    QTemporaryDir dir;
};

// The demo content built beside the programs.
QString BinDir();

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
