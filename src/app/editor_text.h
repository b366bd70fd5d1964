#pragma once
#include <QString>

class QTextEdit;

// The editor's whole text with every line end as one line feed. Unlike QTextEdit::toPlainText
// it keeps no-break spaces (U+00A0) as they are, so that saving, a fix, Convert or an export
// never turns them into ordinary spaces.
QString editorPlainText(const QTextEdit* editor);
