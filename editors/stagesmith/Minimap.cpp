/*
 * Draws the whole level shrunk into the widget: a dark level area, each shown object's box in its
 * kind's colour, and a white frame around Shown, which the owner sets. One scale, the smaller of
 * the width and height ratios, serves both drawing and LevelPoint, so a click maps back to the
 * level point drawn under it. Presses and left-button drags pass that point to Chosen.
 */
#include "editors/stagesmith/Minimap.h"

#include "editors/stagesmith/DevEnv.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace stagesmith {

namespace {

// Bounds are grey, characters red, and every other kind green.
QColor KindColour(TObjectKind kind) {
    switch (kind) {
    case KindBound:
        return {150, 150, 150};
    case KindCharacter:
        return {230, 70, 70};
    default:
        return {110, 170, 110};
    }
}

} // namespace

TMinimap::TMinimap(const TDevEnv& document, QWidget* parent) : QWidget(parent), env(document) {
    setToolTip(QStringLiteral("Le niveau entier : cliquez pour y aller"));
}

double TMinimap::Scale() const {
    const TGraphicEnv& graphics = env.GraphicEnv;
    // A level with no positive size would divide by zero, so 1.0 keeps drawing and mapping finite.
    if (graphics.LevelWidth <= 0 || graphics.LevelHeight <= 0) {
        return 1.0;
    }
    // The smaller ratio keeps proportions: a 200 by 100 widget over a 4000 by 1000 level gives
    // min(0.05, 0.1) = 0.05, so the level is drawn 200 by 50.
    return std::min(width() / double(graphics.LevelWidth), height() / double(graphics.LevelHeight));
}

QPoint TMinimap::LevelPoint(QPointF point) const {
    const double scale = Scale();
    return {static_cast<int>(point.x() / scale), static_cast<int>(point.y() / scale)};
}

void TMinimap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const double scale = Scale();
    const TGraphicEnv& graphics = env.GraphicEnv;
    painter.fillRect(QRectF(0, 0, graphics.LevelWidth * scale, graphics.LevelHeight * scale),
                     QColor(30, 30, 50));
    // Starts at index 1, so Objects[0] is never drawn. Objects with a negative layer are drawn
    // whatever the show settings, and objects without a box are skipped.
    for (std::size_t i = 1; i < env.Objects.size(); ++i) {
        const int layer = TDevEnv::LayerOf(env.Objects[i]);
        QRect box;
        if ((layer >= 0 && !graphics.LayerShown[static_cast<std::size_t>(layer)]) ||
            !env.ObjectBox(static_cast<int>(i), box)) {
            continue;
        }
        // Each side is at least one pixel, so small objects stay visible.
        const QRectF shown(box.x() * scale, box.y() * scale, std::max(1.0, box.width() * scale),
                           std::max(1.0, box.height() * scale));
        painter.fillRect(shown, KindColour(env.Objects[i].Kind));
    }
    painter.setPen(Qt::white);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(Shown.x() * scale, Shown.y() * scale, Shown.width() * scale,
                            Shown.height() * scale));
}

void TMinimap::mousePressEvent(QMouseEvent* event) {
    // Without a Chosen callback, a click does nothing.
    if (event->button() == Qt::LeftButton && Chosen) {
        Chosen(LevelPoint(event->position()));
    }
}

void TMinimap::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons().testFlag(Qt::LeftButton) && Chosen) {
        Chosen(LevelPoint(event->position()));
    }
}

} // namespace stagesmith
