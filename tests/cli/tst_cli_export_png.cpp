// ravinta-cli export --format png: the page's picture with an alpha channel, its ink where the
// PDF has it (right-aligned for right-to-left text), trimmed to the ink and a margin or the whole
// page, its size following --dpi; a failed write. (Usage errors: tst_cli_export.)
#include "cli/cli_process.h"

#include <QImage>
#include <QtTest>

namespace {

const QByteArray persian = QString::fromUtf8("سلام دنیا\nاین یک آزمایش است").toUtf8();

QImage exportPng(const QStringList& options, const QByteArray& input = persian) {
    const CliRun r = runCli(QStringList{"export", "--format", "png", "-o", "-"} + options, input);
    if (r.exitCode != 0 || !r.err.isEmpty())
        qWarning("export failed (%d): %s", r.exitCode, r.err.constData());
    return QImage::fromData(r.out, "PNG");
}

// The rectangle of pixels that are not wholly transparent.
QRect inkBox(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class CliExportPngTest : public QObject {
    Q_OBJECT
private slots:
    // Transparent where there is no ink, opaque black ink; the ink stands where the page's
    // layout puts it: right-to-left lines end at 570 pt, left-to-right ones start at 25 pt.
    void inkOnATransparentPage_data() {
        QTest::addColumn<QString>("dir");
        QTest::newRow("rtl") << "rtl";
        QTest::newRow("ltr") << "ltr";
    }
    void inkOnATransparentPage() {
        QFETCH(QString, dir);
        const QImage page = exportPng({"--page", "--dpi", "72", "--dir", dir});
        QCOMPARE(page.size(), QSize(595, 842));
        QVERIFY(page.hasAlphaChannel());
        QCOMPARE(qAlpha(page.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(page.pixel(300, 600)), 0);
        const QRect ink = inkBox(page);
        QVERIFY(!ink.isEmpty());
        int opaque = 0;
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            for (int x = ink.left(); x <= ink.right(); ++x)
                opaque += qAlpha(page.pixel(x, y)) >= 200 && qGray(page.pixel(x, y)) < 40;
        QVERIFY2(opaque > 20, qPrintable(QString::number(opaque)));
        QVERIFY2(ink.width() > 60 && ink.top() < 50, qPrintable(QString::number(ink.width())));
        if (dir == "rtl")
            QVERIFY2(qAbs(ink.right() - 570) <= 2, qPrintable(QString::number(ink.right())));
        else
            QVERIFY2(qAbs(ink.left() - 25) <= 2, qPrintable(QString::number(ink.left())));
    }

    // --crop (the default) keeps the ink and a margin of 12 pt around it, no more than the
    // page shows; the same ink as on the whole page.
    void cropKeepsTheInkAndAMargin() {
        const QImage page = exportPng({"--page"});
        const QImage cropped = exportPng({});
        QCOMPARE(exportPng({"--crop"}), cropped);
        QCOMPARE(page.size(), QSize(2480, 3509)); // 595 x 842 pt at 300 dpi, whole pixels
        QVERIFY(cropped.width() < page.width() / 2 && cropped.height() < page.height() / 10);
        const QRect ink = inkBox(cropped);
        const int margin = 12 * 300 / 72; // 50 pixels
        // The margin is measured from the glyphs' boxes, which hold their ink; each side is
        // rounded out to whole pixels.
        for (int gap : {ink.left(), ink.top(), cropped.width() - 1 - ink.right(),
                        cropped.height() - 1 - ink.bottom()})
            QVERIFY2(gap >= margin - 1 && gap <= 2 * margin, qPrintable(QString::number(gap)));
        QCOMPARE(ink.size(), inkBox(page).size());
    }

    // --dpi scales the picture; an empty text gives the margins alone.
    void dpiScalesTheSize() {
        const QImage at150 = exportPng({"--dpi", "150"});
        const QImage at600 = exportPng({"--dpi=600"});
        // Each side of the trimmed picture is rounded out to a whole pixel at each resolution.
        QVERIFY(qAbs(at600.width() - 4 * at150.width()) <= 8);
        QVERIFY(qAbs(at600.height() - 4 * at150.height()) <= 8);
        QVERIFY(at150.width() > 150);
        QCOMPARE(exportPng({"--page", "--dpi", "144"}).size(), QSize(1190, 1684));
        const QImage empty = exportPng({"--dpi", "72"}, QByteArray());
        QVERIFY(!empty.isNull());
        QVERIFY(inkBox(empty).isEmpty());
        QVERIFY(empty.width() <= 12 && empty.height() <= 12);
    }

    // A folder that cannot be written: a one-line reason, exit 1.
    void reportsAFailedWrite() {
        const CliRun r =
            runCli({"export", "--format", "png", "-o", "/proc/no-such-folder/out.png"}, persian);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.startsWith("ravinta-cli: ") && r.err.count('\n') == 1);
    }
};

QTEST_MAIN(CliExportPngTest)
#include "tst_cli_export_png.moc"
