#pragma once

// The level view: shows the painted level at a zoom of 25 % to 400 % with the grid and the
// selection over it, and turns the mouse into commands. The wheel zooms around the pointer; the
// middle button, or the left one with Space held, pans; a press on an object selects it and a
// drag moves the selection; a press elsewhere draws a rubber band; catalogue lines dropped on the
// view are placed where they fall. What the commands do to the level is the window's business:
// the view only reports them in level pixels.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

namespace stagesmith {

struct TGraphicEnv;

// The drag data of a catalogue line.
inline constexpr const char* CatalogueMime = "application/x-stagesmith-catalogue";

class TLevelView : public QWidget {
  public:
    TLevelView(TGraphicEnv& graphics, QWidget* parent);

    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 4.0;
    static constexpr int GridStep = 50;

    // The level from (ScrollX, ScrollY), painted at the view's zoom.
    QImage Image;
    // The selected objects' rectangles, in level pixels.
    std::vector<QRect> SelectionBoxes;

    double Zoom() const { return zoom; }
    // Sets the zoom, keeping the level point under anchor (a point of the view) where it is.
    void SetZoom(double wanted, QPointF anchor);
    // One step up (steps > 0) or down the zoom ladder, around anchor.
    void StepZoom(int steps, QPointF anchor);
    // The whole level in the view.
    void FitLevel();
    // Puts the level point at the centre of the view.
    void CentreOn(QPoint level);
    bool GridShown() const { return gridShown; }
    void SetGridShown(bool shown);

    // The size of the level area the view shows, in level pixels.
    QSize LevelSize() const;
    QPoint LevelPoint(QPointF viewPoint) const;
    QPointF ViewPoint(QPoint level) const;

    // A left press at a level point; returns true when it took an object under the pointer
    // (a drag then moves the selection) and false when it hit nothing (a drag then draws a band).
    std::function<bool(QPoint level, Qt::KeyboardModifiers)> Pressed;
    // The selection dragged by (dx, dy) level pixels from where the drag began; snap is false
    // while Shift is held.
    std::function<void(QPoint offset, bool snap)> Dragged;
    std::function<void()> DragEnded;
    // A rubber band let go; add when Ctrl was held.
    std::function<void(QRect level, bool add)> Banded;
    std::function<void(const QString& catalogueLine, QPoint level, bool snap)> Dropped;
    // Zoom or scroll changed.
    std::function<void()> ViewMoved;
    std::function<void(QPoint level)> PointerMoved;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    enum class TGesture { None, Pan, Move, Band };

    void ScrollTo(double x, double y);
    void PaintGrid(QPainter& painter) const;

    TGraphicEnv& graphics;
    double zoom = 1.0;
    bool gridShown = true;
    bool spaceHeld = false;
    TGesture gesture = TGesture::None;
    QPointF pressPoint;
    QPoint pressLevel;
    QPoint pressScroll;
    QPoint bandEnd;
};

} // namespace stagesmith
