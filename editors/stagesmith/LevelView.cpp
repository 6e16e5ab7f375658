/*
 * Maps between view pixels and level pixels through the shared graphics environment's scroll
 * origin and the view's own zoom, and turns mouse, wheel, key and drop events into the callbacks
 * the window sets. Scrolling and zooming both end in ScrollTo, which rounds the origin, writes the
 * visible level size back into the environment and then reports ViewMoved, so the owner can
 * repaint Image. A press chooses one gesture (pan, move, band or none), later move events follow
 * it, and the release ends it. The press point, its level point and the scroll at that moment are
 * kept so every move is measured from where the gesture began.
 */
#include "editors/stagesmith/LevelView.h"

#include "editors/stagesmith/DevEnv.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace stagesmith {

namespace {

// The zoom ladder the wheel climbs, one rung per notch.
constexpr std::array<double, 13> ZoomSteps = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0, 1.25,
                                              1.5,  2.0,     2.5, 3.0,     3.5,  4.0};

// Grid lines are white at an alpha of 60 out of 255, so they show over the level without hiding
// it.
const QColor GridColour(255, 255, 255, 60);
const QColor SelectionColour(255, 40, 40);
const QColor BandColour(80, 160, 255);

} // namespace

TLevelView::TLevelView(TGraphicEnv& graphicEnv, QWidget* parent)
    : QWidget(parent), graphics(graphicEnv) {
    setAcceptDrops(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Divides the widget size by the zoom and rounds up so a partly shown pixel still counts: at zoom
// 2.0 a 585 px wide view shows 292.5, so 293 level pixels. The result is never below 1, even for a
// zero-sized widget.
QSize TLevelView::LevelSize() const {
    return {std::max(1, static_cast<int>(std::ceil(width() / zoom))),
            std::max(1, static_cast<int>(std::ceil(height() / zoom)))};
}

QPoint TLevelView::LevelPoint(QPointF viewPoint) const {
    // Floor rather than truncation keeps points left of or above the view on the right pixel: at
    // zoom 2, view x -1 gives -0.5, floored to one level pixel before the scroll origin, where
    // truncation would give the origin itself.
    return {graphics.ScrollX + static_cast<int>(std::floor(viewPoint.x() / zoom)),
            graphics.ScrollY + static_cast<int>(std::floor(viewPoint.y() / zoom))};
}

QPointF TLevelView::ViewPoint(QPoint level) const {
    return {(level.x() - graphics.ScrollX) * zoom, (level.y() - graphics.ScrollY) * zoom};
}

// Rounds to whole level pixels. Nothing here limits the origin to the level's extent.
void TLevelView::ScrollTo(double x, double y) {
    graphics.ScrollX = static_cast<int>(std::lround(x));
    graphics.ScrollY = static_cast<int>(std::lround(y));
    // The visible size is written back on every scroll because a zoom change reaches here too and
    // changes how many level pixels fit.
    graphics.ViewWidth = LevelSize().width();
    graphics.ViewHeight = LevelSize().height();
    if (ViewMoved) {
        ViewMoved();
    }
    update();
}

// Finds the level coordinate under the anchor at the old zoom, then scrolls so it sits under the
// anchor at the new one. Example: scroll 100, anchor x 200, zoom 1 to 2 gives level x 300, new
// scroll 300 - 200 / 2 = 200, and ViewPoint(300) is (300 - 200) * 2 = 200 again.
void TLevelView::SetZoom(double wanted, QPointF anchor) {
    const double levelX = graphics.ScrollX + anchor.x() / zoom;
    const double levelY = graphics.ScrollY + anchor.y() / zoom;
    // The zoom is clamped before the new scroll is worked out, so an out-of-range request still
    // keeps the anchor fixed at the zoom actually used.
    zoom = std::clamp(wanted, MinZoom, MaxZoom);
    ScrollTo(levelX - anchor.x() / zoom, levelY - anchor.y() / zoom);
}

// A zoom set by FitLevel can lie between rungs, so the nearest rung is the start: at 0.9 the
// nearest is 1.0 and one step up gives 1.25. On a tie min_element keeps the lower rung, and steps
// past either end stop at 0.25 or 4.0.
void TLevelView::StepZoom(int steps, QPointF anchor) {
    // The rung nearest the current zoom, then steps rungs away from it.
    const auto nearest =
        std::min_element(ZoomSteps.begin(), ZoomSteps.end(), [this](double a, double b) {
            return std::abs(a - zoom) < std::abs(b - zoom);
        });
    const int index = std::clamp(static_cast<int>(nearest - ZoomSteps.begin()) + steps, 0,
                                 static_cast<int>(ZoomSteps.size()) - 1);
    SetZoom(ZoomSteps[static_cast<std::size_t>(index)], anchor);
}

void TLevelView::FitLevel() {
    // A level dimension of 0 or less counts as a ratio of 1.0 instead of dividing by zero.
    const double across = graphics.LevelWidth > 0 ? width() / double(graphics.LevelWidth) : 1.0;
    const double down = graphics.LevelHeight > 0 ? height() / double(graphics.LevelHeight) : 1.0;
    // The smaller ratio makes both dimensions fit: a 585 x 600 view over a 2000 x 600 level gives
    // 0.2925 across and 1.0 down, so 0.2925. A level more than four times the view is held at 0.25
    // and does not fit whole.
    zoom = std::clamp(std::min(across, down), MinZoom, MaxZoom);
    ScrollTo(0, 0);
}

void TLevelView::CentreOn(QPoint level) {
    const QSize size = LevelSize();
    // Half the shown level size is taken off so the point lands in the middle; ScrollTo rounds any
    // half pixel.
    ScrollTo(level.x() - size.width() / 2.0, level.y() - size.height() / 2.0);
}

void TLevelView::SetGridShown(bool shown) {
    gridShown = shown;
    update();
}

void TLevelView::PaintGrid(QPainter& painter) const {
    painter.setPen(GridColour);
    const QSize size = LevelSize();
    // Rounds the scroll origin up to the next multiple of GridStep: scroll 120 gives (120 + 49) /
    // 50 * 50 = 150. The max with 0 in the loop keeps lines from starting before level 0.
    const int firstX = (graphics.ScrollX + GridStep - 1) / GridStep * GridStep;
    for (int x = std::max(0, firstX); x <= graphics.ScrollX + size.width(); x += GridStep) {
        // Each level line is converted to a view pixel with the same offset-times-zoom rule as
        // ViewPoint.
        const int at = static_cast<int>(std::lround((x - graphics.ScrollX) * zoom));
        painter.drawLine(at, 0, at, height());
    }
    const int firstY = (graphics.ScrollY + GridStep - 1) / GridStep * GridStep;
    for (int y = std::max(0, firstY); y <= graphics.ScrollY + size.height(); y += GridStep) {
        const int at = static_cast<int>(std::lround((y - graphics.ScrollY) * zoom));
        painter.drawLine(0, at, width(), at);
    }
}

// Layers are drawn back to front: dark background, level image, grid, selection boxes, then the
// rubber band.
void TLevelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(40, 40, 40));
    // Image is drawn unscaled at the origin since it is already painted at the view's zoom.
    painter.drawImage(0, 0, Image);
    if (gridShown) {
        PaintGrid(painter);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SelectionColour, 1, Qt::DashLine));
    for (const QRect& box : SelectionBoxes) {
        const QPointF corner = ViewPoint(box.topLeft());
        // Only the corner goes through ViewPoint; the box size is scaled by the zoom alone, as
        // sizes do not depend on the scroll.
        painter.drawRect(QRectF(corner, QSizeF(box.width() * zoom, box.height() * zoom)));
    }
    if (gesture == TGesture::Band) {
        painter.setPen(BandColour);
        painter.setBrush(QColor(BandColour.red(), BandColour.green(), BandColour.blue(), 50));
        // Normalised so a band dragged up or to the left still has a positive size.
        painter.drawRect(QRectF(ViewPoint(pressLevel), ViewPoint(bandEnd)).normalized());
    }
}

void TLevelView::mousePressEvent(QMouseEvent* event) {
    setFocus();
    pressPoint = event->position();
    pressLevel = LevelPoint(pressPoint);
    // The scroll at the press is the base every pan move is measured from.
    pressScroll = {graphics.ScrollX, graphics.ScrollY};
    // The pan test comes before the left-button test so Space with the left button pans instead of
    // selecting.
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld)) {
        gesture = TGesture::Pan;
        setCursor(Qt::ClosedHandCursor);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // With no Pressed handler every left press counts as a press on nothing and starts a band.
    const bool onObject = Pressed && Pressed(pressLevel, event->modifiers());
    const bool toggling = event->modifiers().testFlag(Qt::ControlModifier);
    // On an object without Ctrl the drag moves the selection; with Ctrl it only toggles and the
    // drag does nothing; on nothing a band starts, with or without Ctrl.
    gesture = onObject && !toggling ? TGesture::Move : onObject ? TGesture::None : TGesture::Band;
    bandEnd = pressLevel;
}

void TLevelView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint level = LevelPoint(event->position());
    if (PointerMoved) {
        PointerMoved(level);
    }
    switch (gesture) {
    case TGesture::Pan: {
        // Measured from the press point and press scroll, not the last move, so rounding in
        // ScrollTo never adds up: dragging 100 view px right at zoom 2 puts the origin 50 level px
        // left of where it was.
        const QPointF moved = (event->position() - pressPoint) / zoom;
        ScrollTo(pressScroll.x() - moved.x(), pressScroll.y() - moved.y());
        break;
    }
    case TGesture::Move:
        if (Dragged) {
            // The offset is the total since the press, so the handler places objects from their
            // starting positions each time rather than adding steps.
            Dragged(level - pressLevel, !event->modifiers().testFlag(Qt::ShiftModifier));
        }
        break;
    case TGesture::Band:
        bandEnd = level;
        update();
        break;
    case TGesture::None:
        break;
    }
}

void TLevelView::mouseReleaseEvent(QMouseEvent* event) {
    // The gesture is reset before any callback runs, so a repaint they trigger no longer draws the
    // band.
    const TGesture ended = std::exchange(gesture, TGesture::None);
    unsetCursor();
    if (ended == TGesture::Move && DragEnded) {
        DragEnded();
    } else if (ended == TGesture::Band && Banded) {
        // The band is taken from the release point, not bandEnd, in case no move event came after
        // the last pointer movement.
        const QRect band = QRect(pressLevel, LevelPoint(event->position())).normalized();
        // A band too small to see is a click on nothing.
        if (band.width() > 2 || band.height() > 2) {
            Banded(band, event->modifiers().testFlag(Qt::ControlModifier));
        }
        // Repaints even for a band too small to report, so its outline disappears.
        update();
    }
}

void TLevelView::wheelEvent(QWheelEvent* event) {
    // Each event is counted on its own: a delta under 120 gives 0 notches and zooms nothing.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) {
        StepZoom(notches, event->position());
    }
    // Accepted in every case so the wheel never reaches a parent as a scroll.
    event->accept();
}

void TLevelView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        spaceHeld = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TLevelView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are ignored so holding Space keeps pan mode on.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        spaceHeld = false;
        unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TLevelView::focusOutEvent(QFocusEvent* event) {
    // A Space release that goes to another widget would leave pan mode stuck, so losing the focus
    // ends it.
    spaceHeld = false;
    QWidget::focusOutEvent(event);
}

void TLevelView::dragEnterEvent(QDragEnterEvent* event) {
    // Both enter and move must accept the catalogue format, or the drop is never delivered.
    if (event->mimeData()->hasFormat(CatalogueMime)) {
        event->acceptProposedAction();
    }
}

void TLevelView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(CatalogueMime)) {
        event->acceptProposedAction();
    }
}

void TLevelView::dropEvent(QDropEvent* event) {
    const QByteArray line = event->mimeData()->data(CatalogueMime);
    // Empty data or no handler leaves the drop unaccepted.
    if (line.isEmpty() || !Dropped) {
        return;
    }
    event->acceptProposedAction();
    setFocus();
    // Shift turns snapping off, as it does for drags.
    Dropped(QString::fromUtf8(line), LevelPoint(event->position()),
            !event->modifiers().testFlag(Qt::ShiftModifier));
}

} // namespace stagesmith
