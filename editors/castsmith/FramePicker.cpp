#include "editors/castsmith/FramePicker.h"

#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace castsmith {

namespace {

// Small pictures are shown enlarged so that a pixel can be aimed at.
constexpr int kPickerWidth = 800;
constexpr int kMaxZoom = 4;

// The picture as the picker shows it; clicks and moves are passed on in picture pixels.
class PickerImage : public QWidget {
  public:
    explicit PickerImage(TForm2& picker) : QWidget(&picker), picker_(picker) {
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(rect(), picker_.Overlay());
    }
    void mousePressEvent(QMouseEvent* event) override {
        picker_.PictureMouseDown(ToPicture(event->position().toPoint()));
        update();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        picker_.PictureMouseMove(ToPicture(event->position().toPoint()));
        update();
    }

  private:
    QPoint ToPicture(QPoint point) const { return point / picker_.Zoom(); }

    TForm2& picker_;
};

} // namespace

TForm2::TForm2(const QImage& picture, const Frames& frames, QWidget* parent)
    : QDialog(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)), frames_(frames) {
    setWindowTitle(QStringLiteral("Form2"));
    // Frames per row as the game lays them out.
    const int pitch = frames_.FrameWidth + frames_.FrameSep;
    perRow_ = pitch > 0 ? frames_.PictureWidth / pitch : 0;
    zoom_ = std::clamp(kPickerWidth / std::max(1, picture_.width()), 1, kMaxZoom);

    image1_ = new PickerImage(*this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setFixedSize(picture_.size() * zoom_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(image1_);
    scroll->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    const QSize wanted = image1_->size() + QSize(40, 80);
    resize(std::min(wanted.width(), 1000), std::min(wanted.height(), 700));
}

void TForm2::ShowBox(QPoint topLeft, QPoint bottomRight) {
    corner1_ = topLeft;
    corner2_ = bottomRight;
    state_ = PickState::ShowingBox;
}

void TForm2::PictureMouseDown(QPoint point) {
    switch (state_) {
    case PickState::ShowingBox:
    case PickState::WaitingFirstCorner:
    case PickState::Done:
        corner1_ = point;
        state_ = PickState::WaitingSecondCorner;
        break;
    case PickState::WaitingSecondCorner:
        corner2_ = point;
        state_ = PickState::Done;
        break;
    }
}

void TForm2::PictureMouseMove(QPoint point) {
    mouse_ = point;
}

QImage TForm2::Overlay() const {
    QImage image = picture_;
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    // The box is drawn in every frame, each at its cell of the picture.
    const int frames = std::max(1, std::min(frames_.FramesCount, 10000));
    const int perRow = std::max(1, perRow_);
    for (int i = 0; i < frames; ++i) {
        const QPoint cell((i % perRow) * (frames_.FrameWidth + frames_.FrameSep),
                          (i / perRow) * (frames_.FrameHeight + frames_.FrameSep));
        if (cell.x() >= image.width() || cell.y() >= image.height()) {
            break;
        }
        switch (state_) {
        case PickState::ShowingBox:
        case PickState::Done:
            painter.drawRect(QRect(corner1_ + cell, corner2_ + cell));
            break;
        case PickState::WaitingFirstCorner:
            painter.drawLine(mouse_.x() + cell.x(), 0, mouse_.x() + cell.x(), image.height());
            painter.drawLine(0, mouse_.y() + cell.y(), image.width(), mouse_.y() + cell.y());
            break;
        case PickState::WaitingSecondCorner:
            painter.drawRect(QRect(corner1_ + cell, mouse_ + cell));
            break;
        }
    }
    return image;
}

} // namespace castsmith
