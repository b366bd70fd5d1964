#pragma once
// The preview's drawing: converted lines as a program without text shaping draws them
// (fonts/picture.h), right-aligned in a box of a given width, a point a pixel. Only the lines in
// view are laid out and drawn. The box's right edge can be dragged to set its width.
#include "fonts/unshaped_font.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QStringList>

#include <memory>

class PreviewCanvas : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    // The lines, and where Compatibility Mode left characters out of each (positions in the
    // line; marked in the drawing). `leftOut` may be empty: nothing left out.
    void setLines(const QStringList& lines, const QVector<QVector<int>>& leftOut = {});
    void setFont(std::shared_ptr<const ravinta::UnshapedFont> font, double size);
    void setBoxWidth(double points);

    const QStringList& lines() const { return lines_; }
    const QVector<QVector<int>>& leftOut() const { return leftOut_; }
    // Where a place left out of line `line` at `position` is marked: its x in the drawing (from
    // the box's left edge less boxLeft, as the lines are drawn), or -1 without a font.
    double leftOutX(int line, int position) const;
    double boxWidth() const { return boxWidth_; }
    // Where the box starts, from the left of the drawing.
    static constexpr int boxLeft = 16;
    // How many lines the last painting laid out (those in view).
    int linesDrawn() const { return linesDrawn_; }

Q_SIGNALS:
    void boxWidthDragged(double points);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double lineHeight() const;
    bool onEdge(int x) const;
    void updateScrollBars();

    QStringList lines_;
    QVector<QVector<int>> leftOut_;
    std::shared_ptr<const ravinta::UnshapedFont> font_;
    double size_ = 24;
    double boxWidth_ = 300;
    bool dragging_ = false;
    int linesDrawn_ = 0;
};
