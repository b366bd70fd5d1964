// Convert for a width, in characters. The first byte picks the width (1..64, low six bits), the
// mode (bit 6: Compatibility Mode) and VideoStudio (bit 7). For every input, no crash, and:
//  - every paragraph gives at least one line, and is wrapped on its own;
//  - each line's width is the number of code points of its conversion, and it is within the width
//    unless the line is one word (no break space in it); where a paragraph gives several lines,
//    none converts to spaces only;
//  - a paragraph's lines are pieces of it, in order, and what lies between them (spaces at the
//    breaks, lines left out) converts to spaces or nothing;
//  - in Unicode Mode a line's conversion holds the reshaped line's characters (the direction the
//    paragraph gives it changes their order, and which marks pair into shadda ligatures, which
//    are counted as two) and exactly its own directional marks: the mark that sets the direction
//    is taken out again, and nothing else;
//  - convertForWidth is the lines' conversions joined (line feeds at the ends removed in
//    Compatibility Mode), and with a width nothing reaches it is convertText;
//  - what a line leaves out lies within the line and its conversion, in order; what the whole
//    text leaves out lies within it and the result, and with a width nothing reaches it is what
//    convertText leaves out.
#include "engine/convert/converter.h"
#include "engine/convert/widthconverter.h"
#include "engine/shaping/reshaper.h"
#include "fuzzinput.h"

#include <QStringList>

#include <unicode/uchar.h>

#include <algorithm>

namespace {

// Where a line may break: white space but the no-break spaces and the line feed, and U+200B.
FUZZ_CHECK bool isBreakSpace(QChar c) {
    const char16_t u = c.unicode();
    if (u == 0x000A || u == 0x00A0 || u == 0x2007 || u == 0x202F)
        return false;
    return u == 0x200B || u_isUWhiteSpace(u);
}

FUZZ_CHECK int codePoints(const QString& text) {
    int count = 0;
    for (int i = 0; i < text.size(); ++i, ++count)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return count;
}

FUZZ_CHECK int directionalMarks(const QString& text) {
    return text.count(QChar(0x200E)) + text.count(QChar(0x200F));
}

// Code units, a shadda ligature (U+FC60..U+FC62) counted as the two marks it joins.
FUZZ_CHECK int unitsOfMarks(const QString& text) {
    int count = text.size();
    for (const QChar c : text)
        count += c.unicode() >= 0xFC60 && c.unicode() <= 0xFC62;
    return count;
}

FUZZ_CHECK bool isBlank(const QString& converted) {
    return std::all_of(converted.begin(), converted.end(), [](QChar c) { return isBreakSpace(c); });
}

FUZZ_CHECK void check(const QString& text, int width, bool compat, bool videoStudio) {
    QStringList logical, converted;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const QVector<ravinta::ConvertedLine> lines = ravinta::convertLinesForWidth(
            paragraph, width, ravinta::characterWidth, compat, videoStudio);
        fuzz::require(!lines.isEmpty(), "every paragraph gives a line", paragraph);
        int position = 0; // in the paragraph, after the last line
        for (const ravinta::ConvertedLine& line : lines) {
            fuzz::require(line.width == codePoints(line.converted),
                          "a line's width is its converted code points", paragraph, line.converted);
            fuzz::require(line.width <= width ||
                              std::none_of(line.logical.begin(), line.logical.end(), isBreakSpace),
                          "a line is within the width unless it is one word", paragraph,
                          line.logical);
            fuzz::require(lines.size() == 1 || !isBlank(line.converted),
                          "a wrapped line shows more than spaces", paragraph, line.logical);
            if (!compat) {
                const QString shaped = ravinta::reshape(line.logical);
                fuzz::require(unitsOfMarks(line.converted) == unitsOfMarks(shaped),
                              "a line converts to its reshaped characters", line.logical,
                              line.converted);
                fuzz::require(directionalMarks(line.converted) == directionalMarks(line.logical),
                              "the direction's mark is taken out again", line.logical,
                              line.converted);
            }
            const int at = paragraph.indexOf(line.logical, position);
            fuzz::require(at >= 0, "the lines are the paragraph's, in order", paragraph,
                          line.logical);
            fuzz::require(isBlank(ravinta::convertText(paragraph.mid(position, at - position),
                                                       compat, videoStudio)),
                          "only what shows as spaces or nothing is left out", paragraph,
                          paragraph.mid(position, at - position));
            int after = 0;
            for (const ravinta::LeftOut& left : line.leftOut) {
                fuzz::require(left.input >= after && left.length > 0 &&
                                  left.input + left.length <= line.logical.size() &&
                                  left.output >= 0 && left.output <= line.converted.size(),
                              "a line's left-out stretches lie within it, in order", line.logical);
                after = left.input + left.length;
            }
            fuzz::require(compat || line.leftOut.isEmpty(), "Unicode Mode leaves nothing out",
                          line.logical);
            position = at + line.logical.size();
            logical << line.logical;
            converted << line.converted;
        }
        fuzz::require(isBlank(ravinta::convertText(paragraph.mid(position), compat, videoStudio)),
                      "only what shows as spaces or nothing is left out", paragraph,
                      paragraph.mid(position));
    }

    QStringList wholeLogical;
    for (const ravinta::ConvertedLine& line :
         ravinta::convertLinesForWidth(text, width, ravinta::characterWidth, compat, videoStudio))
        wholeLogical << line.logical;
    fuzz::require(wholeLogical == logical, "each paragraph is wrapped on its own", text,
                  wholeLogical.join(QLatin1Char('\n')));
    QString joined = converted.join(QLatin1Char('\n'));
    if (compat) {
        int first = 0, end = joined.size();
        while (first < end && joined.at(first) == QLatin1Char('\n'))
            ++first;
        while (end > first && joined.at(end - 1) == QLatin1Char('\n'))
            --end;
        joined = joined.mid(first, end - first);
    }
    fuzz::require(ravinta::convertForWidth(text, width, ravinta::characterWidth, compat,
                                           videoStudio) == joined,
                  "convertForWidth joins the lines' conversions", text, joined);
    fuzz::require(
        ravinta::convertForWidth(text, 1e9, ravinta::characterWidth, compat, videoStudio) ==
            ravinta::convertText(text, compat, videoStudio),
        "unwrapped, convertForWidth is convertText", text);

    const ravinta::Conversion reported = ravinta::convertForWidthReporting(
        text, width, ravinta::characterWidth, compat, videoStudio);
    int after = 0;
    for (const ravinta::LeftOut& left : reported.leftOut) {
        fuzz::require(left.input >= after && left.length > 0 &&
                          left.input + left.length <= text.size() && left.output >= 0 &&
                          left.output <= reported.text.size(),
                      "the text's left-out stretches lie within it, in order", text);
        after = left.input + left.length;
    }
    const auto places = [](const ravinta::Conversion& conversion) {
        QString out;
        for (const ravinta::LeftOut& left : conversion.leftOut)
            out += QStringLiteral("%1:%2:%3 ").arg(left.input).arg(left.length).arg(left.output);
        return out + conversion.tally.message();
    };
    const QString unwrapped = places(
        ravinta::convertForWidthReporting(text, 1e9, ravinta::characterWidth, compat, videoStudio));
    fuzz::require(unwrapped == places(ravinta::convertTextReporting(text, compat, videoStudio)),
                  "unwrapped, what is left out is what convertText leaves out", text, unwrapped);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int width = 1 + (data[0] & 0x3F);
    const bool compat = data[0] & 0x40;
    const bool videoStudio = data[0] & 0x80;
    fuzz::forEachReading(data + 1, size - 1, [&](const QString& text) FUZZ_CHECK {
        check(text, width, compat, videoStudio);
    });
    return 0;
}
