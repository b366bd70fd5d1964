// Start-up: the main window's first state, the title mark, the cursor-position label, the
// platform-dependent sizes and geometry, PATH, the Windows code-page check, and the editor's
// answers to --help and --version.
#include "dialogs.h"
#include "mainui.h"
#include "platform.h"
#include "settings_sandbox.h"
#include "startup.h"
#include "ui_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {
class RecordingDialogs : public Dialogs {
public:
    QStringList titles, texts;
    QList<QMessageBox::Icon> icons;
    int exec(QMessageBox& box) override {
        titles << box.windowTitle();
        texts << box.text();
        icons << box.icon();
        return QMessageBox::Ok;
    }
};
// Types text as key presses carrying the characters (QTest::keyClicks knows only ASCII).
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        useTemporarySettings();
        registerApplicationFonts();
    }
    void cleanup() { platform() = PlatformInfo(); }

    void freshWindow() {
        mainUi w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Velmora Ravinta 2.1.4 - New Document"));
        QCOMPARE(w.pos->text(), QStringLiteral("Ln: 1 | Col: 0 | Lines: 1"));
        QCOMPARE(w.status->text(), QStringLiteral("Ready."));
        QCOMPARE(w.ui->editorEdit->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(w.ui->editorEdit->document()->defaultTextOption().textDirection(),
                 Qt::RightToLeft);
        QCOMPARE(w.document().directionName(), QStringLiteral("rtl"));
        QVERIFY(w.document().fileName().isEmpty());
        QVERIFY(!w.document().isModified());
        QVERIFY(w.ui->frameKb->isHidden());
        QCOMPARE(w.minimumSize(), QSize(643, 575));
        QCOMPARE(w.ui->editorEdit->tabStopDistance(), 33.0);
        // The position label takes a quarter of the status bar, the message label the rest.
        w.resize(800, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(qAbs(w.status->width() - 3 * w.pos->width()) < 12);
    }

    void titleMarkedOnce() {
        mainUi w;
        typeText(w.ui->editorEdit, QStringLiteral("سلام"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Velmora Ravinta 2.1.4 - New Document*"));
        QVERIFY(w.document().isModified());
        typeText(w.ui->editorEdit, QStringLiteral(" دنیا"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Velmora Ravinta 2.1.4 - New Document*"));
    }

    void cursorPosition_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("toStart");
        QTest::addColumn<QString>("label");
        QTest::newRow("two lines") << "ab\nc" << false << "Ln: 2 | Col: 1 | Lines: 2";
        QTest::newRow("back to start") << "ab\nc" << true << "Ln: 1 | Col: 0 | Lines: 2";
        QTest::newRow("empty last paragraph") << "a\n" << false << "Ln: 2 | Col: 0 | Lines: 2";
    }
    void cursorPosition() {
        QFETCH(QString, typed);
        QFETCH(bool, toStart);
        QFETCH(QString, label);
        mainUi w;
        const QStringList lines = typed.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(w.ui->editorEdit, Qt::Key_Return);
            QTest::keyClicks(w.ui->editorEdit, lines[i]);
        }
        if (toStart)
            QTest::keyClick(w.ui->editorEdit, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(w.pos->text(), label);
    }

    void platformSizesAndGeometry_data() {
        QTest::addColumn<bool>("mac");
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("cutBtn") << false << "cutBtn" << QRect(463, 1, 31, 31) << 10;
        QTest::newRow("backspace") << false << "backspaceBtn" << QRect(520, 0, 111, 31) << 10;
        QTest::newRow("convert") << false << "copyConvertBtn" << QRect(520, 0, 111, 50) << 15;
        QTest::newRow("char key") << false << "alefBtn" << QRect(280, 80, 31, 31) << 10;
        QTest::newRow("helper key") << false << "fatheBtn" << QRect(600, 120, 31, 31) << 14;
        QTest::newRow("mac cutBtn") << true << "cutBtn" << QRect(457, -1, 42, 37) << 10;
        QTest::newRow("mac backspace") << true << "backspaceBtn" << QRect(514, -2, 122, 39) << 13;
        QTest::newRow("mac convert") << true << "copyConvertBtn" << QRect(514, -2, 122, 56) << 20;
        QTest::newRow("mac char key") << true << "alefBtn" << QRect(274, 78, 42, 37) << 15;
        QTest::newRow("mac helper key") << true << "fatheBtn" << QRect(594, 118, 42, 37) << 16;
        QTest::newRow("mac size box") << true << "fontSizeCbox" << QRect(153, 0, 61, 35) << 13;
        QTest::newRow("mac separator kept") << true << "line_3" << QRect(388, 2, 3, 29) << 10;
        QTest::newRow("mac radio kept") << true << "standardRadio" << QRect(0, 27, 510, 20) << 13;
    }
    void platformSizesAndGeometry() {
        QFETCH(bool, mac);
        QFETCH(QString, widget);
        QFETCH(QRect, geometry);
        QFETCH(int, pointSize);
        platform().os = mac ? PlatformInfo::Os::MacOS : PlatformInfo::Os::Other;
        mainUi w;
        QWidget* target = w.findChild<QWidget*>(widget);
        QVERIFY(target);
        QCOMPARE(target->geometry(), geometry);
        if (qobject_cast<QRadioButton*>(target)) // may step down to show whole (radioLabelsWhole)
            QVERIFY(target->font().pointSizeF() <= pointSize);
        else
            QCOMPARE(target->font().pointSize(), pointSize);
        QCOMPARE(w.osfontsize, mac ? 13 : 10);
        if (widget == QLatin1String("copyConvertBtn"))
            QCOMPARE(target->font().weight(), int(QFont::Black));
    }

    // The two mode labels show their whole text at any usual screen DPI: the window's geometry
    // is fixed while text grows with the DPI, so a label that would be cut steps down in half
    // points, no further than it must. Each DPI runs in a process of its own.
    void radioLabelsWhole_data() {
        QTest::addColumn<int>("dpi");
        for (int dpi : {96, 100, 120, 144})
            QTest::newRow(qPrintable(QStringLiteral("%1 dpi").arg(dpi))) << dpi;
    }
    void radioLabelsWhole() {
        QFETCH(int, dpi);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_FONT_DPI"), QString::number(dpi));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"radioLabelsWholeHere"});
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardOutput().constData());
    }
    void radioLabelsWholeHere() {
        mainUi w;
        for (QRadioButton* radio : {w.ui->compatibilityRadio, w.ui->standardRadio}) {
            const QString name = radio->objectName();
            QVERIFY2(radio->sizeHint().width() <= radio->width(), qPrintable(name));
            QCOMPARE(radio->font().family(), QStringLiteral("Vazir"));
            // The largest half-point step that fits, the platform size when that fits.
            QRadioButton probe(radio->text());
            probe.setFont(QFont(w.osfontname, w.osfontsize));
            if (probe.sizeHint().width() <= radio->width()) {
                QCOMPARE(radio->font().pointSizeF(), qreal(w.osfontsize));
            } else {
                QFont larger = radio->font();
                larger.setPointSizeF(larger.pointSizeF() + 0.5);
                probe.setFont(larger);
                QVERIFY2(probe.sizeHint().width() > radio->width(), qPrintable(name));
            }
        }
        QCOMPARE(w.ui->compatibilityRadio->text(),
                 QStringLiteral("Compatibility Mode: Uses special fonts, supported by 98% of "
                                "programs (VRC fonts)"));
        QCOMPARE(w.ui->compatibilityRadio->geometry(), QRect(0, 3, 510, 21));
        QCOMPARE(w.ui->standardRadio->geometry(), QRect(0, 27, 510, 20));
    }

    // The folder comes from the executable itself, however the program was named on its command
    // line: never "." or another relative entry, never the folder of a file that merely has the
    // program's name.
    void pathGetsProgramFolder_data() {
        QTest::addColumn<QString>("argv0");
        QTest::addColumn<bool>("decoy"); // a file of the program's name in the current folder
        const QString self = QCoreApplication::applicationFilePath();
        const QString bare = QFileInfo(self).fileName();
        QTest::newRow("full path") << self << false;
        QTest::newRow("bare name") << bare << false;
        QTest::newRow("bare name, a file of that name here") << bare << true;
    }
    void pathGetsProgramFolder() {
        QFETCH(QString, argv0);
        QFETCH(bool, decoy);
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        if (decoy) {
            QFile file(elsewhere.filePath(argv0));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString before = QDir::currentPath();
        const QByteArray path = qgetenv("PATH");
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        appendProgramFolderToPath(argv0.toLocal8Bit().constData(), PlatformInfo());
        const QString after = QString::fromLocal8Bit(qgetenv("PATH"));
        qputenv("PATH", path);
        QVERIFY(QDir::setCurrent(before));
        const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
        QCOMPARE(after, QString::fromLocal8Bit(path) + QLatin1Char(':') + folder);
    }

    void codePageCommands_data() {
        QTest::addColumn<int>("os");
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("command");
        const int win = int(PlatformInfo::Os::Windows);
        QTest::newRow("7") << win << 1256 << "7"
                           << "control intl.cpl,,3";
        QTest::newRow("vista") << win << 1256 << "Vista"
                               << "control intl.cpl,,3";
        QTest::newRow("10") << win << 1256 << "10"
                            << "control intl.cpl,,2";
        QTest::newRow("8.1") << win << 1256 << "8.1"
                             << "control intl.cpl,,2";
        QTest::newRow("latin code page") << win << 1252 << "7"
                                         << "";
        QTest::newRow("linux") << int(PlatformInfo::Os::Other) << 1256 << ""
                               << "";
        QTest::newRow("macos") << int(PlatformInfo::Os::MacOS) << 1256 << ""
                               << "";
    }
    void codePageCommands() {
        QFETCH(int, os);
        QFETCH(int, codePage);
        QFETCH(QString, release);
        QFETCH(QString, command);
        PlatformInfo info;
        info.os = PlatformInfo::Os(os);
        info.ansiCodePage = unsigned(codePage);
        info.windowsRelease = release;
        QCOMPARE(codePageCommand(info), command);

        RecordingDialogs recorder;
        setDialogs(&recorder);
        QStringList ran;
        const bool stop = stopForCodePage(info, [&](const QString& c) { ran << c; });
        setDialogs(nullptr);
        QCOMPARE(stop, !command.isEmpty());
        QCOMPARE(ran, command.isEmpty() ? QStringList() : QStringList{command});
        QCOMPARE(recorder.titles, command.isEmpty() ? QStringList() : QStringList{"Error"});
        if (!command.isEmpty())
            QCOMPARE(recorder.icons.first(), QMessageBox::Critical);
    }

    // The built editor answers --help and --version on standard output and ends with status 0
    // before it needs a display: it runs here with the X11 platform and no display, where
    // reaching the window would end it with an error. Qt's own options may stand before them.
    void helpAndVersionWithoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("startsWith");
        QTest::newRow("--version") << QStringList{"--version"} << QStringLiteral("ravinta 2.1.4\n");
        QTest::newRow("--help") << QStringList{"--help"} << QStringLiteral("Usage: ravinta ");
        QTest::newRow("after Qt options")
            << QStringList{"-style", "fusion", "--version"} << QStringLiteral("ravinta 2.1.4\n");
    }
    void helpAndVersionWithoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, startsWith);
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(RAVINTA_EDITOR), arguments);
        QVERIFY(editor.waitForFinished(30000));
        QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
        QCOMPARE(editor.exitCode(), 0);
        const QString out = QString::fromUtf8(editor.readAllStandardOutput());
        QVERIFY2(out.startsWith(startsWith), qPrintable(out));
        QCOMPARE(editor.readAllStandardError(), QByteArray());
        if (arguments.contains(QStringLiteral("--help")))
            QVERIFY(out.contains(QStringLiteral("--version")));
    }

    // Any other argument is ignored as before: the editor starts and keeps running.
    void otherArgumentsStartTheEditor() {
        QTemporaryDir config;
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(RAVINTA_EDITOR),
                     {QStringLiteral("notes.txt"), QStringLiteral("--frobnicate")});
        QVERIFY(editor.waitForStarted());
        QVERIFY2(!editor.waitForFinished(3000), editor.readAllStandardOutput().constData());
        editor.kill();
        editor.waitForFinished();
        QCOMPARE(editor.readAllStandardOutput(), QByteArray());
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
