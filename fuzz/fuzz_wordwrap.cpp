// The export's word wrapper. The first byte picks the width (1..128) for wrapLine; wrapText is
// always at its fixed 100. For every input, no crash, and:
//  - wrapLine: no output line is empty or holds a line feed, ends with a space, or (but the
//    first) starts with one; a line longer than the width is one unbreakable chunk (no space
//    after its leading spaces); the words are all kept: with spaces, tabs, vertical tabs, form
//    feeds and carriage returns taken out, the output lines joined give the input;
//  - wrapText: the result ends with a line feed, each of its lines is at most 100 code points or
//    one unbreakable chunk, a line of at most 100 code points is taken unchanged, and nothing but
//    those blanks is lost or added.
#include "export/wordwrap.h"
#include "fuzzinput.h"

#include <QSet>

namespace {

FUZZ_CHECK bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0x0B) ||
           c == QChar(0x0C) || c == QLatin1Char('\r');
}

FUZZ_CHECK QString withoutBlanks(const QString& text) {
    QString kept(text.size(), Qt::Uninitialized);
    QChar* out = kept.data();
    for (const QChar *c = text.constData(), *end = c + text.size(); c < end; ++c)
        if (!isBlank(*c) && *c != QLatin1Char('\n'))
            *out++ = *c;
    kept.truncate(int(out - kept.constData()));
    return kept;
}

FUZZ_CHECK bool isOneChunk(const QString& line) {
    int i = 0;
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return !line.mid(i).contains(QLatin1Char(' '));
}

FUZZ_CHECK void checkLine(const QString& line, int width) {
    const QStringList out = ravinta::wrapLine(line, width);
    for (int i = 0; i < out.size(); ++i) {
        const QString& o = out[i];
        fuzz::require(!o.isEmpty() && !o.contains(QLatin1Char('\n')),
                      "wrapLine gives no empty line and no line feed", line, o);
        fuzz::require(!o.endsWith(QLatin1Char(' ')), "wrapLine drops spaces at line ends", line, o);
        fuzz::require(i == 0 || !o.startsWith(QLatin1Char(' ')),
                      "wrapLine drops spaces at the start of every line but the first", line, o);
        fuzz::require(ravinta::codePointCount(o) <= width || isOneChunk(o),
                      "wrapLine keeps lines within the width unless one chunk is longer", line, o);
    }
    fuzz::require(withoutBlanks(out.join(QString())) == withoutBlanks(line),
                  "wrapLine keeps every word", line, out.join(QLatin1Char('\n')));
}

FUZZ_CHECK void checkText(const QString& text) {
    const QString wrapped = ravinta::wrapText(text);
    fuzz::require(wrapped.endsWith(QLatin1Char('\n')), "wrapText ends with a line feed", text,
                  wrapped);
    const QStringList lines = wrapped.left(wrapped.size() - 1).split(QLatin1Char('\n'));
    for (const QString& line : lines)
        fuzz::require(ravinta::codePointCount(line) <= ravinta::wrapWidth || isOneChunk(line),
                      "wrapText keeps lines within 100 code points", text, wrapped);
    const QSet<QString> outputLines(lines.begin(), lines.end());
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (ravinta::codePointCount(line) <= ravinta::wrapWidth)
            fuzz::require(outputLines.contains(line), "wrapText takes a short line unchanged", text,
                          wrapped);
    fuzz::require(withoutBlanks(wrapped) == withoutBlanks(text), "wrapText keeps every word", text,
                  wrapped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int width = 1 + data[0] % 128;
    fuzz::forEachReading(data + 1, size - 1, [width](const QString& text) FUZZ_CHECK {
        for (const QString& line : text.split(QLatin1Char('\n')))
            checkLine(line, width);
        checkText(text);
    });
    return 0;
}
