/*
 * Shows a pixmap at exactly its own size, aligned top-left so that widget coordinates equal
 * picture pixels, and re-emits each mouse press, move and release as a signal carrying that point.
 */
#include "editors/ammosmith/PictureView.h"

#include <QMouseEvent>

PictureView::PictureView(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::CrossCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetPicture(QPixmap());
}

void PictureView::SetPicture(const QPixmap& picture) {
    setPixmap(picture);
    // A fixed 0 x 0 size keeps an empty view from taking any room.
    setFixedSize(picture.isNull() ? QSize(0, 0) : picture.size());
}

bool PictureView::HasPicture() const {
    return !pixmap().isNull() && pixmap().width() > 0 && pixmap().height() > 0;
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
