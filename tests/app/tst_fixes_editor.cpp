// The Tools menu fixes in the editor: every action runs its fix over the whole document, and the
// whole-document rewrite keeps the caret and selection (within the new length), marks the
// document changed even when nothing changed, empties the undo history, drops hand-set
// alignment, keeps the direction and gives the focus back.
#include "engine/fixes/fixes.h"
#include "mainui.h"
#include "settings_sandbox.h"
#include "ui_main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

const QChar zwnj(0x200C);

// Text in the editor with the anchor and caret where given, then the document taken as saved
// (no "*" in the title), as after opening a file.
void load(mainUi& w, const QString& text, int anchor, int position) {
    w.ui->editorEdit->setPlainText(text);
    QTextCursor cursor(w.ui->editorEdit->document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    w.ui->editorEdit->setTextCursor(cursor);
    w.document().setModified(false);
    w.setWindowTitle(title + QStringLiteral(" - New Document"));
}

QAction* action(mainUi& w, const QString& name) {
    return w.findChild<QAction*>(name);
}

} // namespace

class FixesEditorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        useTemporarySettings();
        registerApplicationFonts();
    }

    // Each Tools action runs its own fix on the whole document.
    void actionsRunTheirFix_data() {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QString>("fix");
        const QString names[][2] = {
            {"actionConvertYe", "convertYe"},
            {"actionConvertKaaf", "convertKaaf"},
            {"actionConvertHeYe", "convertHeYe"},
            {"actionConvertTeHe", "convertTeHe"},
            {"actionConvertAlefAn", "convertAlefAn"},
            {"actionConvertNumbers", "convertNumbers"},
            {"actionConvertQuotationMarks", "convertQuotes"},
            {"actionFixZWNJ", "fixZWNJ"},
            {"actionApplyAll", "applyAll"},
            {"actionConvertYeAr", "convertYeAr"},
            {"actionConvertKaafAr", "convertKaafAr"},
            {"actionConvertHeYeAr", "convertHeYeAr"},
            {"actionConvertNumbersEn", "convertNumbersEn"},
            {"actionConvertQuotationMarksEn", "convertQuotesEn"},
            {"actionRemoveHarekats", "removeHarekats"},
            {"actionRemoveKeshide", "removeKeshide"},
        };
        for (const auto& pair : names)
            QTest::newRow(qPrintable(pair[0])) << pair[0] << pair[1];
    }
    void actionsRunTheirFix() {
        QFETCH(QString, actionName);
        QFETCH(QString, fix);
        // One text that every fix changes, over two lines.
        const QString text =
            QStringLiteral("كتاب علي ميروم خانه ی ما مدرسة حتما\" «abc» 3.5% ۱٫۲ ٣\n"
                           "\"سلام\" خانهٔ او هستند کتاب ها. مـَن ");
        const QString expected = ravinta::findFix(fix)->apply(text);
        QVERIFY(expected != text);
        mainUi w;
        load(w, text, 0, 0);
        QAction* a = action(w, actionName);
        QVERIFY(a);
        a->trigger();
        QCOMPARE(w.ui->editorEdit->toPlainText(), expected);
        QVERIFY(w.document().isModified());
    }

    // A fix reads the document as it stands: a no-break space is not turned into a space.
    void noBreakSpaceKept() {
        mainUi w;
        load(w, QStringLiteral("\u0645\u0640\u0646\u00A0\u062A\u0648"), 0, 0);
        w._removeKeshide();
        QCOMPARE(w.ui->editorEdit->document()->toRawText(),
                 QStringLiteral("\u0645\u0646\u00A0\u062A\u0648"));
    }

    void caretAndSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("newAnchor");
        QTest::addColumn<int>("newPosition");
        // 35 tatweels and five letters: removing the tatweels leaves 5 characters.
        const QString shrinking = QString(35, QChar(0x0640)) + QStringLiteral("الفبا");
        QTest::newRow("caret clamped") << shrinking << 10 << 10 << 5 << 5;
        QTest::newRow("selection clamped") << shrinking << 3 << 38 << 3 << 5;
        QTest::newRow("caret kept") << QStringLiteral("مـن و تو") << 6 << 6 << 6 << 6;
        QTest::newRow("selection kept") << QStringLiteral("abc مـن def") << 2 << 9 << 2 << 9;
        QTest::newRow("backward selection kept")
            << QStringLiteral("abc مـن def") << 9 << 2 << 9 << 2;
        QTest::newRow("empty document") << QString() << 0 << 0 << 0 << 0;
    }
    void caretAndSelection() {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(int, newAnchor);
        QFETCH(int, newPosition);
        mainUi w;
        load(w, text, anchor, position);
        w._removeKeshide();
        const QTextCursor cursor = w.ui->editorEdit->textCursor();
        QCOMPARE(cursor.anchor(), newAnchor);
        QCOMPARE(cursor.position(), newPosition);
    }

    // A fix that finds nothing to change still replaces the document: one text change, the
    // document marked changed with "*" in the title, and no undo history.
    void noOpFixStillRewrites_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing to change") << QStringLiteral("سلام دنیا");
        QTest::newRow("empty document") << QString();
    }
    void noOpFixStillRewrites() {
        QFETCH(QString, text);
        mainUi w;
        load(w, text, 0, 0);
        QPlainTextEdit* editor = w.ui->editorEdit;
        editor->textCursor().insertText(QStringLiteral("x")); // something to undo
        QTextCursor undoable = editor->textCursor();
        undoable.deletePreviousChar();
        editor->setTextCursor(undoable);
        QVERIFY(editor->document()->isUndoAvailable());
        w.document().setModified(false);
        w.setWindowTitle(title + QStringLiteral(" - New Document"));
        QSignalSpy changes(editor, &QPlainTextEdit::textChanged);

        w._convertYe();
        QCOMPARE(editor->toPlainText(), text);
        QCOMPARE(changes.count(), 1);
        QVERIFY(w.document().isModified());
        QCOMPARE(w.windowTitle(), title + QStringLiteral(" - New Document*"));
        QVERIFY(!editor->document()->isUndoAvailable());
        QVERIFY(!editor->document()->isRedoAvailable());
    }

    // Apply All: its eight fixes in Apply All's order (the yeh fix makes the prefix recognisable
    // to the ZWNJ fixer), the document replaced once with the result.
    void applyAllReplacesOnce() {
        mainUi w;
        load(w, QStringLiteral("ميروم 3"), 0, 0);
        QSignalSpy changes(w.ui->editorEdit, &QPlainTextEdit::textChanged);
        w._applyAll();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(w.ui->editorEdit->toPlainText(), QStringLiteral("می") + zwnj + "روم ۳");
        QVERIFY(w.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY(!w.ui->editorEdit->document()->isUndoAvailable());
    }

    // Alignment set by hand is lost; the text direction and the editor font stay; the focus
    // comes back to the editor.
    void alignmentDirectionAndFocus() {
        auto w = std::make_unique<mainUi>();
        w->resize(700, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QPlainTextEdit* editor = w->ui->editorEdit;
        load(*w, QStringLiteral("سلام\nدنیا"), 0, 0);
        w->_center();
        QVERIFY(editor->document()->firstBlock().blockFormat().hasProperty(
            QTextFormat::BlockAlignment));
        const Qt::LayoutDirection direction =
            editor->document()->defaultTextOption().textDirection();
        const QFont font = editor->font();
        w->ui->fontSizeCbox->setFocus();
        QVERIFY(QApplication::focusWidget() != editor);

        action(*w, QStringLiteral("actionConvertKaaf"))->trigger();
        for (QTextBlock block = editor->document()->firstBlock(); block.isValid();
             block = block.next())
            QVERIFY(!block.blockFormat().hasProperty(QTextFormat::BlockAlignment));
        QCOMPARE(editor->document()->defaultTextOption().textDirection(), direction);
        QCOMPARE(w->document().directionName(), QStringLiteral("rtl"));
        QCOMPARE(editor->font(), font);
        QCOMPARE(QApplication::focusWidget(), editor);
    }
};

QTEST_MAIN(FixesEditorTest)
#include "tst_fixes_editor.moc"
