/*
 * Implements the export's greedy word wrapper over Unicode code points instead of UTF-16 units. A
 * line is converted to code points, its tabs and other spacing controls are normalised, and the
 * result is cut into chunks that are either runs of spaces or space-free word pieces. wrapLine
 * packs chunks into output lines. wrapText applies it only to lines longer than wrapWidth and
 * joins everything back with line feeds.
 */
#include "export/wordwrap.h"

#include <QChar>

#include <string>
#include <vector>

namespace ravinta {
namespace {

constexpr int tabStop = 8;

// The line as code points; an unpaired surrogate is kept as a code point of its own so that
// nothing is lost on the way back.
std::u32string toCodePoints(const QString& text) {
    std::u32string out;
    out.reserve(size_t(text.size()));
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            // A lone surrogate stays as its 16-bit value, and fromCodePoints writes it back as one
            // QChar because it is below U+10000. This makes the round trip lossless.
            out.push_back(c.unicode());
        }
    }
    return out;
}

QString fromCodePoints(const std::u32string& points) {
    QString out;
    out.reserve(int(points.size()));
    for (char32_t p : points) {
        if (QChar::requiresSurrogates(p)) {
            out.append(QChar(QChar::highSurrogate(p)));
            out.append(QChar(QChar::lowSurrogate(p)));
        } else {
            out.append(QChar(char16_t(p)));
        }
    }
    return out;
}

bool isSpaces(const std::u32string& chunk) {
    // Every chunk is either all spaces or contains none, so its first character decides its kind.
    return !chunk.empty() && chunk.front() == U' ';
}

// Tabs to spaces at 8-column stops; vertical tab, form feed and carriage return to spaces.
std::u32string normaliseSpaces(const std::u32string& line) {
    std::u32string out;
    out.reserve(line.size());
    for (char32_t c : line) {
        if (c == U'\t') {
            // The column is the number of code points already output, so "ab\tc" gets six spaces
            // and puts c at column 8, while a tab at column 8 gives eight spaces.
            out.append(size_t(tabStop - int(out.size() % tabStop)), U' ');
        } else if (c == U'\v' || c == U'\f' || c == U'\r') {
            out.push_back(U' ');
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Runs of spaces and words; a word is also cut after a hyphen-minus between two letters.
std::vector<std::u32string> chunksOf(const std::u32string& line) {
    std::vector<std::u32string> chunks;
    size_t i = 0;
    while (i < line.size()) {
        size_t end = i;
        if (line[i] == U' ') {
            while (end < line.size() && line[end] == U' ')
                ++end;
            chunks.push_back(line.substr(i, end - i));
            i = end;
            continue;
        }
        size_t start = i;
        while (end < line.size() && line[end] != U' ') {
            // end > start keeps a hyphen that begins the current piece from cutting. For example,
            // "well-known" becomes "well-" and "known", and "a-b-c" becomes "a-", "b-" and "c". In
            // "a--b" neither hyphen has a letter on both sides.
            const bool cutAfter = line[end] == U'-' && end > start && end + 1 < line.size() &&
                                  QChar::isLetter(uint(line[end - 1])) &&
                                  QChar::isLetter(uint(line[end + 1]));
            ++end;
            if (cutAfter) {
                chunks.push_back(line.substr(start, end - start));
                start = end;
            }
        }
        if (end > start)
            chunks.push_back(line.substr(start, end - start));
        i = end;
    }
    return chunks;
}

} // namespace

int codePointCount(const QString& text) {
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A high surrogate followed by a low one is skipped as a pair; every other unit, paired or
        // not, counts as one.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QStringList wrapLine(const QString& line, int width) {
    const std::u32string spaced = normaliseSpaces(toCodePoints(line));
    QStringList lines;
    std::vector<std::u32string> current;
    size_t currentLength = 0;

    auto finishLine = [&] {
        // Trailing space chunks are dropped. If nothing remains, no line is added, so a line of
        // spaces alone produces nothing.
        while (!current.empty() && isSpaces(current.back())) {
            currentLength -= current.back().size();
            current.pop_back();
        }
        if (!current.empty()) {
            std::u32string joined;
            for (const auto& chunk : current)
                joined += chunk;
            lines.append(fromCodePoints(joined));
        }
        current.clear();
        currentLength = 0;
    };

    const std::vector<std::u32string> chunks = chunksOf(spaced);
    for (size_t k = 0; k < chunks.size();) {
        const std::u32string& chunk = chunks[k];
        // Leading spaces survive only while no line has been produced yet.
        if (current.empty() && isSpaces(chunk) && !lines.isEmpty()) {
            ++k; // spaces never start a line other than the first
            continue;
        }
        // Lengths are in code points after tab expansion. With width 10, "aaaa bbbb cccc" fills
        // "aaaa bbbb " (length 10); "cccc" would make 14, so it starts a new line and the line
        // ends as "aaaa bbbb".
        if (currentLength + chunk.size() <= size_t(width)) {
            current.push_back(chunk);
            currentLength += chunk.size();
            ++k;
        } else if (current.empty()) {
            current.push_back(chunk); // too long for any line: alone, unbroken
            ++k;
            finishLine();
        } else {
            // k is not advanced here, so the same chunk is tried again against the now empty line.
            finishLine(); // the chunk starts the next line
        }
    }
    finishLine();
    return lines;
}

QString wrapText(const QString& text) {
    QString wrapped;
    wrapped.reserve(text.size() + 16);
    // A trailing line feed in `text` yields a final empty line, so "a\n" becomes "a\n\n".
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (codePointCount(line) > wrapWidth)
            wrapped += wrapLine(line).join(QLatin1Char('\n'));
        else
            wrapped += line;
        wrapped += QLatin1Char('\n');
    }
    return wrapped;
}

} // namespace ravinta
