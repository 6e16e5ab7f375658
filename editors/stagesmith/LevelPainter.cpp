/*
 * Renders the view into an image: a black fill, then the background's Picture from back/, then the
 * objects from ZOrder 4 down to 0. Within one layer the list order holds, so a later object covers
 * an earlier one. Bounds are drawn as their outline XORed over what lies below, characters with
 * CharacterImage, and elements with their preview bitmap. Repetitions supplies each object's
 * copies downward. Problems go through Note, so an error met on several passes or by several
 * objects is listed once.
 */
#include "editors/stagesmith/LevelPainter.h"

#include "editors/stagesmith/DevEnv.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace stagesmith {

namespace {

// Needed because each object is met on five layer passes and the same picture may fail for many
// objects.
void Note(QStringList& problems, const QString& problem) {
    if (!problems.contains(problem)) {
        problems << problem;
    }
}

QString UnreadablePicture(const QString& path) {
    return QStringLiteral("Impossible de lire l'image « %1 ».").arg(path);
}

// The vertical offsets at which an object is drawn: itself, then its repetitions one object
// height apart, no further than the bottom of the view.
std::vector<int> Repetitions(const TWobObject& object, int top, int viewBottom,
                             QStringList& problems) {
    // The object itself always comes first, even past the view's bottom; the caller drops only
    // copies above the top.
    std::vector<int> tops{top};
    // DownInf "True" repeats with no end but the view's bottom, and Down is then ignored.
    const bool endless =
        TDevEnv::FindProperty(object, QStringLiteral("DownInf")).Value == QStringLiteral("True");
    int down = 0;
    QString problem;
    // A missing Down means no copies; a Down that is not a number is reported and the object is
    // drawn once.
    if (!endless && TDevEnv::HasProperty(object, QStringLiteral("Down")) &&
        !TDevEnv::IntProperty(object, QStringLiteral("Down"), down, problem)) {
        Note(problems, problem);
        return tops;
    }
    if (!endless && down <= 0) {
        return tops;
    }
    int height = 0;
    if (!TDevEnv::IntProperty(object, QStringLiteral("Height"), height, problem)) {
        Note(problems, problem);
        return tops;
    }
    // A height of 0 or less would never move a copy down, so the endless loop below could never
    // stop.
    if (height <= 0) {
        return tops;
    }
    // Copies above the view are skipped without being counted out one by one.
    const long long firstVisible = top < -height ? (-static_cast<long long>(top)) / height - 1 : 1;
    // With Down set, k stops at Down, so Down 3 yields at most three copies after the object.
    for (long long k = std::max(1LL, firstVisible); endless || k <= down; ++k) {
        const long long copyTop = top + k * height;
        if (copyTop >= viewBottom) {
            break;
        }
        tops.push_back(static_cast<int>(copyTop));
    }
    return tops;
}

} // namespace

QImage PaintLevel(const TDevEnv& env, QStringList& problems, double zoom) {
    const TGraphicEnv& view = env.GraphicEnv;
    // The view size times zoom, rounded up and at least 1 by 1; zoom 1.5 on 800 by 600 gives 1200
    // by 900.
    QImage image(std::max(1, static_cast<int>(std::ceil(view.ViewWidth * zoom))),
                 std::max(1, static_cast<int>(std::ceil(view.ViewHeight * zoom))),
                 QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // After scaling, all drawing below is in level pixels less the scroll.
    painter.scale(zoom, zoom);
    const QString data = env.DataDir();
    // Object 0 is read as the background, so the list must hold at least that object.
    const QString pictureName =
        TDevEnv::FindProperty(env.Objects.front(), QStringLiteral("Picture")).Value;
    if (!pictureName.isEmpty()) {
        const QString path = data + QStringLiteral("back/") + pictureName;
        const QImage background = env.Picture(path);
        // An unreadable background is reported, and the objects are still drawn on black.
        if (background.isNull()) {
            Note(problems, UnreadablePicture(path));
        } else {
            painter.drawImage(0, 0, background);
        }
    }
    // Back layer first, so front layers paint over back ones.
    for (int layer = 4; layer >= 0; --layer) {
        // Index 0, the background, is never drawn as an object.
        for (std::size_t i = 1; i < env.Objects.size(); ++i) {
            const TWobObject& object = env.Objects[i];
            int zOrder = 0;
            QString problem;
            // An object with no ZOrder is neither drawn nor reported.
            if (!TDevEnv::HasProperty(object, QStringLiteral("ZOrder"))) {
                continue;
            }
            if (!TDevEnv::IntProperty(object, QStringLiteral("ZOrder"), zOrder, problem)) {
                // A ZOrder that is not a number matches no pass, so it is reported once, on the
                // first pass.
                if (layer == 4) {
                    Note(problems, problem);
                }
                continue;
            }
            if (zOrder != layer) {
                continue;
            }
            // Hiding follows LayerOf, not ZOrder; an object whose LayerOf is -1 is drawn whatever
            // the switches say.
            const int shownLayer = TDevEnv::LayerOf(object);
            if (shownLayer >= 0 && !view.LayerShown[static_cast<std::size_t>(shownLayer)]) {
                continue;
            }
            int left = 0;
            int top = 0;
            if (!TDevEnv::IntProperty(object, QStringLiteral("Left"), left, problem) ||
                !TDevEnv::IntProperty(object, QStringLiteral("Top"), top, problem)) {
                Note(problems, problem);
                continue;
            }
            QImage picture;
            bool inverted = false;
            if (object.Kind == KindBound) {
                const QString path = data + QStringLiteral("bnd/") + object.Source;
                picture = env.BoundOutline(path);
                inverted = true;
                if (picture.isNull()) {
                    Note(problems, UnreadablePicture(path));
                }
            } else if (object.Kind == KindCharacter) {
                // A character with no readable picture gets a null image and is skipped below with
                // no message.
                picture = env.CharacterImage(object.RefIndex);
            } else if (object.RefIndex >= 0 &&
                       object.RefIndex < static_cast<int>(env.Elements.size())) {
                picture = env.Elements[object.RefIndex].Bitmap;
            }
            if (picture.isNull()) {
                continue;
            }
            const int x = left - view.ScrollX;
            // Horizontal culling is done once per object; vertical culling is done per copy below.
            if (x >= view.ViewWidth || x + picture.width() <= 0) {
                continue;
            }
            // A bound's outline inverts what lies below, so that it shows over any scenery and
            // leaves what lies inside it untouched.
            painter.setCompositionMode(inverted ? QPainter::RasterOp_SourceXorDestination
                                                : QPainter::CompositionMode_SourceOver);
            // Tops become view-relative by subtracting ScrollY, and ViewHeight bounds the copies.
            for (const int y : Repetitions(object, top - view.ScrollY, view.ViewHeight, problems)) {
                // Copies that end at or above the view's top are not drawn.
                if (y + picture.height() > 0) {
                    painter.drawImage(x, y, picture);
                }
            }
        }
    }
    // Ends the painter so all drawing is finished in the image before it is returned.
    painter.end();
    return image;
}

} // namespace stagesmith
