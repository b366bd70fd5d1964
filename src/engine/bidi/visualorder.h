#pragma once
// Visual (display) order of a logical-order text, by the Unicode Bidirectional Algorithm as ICU
// implements it.
//
// - Paragraphs: the text is cut at its paragraph separators (line feeds and the other characters
//   of bidi class B). Every paragraph takes its direction from its own first strong character
//   (rules P2, P3); one without a strong character is left to right. Each paragraph is reordered
//   on its own, and every separator stays where it stood, so the result has the same lines in the
//   same order.
// - Mirroring: characters at right-to-left levels are replaced by their mirror images (rule L4),
//   so "(" closing a right-to-left phrase comes out as ")" where it is drawn left to right.
// - Combining marks are not kept after their base (rule L3 is not applied): a right-to-left run
//   comes out reversed as a whole, marks included, which puts every mark before its base letter,
//   in the order a shaping engine emits the glyphs of a right-to-left run.
// - Nothing is added or removed: explicit directional formatting characters, ZWNJ, ZWJ and the
//   other invisible characters stay in the result (at the places their resolved levels give
//   them). The result has exactly as many UTF-16 code units as the input; surrogate pairs stay
//   in order.
// Any string is accepted (unpaired surrogates, controls, anything); there is no failure path.
#include <QString>

#include <memory>

namespace ravinta {

QString visualOrder(const QString& text);
QString visualOrder(QString&& text); // the same, reusing the text's storage

// visualOrder for many texts in turn, keeping its ICU object and buffers between them.
class VisualOrderer {
public:
    VisualOrderer();
    ~VisualOrderer();
    VisualOrderer(const VisualOrderer&) = delete;
    VisualOrderer& operator=(const VisualOrderer&) = delete;
    // Writes the visual order of in[0..n) to out[0..n); the two must not overlap.
    void reorder(const char16_t* in, int n, char16_t* out);

private:
    class Reorderer;
    std::unique_ptr<Reorderer> reorderer_;
};

} // namespace ravinta
