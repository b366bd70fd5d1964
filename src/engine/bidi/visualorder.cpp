#include "engine/bidi/visualorder.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace ravinta {

namespace {

// Bidi facts about every BMP code unit, taken from ICU once.
enum Property : std::uint8_t {
    StrongMask = 3, // 1 L, 2 R, 3 AL; 0 for every other class (and for mirrored characters)
    Mirrored = 4,   // u_charMirror gives another character
    Separator = 8,  // bidi class B: ends a paragraph
    // Between two strong characters of one class, resolved to their direction and level whatever
    // stands around them: white space, separators and terminators of numbers, the other neutrals
    // that are not mirrored, marks, and the boundary neutrals (ZWNJ, ZWJ) that rule X9 ignores.
    Joinable = 16,
};

struct BmpProperties {
    std::unique_ptr<std::uint8_t[]> of{new std::uint8_t[0x10000]()};
    BmpProperties() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            std::uint8_t p = 0;
            const bool mirrored = u_charMirror(c) != c;
            if (mirrored)
                p |= Mirrored;
            if (U16_IS_SURROGATE(c) || mirrored) {
                of[std::size_t(c)] = p;
                continue;
            }
            switch (u_charDirection(c)) {
            case U_LEFT_TO_RIGHT:
                p |= 1;
                break;
            case U_RIGHT_TO_LEFT:
                p |= 2;
                break;
            case U_RIGHT_TO_LEFT_ARABIC:
                p |= 3;
                break;
            case U_BLOCK_SEPARATOR:
                p |= Separator;
                break;
            case U_WHITE_SPACE_NEUTRAL:
            case U_COMMON_NUMBER_SEPARATOR:
            case U_EUROPEAN_NUMBER_SEPARATOR:
            case U_EUROPEAN_NUMBER_TERMINATOR:
            case U_DIR_NON_SPACING_MARK:
            case U_BOUNDARY_NEUTRAL:
            case U_OTHER_NEUTRAL: // not mirrored, so no bracket (every paired bracket is mirrored)
                p |= Joinable;
                break;
            default:
                break;
            }
            of[std::size_t(c)] = p;
        }
    }
};

const BmpProperties& bmp() {
    static const BmpProperties properties;
    return properties;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Writes src[0..length) reversed by code point, each character mirrored, to dst.
void writeReversed(const char16_t* src, int length, char16_t* dst, const std::uint8_t* props) {
    for (int k = length - 1; k >= 0; --k) {
        const char16_t c = src[k];
        if (U16_IS_TRAIL(c) && k > 0 && U16_IS_LEAD(src[k - 1])) {
            const UChar32 cp = U16_GET_SUPPLEMENTARY(src[k - 1], c);
            const UChar32 mirror = u_charMirror(cp);
            const UChar32 m = mirror > 0xFFFF ? mirror : cp; // a pair stays a pair
            *dst++ = char16_t(U16_LEAD(m));
            *dst++ = char16_t(U16_TRAIL(m));
            --k;
        } else {
            *dst++ = (props[c] & Mirrored) ? char16_t(u_charMirror(c)) : c;
        }
    }
}

// Writes from[0..count) to dst in reverse order, code unit by code unit.
void copyReversed(const char16_t* from, int count, char16_t* dst) {
#ifdef __SSE2__
    for (; count >= 8; count -= 8, dst += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + count - 8));
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst),
                         _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
    }
#endif
    while (count > 0)
        *dst++ = from[--count];
}

// Reorders paragraphs with one ICU object and reusable buffers.
//
// ICU resolves the levels of a condensed copy of each paragraph in which every stretch that starts
// and ends with a strong character of one class (L, R or AL; not mirrored, not a surrogate) and
// holds only characters of that class and joinable ones (above) stands as its first character
// alone. The algorithm treats such a stretch as one character: its neutrals and marks take the
// direction of the strong characters on both sides (rules W1, N1), no number rule reaches them
// (no number stands inside), every rule outside sees only the class, all its characters get the
// same level, and a stretch at an odd level is reversed as a whole. So each condensed unit stands
// for a stretch of the paragraph, a visual run of units for one contiguous stretch, and that
// stretch is copied forwards or reversed exactly as the full paragraph would be. A line of
// Arabic-script words and spaces condenses to a few units: its numbers, Latin words and brackets
// stand apart.
} // namespace

class VisualOrderer::Reorderer {
public:
    Reorderer() : bidi_(ubidi_open()), props_(bmp().of.get()) {}
    bool ok() const { return bidi_ != nullptr; }

    // Reorders the paragraph that starts at src (it ends before the first separator, or at
    // `available`) into dst and returns its length.
    int paragraph(const char16_t* src, int available, char16_t* dst) {
        int units = 0;
        int length = 0;
        while (length < available) {
            const std::uint8_t p = props_[src[length]];
            if (p & Separator)
                break;
            if (std::size_t(units) + 1 >= condensed_.size()) { // room for this unit and the end
                condensed_.resize(2 * condensed_.size() + 256);
                starts_.resize(condensed_.size());
            }
            condensed_[std::size_t(units)] = src[length];
            starts_[std::size_t(units)] = length;
            ++units;
            ++length;
            const std::uint8_t strong = p & StrongMask;
            if (!strong)
                continue;
            // Extend the unit over joinable characters up to the next strong one of its class.
            // One branch per character, taken only at the end: letters and spaces alternate.
            for (int next = length; next < available; ++next) {
                const std::uint8_t q = props_[src[next]];
                const bool same = (q & StrongMask) == strong; // (a separator has no strong class)
                if (!(unsigned(same) | (q & Joinable)))
                    break;
                length = same ? next + 1 : length;
            }
        }
        if (length == 0)
            return 0;
        starts_[std::size_t(units)] = length;

        UErrorCode error = U_ZERO_ERROR;
        ubidi_setPara(bidi_.get(), reinterpret_cast<const UChar*>(condensed_.data()), units,
                      UBIDI_DEFAULT_LTR, nullptr, &error);
        const int runs = U_SUCCESS(error) ? ubidi_countRuns(bidi_.get(), &error) : 0;
        if (U_FAILURE(error)) { // not for valid arguments; keep the paragraph as it is
            std::memcpy(dst, src, sizeof(char16_t) * std::size_t(length));
            return length;
        }
        for (int r = 0; r < runs; ++r) {
            int32_t start = 0;
            int32_t count = 0;
            const UBiDiDirection direction = ubidi_getVisualRun(bidi_.get(), r, &start, &count);
            if (direction == UBIDI_LTR) {
                const int from = starts_[std::size_t(start)];
                const int to = starts_[std::size_t(start + count)];
                std::memcpy(dst, src + from, sizeof(char16_t) * std::size_t(to - from));
                dst += to - from;
                continue;
            }
            // Right to left: units in reverse order, each reversed. A unit of several characters
            // holds nothing mirrored and no surrogate; single units go the careful way.
            for (int u = start + count - 1; u >= start; --u) {
                const int from = starts_[std::size_t(u)];
                const int to = starts_[std::size_t(u) + 1];
                if (to - from > 1) {
                    copyReversed(src + from, to - from, dst);
                    dst += to - from;
                    continue;
                }
                const char16_t c = src[from];
                if (U16_IS_TRAIL(c) && u > start && to - from == 1 &&
                    starts_[std::size_t(u) - 1] == from - 1 && U16_IS_LEAD(src[from - 1])) {
                    writeReversed(src + from - 1, 2, dst, props_); // the pair, in its order
                    dst += 2;
                    --u;
                } else {
                    *dst++ = (props_[c] & Mirrored) ? char16_t(u_charMirror(c)) : c;
                }
            }
        }
        return length;
    }

private:
    std::unique_ptr<UBiDi, BidiCloser> bidi_;
    const std::uint8_t* props_;
    std::vector<char16_t> condensed_;
    std::vector<int> starts_;
};

VisualOrderer::VisualOrderer() : reorderer_(new Reorderer) {}

VisualOrderer::~VisualOrderer() = default;

void VisualOrderer::reorder(const char16_t* in, int n, char16_t* out) {
    Reorderer& reorderer = *reorderer_;
    if (!reorderer.ok()) { // out of memory: nothing to reorder with
        std::memcpy(out, in, sizeof(char16_t) * std::size_t(n));
        return;
    }
    for (int start = 0; start <= n;) {
        const int length = reorderer.paragraph(in + start, n - start, out + start);
        start += length;
        if (start < n)
            out[start] = in[start]; // the separator stays in place
        ++start;
    }
}

QString visualOrder(const QString& text) {
    if (text.isEmpty())
        return text;
    QString out(text.size(), Qt::Uninitialized);
    VisualOrderer().reorder(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                            reinterpret_cast<char16_t*>(out.data()));
    return out;
}

QString visualOrder(QString&& text) {
    QString out = std::move(text);
    char16_t* data = reinterpret_cast<char16_t*>(out.data()); // detaches only if shared
    const int n = out.size();
    const std::uint8_t* props = bmp().of.get();
    VisualOrderer orderer;
    std::vector<char16_t> paragraph; // the paragraph's own copy, the text itself the output
    for (int start = 0; start < n;) {
        int end = start;
        while (end < n && !(props[data[end]] & Separator))
            ++end;
        paragraph.assign(data + start, data + end);
        orderer.reorder(paragraph.data(), end - start, data + start);
        start = end + 1;
    }
    return out;
}

} // namespace ravinta
