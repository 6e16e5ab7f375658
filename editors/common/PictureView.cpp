/*
 * Draws a QImage at 0,0 at its own size and forwards mouse presses, moves, releases and leaving as
 * signals. Positions are widget coordinates rounded to whole pixels, which are therefore picture
 * pixels.
 */
#include "editors/common/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

namespace editors {

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // The view stays 0 x 0 until a picture is set, so an empty view takes no room in its scroll
    // area.
    setFixedSize(0, 0);
}

void PictureView::SetPicture(const QImage& picture) {
    picture_ = picture;
    setFixedSize(picture_.isNull() ? QSize(0, 0) : picture_.size());
    update();
}

bool PictureView::HasPicture() const {
    return !picture_.isNull() && picture_.width() > 0 && picture_.height() > 0;
}

void PictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    emit Pressed(event->button(), event->position().toPoint());
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    emit Moved(event->buttons(), event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    emit Released(event->button(), event->position().toPoint());
}

void PictureView::leaveEvent(QEvent*) {
    emit Left();
}

} // namespace editors
