/*
 * Fills a temporary folder with the content the level editor's tests load: two element
 * descriptions and their pictures, a bound picture with its outline, a player and an enemy, two
 * backgrounds and an empty level folder. Text files go through the editors' common line writer and
 * pictures are saved as BMP. Both helpers create the parent folders first and return the full
 * path.
 */
#include "LevelFixture.h"

#include "editors/common/EditorFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

LevelFixture::LevelFixture() {
    // Elements: a plain 100 x 40 block, an animated teleporter sheet with a magenta key colour.
    WriteLines("data/elt/bloc.elt",
               {"BitmapFile=bloc.bmp", "PictureWidth=100", "PictureHeight=40",
                "UsesTransparency=False", "Animated=False", "Teleporter=False"});
    WriteLines("data/elt/porte.elt",
               {"BitmapFile=porte.bmp", "PictureWidth=66", "PictureHeight=34",
                "UsesTransparency=True", "TransX=0", "TransY=0", "Animated=True", "FramesCount=2",
                "FrameWidth=30", "FrameHeight=30", "FrameSeparator=2", "FPS=4", "Teleporter=True"});
    WritePicture("data/bmp/bloc.bmp", Filled(100, 40, Qt::blue));
    // Magenta everywhere, which is the key colour read at TransX, TransY = 0, 0, except a green
    // patch x 12 to 21, y 2 to 31 that lies inside the first 30-wide frame.
    QImage sheet = Filled(66, 34, Qt::magenta);
    for (int y = 2; y < 32; ++y) {
        for (int x = 12; x < 22; ++x) {
            sheet.setPixelColor(x, y, Qt::green);
        }
    }
    WritePicture("data/bmp/porte.bmp", sheet);

    // A bound picture: white square on black.
    WritePicture("data/bnd/sol.bmp", Filled(50, 50, Qt::white));
    // The four corners of the 50 x 50 bound picture, in order round its edge.
    WriteLines("data/bnd/sol.bnd", {"0,0", "50,0", "50,50", "0,50"});

    // A player whose first picture is transparent, an enemy whose first picture is not.
    WriteLines("data/prs/heros.prs",
               {"TypePerso=Joueur", "Consistant=True",   "Life=10",
                "MaxLife=10",       "[Sheros.bmp]",      "FilePath=c:\\heros.bmp",
                "FramesCount=2",    "FrameWidth=20",     "FrameHeight=30",
                "FrameSep=1",       "Transparent=True",  "TransColorX=0",
                "TransColorY=0",    "[Sheros_saut.bmp]", "FrameWidth=99",
                "FrameHeight=99",   "FrameSep=0",        "Transparent=True",
                "TransColorX=5",    "TransColorY=5",     "[Mmarche]",
                "Sprite=heros.bmp"});
    // The enemy's first picture is opaque, so its yellow shows wherever it is drawn.
    WriteLines("data/enm/monstre.enm",
               {"TypePerso=Ennemi", "StartLife=3", "[Smonstre.bmp]", "FrameWidth=24",
                "FrameHeight=16", "FrameSep=2", "Transparent=False", "[Smonstre2.bmp]",
                "FrameWidth=77", "FrameHeight=77", "FrameSep=7", "Transparent=True",
                "TransColorX=3", "TransColorY=4", "[Mmarche]", "Sprite=monstre.bmp"});
    WritePicture("data/bmp/heros.bmp", Filled(43, 32, Qt::red));
    WritePicture("data/bmp/monstre.bmp", Filled(52, 20, Qt::yellow));

    WritePicture("data/back/ciel.bmp", Filled(800, 600, Qt::darkGray));
    WritePicture("data/back/aube.bmp", Filled(800, 600, Qt::darkRed));
    QDir(Root()).mkpath("data/lev");
}

QString LevelFixture::WriteLines(const QString& relative, const QStringList& lines) const {
    const QString path = Path(relative);
    // Relative paths nest several folders deep, so the whole parent chain is created before
    // writing.
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    editors::WriteTextLines(path, lines, error);
    return path;
}

QString LevelFixture::WritePicture(const QString& relative, const QImage& picture) const {
    const QString path = Path(relative);
    QDir().mkpath(QFileInfo(path).path());
    picture.save(path, "BMP");
    return path;
}

QImage LevelFixture::Filled(int width, int height, QColor colour) {
    // Format_RGB32 has no alpha channel, so sampled pixels compare equal to the fill colour.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray LevelFixture::ReadBytes(const QString& path) {
    QFile file(path);
    // If the file cannot be opened, readAll returns an empty array.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString BinDir() {
    // Appends '/' so relative names can be joined directly, the same way Root() ends.
    return QString::fromLocal8Bit(std::getenv("WOBBLE_BIN_DIR")) + u'/';
}
