#include "editor_text.h"

#include <QTextDocument>
#include <QTextEdit>

QString editorPlainText(const QTextEdit* editor) {
    QString text = editor->document()->toRawText();
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x2028: // line break inside a paragraph (Shift+Enter)
        case 0x2029: // paragraph end
        case 0xFDD0: // frame start
        case 0xFDD1: // frame end
            c = QLatin1Char('\n');
            break;
        default:
            break;
        }
    }
    return text;
}
