#include "engine/convert/widthconverter.h"

#include "engine/convert/converter.h"

#include <QStringList>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ravinta {
namespace {

constexpr char16_t kLrm = 0x200E; // LEFT-TO-RIGHT MARK
constexpr char16_t kRlm = 0x200F; // RIGHT-TO-LEFT MARK

// Where a line may break. All such characters lie in the BMP.
bool isBreakSpace(char16_t c) {
    switch (c) {
    case 0x000A: // ends the paragraph; never inside one
    case 0x00A0: // NO-BREAK SPACE
    case 0x2007: // FIGURE SPACE
    case 0x202F: // NARROW NO-BREAK SPACE
        return false;
    case 0x200B: // ZERO WIDTH SPACE: a break without a space
        return true;
    default:
        return u_isUWhiteSpace(c);
    }
}

// The directions of the bidi paragraphs of a text paragraph (it may hold separators such as
// U+2029), as the converter's visual ordering finds them: each that of its first strong
// character, left to right where there is none.
class Directions {
public:
    explicit Directions(const QString& paragraph) {
        struct Closer {
            void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
        };
        std::unique_ptr<UBiDi, Closer> bidi(ubidi_open());
        UErrorCode error = U_ZERO_ERROR;
        if (!bidi)
            return;
        ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(paragraph.utf16()),
                      paragraph.size(), UBIDI_DEFAULT_LTR, nullptr, &error);
        const int count = U_SUCCESS(error) ? ubidi_countParagraphs(bidi.get()) : 0;
        for (int k = 0; k < count && U_SUCCESS(error); ++k) {
            int32_t start = 0, limit = 0;
            UBiDiLevel level = 0;
            ubidi_getParagraphByIndex(bidi.get(), k, &start, &limit, &level, &error);
            limits_.push_back(limit);
            rightToLeft_.push_back(level & 1);
        }
    }

    // The direction of the bidi paragraph that holds paragraph[index].
    bool rightToLeftAt(int index) const {
        const auto k = std::upper_bound(limits_.begin(), limits_.end(), index) - limits_.begin();
        return k < int(rightToLeft_.size()) && rightToLeft_[std::size_t(k)];
    }

private:
    std::vector<int> limits_;
    std::vector<bool> rightToLeft_;
};

// Where the mark put before a line stands in its conversion (Unicode Mode). The mark is the first
// character of the line's first bidi paragraph (a line may hold a paragraph separator such as
// U+2029, which the visual ordering keeps in place). At a right-to-left paragraph's level that
// paragraph is reversed as a whole, which puts the mark last in it; otherwise it stays first.
int markPosition(const QString& converted, bool rightToLeft) {
    if (!rightToLeft)
        return 0;
    int separator = 0;
    while (separator < converted.size() &&
           u_charDirection(converted.at(separator).unicode()) != U_BLOCK_SEPARATOR)
        ++separator;
    return separator - 1;
}

double measure(const QString& text, const GlyphWidth& glyphWidth) {
    double sum = 0;
    for (int i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() &&
            text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        sum += glyphWidth(c); // an unpaired surrogate counts as a character of its own
    }
    return sum;
}

// Converts the lines of one paragraph.
class ParagraphConverter {
public:
    ParagraphConverter(const QString& paragraph, const GlyphWidth& glyphWidth,
                       bool compatibilityMode, bool videoStudio)
        : paragraph_(paragraph), glyphWidth_(glyphWidth), compatibilityMode_(compatibilityMode),
          videoStudio_(videoStudio), directions_(paragraph) {}

    // The conversion of paragraph[start, end) as a line of the paragraph: a mark of the
    // direction of the (bidi) paragraph it starts in put before it makes the visual ordering take
    // that direction, and is taken out again (Compatibility Mode drops it by itself, having no code
    // for it). The mark acts as the start of the paragraph does, so the whole paragraph converts as
    // it stands. Where a line holds a paragraph separator, what follows it takes its own direction,
    // as in convertText.
    QString convert(int start, int end) const { return convertLine(start, end, false).text; }

    // The same with what Compatibility Mode left out, its places in the line and in its
    // conversion.
    Conversion convertReporting(int start, int end) const { return convertLine(start, end, true); }

    double width(int start, int end) const {
        return start < end ? measure(convert(start, end), glyphWidth_) : 0;
    }

private:
    Conversion convertLine(int start, int end, bool reporting) const {
        const auto conversion = [this, reporting](const QString& text) {
            if (reporting)
                return convertTextReporting(text, compatibilityMode_, videoStudio_);
            Conversion plain;
            plain.text = convertText(text, compatibilityMode_, videoStudio_);
            return plain;
        };
        if (start == 0 && end == paragraph_.size())
            return conversion(paragraph_);
        const bool rightToLeft = directions_.rightToLeftAt(start);
        QString marked;
        marked.reserve(end - start + 1);
        marked += QChar(rightToLeft ? kRlm : kLrm);
        marked += QStringView(paragraph_).mid(start, end - start);
        Conversion converted = conversion(marked);
        if (!compatibilityMode_)
            converted.text.remove(markPosition(converted.text, rightToLeft), 1);
        for (LeftOut& left : converted.leftOut) // the mark itself is never left out
            --left.input;
        return converted;
    }

    const QString& paragraph_;
    const GlyphWidth& glyphWidth_;
    bool compatibilityMode_;
    bool videoStudio_;
    Directions directions_;
};

// A wrapped line, where it starts in its paragraph, and whether it is shown (a line left out as
// blank still counts for what was left out of it).
struct Wrapped {
    ConvertedLine line;
    int start;
    bool shown;
};

ConvertedLine lineOf(const QString& paragraph, int start, int end, Conversion converted,
                     double width) {
    return {paragraph.mid(start, end - start), std::move(converted.text), width,
            std::move(converted.leftOut)};
}

void wrapParagraph(const QString& paragraph, double limit, const GlyphWidth& glyphWidth,
                   bool compatibilityMode, bool videoStudio, std::vector<Wrapped>& out) {
    const ParagraphConverter converter(paragraph, glyphWidth, compatibilityMode, videoStudio);
    const int n = paragraph.size();

    struct Word {
        int start, end;
        double width, gapBefore; // the word's width and that of the spaces before it
    };
    QVector<Word> words;
    for (int i = 0; i < n;) {
        int start = i;
        while (start < n && isBreakSpace(paragraph.at(start).unicode()))
            ++start;
        if (start == n)
            break;
        int end = start;
        while (end < n && !isBreakSpace(paragraph.at(end).unicode()))
            ++end;
        words.append({start, end, converter.width(start, end), converter.width(i, start)});
        i = end;
    }

    if (words.isEmpty()) { // empty, or spaces only: kept if they fit
        Conversion converted = converter.convertReporting(0, n);
        const double width = measure(converted.text, glyphWidth);
        if (width <= limit)
            out.push_back({lineOf(paragraph, 0, n, std::move(converted), width), 0, true});
        else
            out.push_back({ConvertedLine{QString(), QString(), 0, {}}, 0, true});
        return;
    }

    const int last = words.size() - 1;
    const double trailWidth = converter.width(words[last].end, n);
    const std::size_t firstLine = out.size();
    for (int first = 0; first <= last;) {
        // Greedy, on the sum of the parts' widths.
        int next = first + 1;
        double width = words[first].width;
        const bool lead = first == 0 && words[0].gapBefore + width <= limit;
        if (lead)
            width += words[0].gapBefore;
        while (next <= last && width + words[next].gapBefore + words[next].width <= limit) {
            width += words[next].gapBefore + words[next].width;
            ++next;
        }
        const bool trail = next > last && width + trailWidth <= limit;

        // The converted line measured as a whole. Where it came out wider than its parts (a
        // character mirrored in one and not in the other), it gives back its trailing spaces,
        // then its last words, until it fits or holds one word.
        int start = lead ? 0 : words[first].start;
        int end = trail ? n : words[next - 1].end;
        QString converted = converter.convert(start, end);
        width = measure(converted, glyphWidth);
        while (width > limit &&
               (end > words[next - 1].end || next - first > 1 || start < words[first].start)) {
            if (end > words[next - 1].end)
                end = words[next - 1].end;
            else if (next - first > 1)
                end = words[--next - 1].end;
            else
                start = words[first].start;
            converted = converter.convert(start, end);
            width = measure(converted, glyphWidth);
        }
        out.push_back({lineOf(paragraph, start, end, converter.convertReporting(start, end), width),
                       start, true});
        first = next;
    }
    // A wrapped line of words that have no codes in the mode (Latin words in Compatibility Mode)
    // would show as an empty line that the text does not have: it is left out, unless it is all
    // the paragraph gives.
    const auto isBlank = [](const Wrapped& wrapped) {
        return std::all_of(wrapped.line.converted.begin(), wrapped.line.converted.end(),
                           [](QChar c) { return isBreakSpace(c.unicode()); });
    };
    const auto begin = out.begin() + std::ptrdiff_t(firstLine);
    if (std::any_of(begin, out.end(), [&](const Wrapped& w) { return !isBlank(w); })) {
        for (auto w = begin; w != out.end(); ++w)
            w->shown = !isBlank(*w);
    } else {
        for (auto w = begin + 1; w != out.end(); ++w)
            w->shown = false;
    }
}

// The wrapped lines of every paragraph of `text`, with where each paragraph starts in it.
std::vector<Wrapped> wrapText(const QString& text, double width, const GlyphWidth& glyphWidth,
                              bool compatibilityMode, bool videoStudio,
                              std::vector<int>* paragraphStarts) {
    std::vector<Wrapped> wrapped;
    int offset = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const std::size_t first = wrapped.size();
        wrapParagraph(paragraph, width, glyphWidth, compatibilityMode, videoStudio, wrapped);
        paragraphStarts->insert(paragraphStarts->end(), wrapped.size() - first, offset);
        offset += paragraph.size() + 1;
    }
    return wrapped;
}

} // namespace

double characterWidth(char32_t) {
    return 1;
}

QVector<ConvertedLine> convertLinesForWidth(const QString& text, double width,
                                            const GlyphWidth& glyphWidth, bool compatibilityMode,
                                            bool videoStudio) {
    std::vector<int> starts;
    QVector<ConvertedLine> lines;
    for (Wrapped& w : wrapText(text, width, glyphWidth, compatibilityMode, videoStudio, &starts))
        if (w.shown)
            lines.append(std::move(w.line));
    return lines;
}

Conversion convertForWidthReporting(const QString& text, double width, const GlyphWidth& glyphWidth,
                                    bool compatibilityMode, bool videoStudio) {
    std::vector<int> starts;
    const std::vector<Wrapped> wrapped =
        wrapText(text, width, glyphWidth, compatibilityMode, videoStudio, &starts);
    Conversion result;
    bool firstShown = true;
    for (std::size_t k = 0; k < wrapped.size(); ++k) {
        const Wrapped& w = wrapped[k];
        if (w.shown) {
            if (!firstShown)
                result.text += QLatin1Char('\n');
            firstShown = false;
        }
        // What a line left as blank left out stands where the line would have been.
        for (const LeftOut& left : w.line.leftOut)
            result.leftOut.append({starts[k] + w.start + left.input, left.length,
                                   int(result.text.size()) + (w.shown ? left.output : 0)});
        if (w.shown)
            result.text += w.line.converted;
    }
    if (compatibilityMode) {
        int first = 0;
        int end = result.text.size();
        while (first < end && result.text.at(first) == QLatin1Char('\n'))
            ++first;
        while (end > first && result.text.at(end - 1) == QLatin1Char('\n'))
            --end;
        result.text = result.text.mid(first, end - first);
        for (LeftOut& left : result.leftOut)
            left.output = std::clamp(left.output - first, 0, end - first);
    }
    for (const LeftOut& left : result.leftOut)
        for (int i = left.input; i < left.input + left.length; ++i) {
            const QChar c = text.at(i);
            if (c.isHighSurrogate() && i + 1 < left.input + left.length &&
                text.at(i + 1).isLowSurrogate()) {
                result.tally.add(QChar::surrogateToUcs4(c, text.at(i + 1)));
                ++i;
            } else {
                result.tally.add(c.unicode());
            }
        }
    return result;
}

QString convertForWidth(const QString& text, double width, const GlyphWidth& glyphWidth,
                        bool compatibilityMode, bool videoStudio) {
    return convertForWidthReporting(text, width, glyphWidth, compatibilityMode, videoStudio).text;
}

} // namespace ravinta
