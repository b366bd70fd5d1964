#pragma once
// The converter: turns a logical-order text into what applications that neither join
// Arabic-script letters nor lay text out right to left can show.
#include "visualorder.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ravinta {

inline constexpr char16_t SHADDA = 0x0651; // ARABIC SHADDA

// The shadda step's pairs in the order they are joined: vowel, ligature of shadda with it.
inline constexpr std::pair<char16_t, char16_t> SHADDA_LIGATURES[] = {
    {0x064E, 0xFC60}, // fatha: shadda with fatha
    {0x064F, 0xFC61}, // damma: shadda with damma
    {0x0650, 0xFC62}, // kasra: shadda with kasra
};

// The two codes that "Special Convert for VideoStudio Pro" writes differently, as (code, code
// written instead): medial feh takes the code of initial feh, final feh that of isolated feh.
inline constexpr std::pair<char16_t, char16_t> VIDEO_STUDIO_CODES[] = {
    {0x0178, 0x00CE},
    {0x0153, 0x203A},
};

// Reshapes `text`, puts it into visual order and joins shadda-and-vowel pairs (Unicode Mode).
// With `compatibilityMode`, the result is then re-encoded line by line through the compatibility
// table (characters without a row are dropped, line feeds at the start and the end removed), and
// with `videoStudio` as well, medial and final feh take the codes of initial and isolated feh.
// Never fails: any text, the empty one included, gives a result.
QString convertText(const QString& text, bool compatibilityMode, bool videoStudio);

// The same conversion done piece by piece, for long texts: `text` is cut into pieces of at least
// `pieceSize` characters that end at line feeds (nothing in the conversion reaches across a line
// feed), and each converted piece goes to `sink` in order. The pieces joined are exactly
// convertText(text, compatibilityMode, videoStudio); no converted copy of the whole text is held.
void convertInPieces(const QString& text, bool compatibilityMode, bool videoStudio,
                     const std::function<void(const QString&)>& sink, int pieceSize = 1 << 16);

// The conversion of a text that arrives in pieces: every piece but the last must end with a line
// feed. The results of next() joined are exactly convertText of the pieces joined.
class PieceConverter {
public:
    PieceConverter(bool compatibilityMode, bool videoStudio);
    QString next(const QString& piece);
    // next() without a string of its own: the result lies in the converter's buffers and stays
    // valid until the next call.
    QStringView convert(QStringView piece);

private:
    bool compatibilityMode_;
    bool videoStudio_;
    bool started_ = false;  // something other than line feeds has been returned
    int heldLineFeeds_ = 0; // line feeds ending what was returned so far, held back
    // Buffers kept from piece to piece.
    std::vector<std::uint8_t> reshaperState_;
    std::vector<char16_t> shaped_, visual_, encoded_;
    VisualOrderer orderer_;
};

// The shadda step alone: in this order, fatha, damma and kasra next to a shadda (on either side)
// become the shadda ligature with that vowel, every non-overlapping pair from left to right.
QString joinShaddaPairs(QString text);

// The compatibility encoding alone (after the shadda step), line feeds at the start and the end
// of the result removed.
QString encodeCompatibility(const QString& text, bool videoStudio);

} // namespace ravinta
