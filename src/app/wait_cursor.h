#pragma once
// The wait cursor over the whole application while a long piece of work runs on the GUI thread.
#include <QGuiApplication>
#include <QTextDocument>
#include <QtGlobal>

// Documents this large take the editor a noticeable time to read, fix, convert or write.
constexpr qint64 largeDocumentBytes = 10 * 1000 * 1000;  // a file over 10 MB
constexpr int largeDocumentCharacters = 5 * 1000 * 1000; // about 10 MB of Persian text

inline bool isLarge(const QTextDocument* document) {
    return document->characterCount() > largeDocumentCharacters;
}

// Shows the wait cursor from construction (when `shown`) until destruction or restore().
class WaitCursor {
public:
    explicit WaitCursor(bool shown = true) : active(shown) {
        if (active)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() { restore(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Gives the cursor back early, e.g. before a message box.
    void restore() {
        if (active)
            QGuiApplication::restoreOverrideCursor();
        active = false;
    }

private:
    bool active;
};
