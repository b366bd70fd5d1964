// Editing commands, alignment, direction and the on-screen keyboard.
#include "mainui.h"

#include "character_names.h"
#include "ui_main.h"

#include <QAction>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// The 91 character keys of the on-screen keyboard: key object name -> the one character it
// inserts, row by row. Every key inserts the character of its label except the two guillemet
// keys, which insert the mirrored mark (in right-to-left text each is drawn as the other).
struct Key {
    const char* name;
    char32_t character;
};

const Key characterKeys[] = {
    // Row 1: tatweel, the Persian digits, two symbols (then Backspace).
    {"faDashBtn", 0x0640},
    {"yekBtn", 0x06F1},
    {"doBtn", 0x06F2},
    {"seBtn", 0x06F3},
    {"chaharBtn", 0x06F4},
    {"panjBtn", 0x06F5},
    {"sheshBtn", 0x06F6},
    {"haftBtn", 0x06F7},
    {"hashtBtn", 0x06F8},
    {"nohBtn", 0x06F9},
    {"sefrBtn", 0x06F0},
    {"dashBtn", 0x002D},
    {"mosaviBtn", 0x003D},
    // Row 2.
    {"zheBtn", 0x0698},
    {"zaadBtn", 0x0636},
    {"saadBtn", 0x0635},
    {"seSeNoghteBtn", 0x062B},
    {"ghaafBtn", 0x0642},
    {"feBtn", 0x0641},
    {"gheynBtn", 0x063A},
    {"eynBtn", 0x0639},
    {"heCheshBtn", 0x0647},
    {"kheBtn", 0x062E},
    {"heJimiBtn", 0x062D},
    {"jimBtn", 0x062C},
    {"cheBtn", 0x0686},
    {"bkBtn", 0x005C},
    // Row 3 (then Enter).
    {"shinBtn", 0x0634},
    {"sinBtn", 0x0633},
    {"yeBtn", 0x06CC},
    {"beBtn", 0x0628},
    {"laamBtn", 0x0644},
    {"alefBtn", 0x0627},
    {"teBtn", 0x062A},
    {"noonBtn", 0x0646},
    {"mimBtn", 0x0645},
    {"kaafBtn", 0x06A9},
    {"gaafBtn", 0x06AF},
    // Row 4.
    {"parantezCBtn", 0xFD3E},
    {"parantezOBtn", 0xFD3F},
    {"zaaBtn", 0x0638},
    {"taaBtn", 0x0637},
    {"zeBtn", 0x0632},
    {"reBtn", 0x0631},
    {"zaalBtn", 0x0630},
    {"daalBtn", 0x062F},
    {"peBtn", 0x067E},
    {"vaavBtn", 0x0648},
    {"dotBtn", 0x002E},
    {"fwBtn", 0x002F},
    {"zammeBtn", 0x064F},
    {"kasreBtn", 0x0650},
    {"fatheBtn", 0x064E},
    // Row 5.
    {"giyoomeCBtn", 0x00BB},
    {"giyoomeOBtn", 0x00AB},
    {"zwjBtn", 0x200D},
    {"zwnjBtn", 0x200C},
    {"spaceBtn", 0x0020},
    {"onBtn", 0x064C},
    {"enBtn", 0x064D},
    {"anBtn", 0x064B},
    // Row 6.
    {"rtlMarkBtn", 0x200F},
    {"ltrMarkBtn", 0x200E},
    {"vaavHmzBtn", 0x0624},
    {"yeHmzBtn", 0x0626},
    {"yeNoghteBtn", 0x064A},
    {"alefBHmzBtn", 0x0625},
    {"alefTHmzBtn", 0x0623},
    {"alefKolaBtn", 0x0622},
    {"riyalBtn", 0xFDFC},
    {"teHeBtn", 0x0629},
    {"kaafHmzBtn", 0x0643},
    {"hmzBtn", 0x0621},
    {"tashdidBtn", 0x0651},
    {"smlAlefBtn", 0x0670},
    {"saakenBtn", 0x0652},
    // Row 7.
    {"rtlEmbeddingBtn", 0x202B},
    {"ltrEmbeddingBtn", 0x202A},
    {"taghsimBtn", 0x00F7},
    {"starBtn", 0x002A},
    {"plusBtn", 0x002B},
    {"enQMarkBtn", 0x003F},
    {"faQMarkBtn", 0x061F},
    {"ixBtn", 0x00D7},
    {"doNoghteBtn", 0x003A},
    {"noghteVirBtn", 0x061B},
    {"taajobBtn", 0x0021},
    {"darsadBtn", 0x066A},
    {"smlHmzBtn", 0x0654},
    {"virUBtn", 0x060C},
    {"virDBtn", 0x066B},
};

} // namespace

void mainUi::wireEditCommands() {
    connect(ui->actionCut, &QAction::triggered, this, &mainUi::_cut);
    connect(ui->actionCopy, &QAction::triggered, this, &mainUi::_copy);
    connect(ui->actionPaste, &QAction::triggered, this, &mainUi::_paste);
    connect(ui->actionSelectAll, &QAction::triggered, this, &mainUi::_selectAll);
    connect(ui->actionUndo, &QAction::triggered, this, &mainUi::_undo);
    connect(ui->actionRedo, &QAction::triggered, this, &mainUi::_redo);
    connect(ui->cutBtn, &QPushButton::clicked, this, &mainUi::_cut);
    connect(ui->copyBtn, &QPushButton::clicked, this, &mainUi::_copy);
    connect(ui->pasteBtn, &QPushButton::clicked, this, &mainUi::_paste);
    connect(ui->selAllBtn, &QPushButton::clicked, this, &mainUi::_selectAll);
    connect(ui->undoBtn, &QPushButton::clicked, this, &mainUi::_undo);
    connect(ui->redoBtn, &QPushButton::clicked, this, &mainUi::_redo);
    connect(ui->actionAlignLeft, &QAction::triggered, this, &mainUi::_left);
    connect(ui->actionAlignCenter, &QAction::triggered, this, &mainUi::_center);
    connect(ui->actionAlignRight, &QAction::triggered, this, &mainUi::_right);
    connect(ui->actionToggleDirection, &QAction::triggered, this, &mainUi::_dir);
}

void mainUi::wireKeyboard() {
    for (const Key& key : characterKeys) {
        auto* button = ui->frameKbInner->findChild<QPushButton*>(QLatin1String(key.name));
        const QString character = QString::fromUcs4(&key.character, 1);
        connect(button, &QPushButton::clicked, this,
                [this, character] { insertKeyCharacter(character); });
        // What a screen reader says for the key: the layout names the keys whose labels are
        // abbreviations; every other key is named after the character it types (which, for the
        // guillemets, is not the one on the label).
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(spokenCharacterName(key.character));
    }
    connect(ui->backspaceBtn, &QPushButton::clicked, this, &mainUi::_backspace);
    connect(ui->enterBtn, &QPushButton::clicked, this, &mainUi::_enter);
}

void mainUi::_cut() {
    ui->editorEdit->cut();
    ui->editorEdit->setFocus();
}

void mainUi::_copy() {
    ui->editorEdit->copy();
    ui->editorEdit->setFocus();
}

void mainUi::_paste() {
    ui->editorEdit->paste();
    ui->editorEdit->setFocus();
}

void mainUi::_selectAll() {
    ui->editorEdit->selectAll();
    ui->editorEdit->setFocus();
}

void mainUi::_undo() {
    ui->editorEdit->undo();
    ui->editorEdit->setFocus();
}

void mainUi::_redo() {
    ui->editorEdit->redo();
    ui->editorEdit->setFocus();
}

// The alignment flags are direction-relative: Qt::AlignLeft is the paragraph's leading edge,
// the right edge of a right-to-left paragraph. The commands are named after the side they give
// in right-to-left text, so "Align Left" sets the trailing edge.
void mainUi::_left() {
    ui->editorEdit->setAlignment(Qt::AlignRight);
    ui->editorEdit->setFocus();
}

void mainUi::_center() {
    ui->editorEdit->setAlignment(Qt::AlignCenter);
    ui->editorEdit->setFocus();
}

void mainUi::_right() {
    ui->editorEdit->setAlignment(Qt::AlignLeft);
    ui->editorEdit->setFocus();
}

// Switches the document's default direction and the editor's layout direction together. The
// text does not change and the focus stays where it is.
void mainUi::_dir() {
    const bool toLtr = dir == QLatin1String("rtl");
    const Qt::LayoutDirection direction = toLtr ? Qt::LeftToRight : Qt::RightToLeft;
    QTextDocument* document = ui->editorEdit->document();
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(direction);
    document->setDefaultTextOption(option);
    ui->editorEdit->setLayoutDirection(direction);
    dir = toLtr ? QStringLiteral("ltr") : QStringLiteral("rtl");
}

// Deletes the selection, or else the one code point before the cursor (a surrogate pair is one
// code point, a letter and its mark are two); nothing at the start of the document.
void mainUi::_backspace() {
    QTextCursor cursor = ui->editorEdit->textCursor();
    cursor.deletePreviousChar();
    ui->editorEdit->setTextCursor(cursor);
    ui->editorEdit->setFocus();
}

void mainUi::_enter() {
    ui->editorEdit->insertPlainText(QStringLiteral("\n"));
    ui->editorEdit->ensureCursorVisible();
    ui->editorEdit->setFocus();
}

void mainUi::insertKeyCharacter(const QString& character) {
    ui->editorEdit->insertPlainText(character);
    ui->editorEdit->setFocus();
}
