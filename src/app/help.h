#pragma once
// The help window: a top-level window of its own with the user guide in English and in Persian.
// The main window builds it once, keeps it, and closes it with itself; it is not its Qt parent.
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
