// Editing commands, alignment, the direction toggle, the font choosers and the on-screen keyboard.
#include "font_choosers.h"
#include "mainui.h"
#include "ui_main.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QMimeData>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <memory>

namespace {

// A shown, active main window, so that the focus can be observed.
std::unique_ptr<mainUi> activeWindow() {
    auto w = std::make_unique<mainUi>();
    w->resize(700, 600);
    w->show();
    if (!QTest::qWaitForWindowActive(w.get()))
        qWarning("the window did not become active");
    return w;
}

// Puts `text` into the editor and selects from `anchor` to `position`.
void setTextAndCursor(mainUi& w, const QString& text, int anchor, int position) {
    w.ui->editorEdit->setPlainText(text);
    QTextCursor cursor(w.ui->editorEdit->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    w.ui->editorEdit->setTextCursor(cursor);
}

QPushButton* key(mainUi& w, const QString& name) {
    return w.ui->frameKbInner->findChild<QPushButton*>(name);
}

// Where the first line of the document's first paragraph stands: -1 against the left edge,
// 1 against the right edge, 0 in between.
int side(mainUi& w) {
    QTextDocument* document = w.ui->editorEdit->document();
    document->documentLayout()->documentSize(); // lays the document out
    const QTextLine line = document->firstBlock().layout()->lineAt(0);
    const qreal width = document->textWidth();
    const QRectF rect = line.naturalTextRect();
    if (rect.left() < width / 4)
        return -1;
    if (rect.right() > width * 3 / 4)
        return 1;
    return 0;
}

} // namespace

class EditingTest : public QObject {
    Q_OBJECT
    // A settings folder of this process alone (a shared test location would let test programs
    // that run in parallel overwrite each other's values).
    QTemporaryDir settingsHome;

private slots:
    void initTestCase() {
        QVERIFY(settingsHome.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
        registerApplicationFonts();
    }

    // A sample of keys from every row, the guillemets and the invisible characters: the key
    // replaces the selection by its one character, the focus comes back, undo restores.
    void keyInserts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("codePoint");
        QTest::newRow("tatweel") << "faDashBtn" << 0x0640u;
        QTest::newRow("digit zero") << "sefrBtn" << 0x06F0u;
        QTest::newRow("equals") << "mosaviBtn" << 0x003Du;
        QTest::newRow("jeh") << "zheBtn" << 0x0698u;
        QTest::newRow("backslash") << "bkBtn" << 0x005Cu;
        QTest::newRow("farsi yeh") << "yeBtn" << 0x06CCu;
        QTest::newRow("keheh") << "kaafBtn" << 0x06A9u;
        QTest::newRow("ornate left parenthesis") << "parantezCBtn" << 0xFD3Eu;
        QTest::newRow("ornate right parenthesis") << "parantezOBtn" << 0xFD3Fu;
        QTest::newRow("solidus") << "fwBtn" << 0x002Fu;
        QTest::newRow("fatha") << "fatheBtn" << 0x064Eu;
        QTest::newRow("left guillemet key") << "giyoomeCBtn" << 0x00BBu;
        QTest::newRow("right guillemet key") << "giyoomeOBtn" << 0x00ABu;
        QTest::newRow("zwj") << "zwjBtn" << 0x200Du;
        QTest::newRow("zwnj") << "zwnjBtn" << 0x200Cu;
        QTest::newRow("space") << "spaceBtn" << 0x0020u;
        QTest::newRow("rlm") << "rtlMarkBtn" << 0x200Fu;
        QTest::newRow("lrm") << "ltrMarkBtn" << 0x200Eu;
        QTest::newRow("rle") << "rtlEmbeddingBtn" << 0x202Bu;
        QTest::newRow("lre") << "ltrEmbeddingBtn" << 0x202Au;
        QTest::newRow("arabic yeh") << "yeNoghteBtn" << 0x064Au;
        QTest::newRow("arabic kaf") << "kaafHmzBtn" << 0x0643u;
        QTest::newRow("rial") << "riyalBtn" << 0xFDFCu;
        QTest::newRow("superscript alef") << "smlAlefBtn" << 0x0670u;
        QTest::newRow("question mark") << "enQMarkBtn" << 0x003Fu;
        QTest::newRow("hamza above") << "smlHmzBtn" << 0x0654u;
        QTest::newRow("decimal separator") << "virDBtn" << 0x066Bu;
    }
    void keyInserts() {
        QFETCH(QString, name);
        QFETCH(uint, codePoint);
        const char32_t c = codePoint;
        const QString character = QString::fromUcs4(&c, 1);
        auto w = activeWindow();
        QPlainTextEdit* editor = w->ui->editorEdit;
        setTextAndCursor(*w, QStringLiteral("xyz"), 1, 2);
        w->ui->fontSizeCbox->setFocus();
        QPushButton* button = key(*w, name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(editor->toPlainText(), QStringLiteral("x") + character + QStringLiteral("z"));
        QCOMPARE(editor->textCursor().position(), 2);
        QCOMPARE(QApplication::focusWidget(), editor);
        QVERIFY(w->windowTitle().endsWith(QLatin1Char('*')));
        w->_undo();
        QCOMPARE(editor->toPlainText(), QStringLiteral("xyz"));
    }

    // Every key but Backspace, Enter and the seven keys named in words inserts the text of its
    // label, the two guillemets excepted (their labels show the mirrored mark).
    void everyKeyTypesItsLabel() {
        mainUi w;
        const QList<QPushButton*> keys = w.ui->frameKbInner->findChildren<QPushButton*>();
        QCOMPARE(keys.size(), 93);
        const QStringList named = {"backspaceBtn", "enterBtn",        "spaceBtn",
                                   "zwnjBtn",      "zwjBtn",          "rtlMarkBtn",
                                   "ltrMarkBtn",   "rtlEmbeddingBtn", "ltrEmbeddingBtn"};
        const QHash<QString, QString> mirrored = {{"giyoomeCBtn", QStringLiteral("\u00bb")},
                                                  {"giyoomeOBtn", QStringLiteral("\u00ab")}};
        int checked = 0;
        for (QPushButton* button : keys) {
            const QString name = button->objectName();
            if (named.contains(name))
                continue;
            w.ui->editorEdit->clear();
            button->click();
            const QString expected = mirrored.value(name, button->text());
            QCOMPARE(expected.toUcs4().size(), 1);
            QVERIFY2(w.ui->editorEdit->toPlainText() == expected, qPrintable(name));
            ++checked;
        }
        QCOMPARE(checked, 84);
    }

    // Backspace removes the selection or one code point, nothing at the start.
    void backspace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursorAfter");
        QTest::newRow("selection only") << "abcd" << 1 << 3 << "ad" << 1;
        QTest::newRow("backwards selection") << "abcd" << 3 << 1 << "ad" << 1;
        QTest::newRow("surrogate pair is one")
            << QStringLiteral("a\U0001F600b") << 3 << 3 << "ab" << 1;
        QTest::newRow("letter and mark: only the mark")
            << QStringLiteral("\u0628\u064e") << 2 << 2 << QStringLiteral("\u0628") << 1;
        QTest::newRow("two marks, one goes") << QStringLiteral("\u0628\u0651\u064e") << 3 << 3
                                             << QStringLiteral("\u0628\u0651") << 2;
        QTest::newRow("start of document") << "ab" << 0 << 0 << "ab" << 0;
        QTest::newRow("start of paragraph joins") << "a\nb" << 2 << 2 << "ab" << 1;
        QTest::newRow("empty document") << "" << 0 << 0 << "" << 0;
    }
    void backspace() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, expected);
        QFETCH(int, cursorAfter);
        auto w = activeWindow();
        setTextAndCursor(*w, text, anchor, position);
        w->ui->fontSizeCbox->setFocus();
        QTest::mouseClick(w->ui->backspaceBtn, Qt::LeftButton);
        QCOMPARE(w->ui->editorEdit->toPlainText(), expected);
        QCOMPARE(w->ui->editorEdit->textCursor().position(), cursorAfter);
        QVERIFY(!w->ui->editorEdit->textCursor().hasSelection());
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
    }

    void enterStartsParagraphAndScrolls() {
        auto w = activeWindow();
        QPlainTextEdit* editor = w->ui->editorEdit;
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << QStringLiteral("سطر %1").arg(i);
        editor->setPlainText(lines.join(QLatin1Char('\n')));
        editor->moveCursor(QTextCursor::End);
        QScrollBar* bar = editor->verticalScrollBar();
        bar->setValue(0);
        QVERIFY(!editor->viewport()->rect().contains(editor->cursorRect()));
        w->ui->fontSizeCbox->setFocus();
        QTest::mouseClick(w->ui->enterBtn, Qt::LeftButton);
        QCOMPARE(editor->document()->blockCount(), 301);
        QVERIFY(editor->toPlainText().endsWith(QLatin1Char('\n')));
        QCOMPARE(editor->textCursor().blockNumber(), 300);
        QVERIFY(editor->viewport()->rect().contains(editor->cursorRect()));
        QCOMPARE(QApplication::focusWidget(), editor);

        // A selection is replaced by the new paragraph break.
        setTextAndCursor(*w, QStringLiteral("abc"), 1, 2);
        w->ui->enterBtn->click();
        QCOMPARE(editor->toPlainText(), QStringLiteral("a\nc"));
        QCOMPARE(editor->document()->blockCount(), 2);
    }

    // The alignment commands set direction-relative flags with the crossed mapping; the side
    // the paragraph takes follows the direction.
    void alignment_data() {
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("expectedSide");
        QTest::newRow("rtl, Align Left") << false << "actionAlignLeft" << int(Qt::AlignRight) << -1;
        QTest::newRow("rtl, Align Center")
            << false << "actionAlignCenter" << int(Qt::AlignCenter) << 0;
        QTest::newRow("rtl, Align Right") << false << "actionAlignRight" << int(Qt::AlignLeft) << 1;
        QTest::newRow("ltr, Align Left") << true << "actionAlignLeft" << int(Qt::AlignRight) << 1;
        QTest::newRow("ltr, Align Center")
            << true << "actionAlignCenter" << int(Qt::AlignCenter) << 0;
        QTest::newRow("ltr, Align Right") << true << "actionAlignRight" << int(Qt::AlignLeft) << -1;
    }
    void alignment() {
        QFETCH(bool, leftToRight);
        QFETCH(QString, action);
        QFETCH(int, flag);
        QFETCH(int, expectedSide);
        auto w = activeWindow();
        w->ui->editorEdit->setPlainText(QStringLiteral("سلام"));
        if (leftToRight)
            w->ui->actionToggleDirection->trigger();
        w->ui->fontSizeCbox->setFocus();
        w->findChild<QAction*>(action)->trigger();
        const Qt::Alignment alignment = w->ui->editorEdit->alignment();
        QCOMPARE(int(alignment), flag);
        QVERIFY(!(alignment & Qt::AlignAbsolute));
        QCOMPARE(side(*w), expectedSide);
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
        // The flag stays on the paragraph, which changes sides with the direction.
        w->ui->actionToggleDirection->trigger();
        QCOMPARE(int(w->ui->editorEdit->alignment()), flag);
        QCOMPARE(side(*w), -expectedSide);
    }

    void alignmentCoversSelectedParagraphs() {
        mainUi w;
        setTextAndCursor(w, QStringLiteral("a\nb\nc"), 0, 3);
        w._center();
        QTextBlock block = w.ui->editorEdit->document()->firstBlock();
        QCOMPARE(int(block.blockFormat().alignment()), int(Qt::AlignCenter));
        QCOMPARE(int(block.next().blockFormat().alignment()), int(Qt::AlignCenter));
        QVERIFY(block.next().next().blockFormat().alignment() != Qt::AlignCenter);
    }

    // Ctrl+D switches both settings and `dir`, changes no text, marks nothing, keeps the focus
    // and the other text options.
    void directionToggle() {
        auto w = activeWindow();
        QPlainTextEdit* editor = w->ui->editorEdit;
        w->ui->fontSizeCbox->setFocus();
        QCOMPARE(w->ui->actionToggleDirection->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
        const struct {
            const char* dir;
            Qt::LayoutDirection direction;
        } steps[] = {{"ltr", Qt::LeftToRight}, {"rtl", Qt::RightToLeft}};
        for (const auto& step : steps) {
            w->ui->actionToggleDirection->trigger();
            QCOMPARE(w->document().directionName(), QString::fromLatin1(step.dir));
            QCOMPARE(editor->document()->defaultTextOption().textDirection(), step.direction);
            QCOMPARE(editor->layoutDirection(), step.direction);
            QCOMPARE(editor->tabStopDistance(), 33.0);
            QCOMPARE(w->windowTitle(), QStringLiteral("Velmora Ravinta 2.1.4 - New Document"));
            QVERIFY(!w->document().isModified());
            QCOMPARE(QApplication::focusWidget(), w->ui->fontSizeCbox);
        }
    }

    // The six edit commands from the tool bar and from the menu, on the editor's own operations.
    void editCommands_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("tool bar") << false;
        QTest::newRow("menu") << true;
    }
    void editCommands() {
        QFETCH(bool, fromMenu);
        auto w = activeWindow();
        Ui::main& ui = *w->ui;
        QPlainTextEdit* editor = ui.editorEdit;
        QClipboard* clipboard = QApplication::clipboard();
        auto run = [&](QAction* action, QPushButton* button) {
            ui.fontSizeCbox->setFocus();
            if (fromMenu)
                action->trigger();
            else
                QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), editor);
        };
        setTextAndCursor(*w, QStringLiteral("abc"), 1, 2);
        run(ui.actionCut, ui.cutBtn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("ac"));
        QCOMPARE(clipboard->text(), QStringLiteral("b"));
        editor->moveCursor(QTextCursor::End);
        run(ui.actionPaste, ui.pasteBtn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("acb"));
        run(ui.actionUndo, ui.undoBtn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("ac"));
        run(ui.actionRedo, ui.redoBtn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("acb"));
        run(ui.actionSelectAll, ui.selAllBtn);
        QCOMPARE(editor->textCursor().selectedText(), QStringLiteral("acb"));
        clipboard->clear();
        run(ui.actionCopy, ui.copyBtn);
        QCOMPARE(clipboard->text(), QStringLiteral("acb"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("acb"));

        // Rich content arrives as plain text, replacing the selection.
        auto* mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b>bold</b>"));
        mime->setText(QStringLiteral("bold"));
        clipboard->setMimeData(mime);
        run(ui.actionPaste, ui.pasteBtn);
        QCOMPARE(editor->toPlainText(), QStringLiteral("bold"));
        editor->moveCursor(QTextCursor::PreviousCharacter);
        QCOMPARE(editor->textCursor().charFormat().fontWeight(), int(QFont::Normal));
    }

    // The ornate parentheses are in neither Vazir face: their keys and the editor draw them from
    // another installed font through the ordinary fallback (Amiri, which scripts/setup installs
    // and the package recommends). No glyph may be the empty box (glyph 0).
    void ornateParenthesesHaveGlyphs() {
        mainUi w;
        const auto missing = [](const QString& text, const QFont& font) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList faults;
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.isEmpty())
                faults << QStringLiteral("nothing drawn");
            for (const QGlyphRun& run : runs)
                if (run.glyphIndexes().contains(0))
                    faults << QStringLiteral("box in %1").arg(run.rawFont().familyName());
            return faults.join(QStringLiteral(", "));
        };
        for (const char* name : {"parantezCBtn", "parantezOBtn"}) {
            QPushButton* k = key(w, QLatin1String(name));
            QVERIFY(k);
            QCOMPARE(missing(k->text(), k->font()), QString());
        }
        QCOMPARE(
            missing(QStringLiteral("\uFD3E\u0645\u062A\u0646\uFD3F"), w.ui->editorEdit->font()),
            QString());
    }

    // The preferred family and how the face box finds it: "VRA Vazir", else "Arial", else the
    // bundled "Vazir" (a machine without Arial, as Linux machines are, starts on Vazir rather
    // than on an empty box and a serif fallback).
    void fontPreselection_data() {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QString>("preferred");
        QTest::addColumn<QString>("current");
        QTest::newRow("VRA Vazir present")
            << QStringList{"Arial", "VRA Vazir", "Vazir"} << "VRA Vazir"
            << "VRA Vazir";
        QTest::newRow("Arial only") << QStringList{"DejaVu Sans", "Arial"} << "Arial"
                                    << "Arial";
        QTest::newRow("Arial in another case") << QStringList{"Vazir", "ARIAL"} << "Arial"
                                               << "ARIAL";
        QTest::newRow("VRA Vazir in another case") << QStringList{"vra vazir", "arial"} << "Arial"
                                                   << "arial";
        QTest::newRow("only longer names")
            << QStringList{"Arial Black", "VRA Vazir Bold"} << "Vazir"
            << "";
        QTest::newRow("neither: Vazir") << QStringList{"Vazir", "DejaVu Sans"} << "Vazir"
                                        << "Vazir";
        QTest::newRow("neither: Vazir in another case") << QStringList{"C059", "vazir"} << "Vazir"
                                                        << "vazir";
        QTest::newRow("empty database") << QStringList{} << "Vazir"
                                        << "";
    }
    void fontPreselection() {
        QFETCH(QStringList, families);
        QFETCH(QString, preferred);
        QFETCH(QString, current);
        QCOMPARE(preferredFamily(families), preferred);
        QComboBox box;
        box.addItems(families);
        selectFamily(&box, preferredFamily(families));
        QCOMPARE(box.currentText(), current);
        QCOMPARE(box.currentIndex() == -1, current.isEmpty());
    }

    // The window's choosers: every family, the preselection, the 48 sizes, the font applied once.
    void fontChoosers() {
        auto w = activeWindow();
        QComboBox* face = w->ui->fontFaceCbox;
        QComboBox* size = w->ui->fontSizeCbox;
        const QStringList families = QFontDatabase().families();
        QVERIFY(families.contains(QStringLiteral("Vazir")));
        QCOMPARE(face->count(), families.size());
        QCOMPARE(face->itemText(0), families.first());
        QCOMPARE(w->selfont, preferredFamily(families));
        QCOMPARE(face->currentIndex(), face->findText(w->selfont, Qt::MatchFixedString));
        QVERIFY(!face->currentText().isEmpty()); // Vazir, if nothing else

        QStringList sizes;
        for (int i = 0; i < size->count(); ++i)
            sizes << size->itemText(i);
        QCOMPARE(sizes.size(), 48);
        QCOMPARE(sizes.first(), QStringLiteral("8"));
        QCOMPARE(sizes.at(42), QStringLiteral("50"));
        QCOMPARE(sizes.mid(43), (QStringList{"55", "60", "65", "70", "75"}));
        QCOMPARE(size->currentText(), QStringLiteral("20"));

        QPlainTextEdit* editor = w->ui->editorEdit;
        QCOMPARE(editor->font().pointSize(), 20);
        QCOMPARE(editor->font().family(), face->currentText());

        // A choice applies at once, with default attributes, and leaves the focus alone.
        w->ui->actionSelectAll->trigger();
        QCOMPARE(QApplication::focusWidget(), editor);
        size->setCurrentText(QStringLiteral("33"));
        face->setCurrentText(QStringLiteral("Vazir"));
        QCOMPARE(editor->font().family(), QStringLiteral("Vazir"));
        QCOMPARE(editor->font().pointSize(), 33);
        QCOMPARE(editor->font().weight(), int(QFont::Normal));
        QVERIFY(!editor->font().italic());
        QCOMPARE(QApplication::focusWidget(), editor);
        QCOMPARE(w->windowTitle(), QStringLiteral("Velmora Ravinta 2.1.4 - New Document"));
    }
};

QTEST_MAIN(EditingTest)
#include "tst_editing.moc"
