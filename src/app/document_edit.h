#pragma once
// The document editor: a plain-text editor that lays out and paints only the paragraphs in view,
// so that a document of tens of megabytes stays responsive, with paragraph alignment as a rich
// text editor has it (each paragraph aligned by its own block format, direction-relative flags).
#include <QPlainTextEdit>

class DocumentEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit DocumentEdit(QWidget* parent = nullptr);

    // Sets the alignment of the paragraph that holds the cursor, or of every paragraph that the
    // selection touches. The flags are read relative to each paragraph's direction unless
    // Qt::AlignAbsolute is among them: Qt::AlignLeft is the leading edge.
    void setAlignment(Qt::Alignment alignment);
    // The alignment of the paragraph that holds the cursor (Qt::AlignLeft when none was set).
    Qt::Alignment alignment() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
