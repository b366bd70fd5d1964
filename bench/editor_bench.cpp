// Times the Convert button, Apply All and the export to PDF inside the real editor window on one
// document.
// Usage: editor_bench FILE [RUNS]     (run with QT_QPA_PLATFORM=offscreen and a scratch
// XDG_CONFIG_HOME; scripts/bench does both)
//
// The window is shown, the document is loaded into the editor with setPlainText, and each command
// is given as the user gives it (a click on Convert, the Apply All action) and timed from then
// until the events it posted have been processed (the repaint and the layout the user waits for).
// Every Apply All run starts again from the loaded document. Prints one "name value" line per
// figure: the median and the spread of RUNS runs in milliseconds, and the sizes of the results, so
// that a run that did nothing shows.
#include "dialogs.h"
#include "mainui.h"
#include "ui_main.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void settle() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Runs `prepare` (untimed), then times `action` plus the events it leaves behind, `runs` times.
// QTextEdit lays a long document out bit by bit while the window already responds again; the
// second figure ("_whole") goes on until the whole document is laid out.
void timeIt(const char* name, int runs, QTextEdit* editor, const std::function<void()>& prepare,
            const std::function<void()>& action) {
    std::vector<double> ms, whole;
    for (int i = 0; i < runs; ++i) {
        prepare();
        settle();
        editor->document()->pageCount();
        QElapsedTimer timer;
        timer.start();
        action();
        settle();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        editor->document()->pageCount(); // finishes the layout
        whole.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%s_ms %.1f\n%s_min_ms %.1f\n%s_max_ms %.1f\n%s_whole_ms %.1f\n", name, median(ms),
                name, *std::min_element(ms.begin(), ms.end()), name,
                *std::max_element(ms.begin(), ms.end()), name, median(whole));
    std::fflush(stdout);
}

// Answers the export's save dialog with one path.
class ExportTarget : public Dialogs {
public:
    QString path;
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return path;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_bench FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "editor_bench: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStandardPaths::setTestModeEnabled(true);
    registerApplicationFonts();

    mainUi window;
    window.resize(1000, 700);
    window.show();
    settle();
    QTextEdit* editor = window.ui->editorEdit;
    const auto load = [&] { editor->setPlainText(text); };
    // A convert that did nothing leaves the clipboard empty.
    const auto clearClipboard = [] { QGuiApplication::clipboard()->clear(); };
    std::printf("document_chars %d\n", int(text.size()));

    timeIt(
        "load", runs, editor, [] {}, load);

    load();
    window.ui->compatibilityRadio->setChecked(true);
    timeIt("convert_compat", runs, editor, clearClipboard,
           [&] { window.ui->copyConvertBtn->click(); });
    std::printf("convert_compat_result_chars %d\n",
                int(QGuiApplication::clipboard()->text().size()));

    window.ui->standardRadio->setChecked(true);
    timeIt("convert_unicode", runs, editor, clearClipboard,
           [&] { window.ui->copyConvertBtn->click(); });
    std::printf("convert_unicode_result_chars %d\n",
                int(QGuiApplication::clipboard()->text().size()));

    timeIt("applyall", runs, editor, load, [&] { window.ui->actionApplyAll->trigger(); });
    const QString cleaned = editor->toPlainText();
    std::printf("applyall_result_chars %d\napplyall_changed %d\n", int(cleaned.size()),
                cleaned != text ? 1 : 0);

    QTemporaryDir folder;
    ExportTarget target;
    target.path = folder.filePath(QStringLiteral("export.pdf"));
    setDialogs(&target);
    load();
    timeIt(
        "export_pdf", runs, editor, [] {}, [&] { window.ui->actionExport2pdf->trigger(); });
    std::printf("export_pdf_bytes %lld\n", QFileInfo(target.path).size());
    setDialogs(nullptr);
    return 0;
}
