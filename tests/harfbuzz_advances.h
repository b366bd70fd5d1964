#pragma once
// Widths of text as a program without shaping lays it out, measured in the tests with HarfBuzz
// linked directly, apart from the measure under test: each code point's glyph from the font's
// character map (.notdef where there is none) and that glyph's advance, summed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>

#include <hb.h>

class HarfBuzzAdvances {
public:
    explicit HarfBuzzAdvances(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        hb_blob_t* blob = hb_blob_create(bytes.constData(), unsigned(bytes.size()),
                                         HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        face = hb_face_create(blob, 0);
        hb_blob_destroy(blob);
        font = hb_font_create(face);
        unitsPerEm = int(hb_face_get_upem(face));
        hb_font_set_scale(font, unitsPerEm, unitsPerEm);
    }
    ~HarfBuzzAdvances() {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
    HarfBuzzAdvances(const HarfBuzzAdvances&) = delete;
    HarfBuzzAdvances& operator=(const HarfBuzzAdvances&) = delete;

    bool isFont() const { return hb_face_get_glyph_count(face) > 0; }

    int units(char32_t c) const {
        hb_codepoint_t glyph = 0;
        if (!hb_font_get_nominal_glyph(font, c, &glyph))
            glyph = 0;
        return hb_font_get_glyph_h_advance(font, glyph);
    }

    // The width of `text` in points for the font set at `size` points.
    double points(const QString& text, double size) const {
        long long sum = 0;
        for (const uint c : text.toUcs4())
            sum += units(c);
        return double(sum) * size / unitsPerEm;
    }

    int unitsPerEm = 0;

private:
    QByteArray bytes;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
};
