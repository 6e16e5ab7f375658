#pragma once

// The element's picture at full size under a cross cursor. It reports clicks and the mouse's
// moves in picture pixels, and the mouse leaving it.

#include <QImage>
#include <QWidget>
#include <functional>

class TPictureView : public QWidget {
  public:
    explicit TPictureView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);

    std::function<void(int x, int y)> OnClick;
    std::function<void(int x, int y)> OnHover;
    std::function<void()> OnLeave;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QImage Picture;
};
