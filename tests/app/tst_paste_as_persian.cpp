// Tools > Paste Converted Text as Persian: the clipboard's converted text, restored in the mode
// its characters show (the converter panel's for ASCII alone), goes into the editor at the cursor
// as plain text, with a time-stamped status message and the focus back on the editor; text that
// is not converted is not pasted.
#include "app/settings_sandbox.h"
#include "editor_text.h"
#include "mainui.h"
#include "ui_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QtTest>

namespace {

QString forms(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units)
        s += QChar(u);
    return s;
}

bool timeStamped(const QString& status, const QString& message) {
    return QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(message) +
                              QStringLiteral(" \\[\\d\\d:\\d\\d:\\d\\d\\]$"))
        .match(status)
        .hasMatch();
}

} // namespace

class PasteAsPersianTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        useTemporarySettings();
        registerApplicationFonts();
    }

    // The editor holds "ab" (with "b" selected when `selected`), the caret after "a".
    void pastes_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("compatibility");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("expected");
        const QString salam = QString::fromUtf8("سلام دنیا");
        QTest::newRow("compatibility mode") << QString::fromUtf8("IÃºj ³°w") << true << false
                                            << QStringLiteral("a") + salam + QStringLiteral("b");
        QTest::newRow("unicode mode")
            << forms({0xFE8E, 0xFBFF, 0xFEE7, 0xFEA9, ' ', 0xFEE1, 0xFEFC, 0xFEB3}) << false
            << false << QStringLiteral("a") + salam + QStringLiteral("b");
        QTest::newRow("replaces the selection")
            << forms({0xFEE1, 0xFEFC, 0xFEB3}) << false << true << QString::fromUtf8("aسلام");
        QTest::newRow("CR LF lines")
            << QStringLiteral("J\r\nIM\rJ") << true << false << QString::fromUtf8("aب\nبا\nبb");
        // The characters tell the mode, whatever the panel shows.
        QTest::newRow("codes with the Unicode Mode panel")
            << QString::fromUtf8("IÃºj ³°w") << false << false
            << QStringLiteral("a") + salam + QStringLiteral("b");
        QTest::newRow("forms with the Compatibility Mode panel")
            << forms({0xFE8E, 0xFBFF, 0xFEE7, 0xFEA9, ' ', 0xFEE1, 0xFEFC, 0xFEB3}) << true << false
            << QStringLiteral("a") + salam + QStringLiteral("b");
    }

    void pastes() {
        QFETCH(QString, clipboard);
        QFETCH(bool, compatibility);
        QFETCH(bool, selected);
        QFETCH(QString, expected);
        mainUi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ui->editorEdit->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor(w.ui->editorEdit->document());
        cursor.setPosition(1);
        if (selected)
            cursor.setPosition(2, QTextCursor::KeepAnchor);
        w.ui->editorEdit->setTextCursor(cursor);
        (compatibility ? w.ui->compatibilityRadio : w.ui->standardRadio)->setChecked(true);
        QApplication::clipboard()->setText(clipboard);
        w.status->clear();
        w.ui->compatibilityRadio->setFocus();

        w.ui->actionPasteAsPersian->trigger();

        QCOMPARE(editorPlainText(w.ui->editorEdit), expected);
        // The caret stands after what was inserted, the document is marked changed, and one
        // undo takes the paste back.
        QCOMPARE(w.ui->editorEdit->textCursor().position(), expected.size() - (selected ? 0 : 1));
        QVERIFY(w.windowTitle().endsWith(QLatin1Char('*')));
        QVERIFY2(
            timeStamped(w.status->text(), QStringLiteral("Converted text was pasted as Persian")),
            qPrintable(w.status->text()));
        QTRY_VERIFY(w.ui->editorEdit->hasFocus());
        QCOMPARE(QApplication::clipboard()->text(), clipboard); // the clipboard is left alone
        w.ui->editorEdit->undo();
        QCOMPARE(editorPlainText(w.ui->editorEdit), QStringLiteral("ab"));
    }

    // Text that is converted in neither mode (Persian as it is typed, Latin words) is not pasted:
    // the document and its selection stay, and the message says why.
    void neitherIsNotPasted_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("compatibility");
        QTest::newRow("logical Persian, Compatibility Mode panel")
            << QString::fromUtf8("سلام دنیا") << true;
        QTest::newRow("logical Persian, Unicode Mode panel")
            << QString::fromUtf8("سلام دنیا") << false;
        QTest::newRow("ASCII, Unicode Mode panel") << QStringLiteral("hello") << false;
    }
    void neitherIsNotPasted() {
        QFETCH(QString, clipboard);
        QFETCH(bool, compatibility);
        mainUi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ui->editorEdit->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor(w.ui->editorEdit->document());
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        w.ui->editorEdit->setTextCursor(cursor);
        (compatibility ? w.ui->compatibilityRadio : w.ui->standardRadio)->setChecked(true);
        QApplication::clipboard()->setText(clipboard);

        w.ui->actionPasteAsPersian->trigger();

        QCOMPARE(editorPlainText(w.ui->editorEdit), QStringLiteral("ab"));
        QCOMPARE(w.ui->editorEdit->textCursor().selectedText(), QStringLiteral("a"));
        QVERIFY2(timeStamped(w.status->text(),
                             QStringLiteral("The clipboard holds no converted text (neither "
                                            "presentation forms nor compatibility codes); "
                                            "nothing was pasted")),
                 qPrintable(w.status->text()));
    }

    // Lines that are not converted text among converted ones are pasted as they are, and counted.
    void mixedLines() {
        mainUi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ui->editorEdit->clear();
        QApplication::clipboard()->setText(forms({0xFEE1, 0xFEFC, 0xFEB3}) +
                                           QString::fromUtf8("\nسلام"));
        w.ui->actionPasteAsPersian->trigger();
        QCOMPARE(editorPlainText(w.ui->editorEdit), QString::fromUtf8("سلام\nسلام"));
        QVERIFY2(timeStamped(w.status->text(),
                             QStringLiteral("Converted text was pasted as Persian; 1 line that "
                                            "was not converted text was pasted as it was")),
                 qPrintable(w.status->text()));
    }

    // An empty clipboard inserts nothing and keeps the selection, and says so.
    void emptyClipboard() {
        mainUi w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ui->editorEdit->setPlainText(QStringLiteral("ab"));
        QTextCursor cursor(w.ui->editorEdit->document());
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        w.ui->editorEdit->setTextCursor(cursor);
        QApplication::clipboard()->clear();

        w.ui->actionPasteAsPersian->trigger();

        QCOMPARE(editorPlainText(w.ui->editorEdit), QStringLiteral("ab"));
        QCOMPARE(w.ui->editorEdit->textCursor().selectedText(), QStringLiteral("a"));
        QVERIFY2(
            timeStamped(w.status->text(), QStringLiteral("The clipboard holds no text to paste")),
            qPrintable(w.status->text()));
        QTRY_VERIFY(w.ui->editorEdit->hasFocus());
    }
};

QTEST_MAIN(PasteAsPersianTest)
#include "tst_paste_as_persian.moc"
