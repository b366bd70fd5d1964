#include "converter.h"

#include "lib/reshaper/reshaper.h"
#include "variables/compat_table.h"
#include "visualorder.h"

namespace ravinta {

namespace {

constexpr char16_t kShadda = 0x0651;

// The shadda pairs in the order they are joined: vowel, ligature.
constexpr std::pair<char16_t, char16_t> kShaddaPairs[] = {
    {0x064E, 0xFC60}, // fatha: shadda with fatha
    {0x064F, 0xFC61}, // damma: shadda with damma
    {0x0650, 0xFC62}, // kasra: shadda with kasra
};

// Replaces, in place, every non-overlapping vowel+shadda or shadda+vowel pair, left to right.
void joinPairs(QString& text, char16_t vowel, char16_t ligature) {
    char16_t* p = reinterpret_cast<char16_t*>(text.data());
    const int n = text.size();
    int w = 0;
    for (int r = 0; r < n;) {
        if (r + 1 < n &&
            ((p[r] == vowel && p[r + 1] == kShadda) || (p[r] == kShadda && p[r + 1] == vowel))) {
            p[w++] = ligature;
            r += 2;
        } else {
            p[w++] = p[r++];
        }
    }
    text.truncate(w);
}

} // namespace

QString joinShaddaPairs(const QString& text) {
    if (!text.contains(QChar(kShadda)))
        return text;
    QString result = text;
    for (const auto& pair : kShaddaPairs)
        joinPairs(result, pair.first, pair.second);
    return result;
}

QString encodeCompatibility(const QString& text, bool videoStudio) {
    const int n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    QString out(2 * n, Qt::Uninitialized); // a row gives at most two characters
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    for (int i = 0; i < n; ++i) {
        char16_t c = in[i];
        if (c == u'\n' || c == u' ') { // lines keep their line feeds; a space stays a space
            *o++ = c;
            continue;
        }
        if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits count as Persian digits
            c = char16_t(c - 0x0660 + 0x06F0);
        std::uint32_t packed = compatReplacement(c);
        while (packed) {
            char16_t m = char16_t(packed & 0xFFFF);
            if (videoStudio)
                m = m == 0x0178 ? char16_t(0x00CE) : m == 0x0153 ? char16_t(0x203A) : m;
            *o++ = m;
            packed >>= 16;
        }
    }
    // No line feed at the start or the end of the whole result.
    const char16_t* first = begin;
    while (first < o && *first == u'\n')
        ++first;
    while (o > first && o[-1] == u'\n')
        --o;
    if (first == begin) {
        out.truncate(int(o - begin));
        return out;
    }
    return QString(reinterpret_cast<const QChar*>(first), int(o - first));
}

QString convertText(const QString& text, bool compatibilityMode, bool videoStudio) {
    const QString visual = joinShaddaPairs(visualOrder(reshape(text)));
    return compatibilityMode ? encodeCompatibility(visual, videoStudio) : visual;
}

} // namespace ravinta
