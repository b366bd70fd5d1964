#include "engine/convert/compat_encoding.h"

#include "engine/convert/compat_table.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ravinta {

namespace {

// What the encoder does with a code unit, packed in 32 bits. Below kSpecial: the codes it writes,
// as compatReplacement packs them (none for a character dropped without a word). From kSpecial
// on: the codes of a row of compatParts (kSpecial + its index), or the character is left out.
// Codes lie below U+2200, so no pair of codes reaches kSpecial.
constexpr std::uint32_t kSpecial = 0xFFFF0000u;
constexpr std::uint32_t kLeftOut = 0xFFFFFFFFu;

bool droppedWithoutAWord(UChar32 c) {
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// The encoder's table for every BMP code unit, built from the compatibility table on first use;
// the Arabic-Indic digits take the codes of the Persian digits, space and line feed themselves.
struct Encoding {
    std::unique_ptr<std::uint32_t[]> packed{new std::uint32_t[0x10000]()};
    std::array<std::u16string, kCompatPartsRows> parts; // the codes of each row of compatParts

    explicit Encoding(bool videoStudio) {
        const auto written = [videoStudio](char16_t code) {
            if (videoStudio)
                for (const auto& swap : VIDEO_STUDIO_CODES)
                    if (code == swap.first)
                        return swap.second;
            return code;
        };
        for (std::uint32_t c = 0; c < 0x10000; ++c) {
            const bool arabicIndicDigit = c >= 0x0660 && c <= 0x0669;
            const std::uint32_t row =
                compatReplacement(char16_t(arabicIndicDigit ? c - 0x0660 + 0x06F0 : c));
            std::uint32_t p = 0;
            if (c == u'\n' || c == u' ')
                p = c;
            else if (row)
                p = written(char16_t(row & 0xFFFF)) | std::uint32_t(written(char16_t(row >> 16)))
                                                          << 16;
            else if (U16_IS_SURROGATE(c) || !droppedWithoutAWord(UChar32(c)))
                p = kLeftOut; // a surrogate pair is looked at as a whole where it is met
            packed[c] = p;
        }
        for (std::size_t r = 0; r < compatParts.size(); ++r) {
            for (const char16_t* part = compatParts[r].parts; *part; ++part)
                for (std::uint32_t p = packed[*part]; p; p >>= 16)
                    parts[r] += char16_t(p & 0xFFFF);
            packed[compatParts[r].uChar] = kSpecial + std::uint32_t(r);
        }
    }
};

const Encoding& encoding(bool videoStudio) {
    if (videoStudio) {
        static const Encoding forVideoStudio(true);
        return forVideoStudio;
    }
    static const Encoding plain(false);
    return plain;
}

char16_t* unitsOf(std::vector<char16_t>& buffer) {
    return buffer.data();
}
char16_t* unitsOf(QString& buffer) {
    return reinterpret_cast<char16_t*>(buffer.data());
}
int sizeOf(const std::vector<char16_t>& buffer) {
    return int(buffer.size());
}
int sizeOf(const QString& buffer) {
    return buffer.size();
}

// The encoder. The buffer always has room for two units for every input unit still to come (the
// most a row writes); a row of parts that writes more makes room first.
template <typename Buffer>
int encodeInto(const char16_t* in, int n, bool videoStudio, Buffer& out, int at,
               std::vector<LeftOutPlace>* leftOut) {
    if (sizeOf(out) < at + 2 * n)
        out.resize(at + 2 * n);
    const Encoding& e = encoding(videoStudio);
    const std::uint32_t* const table = e.packed.get();
    char16_t* base = unitsOf(out);
    char16_t* o = base + at;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t packed = table[in[i]];
        if (Q_LIKELY(packed < kSpecial)) { // up to two codes, written without a branch
            o[0] = char16_t(packed);
            o[1] = char16_t(packed >> 16);
            o += int((packed & 0xFFFF) != 0) + int((packed >> 16) != 0);
            continue;
        }
        if (packed == kLeftOut) {
            const bool pair = U16_IS_LEAD(in[i]) && i + 1 < n && U16_IS_TRAIL(in[i + 1]);
            if (leftOut && isLeftOut(in, n, i))
                leftOut->push_back({i, int(o - base)});
            i += int(pair);
            continue;
        }
        const std::u16string& codes = e.parts[packed - kSpecial];
        const int needed = int(codes.size()) + 2 * (n - i - 1);
        if (o + needed > base + sizeOf(out)) {
            const int written = int(o - base);
            out.resize(written + needed);
            base = unitsOf(out);
            o = base + written;
        }
        o = std::copy(codes.begin(), codes.end(), o);
    }
    return int(o - base);
}

} // namespace

bool isLeftOut(const char16_t* text, int n, int i) {
    if (encoding(false).packed[text[i]] != kLeftOut)
        return false;
    if (U16_IS_LEAD(text[i]) && i + 1 < n && U16_IS_TRAIL(text[i + 1]))
        return !droppedWithoutAWord(U16_GET_SUPPLEMENTARY(text[i], text[i + 1]));
    return true;
}

QString compatibilityCodes(char16_t c, bool videoStudio) {
    std::vector<char16_t> out;
    out.resize(std::size_t(encodeLines(&c, 1, videoStudio, out, 0)));
    return QString(reinterpret_cast<const QChar*>(out.data()), int(out.size()));
}

int encodeLines(const char16_t* in, int n, bool videoStudio, std::vector<char16_t>& out, int at,
                std::vector<LeftOutPlace>* leftOut) {
    return encodeInto(in, n, videoStudio, out, at, leftOut);
}

QString encodeCompatibility(const QString& text, bool videoStudio,
                            std::vector<LeftOutPlace>* leftOut) {
    QString out;
    const int length = encodeInto(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                                  videoStudio, out, 0, leftOut);
    const char16_t* begin = unitsOf(out);
    const char16_t* first = begin;
    const char16_t* end = begin + length;
    while (first < end && *first == u'\n')
        ++first;
    while (end > first && end[-1] == u'\n')
        --end;
    if (leftOut)
        for (LeftOutPlace& place : *leftOut)
            place.output = std::clamp(place.output - int(first - begin), 0, int(end - first));
    if (first == begin) {
        out.truncate(int(end - begin));
        return out;
    }
    return QString(reinterpret_cast<const QChar*>(first), int(end - first));
}

} // namespace ravinta
