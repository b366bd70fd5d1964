// The Tools menu: Persian text fixes and the whole-document rewrite.
#include "mainui.h"

#include "editor_text.h"
#include "engine/fixes/fixes.h"
#include "ui_main.h"
#include "wait_cursor.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// The whole-document rewrite that every fix goes through: note the caret and the selection
// anchor, run the fix over the whole plain text, replace the whole content with the result in one
// step (also when nothing changed: the document is then marked changed all the same, the undo
// history is emptied and alignments set by hand are lost), put anchor and caret back within the
// new length and give the focus back to the editor. Only the paragraphs in view are laid out again.
void rewrite(mainUi& window, QString (*fix)(QString)) {
    QPlainTextEdit* editor = window.ui->editorEdit;
    const WaitCursor busy(isLarge(editor->document()));
    const QTextCursor noted = editor->textCursor();
    const int anchor = noted.anchor();
    const int position = noted.position();
    const QString result = fix(editorPlainText(editor));
    editor->setPlainText(result);
    QTextCursor cursor(editor->document());
    cursor.setPosition(qMin(anchor, result.size()));
    cursor.setPosition(qMin(position, result.size()), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    editor->setFocus();
}

// Tools menu action -> handler, one row for every fix of fix_list.h.
const struct {
    QAction* Ui::main::*action;
    void (mainUi::*handler)();
} fixActions[] = {
#define RAVINTA_FIX_ACTION(name, item) {&Ui::main::action##item, &mainUi::_##name},
    RAVINTA_FIXES(RAVINTA_FIX_ACTION)
#undef RAVINTA_FIX_ACTION
};

} // namespace

void mainUi::wireFixCommands() {
    for (const auto& entry : fixActions)
        connect((*ui).*entry.action, &QAction::triggered, this, entry.handler);
}

// Each handler rewrites the document with its fix. Apply All runs its eight fixes one after
// another over the text (convertYe, convertKaaf, convertHeYe, convertAlefAn, convertTeHe,
// convertQuotes, fixZWNJ, convertNumbers) and replaces the document once with the result.
#define RAVINTA_DEFINE_FIX_HANDLER(name, item)                                                     \
    void mainUi::_##name() {                                                                       \
        rewrite(*this, ravinta::name);                                                             \
    }
RAVINTA_FIXES(RAVINTA_DEFINE_FIX_HANDLER)
#undef RAVINTA_DEFINE_FIX_HANDLER
