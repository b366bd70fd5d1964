#include "converter.h"

#include "lib/reshaper/reshaper.h"
#include "variables/compat_table.h"
#include "visualorder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ravinta {

namespace {

// Replaces, in place, every non-overlapping vowel+shadda or shadda+vowel pair in p[0..n), left to
// right, and returns the new length. Only the neighbourhood of each shadda is looked at; the
// stretches between are moved as blocks.
int joinPairs(char16_t* p, int n, char16_t vowel, char16_t ligature) {
    const auto nextShadda = [p, n](int from) {
        const qsizetype found = QStringView(p, n).indexOf(QChar(SHADDA), from);
        return found < 0 ? n : int(found);
    };
    const int first = nextShadda(0);
    if (first == n)
        return n;
    int r = first > 0 ? first - 1 : 0; // read position: a pair may start one before the shadda
    int w = r;                         // write position
    while (r < n) {
        const int next = nextShadda(r);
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
    return w;
}

// The shadda step in place over p[0..n); returns the new length.
int joinShaddaPairs(char16_t* p, int n) {
    if (QStringView(p, n).indexOf(QChar(SHADDA)) < 0)
        return n;
    for (const auto& pair : SHADDA_LIGATURES)
        n = joinPairs(p, n, pair.first, pair.second);
    return n;
}

} // namespace

QString joinShaddaPairs(QString text) {
    if (!text.contains(QChar(SHADDA)))
        return text;
    text.truncate(joinShaddaPairs(reinterpret_cast<char16_t*>(text.data()), text.size()));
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
    return convert(piece).toString();
}

QStringView PieceConverter::convert(QStringView piece) {
    const int n = int(piece.size());
    if (shaped_.size() < std::size_t(n)) {
        shaped_.resize(std::size_t(n));
        visual_.resize(std::size_t(n));
    }
    const int shaped = default_reshaper.reshape(reinterpret_cast<const char16_t*>(piece.utf16()),
                                                n, shaped_.data(), reshaperState_);
    orderer_.reorder(shaped_.data(), shaped, visual_.data());
    const int length = joinShaddaPairs(visual_.data(), shaped);
    if (!compatibilityMode_)
        return QStringView(visual_.data(), length);
    // Line feeds at the very start and the very end of the whole result are removed: every run of
    // line feeds at the end of a piece is held back until something follows it, and then written
    // in front of it (room for them is left before the encoded piece).
    const int held = heldLineFeeds_;
    if (encoded_.size() < std::size_t(held) + 2 * std::size_t(length))
        encoded_.resize(std::size_t(held) + 2 * std::size_t(length));
    char16_t* first = encoded_.data() + held;
    char16_t* last = encodeLines(visual_.data(), length, videoStudio_, first);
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
        return QStringView();
    }
    first -= held;
    std::fill(first, first + held, u'\n');
    started_ = true;
    heldLineFeeds_ = trailing;
    return QStringView(first, last - first);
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
