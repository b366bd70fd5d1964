#include "converter.h"

#include "lib/reshaper/reshaper.h"
#include "variables/compat_table.h"
#include "visualorder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ravinta {

namespace {

// Replaces, in place, every non-overlapping vowel+shadda or shadda+vowel pair, left to right.
// Only the neighbourhood of each shadda is looked at; the stretches between are moved as blocks.
void joinPairs(QString& text, char16_t vowel, char16_t ligature) {
    const int n = text.size();
    const int first = text.indexOf(QChar(SHADDA));
    if (first < 0)
        return;
    char16_t* p = reinterpret_cast<char16_t*>(text.data());
    int r = first > 0 ? first - 1 : 0; // read position: a pair may start one before the shadda
    int w = r;                         // write position
    while (r < n) {
        int next = text.indexOf(QChar(SHADDA), r);
        if (next < 0)
            next = n;
        const int copyEnd = next - 1 > r ? next - 1 : r;
        if (w != r)
            std::memmove(p + w, p + r, sizeof(char16_t) * std::size_t(copyEnd - r));
        w += copyEnd - r;
        r = copyEnd;
        if (r >= n)
            break;
        if (r + 1 < n &&
            ((p[r] == vowel && p[r + 1] == SHADDA) || (p[r] == SHADDA && p[r + 1] == vowel))) {
            p[w++] = ligature;
            r += 2;
        } else {
            p[w++] = p[r++];
        }
    }
    text.truncate(w);
}

} // namespace

QString joinShaddaPairs(QString text) {
    if (!text.contains(QChar(SHADDA)))
        return text;
    for (const auto& pair : SHADDA_LIGATURES)
        joinPairs(text, pair.first, pair.second);
    return text;
}

namespace {

// Maps every character through the compatibility table; line feeds and spaces stay, characters
// without a row are dropped. Returns the end of what it wrote (at most two units per input unit).
char16_t* encodeLines(const char16_t* in, int n, bool videoStudio, char16_t* o) {
    const std::uint32_t* const table = compatReplacementTable();
    for (int i = 0; i < n; ++i) {
        char16_t c = in[i];
        if (c == u'\n' || c == u' ') {
            *o++ = c;
            continue;
        }
        if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits count as Persian digits
            c = char16_t(c - 0x0660 + 0x06F0);
        std::uint32_t packed = table[c];
        while (packed) {
            char16_t m = char16_t(packed & 0xFFFF);
            if (videoStudio) // medial and final feh take the codes of initial and isolated feh
                for (const auto& swap : VIDEO_STUDIO_CODES)
                    if (m == swap.first) {
                        m = swap.second;
                        break;
                    }
            *o++ = m;
            packed >>= 16;
        }
    }
    return o;
}

} // namespace

QString encodeCompatibility(const QString& text, bool videoStudio) {
    QString out(2 * text.size(), Qt::Uninitialized);
    const char16_t* begin = reinterpret_cast<char16_t*>(out.data());
    const char16_t* end = encodeLines(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                                      videoStudio, reinterpret_cast<char16_t*>(out.data()));
    const char16_t* first = begin;
    while (first < end && *first == u'\n')
        ++first;
    while (end > first && end[-1] == u'\n')
        --end;
    if (first == begin) {
        out.truncate(int(end - begin));
        return out;
    }
    return QString(reinterpret_cast<const QChar*>(first), int(end - first));
}

QString convertText(const QString& text, bool compatibilityMode, bool videoStudio) {
    QString visual = joinShaddaPairs(visualOrder(reshape(text)));
    return compatibilityMode ? encodeCompatibility(visual, videoStudio) : visual;
}

PieceConverter::PieceConverter(bool compatibilityMode, bool videoStudio)
    : compatibilityMode_(compatibilityMode), videoStudio_(videoStudio) {}

QString PieceConverter::next(const QString& piece) {
    const QString shaped =
        reshape(piece); // a piece is small: a fresh copy beats reordering in place
    QString visual = joinShaddaPairs(visualOrder(shaped));
    if (!compatibilityMode_)
        return visual;
    // Line feeds at the very start and the very end of the whole result are removed: every run of
    // line feeds at the end of a piece is held back until something follows it.
    encoded_.resize(2 * visual.size());
    char16_t* const begin = reinterpret_cast<char16_t*>(encoded_.data());
    const char16_t* first = begin;
    const char16_t* last = encodeLines(reinterpret_cast<const char16_t*>(visual.utf16()),
                                       visual.size(), videoStudio_, begin);
    if (!started_)
        while (first < last && *first == u'\n')
            ++first;
    int trailing = 0;
    while (last > first && last[-1] == u'\n') {
        --last;
        ++trailing;
    }
    if (last == first) {
        if (started_)
            heldLineFeeds_ += trailing;
        return QString();
    }
    QString out(heldLineFeeds_ + int(last - first), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    std::fill(o, o + heldLineFeeds_, u'\n');
    std::memcpy(o + heldLineFeeds_, first, sizeof(char16_t) * std::size_t(last - first));
    started_ = true;
    heldLineFeeds_ = trailing;
    return out;
}

void convertInPieces(const QString& text, bool compatibilityMode, bool videoStudio,
                     const std::function<void(const QString&)>& sink, int pieceSize) {
    const int n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    PieceConverter converter(compatibilityMode, videoStudio);
    for (int start = 0; start < n;) {
        int end = n - start > pieceSize ? start + pieceSize : n;
        while (end < n && in[end - 1] != u'\n')
            ++end;
        const QString converted =
            converter.next(QString::fromRawData(text.constData() + start, end - start));
        if (!converted.isEmpty())
            sink(converted);
        start = end;
    }
}

} // namespace ravinta
