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

// Tools menu action -> handler.
const struct {
    QAction* Ui::main::*action;
    void (mainUi::*handler)();
} fixActions[] = {
    {&Ui::main::actionConvertYe, &mainUi::_convertYe},
    {&Ui::main::actionConvertKaaf, &mainUi::_convertKaaf},
    {&Ui::main::actionConvertHeYe, &mainUi::_convertHeYe},
    {&Ui::main::actionConvertTeHe, &mainUi::_convertTeHe},
    {&Ui::main::actionConvertAlefAn, &mainUi::_convertAlefAn},
    {&Ui::main::actionConvertNumbers, &mainUi::_convertNumbers},
    {&Ui::main::actionConvertQuotationMarks, &mainUi::_convertQuotes},
    {&Ui::main::actionFixZWNJ, &mainUi::_fixZWNJ},
    {&Ui::main::actionApplyAll, &mainUi::_applyAll},
    {&Ui::main::actionConvertYeAr, &mainUi::_convertYeAr},
    {&Ui::main::actionConvertKaafAr, &mainUi::_convertKaafAr},
    {&Ui::main::actionConvertHeYeAr, &mainUi::_convertHeYeAr},
    {&Ui::main::actionConvertNumbersEn, &mainUi::_convertNumbersEn},
    {&Ui::main::actionConvertQuotationMarksEn, &mainUi::_convertQuotesEn},
    {&Ui::main::actionRemoveHarekats, &mainUi::_removeHarekats},
    {&Ui::main::actionRemoveKeshide, &mainUi::_removeKeshide},
};

} // namespace

void mainUi::wireFixCommands() {
    for (const auto& entry : fixActions)
        connect((*ui).*entry.action, &QAction::triggered, this, entry.handler);
}

void mainUi::_convertYe() {
    rewrite(*this, ravinta::convertYe);
}
void mainUi::_convertKaaf() {
    rewrite(*this, ravinta::convertKaaf);
}
void mainUi::_convertHeYe() {
    rewrite(*this, ravinta::convertHeYe);
}
void mainUi::_convertTeHe() {
    rewrite(*this, ravinta::convertTeHe);
}
void mainUi::_convertAlefAn() {
    rewrite(*this, ravinta::convertAlefAn);
}
void mainUi::_convertNumbers() {
    rewrite(*this, ravinta::convertNumbers);
}
void mainUi::_convertQuotes() {
    rewrite(*this, ravinta::convertQuotes);
}
void mainUi::_fixZWNJ() {
    rewrite(*this, ravinta::fixZWNJ);
}
void mainUi::_convertYeAr() {
    rewrite(*this, ravinta::convertYeAr);
}
void mainUi::_convertKaafAr() {
    rewrite(*this, ravinta::convertKaafAr);
}
void mainUi::_convertHeYeAr() {
    rewrite(*this, ravinta::convertHeYeAr);
}
void mainUi::_convertNumbersEn() {
    rewrite(*this, ravinta::convertNumbersEn);
}
void mainUi::_convertQuotesEn() {
    rewrite(*this, ravinta::convertQuotesEn);
}
void mainUi::_removeHarekats() {
    rewrite(*this, ravinta::removeHarekats);
}
void mainUi::_removeKeshide() {
    rewrite(*this, ravinta::removeKeshide);
}

// Apply All runs its eight fixes one after another over the text (convertYe, convertKaaf,
// convertHeYe, convertAlefAn, convertTeHe, convertQuotes, fixZWNJ, convertNumbers) and replaces
// the document once with the result.
void mainUi::_applyAll() {
    rewrite(*this, ravinta::applyAll);
}
