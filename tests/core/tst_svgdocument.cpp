// The export's SVG document: exact bytes, placement by direction, escaping, well-formedness.
#include "export/svgdocument.h"

#include <QXmlStreamReader>
#include <QtTest>

using ravinta::exportDocument;
using ravinta::svgDocument;

namespace {

struct Parsed {
    bool wellFormed = false;
    QString direction;
    QString family;
    QStringList pieces;
    QStringList xs;
    QStringList anchors;
};

Parsed parse(const QString& document) {
    Parsed p;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("svg")) {
            p.direction = a.value(QLatin1String("direction")).toString();
        } else if (reader.name() == QLatin1String("text")) {
            p.family = a.value(QLatin1String("font-family")).toString();
        } else if (reader.name() == QLatin1String("tspan")) {
            p.xs << a.value(QLatin1String("x")).toString();
            p.anchors << a.value(QLatin1String("text-anchor")).toString();
            p.pieces << reader.readElementText();
        }
    }
    if (reader.hasError())
        qWarning() << reader.errorString();
    p.wellFormed = !reader.hasError();
    return p;
}

} // namespace

class SvgDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void exactBytes();
    void placesLinesByDirection_data();
    void placesLinesByDirection();
    void escapesAndMends_data();
    void escapesAndMends();
    void buildsFromEditorText_data();
    void buildsFromEditorText();
};

void SvgDocumentTest::exactBytes() {
    const QString expected = QString::fromUtf8(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" viewBox=\"0 0 "
        "595 842\" direction=\"rtl\" xml:lang=\"fa\">\n"
        "    <title>Velmora Ravinta Export</title>\n"
        "    <desc>...</desc>\n"
        "    <text x=\"0\" y=\"17\" font-size = \"11\" font-family=\"Vazir\">\n"
        "                <tspan x=\"570\" dy=\"1.2em\" text-anchor=\"end\">ﻡﻼﺳ</tspan>\n"
        "        <tspan x=\"570\" dy=\"1.2em\" text-anchor=\"end\">\tab  c</tspan>\n"
        "        <tspan x=\"570\" dy=\"1.2em\" text-anchor=\"end\"></tspan>\n"
        "    </text>\n"
        "</svg>");
    QCOMPARE(svgDocument({QString::fromUtf8("ﻡﻼﺳ"), "\tab  c", ""}, "rtl", "Vazir"), expected);

    const QString ltr = svgDocument({""}, "ltr", "Vazir Black");
    QVERIFY(ltr.contains(" direction=\"ltr\" xml:lang=\"fa\">\n"));
    QVERIFY(
        ltr.contains("font-family=\"Vazir Black\">\n"
                     "                <tspan x=\"25\" dy=\"1.2em\" text-anchor=\"start\"></tspan>\n"
                     "    </text>\n</svg>"));
}

void SvgDocumentTest::placesLinesByDirection_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("rtl") << "rtl"
                         << "570"
                         << "end";
    QTest::newRow("ltr") << "ltr"
                         << "25"
                         << "start";
    QTest::newRow("any other value") << ""
                                     << "570"
                                     << "end";
}

void SvgDocumentTest::placesLinesByDirection() {
    QFETCH(QString, dir);
    QFETCH(QString, x);
    QFETCH(QString, anchor);
    const QStringList pieces{"one", "", "three", ""};
    const Parsed p = parse(svgDocument(pieces, dir, "Vazir"));
    QVERIFY(p.wellFormed);
    QCOMPARE(p.direction, dir);
    QCOMPARE(p.pieces, pieces);
    QCOMPARE(p.xs, QVector<QString>(pieces.size(), x).toList());
    QCOMPARE(p.anchors, QVector<QString>(pieces.size(), anchor).toList());
}

void SvgDocumentTest::escapesAndMends_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("written");       // the piece as it stands in the document
    QTest::addColumn<QString>("writtenFamily"); // the attribute as it stands
    QTest::addColumn<QString>("keptPiece");     // what a parser reads back
    QTest::addColumn<QString>("keptFamily");

    QTest::newRow("markup characters") << "a&b<c>d\"e'"
                                       << "Va\"z&<>'"
                                       << "a&amp;b&lt;c&gt;d\"e'"
                                       << "Va&quot;z&amp;&lt;&gt;'"
                                       << "a&b<c>d\"e'"
                                       << "Va\"z&<>'";
    QTest::newRow("entity-like text") << "&amp;"
                                      << "Vazir"
                                      << "&amp;amp;"
                                      << "Vazir"
                                      << "&amp;"
                                      << "Vazir";
    const QString controls = QString("a") + QChar(0x01) + "b" + QChar(0x1F) + "c" + QChar(0x00) +
                             "\t" + QChar(0x7F) + QChar(0x85);
    QTest::newRow("C0 controls left out, tab and C1 kept")
        << controls << QString("Vaz") + QChar(0x0B) + "ir"
        << QString("abc\t") + QChar(0x7F) + QChar(0x85) << "Vazir"
        << QString("abc\t") + QChar(0x7F) + QChar(0x85) << "Vazir";
    QTest::newRow("non-characters FFFE FFFF left out")
        << QString("x") + QChar(0xFFFE) + QChar(0xFFFD) + QChar(0xFFFF) << "Vazir"
        << QString("x") + QChar(0xFFFD) << "Vazir" << QString("x") + QChar(0xFFFD) << "Vazir";
    const QString pair = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("unpaired surrogates left out, pairs kept")
        << QString(QChar(0xDC00)) + "a" + pair + QChar(0xD83D) + "b" + QChar(0xD83D)
        << QString(QChar(0xDFFF)) + "Vazir"
        << "a" + pair + "b"
        << "Vazir"
        << "a" + pair + "b"
        << "Vazir";
}

void SvgDocumentTest::escapesAndMends() {
    QFETCH(QString, piece);
    QFETCH(QString, family);
    QFETCH(QString, written);
    QFETCH(QString, writtenFamily);
    QFETCH(QString, keptPiece);
    QFETCH(QString, keptFamily);
    const QString document = svgDocument({piece, ""}, "rtl", family);
    QVERIFY(document.contains(">" + written + "</tspan>\n"));
    QVERIFY(document.contains("font-family=\"" + writtenFamily + "\">\n"));
    const Parsed p = parse(document);
    QVERIFY(p.wellFormed);
    QCOMPARE(p.pieces, QStringList({keptPiece, ""}));
    QCOMPARE(p.family, keptFamily);
}

void SvgDocumentTest::buildsFromEditorText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    const QString a100 = QString("a").repeated(50) + " " + QString("b").repeated(49);
    const QString a101 = QString("a").repeated(50) + " " + QString("b").repeated(50);
    const QString word = QString("x").repeated(120);

    QTest::newRow("empty document") << QString() << QStringList{"", ""};
    QTest::newRow("line feed at the end") << "abc\n" << QStringList{"abc", "", ""};
    QTest::newRow("100 characters") << a100 << QStringList{a100, ""};
    QTest::newRow("101 characters")
        << a101 << QStringList{QString("a").repeated(50), QString("b").repeated(50), ""};
    QTest::newRow("long word") << "aa " + word + " bb" << QStringList{"aa", word, "bb", ""};
    QTest::newRow("120 spaces") << QString(" ").repeated(120) << QStringList{"", ""};
    QTest::newRow("tab in a short line") << "a\tb" << QStringList{"a\tb", ""};
    QTest::newRow("tab in a long line") << "a\tb " + word << QStringList{"a       b", word, ""};
    // Reshaped first (seen initial, lam-alef final ligature, meem isolated), then reversed.
    QTest::newRow("persian reshaped, then in visual order")
        << QString::fromUtf8("سلام\nabc")
        << QStringList{QString::fromUtf8("\uFEE1\uFEFC\uFEB3"), "abc", ""};
    QTest::newRow("mixed line") << QString::fromUtf8("من abc")
                                << QStringList{QString::fromUtf8("abc \uFEE6\uFEE3"), ""};
    QTest::newRow("escaped markup") << "<b>&" << QStringList{"<b>&", ""};
}

void SvgDocumentTest::buildsFromEditorText() {
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    for (const QString dir : {"rtl", "ltr"}) {
        const QString document = exportDocument(text, dir, "Vazir");
        const Parsed p = parse(document);
        QVERIFY(p.wellFormed);
        QCOMPARE(p.pieces, pieces);
        QCOMPARE(p.direction, dir);
        QCOMPARE(document, svgDocument(pieces, dir, "Vazir"));
    }
}

QTEST_APPLESS_MAIN(SvgDocumentTest)
#include "tst_svgdocument.moc"
