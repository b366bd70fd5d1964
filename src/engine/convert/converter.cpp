#include "engine/convert/converter.h"

#include "engine/bidi/visualorder.h"
#include "engine/shaping/reshaper.h"

#include <algorithm>

namespace ravinta {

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
    const int shaped = default_reshaper.reshape(reinterpret_cast<const char16_t*>(piece.utf16()), n,
                                                shaped_.data(), reshaperState_);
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
