#pragma once

// The frame picker: the sprite's picture, on which the collision box is drawn with two clicks.
// The box shows in every frame of the picture at once.

#include <QDialog>
#include <QImage>
#include <QPoint>

namespace castsmith {

class FramePicker : public QDialog {
    Q_OBJECT

  public:
    enum class PickState { ShowingBox, WaitingFirstCorner, WaitingSecondCorner, Done };

    struct Frames {
        int PictureWidth = 0;
        int PictureHeight = 0;
        int FramesCount = 0;
        int FrameWidth = 0;
        int FrameHeight = 0;
        int FrameSep = 0;
    };

    // picture: the loaded sprite picture. With a box, the picker starts by showing it.
    FramePicker(const QImage& picture, const Frames& frames, QWidget* parent = nullptr);
    void ShowBox(QPoint topLeft, QPoint bottomRight);

    // A click or a mouse move at a point of the picture, in picture pixels.
    void PictureMouseDown(QPoint point);
    void PictureMouseMove(QPoint point);

    PickState State() const { return state_; }
    QPoint Corner1() const { return corner1_; }
    QPoint Corner2() const { return corner2_; }
    int PerRow() const { return perRow_; }
    int Zoom() const { return zoom_; }

    // The picture with what the pick state draws over every frame.
    QImage Overlay() const;

  private:
    QImage picture_;
    Frames frames_;
    int perRow_ = 0;
    int zoom_ = 1;
    QPoint corner1_;
    QPoint corner2_;
    QPoint mouse_;
    PickState state_ = PickState::WaitingFirstCorner;
    QWidget* image1_ = nullptr;
};

} // namespace castsmith
