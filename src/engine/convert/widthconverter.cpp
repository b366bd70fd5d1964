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
    QString convert(int start, int end) const {
        if (start == 0 && end == paragraph_.size())
            return convertText(paragraph_, compatibilityMode_, videoStudio_);
        const bool rightToLeft = directions_.rightToLeftAt(start);
        QString marked;
        marked.reserve(end - start + 1);
        marked += QChar(rightToLeft ? kRlm : kLrm);
        marked += QStringView(paragraph_).mid(start, end - start);
        QString converted = convertText(marked, compatibilityMode_, videoStudio_);
        if (!compatibilityMode_)
            converted.remove(markPosition(converted, rightToLeft), 1);
        return converted;
    }

    double width(int start, int end) const {
        return start < end ? measure(convert(start, end), glyphWidth_) : 0;
    }

private:
    const QString& paragraph_;
    const GlyphWidth& glyphWidth_;
    bool compatibilityMode_;
    bool videoStudio_;
    Directions directions_;
};

void wrapParagraph(const QString& paragraph, double limit, const GlyphWidth& glyphWidth,
                   bool compatibilityMode, bool videoStudio, QVector<ConvertedLine>& out) {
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
        const QString converted = converter.convert(0, n);
        const double width = measure(converted, glyphWidth);
        if (width <= limit)
            out.append({paragraph, converted, width});
        else
            out.append({QString(), QString(), 0});
        return;
    }

    const int last = words.size() - 1;
    const double trailWidth = converter.width(words[last].end, n);
    const int firstLine = out.size();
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
        out.append({paragraph.mid(start, end - start), converted, width});
        first = next;
    }
    // A wrapped line of words that have no codes in the mode (Latin words in Compatibility Mode)
    // would show as an empty line that the text does not have: it is left out, unless it is all
    // the paragraph gives.
    const auto isBlank = [](const ConvertedLine& line) {
        return std::all_of(line.converted.begin(), line.converted.end(),
                           [](QChar c) { return isBreakSpace(c.unicode()); });
    };
    if (std::any_of(out.begin() + firstLine, out.end(),
                    [&](const ConvertedLine& line) { return !isBlank(line); }))
        out.erase(std::remove_if(out.begin() + firstLine, out.end(), isBlank), out.end());
    else
        out.erase(out.begin() + firstLine + 1, out.end());
}

} // namespace

double characterWidth(char32_t) {
    return 1;
}

QVector<ConvertedLine> convertLinesForWidth(const QString& text, double width,
                                            const GlyphWidth& glyphWidth, bool compatibilityMode,
                                            bool videoStudio) {
    QVector<ConvertedLine> lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        wrapParagraph(paragraph, width, glyphWidth, compatibilityMode, videoStudio, lines);
    return lines;
}

QString convertForWidth(const QString& text, double width, const GlyphWidth& glyphWidth,
                        bool compatibilityMode, bool videoStudio) {
    QString result;
    const QVector<ConvertedLine> lines =
        convertLinesForWidth(text, width, glyphWidth, compatibilityMode, videoStudio);
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            result += QLatin1Char('\n');
        result += lines[i].converted;
    }
    if (compatibilityMode) {
        int first = 0;
        int end = result.size();
        while (first < end && result.at(first) == QLatin1Char('\n'))
            ++first;
        while (end > first && result.at(end - 1) == QLatin1Char('\n'))
            --end;
        result = result.mid(first, end - first);
    }
    return result;
}

} // namespace ravinta
