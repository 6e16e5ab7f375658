#pragma once

// A picture shown at its own size (usually in a scroll area) under a cross cursor. It reports
// the mouse in picture pixels: buttons pressed and released, moves (with or without a button
// held) and the mouse leaving it.

#include <QImage>
#include <QWidget>

namespace editors {

class PictureView : public QWidget {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows picture, the view taking its size; a null picture empties the view to 0 x 0.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    // A picture of non-zero size is shown.
    bool HasPicture() const;

  signals:
    void Pressed(Qt::MouseButton button, QPoint at);
    void Moved(Qt::MouseButtons buttons, QPoint at);
    void Released(Qt::MouseButton button, QPoint at);
    void Left();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QImage picture_;
};

} // namespace editors
