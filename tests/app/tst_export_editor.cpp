// The export commands of the editor: the dialog they show, the file they write (the renderer's
// output for the editor's text, direction and font), the folder kept under "lastpath", the status
// message, the focus, and failures that leave an existing file as it was.
#include "dialogs.h"
#include "export/svgdocument.h"
#include "export/svgrenderer.h"
#include "mainui.h"
#include "settings_sandbox.h"
#include "ui_main.h"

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
#include <QtTest>

#include <csignal>
#include <memory>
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

    int exec(QMessageBox& box) override {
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

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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
        QCOMPARE(fake->fileDialogs[0].caption, QStringLiteral("Export as SVG..."));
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
        w->dir = dir;
        const QString family = QStringLiteral("Vazir");
        w->ui->fontFaceCbox->setCurrentIndex(w->ui->fontFaceCbox->findText(family));
        QCOMPARE(w->ui->fontFaceCbox->currentText(), family);
        fake->paths = QStringList{at("out.svg")};
        w->_exportSVG();
        const QByteArray expected = ravinta::renderSvg(ravinta::exportDocument(text, dir, family),
                                                       ravinta::ExportType::SVG);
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
