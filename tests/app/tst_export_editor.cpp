// The export commands of the editor: the dialog they show, the file they write (the renderer's
// output for the editor's text, direction and font), the folder kept under "lastpath", the status
// message (with the lines that did not fit), the focus, the wait cursor, and failures that leave an
// existing file as it was.
#include "dialogs.h"
#include "export/svgdocument.h"
#include "export/svgrenderer.h"
#include "mainui.h"
#include "settings_sandbox.h"
#include "special_files.h"
#include "ui_main.h"
#include "wait_cursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>

namespace {

struct SeenFileDialog {
    QString caption, dir, filter;
    QWidget* parent = nullptr;
};

// Answers the save dialog from a script (cancelled once the script is used up) and records every
// file dialog and message box.
class FakeDialogs : public Dialogs {
public:
    QStringList paths;
    QList<SeenFileDialog> fileDialogs;
    QStringList boxes; // "<title>|<text>|<icon>", informative text kept apart
    QStringList informative;
    bool waitCursorUnderBox = false;

    int exec(QMessageBox& box) override {
        waitCursorUnderBox = waitCursorUnderBox || QApplication::overrideCursor();
        boxes << box.windowTitle() + '|' + box.text() + '|' + QString::number(box.icon());
        informative << box.informativeText();
        return QMessageBox::Ok;
    }
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override {
        fileDialogs << SeenFileDialog{caption, dir, filter, parent};
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return QString();
    }
};

const QString errorBox = QStringLiteral("Error|Error! Something went wrong. Unable to export "
                                        "file.|") +
                         QString::number(QMessageBox::Critical);

const QRegularExpression exported("^Text was exported successfully \\[\\d\\d:\\d\\d:\\d\\d\\]$");

} // namespace

class ExportEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeDialogs> fake;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<mainUi> w;

    QString at(const QString& name) const { return tmp->filePath(name); }
    QString lastpath() const { return w->settings->value("lastpath").toString(); }

private slots:
    void initTestCase() {
        useTemporarySettings();
        registerApplicationFonts();
    }

    void init() {
        fake = std::make_unique<FakeDialogs>();
        setDialogs(fake.get());
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        w = std::make_unique<mainUi>();
        w->settings->remove("lastpath");
        w->resize(700, 600);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    void cleanup() {
        w.reset();
        setDialogs(nullptr);
        fake.reset();
        tmp.reset();
    }

    // Every entry point shows the one caption, its own filter, starts in _lastpath(), writes the
    // renderer's output for the editor's text, stores the folder and reports the time.
    void exportsFromEveryEntryPoint_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("actionExport2svg") << "actionExport2svg"
                                          << "(*.svg)" << QByteArray("<?xml");
        QTest::newRow("exportBtn") << "exportBtn"
                                   << "(*.svg)" << QByteArray("<?xml");
        QTest::newRow("actionExport2pdf") << "actionExport2pdf"
                                          << "(*.pdf)" << QByteArray("%PDF-");
        QTest::newRow("actionExport2ps") << "actionExport2ps"
                                         << "(*.ps)" << QByteArray("%!PS-Adobe-3.0");
        QTest::newRow("actionExport2png") << "actionExport2png"
                                          << "PNG image (*.png)" << QByteArray("\x89PNG\r\n");
    }
    void exportsFromEveryEntryPoint() {
        QFETCH(QString, entry);
        QFETCH(QString, filter);
        QFETCH(QByteArray, magic);
        w->ui->editorEdit->setPlainText(QString::fromUtf8("سلام دنیا\nline two"));
        w->ui->fontSizeCbox->setFocus();
        const QString path = at("sub/out"); // used as given: no extension added
        QVERIFY(QDir().mkpath(at("sub")));
        fake->paths = QStringList{path};
        if (QAction* action = w->findChild<QAction*>(entry))
            action->trigger();
        else
            w->findChild<QPushButton*>(entry)->click();

        QCOMPARE(fake->fileDialogs.size(), 1);
        QCOMPARE(fake->fileDialogs[0].caption, entry == "actionExport2png"
                                                   ? QStringLiteral("Export as PNG...")
                                                   : QStringLiteral("Export as SVG..."));
        QCOMPARE(fake->fileDialogs[0].filter, filter);
        QCOMPARE(fake->fileDialogs[0].dir, QDir::homePath());
        QCOMPARE(fake->fileDialogs[0].parent, static_cast<QWidget*>(w.get()));
        QCOMPARE(fake->boxes, QStringList());
        QVERIFY(contents(path).startsWith(magic));
        QCOMPARE(lastpath(), at("sub"));
        QVERIFY2(exported.match(w->status->text()).hasMatch(), qPrintable(w->status->text()));
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
        QCOMPARE(w->ui->editorEdit->toPlainText(), QString::fromUtf8("سلام دنیا\nline two"));

        // The next dialog starts in the stored folder.
        fake->paths = QStringList{at("sub/again")};
        w->_exportPDF();
        QCOMPARE(fake->fileDialogs[1].dir, at("sub"));
    }

    // What is written is the renderer's output for the editor's text, `dir` and the face box.
    void writesTheDocumentOfTheEditor_data() {
        QTest::addColumn<QString>("dir");
        QTest::newRow("rtl") << "rtl";
        QTest::newRow("ltr") << "ltr";
    }
    void writesTheDocumentOfTheEditor() {
        QFETCH(QString, dir);
        const QString text = QString::fromUtf8("یک\u00A0دو & <سه>\n\nfour\tfive");
        w->ui->editorEdit->setPlainText(text);
        w->document().setDirection(dir == QLatin1String("ltr") ? Document::Direction::LeftToRight
                                                               : Document::Direction::RightToLeft);
        const QString family = QStringLiteral("Vazir");
        w->ui->fontFaceCbox->setCurrentIndex(w->ui->fontFaceCbox->findText(family));
        QCOMPARE(w->ui->fontFaceCbox->currentText(), family);
        fake->paths = QStringList{at("out.svg")};
        w->_exportSVG();
        const QByteArray expected =
            ravinta::renderSvg(ravinta::exportDocument(text, dir, family), ravinta::ExportType::SVG)
                .bytes;
        QVERIFY(!expected.isEmpty());
        // cairo numbers its surfaces through the process.
        const QRegularExpression surface("id=\"surface\\d+\"");
        QCOMPARE(QString::fromUtf8(contents(at("out.svg"))).replace(surface, "id=\"surface\""),
                 QString::fromUtf8(expected).replace(surface, "id=\"surface\""));
    }

    // The editor registers the Vazir faces with Qt as well; the export still draws with them.
    void drawsWithTheVazirFaces() {
        w->ui->editorEdit->setPlainText(QString::fromUtf8("سلام"));
        w->ui->fontFaceCbox->setCurrentIndex(w->ui->fontFaceCbox->findText("Vazir"));
        fake->paths = QStringList{at("out.pdf")};
        w->_exportPDF();
        QByteArray pdf = contents(at("out.pdf"));
        QVERIFY(pdf.startsWith("%PDF-"));
        pdf.replace('\0', '?');
        QVERIFY(QString::fromLatin1(pdf).contains(
            QRegularExpression("/BaseFont\\s*/[A-Z]{6}\\+Vazir\\s")));
    }

    // The status message says how many lines did not fit on the page.
    void reportsLinesThatDoNotFit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QStringList lines;
        for (int i = 1; i <= 500; ++i)
            lines << QString::fromUtf8("سطر %1").arg(i);
        QTest::newRow("500 lines")
            << lines.join('\n')
            << "Text was exported successfully; 438 lines did not fit on the page";
        QTest::newRow("a line wider than the page")
            << QString(100, 'W')
            << "Text was exported successfully; 1 line did not fit on the page";
        QTest::newRow("62 lines") << QStringList(lines.mid(0, 62)).join('\n')
                                  << "Text was exported successfully";
    }
    void reportsLinesThatDoNotFit() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        w->ui->editorEdit->setPlainText(text);
        fake->paths = QStringList{at("out.pdf")};
        w->_exportPDF();
        QVERIFY(contents(at("out.pdf")).startsWith("%PDF-"));
        const QRegularExpression shown('^' + QRegularExpression::escape(message) +
                                       " \\[\\d\\d:\\d\\d:\\d\\d\\]$");
        QVERIFY2(shown.match(w->status->text()).hasMatch(), qPrintable(w->status->text()));
        QCOMPARE(fake->boxes, QStringList());
    }

    // The editor's PNG is trimmed to the ink (far narrower than the 2480 pixels of the page at 300
    // dpi) and says what did not fit, as the other exports do.
    void pngIsTrimmedAndReportsLinesThatDoNotFit() {
        QStringList lines;
        for (int i = 1; i <= 500; ++i)
            lines << QString::fromUtf8("سطر %1").arg(i);
        w->ui->editorEdit->setPlainText(lines.join('\n'));
        fake->paths = QStringList{at("out.png")};
        w->_exportPNG();
        const QByteArray png = contents(at("out.png"));
        QVERIFY(png.startsWith("\x89PNG\r\n"));
        // The IHDR chunk: width and height, big-endian, at bytes 16 and 20.
        const auto word = [&png](int at) { return qFromBigEndian<quint32>(png.constData() + at); };
        QVERIFY2(word(16) < 800 && word(20) > 3000, qPrintable(QString::number(word(16))));
        QVERIFY2(w->status->text().startsWith(
                     "Text was exported successfully; 438 lines did not fit on the page"),
                 qPrintable(w->status->text()));
    }

    // The wait cursor covers the rendering only: it is gone when the export ends, whichever way,
    // and no message box shows under it.
    void restoresTheCursor_data() {
        QTest::addColumn<QString>("path"); // "" cancels the dialog
        QTest::newRow("exported") << "out.pdf";
        QTest::newRow("cancelled") << "";
        QTest::newRow("failed") << "missing/out.pdf";
    }
    void restoresTheCursor() {
        QFETCH(QString, path);
        w->ui->editorEdit->setPlainText(QString::fromUtf8("سلام"));
        if (!path.isEmpty())
            fake->paths = QStringList{at(path)};
        w->_exportPDF();
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
        QVERIFY(!fake->waitCursorUnderBox);
        QCOMPARE(fake->boxes.size(), path.startsWith("missing") ? 1 : 0);
    }

    void waitCursorLastsItsScope() {
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
        {
            const WaitCursor busy;
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
        try {
            const WaitCursor busy;
            throw std::runtime_error("rendering failed");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(QApplication::overrideCursor(), static_cast<QCursor*>(nullptr));
    }

    void cancelWritesNothing() {
        w->settings->setValue("lastpath", tmp->path());
        w->status->setText("Ready.");
        w->ui->fontSizeCbox->setFocus();
        w->_exportPS();
        QCOMPARE(fake->fileDialogs.size(), 1);
        QCOMPARE(fake->fileDialogs[0].filter, QStringLiteral("(*.ps)"));
        QCOMPARE(lastpath(), tmp->path());
        QCOMPARE(QDir(tmp->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(w->status->text(), QStringLiteral("Ready."));
        QCOMPARE(fake->boxes, QStringList());
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
    }

    // A FIFO or a device chosen as the target is written into and stays what it is.
    void specialTargetIsWrittenInto_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("FIFO") << true;
        QTest::newRow("device") << false;
    }
    void specialTargetIsWrittenInto() {
        QFETCH(bool, fifo);
        w->ui->editorEdit->setPlainText(QString::fromUtf8("سلام"));
        QString path = at("pipe");
        std::unique_ptr<FifoReader> reader;
        if (fifo) {
            reader = std::make_unique<FifoReader>(path);
            QVERIFY(reader->valid());
        } else {
            path = characterDevice(tmp->path(), "null", 3);
            QVERIFY(!path.isEmpty());
        }
        fake->paths = QStringList{path};
        w->_exportPDF();
        if (fifo)
            QVERIFY(reader->finish().startsWith("%PDF-"));
        QCOMPARE(fake->boxes, QStringList());
        QVERIFY(exported.match(w->status->text()).hasMatch());
        QVERIFY(isNode(path, fifo ? S_IFIFO : S_IFCHR));
    }

    // A file that cannot be written is reported; an existing file keeps its content, no temporary
    // file is left, the folder is stored all the same, the status keeps its text.
    void failedWriteKeepsTheFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("disk full") << "disk full";
        QTest::newRow("folder does not exist") << "missing folder";
        QTest::newRow("a folder in the way") << "folder";
    }
    void failedWriteKeepsTheFile() {
        QFETCH(QString, kind);
        w->ui->editorEdit->setPlainText(QString::fromUtf8("نخستین"));
        QString path = at("place/out.pdf");
        QVERIFY(QDir().mkpath(at("place")));
        QByteArray before;
        if (kind == "disk full") {
            fake->paths = QStringList{path};
            w->_exportPDF(); // a first export that works
            before = contents(path);
            QVERIFY(before.startsWith("%PDF-"));
            w->ui->editorEdit->setPlainText(QString::fromUtf8("دومین متن، بلندتر از نخستین"));
        } else if (kind == "missing folder") {
            path = at("missing/out.pdf");
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        w->status->setText("Ready.");
        fake->paths = QStringList{path};
        {
            rlimit limit{};
            if (kind == "disk full") {
                // Files of this process may not grow beyond 100 bytes, as on a full disk.
                std::signal(SIGXFSZ, SIG_IGN);
                QVERIFY(getrlimit(RLIMIT_FSIZE, &limit) == 0);
                rlimit small = limit;
                small.rlim_cur = 100;
                QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
            }
            w->_exportPDF();
            if (kind == "disk full")
                QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
        }
        QCOMPARE(fake->boxes, QStringList{errorBox});
        QVERIFY(!fake->informative.last().isEmpty());
        QCOMPARE(w->status->text(), QStringLiteral("Ready."));
        QCOMPARE(lastpath(), QFileInfo(path).absolutePath());
        QCOMPARE(QApplication::focusWidget(), w->ui->editorEdit);
        if (kind == "disk full") {
            QCOMPARE(contents(path), before);
            QCOMPARE(QDir(at("place")).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"out.pdf"});
        } else if (kind == "missing folder") {
            QVERIFY(!QFileInfo::exists(path));
        } else {
            QVERIFY(QFileInfo(path).isDir());
        }
    }
};

QTEST_MAIN(ExportEditorTest)
#include "tst_export_editor.moc"
