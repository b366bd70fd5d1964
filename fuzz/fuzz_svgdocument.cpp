// The SVG document of the export. The first byte chooses the direction ("rtl", "ltr" or a fuzzed
// string) and the length of the fuzzed font family taken from the front of the text; the rest of
// the text is the editor text. For every input, no crash, and:
//  - exportDocument: the document holds only characters XML 1.0 allows, parses as well-formed
//    XML, and has one tspan more than the wrapped text has lines (the empty piece after the
//    final line feed);
//  - svgDocument with the text's lines as pieces: well-formed as well, one tspan per piece, and
//    each tspan reads back as its piece minus the characters XML cannot carry (line ends read
//    back as the XML parser normalises them).
#include "export/svgdocument.h"
#include "export/wordwrap.h"
#include "fuzzinput.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

FUZZ_CHECK bool xmlAllowed(uint c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The characters of `text` that XML 1.0 allows; surrogate pairs kept, unpaired ones left out.
FUZZ_CHECK QString xmlCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    for (; c < end; ++c) {
        if (c->isHighSurrogate() && c + 1 < end && c[1].isLowSurrogate()) {
            kept.append(c, 2);
            ++c;
        } else if (xmlAllowed(c->unicode())) {
            kept += *c;
        }
    }
    return kept;
}

// Whether every character of `text` is one XML allows (a cheap form of
// xmlCharacters(text) == text, for the whole document).
FUZZ_CHECK bool onlyXmlCharacters(const QString& text) {
    const QChar* c = text.constData();
    const QChar* end = c + text.size();
    for (; c < end; ++c) {
        if (c->isHighSurrogate() && c + 1 < end && c[1].isLowSurrogate())
            ++c;
        else if (!xmlAllowed(c->unicode()))
            return false;
    }
    return true;
}

FUZZ_CHECK QString normaliseLineEnds(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

// Parses `document`; returns the texts of its tspans, or aborts when it is not well-formed.
FUZZ_CHECK QStringList tspans(const QString& document, const QString& input) {
    fuzz::require(onlyXmlCharacters(document), "the document holds only characters XML allows",
                  input, document);
    QXmlStreamReader xml(document);
    QStringList texts;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tspan"))
            texts << xml.readElementText();
    }
    if (xml.hasError()) {
        std::fprintf(stderr, "XML error: %s\n", qPrintable(xml.errorString()));
        fuzz::fail("the document is well-formed XML", input, document);
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int familyLength = (data[0] >> 2) % 16;
    const int dirChoice = data[0] & 3;
    fuzz::forEachReading(data + 1, size - 1, [&](const QString& whole) FUZZ_CHECK {
        const QString family = whole.left(familyLength);
        QString text = whole.mid(familyLength);
        QString dir = dirChoice == 0 ? QStringLiteral("rtl") : QStringLiteral("ltr");
        if (dirChoice == 3) { // a fuzzed direction: the rest of the family field, reversed
            dir = family;
            std::reverse(dir.begin(), dir.end());
        }

        const QString document = ravinta::exportDocument(text, dir, family);
        const int wrappedLines = ravinta::wrapText(text).count(QLatin1Char('\n'));
        fuzz::require(tspans(document, text).size() == wrappedLines + 1,
                      "the document has one tspan more than the wrapped text has lines", text,
                      document);

        const QStringList pieces = text.split(QLatin1Char('\n'));
        const QStringList read = tspans(ravinta::svgDocument(pieces, dir, family), text);
        fuzz::require(read.size() == pieces.size(), "the document has one tspan per piece", text);
        for (int i = 0; i < pieces.size(); ++i)
            fuzz::require(read[i] == normaliseLineEnds(xmlCharacters(pieces[i])),
                          "every tspan reads back as its piece", pieces[i], read[i]);
    });
    return 0;
}
