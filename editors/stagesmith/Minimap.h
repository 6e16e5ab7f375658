#pragma once

// The whole level in miniature: every object as a small rectangle, and the part the view shows
// framed. A click or a drag takes the view there.

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace stagesmith {

class TDevEnv;

class TMinimap : public QWidget {
  public:
    TMinimap(const TDevEnv& env, QWidget* parent);

    // The level rectangle the view shows.
    QRect Shown;
    // The level point to centre the view on.
    std::function<void(QPoint level)> Chosen;

    // The level point under a point of the minimap.
    QPoint LevelPoint(QPointF point) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    double Scale() const;

    const TDevEnv& env;
};

} // namespace stagesmith
