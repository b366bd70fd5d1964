#include "fontmeasure.h"

#include "export/renderlibraries.h"

#include <QFile>
#include <QFileInfo>

namespace ravinta {

// HarfBuzz's font over the file's bytes (its default functions read cmap and hmtx only). The
// bytes outlive the blob, the face and the font that look at them.
struct FontMeasure::Handles {
    const RendererLibraries& hb;
    QByteArray bytes;
    hb_font_t* font = nullptr;

    Handles(const RendererLibraries& libraries, QByteArray data)
        : hb(libraries), bytes(std::move(data)) {}
    ~Handles() {
        if (font)
            hb.hb_font_destroy(font);
    }
};

namespace {

// A font file cannot be larger than OpenType's 32-bit offsets reach; far smaller in practice.
constexpr qint64 kLargestFont = qint64(1) << 30;

bool hasFunctions(const RendererLibraries& hb) {
    return hb.hb_blob_create && hb.hb_blob_destroy && hb.hb_face_create && hb.hb_face_destroy &&
           hb.hb_face_get_upem && hb.hb_face_get_glyph_count && hb.hb_font_create &&
           hb.hb_font_destroy && hb.hb_font_set_scale && hb.hb_font_get_nominal_glyph &&
           hb.hb_font_get_glyph_h_advance;
}

} // namespace

FontMeasure::FontMeasure(std::unique_ptr<Handles> handles, int unitsPerEm)
    : handles_(std::move(handles)), unitsPerEm_(unitsPerEm) {}

FontMeasure::~FontMeasure() = default;

std::unique_ptr<FontMeasure> FontMeasure::open(const QString& path, QString* error) {
    // Only a regular file is read: a FIFO would block, a device never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("%1 is not a font file").arg(path);
        return nullptr;
    }
    if (info.size() > kLargestFont) {
        *error = QStringLiteral("%1 is too large to be a font file").arg(path);
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return nullptr;
    }

    const RendererLibraries& hb = rendererLibraries();
    if (!hasFunctions(hb)) {
        *error =
            QStringLiteral("cannot measure with %1: HarfBuzz is missing (%2)").arg(path, hb.error);
        return nullptr;
    }
    auto handles = std::make_unique<Handles>(hb, std::move(bytes));
    hb_blob_t* blob = hb.hb_blob_create(handles->bytes.constData(), unsigned(handles->bytes.size()),
                                        HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb.hb_face_create(blob, 0);
    hb.hb_blob_destroy(blob);
    // HarfBuzz gives an empty face for bytes that are no font: no glyphs.
    const unsigned glyphs = hb.hb_face_get_glyph_count(face);
    const unsigned unitsPerEm = hb.hb_face_get_upem(face);
    if (glyphs == 0) {
        hb.hb_face_destroy(face);
        *error = QStringLiteral("%1 is not a font file").arg(path);
        return nullptr;
    }
    handles->font = hb.hb_font_create(face);
    hb.hb_face_destroy(face);
    hb.hb_font_set_scale(handles->font, int(unitsPerEm), int(unitsPerEm)); // design units
    return std::unique_ptr<FontMeasure>(new FontMeasure(std::move(handles), int(unitsPerEm)));
}

int FontMeasure::advanceUnits(char32_t c) const {
    hb_codepoint_t glyph = 0;
    if (!handles_->hb.hb_font_get_nominal_glyph(handles_->font, c, &glyph))
        glyph = 0; // .notdef
    return handles_->hb.hb_font_get_glyph_h_advance(handles_->font, glyph);
}

} // namespace ravinta
