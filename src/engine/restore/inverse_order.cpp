#include "engine/restore/inverse_order.h"

#include "engine/bidi/visualorder.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>

namespace ravinta::restoring {

namespace {

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using Bidi = std::unique_ptr<UBiDi, BidiCloser>;

UCharDirection U_CALLCONV arabicLettersAsR(const void*, UChar32 c) {
    const UCharDirection d = u_charDirection(c);
    return d == U_RIGHT_TO_LEFT_ARABIC ? U_RIGHT_TO_LEFT : d;
}

bool isSeparator(char16_t c) {
    return u_charDirection(c) == U_BLOCK_SEPARATOR;
}

bool hasRightToLeft(const QString& line) {
    for (const QChar c : line) {
        const UCharDirection d = u_charDirection(c.unicode());
        if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC)
            return true;
    }
    return false;
}

class Reader {
public:
    Reader() : standard_(open(false)), arabicAsR_(open(true)) {}

    QString line(const QString& visual) {
        if (visual.isEmpty() || !standard_ || !arabicAsR_)
            return visual;
        const UBiDiLevel first = hasRightToLeft(visual) ? 1 : 0;
        const UBiDiLevel levels[] = {first, UBiDiLevel(1 - first)};
        QString fallback;
        for (UBiDi* bidi : {standard_.get(), arabicAsR_.get()})
            for (const UBiDiLevel level : levels) {
                QString candidate = read(bidi, visual, level);
                if (visualOrder(candidate) == visual)
                    return candidate;
                if (fallback.isNull())
                    fallback = candidate;
            }
        return fallback;
    }

private:
    static Bidi open(bool arabicAsR) {
        Bidi bidi(ubidi_open());
        if (!bidi)
            return bidi;
        ubidi_setReorderingMode(bidi.get(), UBIDI_REORDER_INVERSE_LIKE_DIRECT);
        if (arabicAsR) {
            UErrorCode error = U_ZERO_ERROR;
            ubidi_setClassCallback(bidi.get(), arabicLettersAsR, nullptr, nullptr, nullptr, &error);
            if (U_FAILURE(error))
                bidi.reset();
        }
        return bidi;
    }

    static QString read(UBiDi* bidi, const QString& visual, UBiDiLevel level) {
        UErrorCode error = U_ZERO_ERROR;
        ubidi_setPara(bidi, reinterpret_cast<const UChar*>(visual.utf16()), visual.size(), level,
                      nullptr, &error);
        QString out(visual.size(), Qt::Uninitialized);
        const int32_t length =
            U_SUCCESS(error) ? ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(out.data()),
                                                    out.size(), UBIDI_DO_MIRRORING, &error)
                             : 0;
        if (U_FAILURE(error) || length != visual.size()) // not for valid arguments
            return visual;
        return out;
    }

    Bidi standard_;
    Bidi arabicAsR_;
};

} // namespace

QString logicalOrder(const QString& visualText) {
    Reader reader;
    QString out;
    out.reserve(visualText.size());
    const int n = visualText.size();
    for (int start = 0; start <= n;) {
        int end = start;
        while (end < n && !isSeparator(visualText[end].unicode()))
            ++end;
        out += reader.line(visualText.mid(start, end - start));
        if (end < n)
            out += visualText[end];
        start = end + 1;
    }
    return out;
}

QString removeEmbeddings(QStringView line, Embeddings* found) {
    constexpr char16_t kLre = 0x202A, kRle = 0x202B, kPdf = 0x202C;
    *found = Embeddings();
    bool strongSeen = false;
    QString out;
    out.reserve(int(line.size()));
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (c == kLre || c == kRle) {
            if (!strongSeen && found->line == Direction::None)
                found->line = c == kRle ? Direction::RightToLeft : Direction::LeftToRight;
            found->rightToLeft = found->rightToLeft || c == kRle;
            continue;
        }
        if (c == kPdf)
            continue;
        const UCharDirection d = u_charDirection(c);
        strongSeen = strongSeen || d == U_LEFT_TO_RIGHT || d == U_RIGHT_TO_LEFT ||
                     d == U_RIGHT_TO_LEFT_ARABIC;
        out += ch;
    }
    return out;
}

Direction firstStrongDirection(QStringView text) {
    for (const QChar c : text) {
        const UCharDirection d = u_charDirection(c.unicode());
        if (d == U_LEFT_TO_RIGHT)
            return Direction::LeftToRight;
        if (d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC)
            return Direction::RightToLeft;
    }
    return Direction::None;
}

} // namespace ravinta::restoring
