#pragma once

#include <QLabel>

// A picture shown at its own size (in a scroll area), reporting the mouse in picture pixels.
class PictureView : public QLabel {
    Q_OBJECT
  public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows picture, the view taking its size; a null picture empties the view to 0 x 0.
    void SetPicture(const QPixmap& picture);
    // A picture of non-zero size is shown.
    bool HasPicture() const;

  signals:
    void Pressed(Qt::MouseButton button, QPoint at);
    void Moved(Qt::MouseButtons buttons, QPoint at);
    void Released(Qt::MouseButton button, QPoint at);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
