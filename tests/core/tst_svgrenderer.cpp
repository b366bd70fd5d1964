// The renderer: one A4-proportioned page in each format, lines placed as anchored, characters drawn
// in the order they stand, the Vazir faces found. Geometry is checked on the PDF, rasterised with
// pdftoppm.
#include "export/svgdocument.h"
#include "export/svgrenderer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using ravinta::ExportType;
using ravinta::renderSvg;
using ravinta::svgDocument;

Q_DECLARE_METATYPE(ravinta::ExportType)

namespace {

constexpr int pxPerUnit = 4; // rasterised at 288 dpi: one unit (point) is four pixels

const QChar alef(0xFE8D); // ALEF isolated: a tall stroke, nothing below the baseline
const QChar beh(0xFE8F);  // BEH isolated: low and wide, its dot below the baseline

// A grey-scale picture of the PDF's page.
struct Raster {
    int width = 0;
    int height = 0;
    QByteArray pixels;
    bool ink(int x, int y) const { return uchar(pixels.at(y * width + x)) < 128; }
};

Raster rasterise(const QByteArray& pdf) {
    Raster raster;
    QTemporaryDir dir;
    QFile file(dir.filePath("page.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return raster;
    file.close();
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-gray", "-r", QString::number(72 * pxPerUnit), "-singlefile",
                                file.fileName(), dir.filePath("page")});
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        qWarning("pdftoppm (poppler-utils) failed: %s", qPrintable(pdftoppm.errorString()));
        return raster;
    }
    QFile pgm(dir.filePath("page.pgm"));
    if (!pgm.open(QIODevice::ReadOnly))
        return raster;
    const QByteArray bytes = pgm.readAll();
    // "P5" width height maxval, each followed by one white-space byte, then the pixels.
    const QRegularExpression header("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s");
    const QRegularExpressionMatch m = header.match(QString::fromLatin1(bytes.left(64)));
    if (!m.hasMatch())
        return raster;
    raster.width = m.captured(1).toInt();
    raster.height = m.captured(2).toInt();
    raster.pixels = bytes.mid(m.capturedLength());
    if (raster.pixels.size() != raster.width * raster.height)
        raster = Raster();
    return raster;
}

// The ink inside the band of page units [top, bottom), columns [left, right), in page units;
// an empty rectangle when there is none.
QRectF inkBox(const Raster& r, double top, double bottom, double left = 0, double right = 595) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = qMax(0, int(top * pxPerUnit)); y < qMin(r.height, int(bottom * pxPerUnit)); ++y) {
        for (int x = qMax(0, int(left * pxPerUnit)); x < qMin(r.width, int(right * pxPerUnit));
             ++x) {
            if (r.ink(x, y)) {
                x0 = qMin(x0, x);
                y0 = qMin(y0, y);
                x1 = qMax(x1, x + 1);
                y1 = qMax(y1, y + 1);
            }
        }
    }
    if (x1 < 0)
        return QRectF();
    return QRectF(QPointF(double(x0) / pxPerUnit, double(y0) / pxPerUnit),
                  QPointF(double(x1) / pxPerUnit, double(y1) / pxPerUnit));
}

double baseline(int line) {
    return 17 + 13.2 * line;
} // line counts from 1

// The file's bytes as text to search; binary parts (font data, NUL bytes) come out as '?'.
QString searchable(QByteArray bytes) {
    for (char& c : bytes) {
        if (c == 0 || uchar(c) >= 0x80)
            c = '?';
    }
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QByteArray render(const QString& document, ExportType type) {
    QString error;
    const QByteArray bytes = renderSvg(document, type, &error);
    if (bytes.isEmpty())
        qWarning("rendering failed: %s", qPrintable(error));
    return bytes;
}

} // namespace

class SvgRendererTest : public QObject {
    Q_OBJECT
private slots:
    void onePageInEachFormat_data();
    void onePageInEachFormat();
    void placesEveryLine_data();
    void placesEveryLine();
    void persianLineEndsAtTheRightMargin();
    void drawsCharactersInTheirOrder_data();
    void drawsCharactersInTheirOrder();
    void keepsLeadingSpaces();
    void findsTheFamily();
    void failsOnBrokenDocuments_data();
    void failsOnBrokenDocuments();
};

void SvgRendererTest::onePageInEachFormat_data() {
    QTest::addColumn<ExportType>("type");
    QTest::newRow("SVG") << ExportType::SVG;
    QTest::newRow("PDF") << ExportType::PDF;
    QTest::newRow("PS") << ExportType::PS;
}

void SvgRendererTest::onePageInEachFormat() {
    QFETCH(ExportType, type);
    // 70 lines: more than fit, yet still one page.
    const QStringList pieces = QVector<QString>(70, QStringLiteral("line")).toList();
    const QByteArray out = render(svgDocument(pieces, "rtl", "Vazir"), type);
    QVERIFY(!out.isEmpty());
    switch (type) {
    case ExportType::PDF: {
        QVERIFY(out.startsWith("%PDF-"));
        const QString text = searchable(out);
        QVERIFY(
            text.contains(QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+595\\s+842\\s*\\]")));
        QCOMPARE(text.count(QRegularExpression("/Type\\s*/Page\\b")), 1);
        break;
    }
    case ExportType::PS: {
        QVERIFY(out.startsWith("%!PS-Adobe-3.0"));
        const QString text = searchable(out);
        QVERIFY(text.contains(QRegularExpression("%%DocumentMedia: \\S+ 595 842 ")));
        QVERIFY(text.contains("%%Pages: 1\n"));
        QCOMPARE(text.count(QRegularExpression("^%%Page: ", QRegularExpression::MultilineOption)),
                 1);
        break;
    }
    case ExportType::SVG: {
        QXmlStreamReader reader(out);
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("svg"));
        const QXmlStreamAttributes a = reader.attributes();
        QCOMPARE(a.value("width").toString(), QStringLiteral("595pt"));
        QCOMPARE(a.value("height").toString(), QStringLiteral("842pt"));
        QCOMPARE(a.value("viewBox").toString(), QStringLiteral("0 0 595 842"));
        while (!reader.atEnd())
            reader.readNext();
        QVERIFY(!reader.hasError());
        break;
    }
    }
}

void SvgRendererTest::placesEveryLine_data() {
    QTest::addColumn<QString>("dir");
    QTest::newRow("rtl: right end at 570") << "rtl";
    QTest::newRow("ltr: left end at 25") << "ltr";
}

// 62 lines of "H" (flat on its baseline, straight sides): every baseline 13.2 units below the one
// before, from 17 + 13.2 down to 835.4, each line's anchored end on its x.
void SvgRendererTest::placesEveryLine() {
    QFETCH(QString, dir);
    QStringList pieces = QVector<QString>(62, QStringLiteral("HHH")).toList();
    pieces << QString();
    const Raster page = rasterise(render(svgDocument(pieces, dir, "Vazir"), ExportType::PDF));
    QCOMPARE(page.width, 595 * pxPerUnit);
    QCOMPARE(page.height, 842 * pxPerUnit);
    for (int line = 1; line <= 62; ++line) {
        const QRectF box = inkBox(page, baseline(line) - 12, baseline(line) + 1);
        QVERIFY2(!box.isEmpty(), qPrintable(QString("line %1 has no ink").arg(line)));
        QVERIFY2(qAbs(box.bottom() - baseline(line)) <= 0.5,
                 qPrintable(QString("line %1 sits at %2").arg(line).arg(box.bottom())));
        const double end = dir == "rtl" ? box.right() : box.left();
        const double x = dir == "rtl" ? 570 : 25;
        QVERIFY2(qAbs(end - x) <= 1.5,
                 qPrintable(QString("line %1 ends at %2, not %3").arg(line).arg(end).arg(x)));
    }
}

void SvgRendererTest::persianLineEndsAtTheRightMargin() {
    const QString text = QString::fromUtf8("سلام دنیا، این یک آزمایش است");
    const Raster page =
        rasterise(render(ravinta::exportDocument(text, "rtl", "Vazir"), ExportType::PDF));
    const QRectF box = inkBox(page, baseline(1) - 12, baseline(1) + 5);
    QVERIFY(!box.isEmpty());
    QVERIFY2(box.right() > 568.5 && box.right() <= 570.5,
             qPrintable(QString("ink ends at %1").arg(box.right())));
    QVERIFY2(box.width() > 100, qPrintable(QString("line only %1 wide").arg(box.width())));
}

void SvgRendererTest::drawsCharactersInTheirOrder_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("alefLeft");
    QTest::newRow("alef, beh") << QString(alef) + beh << true;
    QTest::newRow("beh, alef") << QString(beh) + alef << false;
}

// Two right-to-left letters must come out as they stand, the first on the left: a renderer that
// applied its own bidirectional reordering would swap them.
void SvgRendererTest::drawsCharactersInTheirOrder() {
    QFETCH(QString, piece);
    QFETCH(bool, alefLeft);
    for (const QString dir : {"rtl", "ltr"}) {
        const Raster page =
            rasterise(render(svgDocument({piece, ""}, dir, "Vazir"), ExportType::PDF));
        const QRectF line = inkBox(page, baseline(1) - 12, baseline(1) + 6);
        QVERIFY(!line.isEmpty());
        const double middle = line.center().x();
        const QRectF left = inkBox(page, line.top(), line.bottom() + 0.01, line.left(), middle);
        const QRectF right = inkBox(page, line.top(), line.bottom() + 0.01, middle, line.right());
        const QRectF& alefBox = alefLeft ? left : right;
        const QRectF& behBox = alefLeft ? right : left;
        QVERIFY(!alefBox.isEmpty() && !behBox.isEmpty());
        QVERIFY2(alefBox.top() < behBox.top() - 2,
                 qPrintable(dir + ": the tall letter is not where it stands"));
        QVERIFY2(behBox.bottom() > baseline(1) + 1 && alefBox.bottom() <= baseline(1) + 0.5,
                 qPrintable(dir + ": the dotted letter is not where it stands"));
    }
}

void SvgRendererTest::keepsLeadingSpaces() {
    const Raster page =
        rasterise(render(svgDocument({"H", "    H", ""}, "ltr", "Vazir"), ExportType::PDF));
    const QRectF first = inkBox(page, baseline(1) - 12, baseline(1) + 1);
    const QRectF second = inkBox(page, baseline(2) - 12, baseline(2) + 1);
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY2(second.left() - first.left() > 4,
             qPrintable(QString("indented by %1 only").arg(second.left() - first.left())));
}

void SvgRendererTest::findsTheFamily() {
    const QStringList pieces{QString(alef) + beh + " Hello", ""};
    const QByteArray regular = render(svgDocument(pieces, "rtl", "Vazir"), ExportType::PDF);
    QVERIFY(searchable(regular).contains(QRegularExpression("/BaseFont\\s*/[A-Z]{6}\\+Vazir\\s")));
    const QByteArray black = render(svgDocument(pieces, "rtl", "Vazir Black"), ExportType::PDF);
    QVERIFY(
        searchable(black).contains(QRegularExpression("/BaseFont\\s*/[A-Z]{6}\\+Vazir-?Black")));
    // An unknown family still draws, with whatever fontconfig picks.
    const QByteArray unknown =
        render(svgDocument(pieces, "rtl", "No Such Family 7f3a"), ExportType::PDF);
    QVERIFY(unknown.startsWith("%PDF-"));
    QVERIFY(searchable(unknown).contains(QRegularExpression("/BaseFont\\s*/")));
}

void SvgRendererTest::failsOnBrokenDocuments_data() {
    QTest::addColumn<QString>("document");
    QTest::newRow("empty") << QString();
    QTest::newRow("cut short") << svgDocument({"abc", ""}, "rtl", "Vazir").chopped(3);
    QTest::newRow("unescaped ampersand") << QString("<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                                    "<text>a & b</text></svg>");
    QTest::newRow("character XML forbids")
        << QString("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>a") + QChar(0x01) +
               "</text></svg>";
}

void SvgRendererTest::failsOnBrokenDocuments() {
    QFETCH(QString, document);
    for (ExportType type : {ExportType::SVG, ExportType::PDF, ExportType::PS}) {
        QString error;
        QVERIFY(renderSvg(document, type, &error).isEmpty());
        QVERIFY(!error.isEmpty());
    }
}

QTEST_MAIN(SvgRendererTest)
#include "tst_svgrenderer.moc"
