// What users see: the Unicode Mode result drawn glyph by glyph from left to right, each character
// through the font's character map and nothing else (as the graphics programs it is made for draw
// it), must show the same glyphs, in the same order, as a shaping engine (HarfBuzz's hb-shape)
// gives for the logical text with the same face (Vazir).
//
// The same glyph may sit at two glyph indices of the face (the shaping engine draws an isolated
// letter with the letter's own glyph, the character map gives the presentation form's copy), so
// glyphs are compared by their outlines. The sentences are right-to-left text only: hb-shape lays
// a whole line out as one right-to-left run (it does not reorder digits or Latin words). Left out
// on purpose, as no sequence of presentation forms can show them: the face's contextual
// alternates and glyph compositions (features calt and ccmp, e.g. the compact final yeh after
// meem), heh followed by hamza above (which the shaping engine draws as one composed glyph and
// the converter keeps as letter and mark), and the ALLAH and RIAL SIGN ligatures (which the
// converter writes and the face does not form by shaping).
#include "engine/convert/converter.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainterPath>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestShapingAgreement : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameGlyphsAsAShapingEngine();

private:
    QTemporaryDir dir;
    QString fontPath;
    QRawFont font;
};

void TestShapingAgreement::initTestCase() {
    QFile resource(QStringLiteral(":/editor/fonts/Vazir.ttf"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    font.loadFromData(bytes, 1000, QFont::PreferNoHinting);
    QVERIFY(font.isValid());
    QVERIFY(dir.isValid());
    fontPath = dir.filePath(QStringLiteral("Vazir.ttf"));
    QFile copy(fontPath);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    copy.close();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("hb-shape")).isEmpty(),
             "hb-shape (Debian package libharfbuzz-bin) is needed: run scripts/setup");
}

void TestShapingAgreement::sameGlyphsAsAShapingEngine() {
    const QString path = QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt");
    QFile sentences(path);
    QVERIFY(sentences.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(sentences.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(lines.size() >= 10);
    QProcess hb;
    hb.start(QStringLiteral("hb-shape"),
             {QStringLiteral("--no-glyph-names"), QStringLiteral("--no-positions"),
              QStringLiteral("--no-clusters"), QStringLiteral("--features=-calt,-ccmp"),
              QStringLiteral("--text-file=") + path, fontPath});
    QVERIFY(hb.waitForFinished(60000));
    QCOMPARE(hb.exitCode(), 0);
    const QStringList shaped = QString::fromLatin1(hb.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(shaped.size(), lines.size());

    int differing = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QVector<quint32> expected;
        for (const QString& g : shaped[i].mid(1, shaped[i].size() - 2).split(QLatin1Char('|')))
            expected << g.toUInt();
        const QVector<quint32> drawn =
            font.glyphIndexesForString(ravinta::convertText(lines[i], false, false));
        bool same = drawn.size() == expected.size();
        for (int k = 0; same && k < drawn.size(); ++k)
            same = drawn[k] == expected[k] ||
                   font.pathForGlyph(drawn[k]) == font.pathForGlyph(expected[k]);
        if (!same) {
            ++differing;
            QStringList a, b;
            for (quint32 g : expected)
                a << QString::number(g);
            for (quint32 g : drawn)
                b << QString::number(g);
            qWarning().noquote() << "line" << i + 1 << "\n  shaped:" << a.join(QLatin1Char(' '))
                                 << "\n  drawn: " << b.join(QLatin1Char(' '));
        }
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(TestShapingAgreement)
#include "tst_shaping_agreement.moc"
