/*
 * Turns the export's finished lines into one SVG document as a single string. exportDocument
 * prepares the text by wrapping it, reshaping it and putting it in visual order. It then splits
 * the result at line feeds and passes the pieces to svgDocument. svgDocument writes one <text>
 * element with one <tspan> per piece. Each tspan resets x to the chosen edge and moves down 1.2em
 * from the one before. appendEscaped is the only route by which caller text enters the markup.
 */
#include "export/svgdocument.h"

#include "export/wordwrap.h"
#include "engine/shaping/reshaper.h"
#include "engine/bidi/visualorder.h"

namespace ravinta {
namespace {

// The XML 1.0 Char production: it excludes C0 controls other than tab, line feed and carriage
// return, lone surrogate code units, and U+FFFE and U+FFFF.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Escapes `text` for XML character data (and, with `quote`, for an attribute value between double
// quotation marks), leaving out what XML 1.0 cannot carry.
void appendEscaped(QString& out, const QString& text, bool quote) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A well-formed surrogate pair is copied as a whole with no further test, since every
        // supplementary code point (U+10000 to U+10FFFF) is allowed.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        // Unpaired surrogates and disallowed BMP characters are dropped silently rather than
        // replaced, so a piece may come out shorter than it went in.
        if (c.isSurrogate() || !allowedInXml(c.unicode()))
            continue;
        switch (c.unicode()) {
        case u'&':
            out.append(QLatin1String("&amp;"));
            break;
        case u'<':
            out.append(QLatin1String("&lt;"));
            break;
        case u'>':
            out.append(QLatin1String("&gt;"));
            break;
        // A double quotation mark only ends an attribute value, so character data keeps it as it
        // is.
        case u'"':
            if (quote)
                out.append(QLatin1String("&quot;"));
            else
                out.append(c);
            break;
        default:
            out.append(c);
        }
    }
}

} // namespace

QString svgDocument(const QStringList& pieces, const QString& dir, const QString& family) {
    // Only the exact string "ltr" selects the left edge; any other value, including an empty one,
    // selects the right edge.
    const bool ltr = dir == QLatin1String("ltr");
    const QLatin1String tspanStart =
        ltr ? QLatin1String("<tspan x=\"25\" dy=\"1.2em\" text-anchor=\"start\">")
            : QLatin1String("<tspan x=\"570\" dy=\"1.2em\" text-anchor=\"end\">");
    QString doc;
    // This is only a capacity hint: about 400 characters of fixed markup plus the family, and per
    // piece its text and about 64 for the tspan markup, indentation and line feed.
    int size = 400 + family.size();
    for (const QString& piece : pieces)
        size += piece.size() + 64;
    doc.reserve(size);

    doc += QLatin1String("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" height=\"100%\" "
                         "viewBox=\"0 0 595 842\" direction=\"");
    // The direction is written inside a double-quoted attribute, so quotation marks in it must be
    // escaped too.
    appendEscaped(doc, dir, true);
    doc += QLatin1String("\" xml:lang=\"fa\">\n"
                         "    <title>Velmora Ravinta Export</title>\n"
                         "    <desc>...</desc>\n"
                         "    <text x=\"0\" y=\"17\" font-size = \"11\" font-family=\"");
    appendEscaped(doc, family, true);
    doc += QLatin1String("\">\n");
    bool first = true;
    for (const QString& piece : pieces) {
        doc += QLatin1String(first ? "                " : "        ");
        first = false;
        doc += tspanStart;
        appendEscaped(doc, piece, false);
        doc += QLatin1String("</tspan>\n");
    }
    doc += QLatin1String("    </text>\n</svg>");
    return doc;
}

QString exportDocument(const QString& text, const QString& dir, const QString& family) {
    // wrapText ends every line with a line feed, so the text handed on always ends with one.
    const QString visual = visualOrder(reshape(wrapText(text)));
    return svgDocument(visual.split(QLatin1Char('\n')), dir, family);
}

} // namespace ravinta
