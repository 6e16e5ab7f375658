/*
 * Shows a sprite picture enlarged in a dialog and lets the user mark a collision box with two
 * clicks, drawn at the same offset in every frame cell. PickerImage paints Overlay() stretched
 * over its zoomed size. It divides clicks and moves back into picture pixels, passes them to
 * PictureMouseDown and PictureMouseMove, then repaints. Those two calls only update the corners,
 * the mouse point and the pick state, and Overlay redraws everything from them on each paint.
 * ShowBox, called after construction, makes the dialog open on an existing box.
 */
#include "editors/castsmith/FramePicker.h"

#include <QDialogButtonBox>
#include <QLabel>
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
    explicit PickerImage(FramePicker& picker) : QWidget(&picker), picker_(picker) {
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
    // Integer division maps each zoom-by-zoom block of widget pixels to one picture pixel: at zoom
    // 3, widget point (7, 11) becomes (2, 3).
    QPoint ToPicture(QPoint point) const { return point / picker_.Zoom(); }

    FramePicker& picker_;
};

} // namespace

FramePicker::FramePicker(const QImage& picture, const Frames& frames, QWidget* parent)
    : QDialog(parent), picture_(picture.convertToFormat(QImage::Format_RGB32)), frames_(frames) {
    setWindowTitle(QStringLiteral("Boîte de collision"));
    // Frames per row as the game lays them out.
    const qint64 pitch = qint64(frames_.FrameWidth) + frames_.FrameSep;
    // The width comes from Frames, not from the picture, and the sum is widened to 64 bits before
    // dividing; a zero or negative pitch gives 0. Example: width 256, frame 60, separator 4 gives
    // 256 / 64 = 4 frames per row.
    perRow_ = pitch > 0 ? static_cast<int>(frames_.PictureWidth / pitch) : 0;
    // The zoom is 800 over the picture width, kept between 1 and kMaxZoom: a 150-pixel picture
    // gets 5, clamped to 4, a 300-pixel one gets 2, and anything wider than 800 gets 1.
    zoom_ = std::clamp(kPickerWidth / std::max(1, picture_.width()), 1, kMaxZoom);

    image1_ = new PickerImage(*this);
    image1_->setObjectName(QStringLiteral("Image1"));
    // The fixed size is exactly the picture times zoom_, so drawImage(rect()) in paintEvent scales
    // by zoom_ and ToPicture's division is its inverse.
    image1_->setFixedSize(picture_.size() * zoom_);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(image1_);
    scroll->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* instruction = new QLabel(QStringLiteral("Cliquez le coin haut gauche de la boîte de "
                                                  "collision, puis son coin bas droit."),
                                   this);
    instruction->setObjectName(QStringLiteral("instructionLabel"));
    instruction->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    const QSize wanted = image1_->size() + QSize(40, 80);
    resize(std::min(wanted.width(), 1000), std::min(wanted.height(), 700));
}

void FramePicker::ShowBox(QPoint topLeft, QPoint bottomRight) {
    corner1_ = topLeft;
    corner2_ = bottomRight;
    state_ = PickState::ShowingBox;
}

// Any state but WaitingSecondCorner takes the click as a new first corner, so a third click, or
// the first click over a shown box, starts over. The corners are kept as clicked, not put in
// order.
void FramePicker::PictureMouseDown(QPoint point) {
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

void FramePicker::PictureMouseMove(QPoint point) {
    mouse_ = point;
}

QImage FramePicker::Overlay() const {
    QImage image = picture_;
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 0));
    painter.setBrush(Qt::NoBrush);
    // The box is drawn in every frame, each at its cell of the picture. Points are kept just
    // around the picture, so that no sum of coordinates overflows.
    const QRect around = image.rect().adjusted(-1, -1, 1, 1);
    const auto inside = [&around](QPoint point) {
        return QPoint(std::clamp(point.x(), around.left(), around.right()),
                      std::clamp(point.y(), around.top(), around.bottom()));
    };
    const QPoint corner1 = inside(corner1_);
    const QPoint corner2 = inside(corner2_);
    const QPoint mouse = inside(mouse_);
    const qint64 pitchX = qint64(frames_.FrameWidth) + frames_.FrameSep;
    const qint64 pitchY = qint64(frames_.FrameHeight) + frames_.FrameSep;
    // At least one frame is drawn and at most 10000, and perRow is at least 1 so the modulo and
    // division below never divide by zero. The loop stops at the first cell whose origin falls
    // outside the picture.
    const int frames = std::clamp(frames_.FramesCount, 1, 10000);
    const int perRow = std::max(1, perRow_);
    for (int i = 0; i < frames; ++i) {
        // Cells run row by row: with 4 per row and pitches of 64 and 48, frame 5 sits at (64, 48).
        const qint64 x = (i % perRow) * pitchX;
        const qint64 y = (i / perRow) * pitchY;
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
            break;
        }
        const QPoint cell(static_cast<int>(x), static_cast<int>(y));
        switch (state_) {
        case PickState::ShowingBox:
        case PickState::Done:
            painter.drawRect(QRect(corner1 + cell, corner2 + cell));
            break;
        case PickState::WaitingFirstCorner:
            // A crosshair through the mouse point, offset into each cell and spanning the whole
            // picture.
            painter.drawLine(mouse.x() + cell.x(), 0, mouse.x() + cell.x(), image.height());
            painter.drawLine(0, mouse.y() + cell.y(), image.width(), mouse.y() + cell.y());
            break;
        case PickState::WaitingSecondCorner:
            painter.drawRect(QRect(corner1 + cell, mouse + cell));
            break;
        }
    }
    return image;
}

} // namespace castsmith
