// The no-shaping renderer: layout through the character map and the advances (marks at the pen),
// widths at a size, lines drawn against the right or the left margin, transparency, PNG bytes,
// and what it refuses: pictures too large, pixels that do not fill a picture, files that are not
// font files.
#include "fonts/fontfile.h"
#include "fonts/picture.h"
#include "fonts/unshaped_font.h"

#include "core/code_units.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

#include <sys/stat.h>

using ravinta::Alignment;
using ravinta::Picture;
using ravinta::PictureStyle;
using ravinta::UnshapedFont;

Q_DECLARE_METATYPE(ravinta::Alignment)

namespace {

// A pixel's word (premultiplied ARGB in the machine's byte order).
std::uint32_t pixel(const Picture& p, int x, int y) {
    std::uint32_t word;
    std::memcpy(&word, p.pixels.constData() + y * p.stride + 4 * x, 4);
    return word;
}

// Dark and opaque: ink, on white or on transparent paper.
bool inked(const Picture& p, int x, int y) {
    const std::uint32_t word = pixel(p, x, y);
    return (word >> 24) > 127 && ((word >> 16) & 0xFF) < 128;
}

// The columns and rows that hold ink: {left, right, top, bottom}, or {-1, ...} for none.
QRect inkBox(const Picture& p, int top = 0, int bottom = 1 << 30) {
    bottom = std::min(bottom, p.height - 1);
    int left = p.width, right = -1, high = p.height, low = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < p.width; ++x)
            if (inked(p, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                high = std::min(high, y);
                low = std::max(low, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, high), QPoint(right, low));
}

QStringList linesOf(int count, const QString& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines;
}

} // namespace

class PictureTest : public QObject {
    Q_OBJECT

    std::shared_ptr<const UnshapedFont> vazir;

private slots:
    void initTestCase() {
        QFile file(":/editor/fonts/Vazir.ttf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        vazir = UnshapedFont::fromData(file.readAll(), &error);
        QVERIFY2(vazir, qPrintable(error));
    }

    // Glyph after glyph: each through the character map, the pen moved by each advance; a mark
    // (no advance) stays at the pen of the glyph after it; a code point without a glyph is 0.
    void laysOutWithoutShaping() {
        const QString text = units("064E FE8F 0041 FBA4 0041");
        const std::vector<ravinta::PlacedGlyph> glyphs = vazir->layout(text);
        QCOMPARE(glyphs.size(), size_t(5));
        QCOMPARE(glyphs[0].advance, 0);
        QCOMPARE(glyphs[0].x, 0);
        QCOMPARE(glyphs[1].x, 0);
        QVERIFY(glyphs[1].advance > 0);
        QCOMPARE(glyphs[2].x, glyphs[1].advance);
        QCOMPARE(glyphs[3].glyph, 0u);
        QCOMPARE(glyphs[4].x, glyphs[3].x + glyphs[3].advance);
        QVERIFY(glyphs[2].glyph != 0 && glyphs[2].glyph == glyphs[4].glyph);
        QCOMPARE(vazir->missing(text + units("FBA4 0042 FC60")),
                 (std::vector<char32_t>{0xFBA4, 0xFC60}));
        // The width at a size is the advances scaled; a surrogate pair is one code point.
        const int units = glyphs[4].x + glyphs[4].advance;
        QCOMPARE(vazir->width(text, 20), units * 20.0 / vazir->unitsPerEm());
        QCOMPARE(vazir->layout(QString::fromUcs4(U"\U0001F600")).size(), size_t(1));
        QCOMPARE(vazir->width(QString(), 48), 0.0);
    }

    // Lines against the right margin, or the left; one line height apart.
    void drawsLinesAligned_data() {
        QTest::addColumn<Alignment>("alignment");
        QTest::newRow("right") << Alignment::Right;
        QTest::newRow("left") << Alignment::Left;
    }
    void drawsLinesAligned() {
        QFETCH(Alignment, alignment);
        PictureStyle style;
        style.size = 40;
        style.width = 500;
        style.margin = 10;
        style.alignment = alignment;
        QString error;
        const QStringList lines = {units("FEE1 FEFC FEB3"), units("FE8E FE91")};
        const Picture p = ravinta::drawLines(*vazir, lines, style, &error);
        QVERIFY2(!p.pixels.isEmpty(), qPrintable(error));
        QCOMPARE(p.width, 500);
        const double lineHeight = vazir->lineHeight() * 40.0 / vazir->unitsPerEm();
        QCOMPARE(p.height, int(std::ceil(2 * lineHeight)) + 20);
        const int middle = 10 + int(lineHeight);
        const QRect first = inkBox(p, 0, middle - 1), second = inkBox(p, middle, p.height - 1);
        QVERIFY(!first.isNull() && !second.isNull());
        for (const auto& [box, line] : {std::pair{first, lines[0]}, std::pair{second, lines[1]}}) {
            const double width = vazir->width(line, 40);
            // The ink lies within the line's advance, which starts or ends at the margin.
            if (alignment == Alignment::Right) {
                QVERIFY(box.right() <= 490 && box.right() >= 490 - 8);
                QVERIFY(box.left() >= 490 - width - 1);
            } else {
                QVERIFY(box.left() >= 10 && box.left() <= 10 + 8);
                QVERIFY(box.right() <= 10 + width + 1);
            }
        }
    }

    // A mark drawn before its letter lands on that letter; the paper can be transparent.
    void marksLandOnTheGlyphAfterThem() {
        PictureStyle style;
        style.size = 100;
        style.margin = 10;
        style.alignment = Alignment::Left;
        style.paper = 0;
        QString error;
        const Picture bare = ravinta::drawLines(*vazir, {units("FE8F")}, style, &error);
        const Picture marked = ravinta::drawLines(*vazir, {units("064E FE8F")}, style, &error);
        QCOMPARE(marked.width, bare.width);
        const QRect letter = inkBox(bare);
        // The fatha: the ink above the letter's top.
        const QRect fatha = inkBox(marked, 0, letter.top() - 2);
        QVERIFY(!fatha.isNull());
        QVERIFY(fatha.bottom() < letter.top() && fatha.width() < letter.width() / 2);
        QVERIFY(fatha.left() >= letter.left() && fatha.right() <= letter.right());
        QCOMPARE(pixel(marked, 0, 0), 0u); // nothing on the paper: transparent

        // A mark at the end of a line takes no advance, but the picture makes room for its ink.
        const Picture trailing = ravinta::drawLines(*vazir, {units("FE8F 064E")}, style, &error);
        QVERIFY(trailing.width > bare.width);
        QVERIFY(inkBox(trailing).right() < trailing.width - style.margin / 2);
    }

    void writesPng() {
        QString error;
        PictureStyle style;
        style.width = 123;
        const Picture p = ravinta::drawLines(*vazir, {units("FE8D")}, style, &error);
        const QByteArray png = ravinta::pngBytes(p, &error);
        QVERIFY2(png.startsWith("\x89PNG\r\n\x1a\n"), qPrintable(error));
        // IHDR: width and height, big-endian, after the signature and the chunk header.
        auto number = [&](int at) {
            return int(std::uint8_t(png[at])) << 24 | int(std::uint8_t(png[at + 1])) << 16 |
                   int(std::uint8_t(png[at + 2])) << 8 | int(std::uint8_t(png[at + 3]));
        };
        QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(number(16), 123);
        QCOMPARE(number(20), p.height);
    }

    // What cannot fit is refused from the advances, before an outline is read or a pixel
    // allocated. Sides within cairo's 32767 pixels can still come to gigabytes (counted in 64
    // bits: 4 x width x height passes 2^31), and a line of millions of characters is as long as
    // its advances say.
    void refusesPicturesTooLarge_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("width"); // the picture's given width, or 0
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message"); // a pattern
        const QString bytes = "^the picture would be [0-9]+ x [0-9]+ pixels, [0-9]+ MB; a picture "
                              "may take at most 256 MB$";
        const QString sides = "^the picture would be [0-9]+ x [0-9]+ pixels, more than 32767 "
                              "either way$";
        QTest::newRow("seven lines at 2000")
            << 2000.0 << 0 << linesOf(7, QString(12, QChar(0xFE91))) << bytes;
        QTest::newRow("nine lines at 2000, past 2^31 bytes")
            << 2000.0 << 0 << linesOf(9, QString(32, QChar(0xFE91))) << bytes;
        QTest::newRow("ten short lines at 2000")
            << 2000.0 << 0 << linesOf(10, QStringLiteral("a")) << bytes;
        QTest::newRow("a given width")
            << 1000.0 << 30000 << linesOf(6, QStringLiteral("a")) << bytes;
        QTest::newRow("three million characters")
            << 48.0 << 0 << QStringList{QString(3000000, QChar(0xFE91))} << sides;
        QTest::newRow("a million lines")
            << 4.0 << 0 << linesOf(1000000, QStringLiteral("a")) << sides;
    }
    void refusesPicturesTooLarge() {
        QFETCH(double, size);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        PictureStyle style;
        style.size = size;
        style.width = width;
        QString error;
        const Picture p = ravinta::drawLines(*vazir, lines, style, &error);
        QVERIFY(p.pixels.isEmpty());
        QVERIFY2(QRegularExpression(message).match(error).hasMatch(), qPrintable(error));
    }

    // A picture whose pixels do not fill its size is not handed to cairo (which would read
    // beyond them): its size is counted in 64 bits.
    void writesNoPngOfTooFewPixels_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("stride");
        QTest::newRow("a row short") << 10 << 10 << 40;
        QTest::newRow("a narrow stride") << 10 << 1 << 36;
        QTest::newRow("past 2^31 bytes") << 30000 << 30000 << 120000;
        QTest::newRow("empty") << 0 << 0 << 0;
    }
    void writesNoPngOfTooFewPixels() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, stride);
        Picture p;
        p.width = width;
        p.height = height;
        p.stride = stride;
        p.pixels = QByteArray(9 * 40 + 36, '\0');
        QString error;
        QVERIFY(ravinta::pngBytes(p, &error).isEmpty());
        QVERIFY2(error.startsWith("the picture's pixels do not fill"), qPrintable(error));
    }

    // Font files are read only when they are regular files of a font's size: a FIFO would
    // block for ever, a device never end, and a file of gigabytes is too large, not "not a font".
    void readsOnlyFontFiles() {
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo.ttf");
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString large = dir.filePath("large.ttf");
        QFile sparse(large);
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30));
        sparse.close();
        const struct {
            QString path;
            QString message;
        } cases[] = {
            {fifo, fifo + " is not a regular file, so not a font file"},
            {"/dev/zero", "/dev/zero is not a regular file, so not a font file"},
            {dir.path(), dir.path() + " is a folder, not a font file"},
            {large, large + " is too large to be a font file (3072 MB; at most 1024 MB)"},
            {"/nonexistent/font.ttf",
             "cannot open /nonexistent/font.ttf: No such file or directory"},
        };
        for (const auto& c : cases) {
            QByteArray bytes;
            QString error;
            QVERIFY(!ravinta::readFontFile(c.path, &bytes, &error));
            QCOMPARE(error, c.message);
            QVERIFY(!UnshapedFont::fromFile(c.path, &error));
            QCOMPARE(error, c.message);
        }
        QByteArray bytes;
        QString error;
        QVERIFY(ravinta::readFontFile(":/editor/fonts/Vazir.ttf", &bytes, &error));
        QVERIFY(bytes.startsWith(QByteArray("\0\1\0\0", 4)));
    }

    void refuses() {
        QString error;
        QVERIFY(!UnshapedFont::fromData("not a font", &error));
        QCOMPARE(error, QStringLiteral("not a TrueType or OpenType font"));
        PictureStyle huge;
        huge.size = 30000;
        const Picture p = ravinta::drawLines(*vazir, {units("FE8D FE8D")}, huge, &error);
        QVERIFY(p.pixels.isEmpty());
        QVERIFY(error.contains("more than 32767"));
    }
};

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
