/*
 * Parses the feature list, then shapes through HarfBuzz's functions from hb(), with direction,
 * script and language set explicitly rather than guessed. It copies each glyph out of the buffer
 * before freeing it.
 */
#include "fonts/maker/shaper.h"

#include "fonts/runtime/harfbuzz.h"

#include <QByteArray>
#include <QList>

namespace ravinta::fonts {

std::vector<ShapedGlyph> shapeRightToLeft(hb_font_t* font, const QString& text,
                                          const char* features) {
    std::vector<hb_feature_t> settings;
    // Each comma-separated item is trimmed, and blank items or items HarfBuzz cannot parse are
    // dropped without notice, so an empty `features` shapes with the font's defaults.
    for (const QByteArray& item : QByteArray(features).split(',')) {
        hb_feature_t feature;
        if (!item.trimmed().isEmpty() &&
            hb().hb_feature_from_string(item.trimmed().constData(), -1, &feature))
            settings.push_back(feature);
    }
    hb_buffer_t* buffer = hb().hb_buffer_create();
    // Adds the whole string with no surrounding context, so clusters count UTF-16 units from the
    // string's start.
    hb().hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.utf16()),
                             text.size(), 0, text.size());
    hb().hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
    hb().hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
    hb().hb_buffer_set_language(buffer, hb().hb_language_from_string("fa", -1));
    hb().hb_buffer_set_flags(buffer, hb_buffer_flags_t(HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES |
                                                       HB_BUFFER_FLAG_DO_NOT_INSERT_DOTTED_CIRCLE));
    hb().hb_shape(font, buffer, settings.data(), unsigned(settings.size()));
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb().hb_buffer_get_glyph_infos(buffer, &count);
    // Both calls report the same length, so one `count` serves for both arrays.
    const hb_glyph_position_t* positions = hb().hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance,
                          positions[i].x_offset, positions[i].y_offset});
    // The info and position arrays belong to the buffer, so they are copied into `glyphs` before
    // it is destroyed.
    hb().hb_buffer_destroy(buffer);
    return glyphs;
}

} // namespace ravinta::fonts
