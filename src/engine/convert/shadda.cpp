#include "engine/convert/shadda.h"

#include <QStringView>

#include <cstring>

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

} // namespace

int joinShaddaPairs(char16_t* p, int n) {
    if (QStringView(p, n).indexOf(QChar(SHADDA)) < 0)
        return n;
    for (const auto& pair : SHADDA_LIGATURES)
        n = joinPairs(p, n, pair.first, pair.second);
    return n;
}

QString joinShaddaPairs(QString text) {
    if (!text.contains(QChar(SHADDA)))
        return text;
    text.truncate(joinShaddaPairs(reinterpret_cast<char16_t*>(text.data()), text.size()));
    return text;
}

} // namespace ravinta
