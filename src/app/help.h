#pragma once
// The help window: a top-level window of its own with the user guide in English and in Persian.
// The main window builds it once, keeps it, and closes it with itself; it is not its Qt parent.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

namespace Ui {
class help;
}

class Help : public QWidget {
    Q_OBJECT

public:
    // mainWindow is the window that owns this one; it is deliberately not made the Qt parent, so
    // that the help window stays a separate, non-modal window beside it.
    explicit Help(QWidget* mainWindow);
    ~Help() override;

    std::unique_ptr<Ui::help> ui;
};

// The position to move a window to (QWidget::move) so that its frame is centred on the frame
// `over`; `geometry` is the window without its frame. `own` are the window's decorations as known
// now. Right after a window is first shown no window manager has decorated it yet (all zero): the
// move then places the window itself, not its frame, and `standIn` (the decorations of another
// window of the program) tell how large the frame is about to be and where the window sits in it.
QPoint centredFramePosition(const QRect& geometry, const QMargins& own, const QMargins& standIn,
                            const QRect& over);
