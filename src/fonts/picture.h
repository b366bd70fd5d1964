#pragma once
// Lines of text drawn into a picture as a program without text shaping draws them (see
// render/unshaped_font.h), and the picture as PNG bytes. cairo draws and writes the PNG; it is
// loaded at the first drawing, so programs that never draw do not load it.
#include "fonts/unshaped_font.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct _cairo_surface;

namespace ravinta {

enum class Alignment { Left, Right };

struct PictureStyle {
    double size = 48; // pixels per em: points when the picture is taken at 72 pixels per inch
    int width = 0;    // the picture's width in pixels; 0 for the widest line and the margins
    Alignment alignment = Alignment::Right;
    int margin = -1;                   // pixels around the text; -1 for a quarter of `size`
    std::uint32_t ink = 0xFF000000u;   // ARGB, not premultiplied
    std::uint32_t paper = 0xFFFFFFFFu; // ARGB; 0 for a transparent picture
};

// The most bytes a picture's pixels may take: 8192 x 8192 pixels, or as many in another shape
// (an A4 page at 600 dots per inch takes 139 MB).
inline constexpr qint64 kLargestPicture = qint64(1) << 28;

// Pixels in cairo's ARGB32 layout, which is QImage::Format_ARGB32_Premultiplied: 32-bit words
// in the machine's byte order, premultiplied alpha, rows `stride` bytes apart. A QImage can
// draw them without a copy: QImage(data, width, height, stride, Format_ARGB32_Premultiplied).
struct Picture {
    int width = 0;
    int height = 0;
    int stride = 0;
    QByteArray pixels; // empty when nothing could be drawn
};

// Draws each of `lines` (no line feeds in them) on its own line, one line height apart, each
// against the left or the right margin as `style` says, by its advance (as programs place text).
// A picture of its own width is as wide as the widest line and the ink that reaches beyond the
// advances (a mark at a line's end); in a picture of a given width, a line wider than the
// picture runs over the other side. Returns an empty picture, with a one-line reason in `error`,
// when cairo cannot be loaded, or the picture would be larger than 32767 pixels either way or
// take more than kLargestPicture bytes: refused from the advances, before anything is drawn.
Picture drawLines(const UnshapedFont& font, const QStringList& lines, const PictureStyle& style,
                  QString* error);

// The picture as a PNG file; empty, with a one-line reason, when cairo cannot write it or its
// pixels do not fill it.
QByteArray pngBytes(const Picture& picture, QString* error);

// The PNG file of a cairo image surface (any surface of the process's libcairo); empty, with
// cairo's reason in `error`, when the surface is in error or cannot be written. The surface stays
// the caller's.
QByteArray surfacePng(_cairo_surface* surface, QString* error);

} // namespace ravinta
