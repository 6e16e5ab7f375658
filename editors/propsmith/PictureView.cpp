/*
 * Draws the picture unscaled from the top-left corner, and hands left clicks, mouse moves and the
 * mouse leaving to whichever callbacks are set; an unset callback drops the event.
 */
#include "editors/propsmith/PictureView.h"

#include <QMouseEvent>
#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    // Without tracking, move events would only arrive while a button is held, so hovering would
    // report nothing.
    setMouseTracking(true);
    setFixedSize(0, 0);
}

void TPictureView::SetPicture(const QImage& picture) {
    Picture = picture;
    setFixedSize(Picture.size());
    update();
}

void TPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Picture);
}

void TPictureView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnClick) {
        const QPoint at = event->position().toPoint();
        OnClick(at.x(), at.y());
    }
}

void TPictureView::mouseMoveEvent(QMouseEvent* event) {
    if (OnHover) {
        const QPoint at = event->position().toPoint();
        OnHover(at.x(), at.y());
    }
}

void TPictureView::leaveEvent(QEvent*) {
    if (OnLeave) {
        OnLeave();
    }
}
