// Texts placed from characters mapped once: the glyph of each character of a Cairo scaled font and its
// advance are kept for the fonts drawn most (a bounded number; then they are mapped anew), so that labelling
// many features, every one with a text of its own, measures and draws each text without asking Cairo to map
// its characters again. The results are those of Cairo's own text calls.
#pragma once

#include <string_view>

#include "platform/HResult.h"

struct _cairo;
struct _cairo_font_face;
struct _cairo_font_options;

namespace platform::gdi {

// The advance of the UTF-8 text in the face at an em of `size` with an identity device matrix and the options,
// as cairo_scaled_font_text_extents reports it.
PLATFORM_API double TextAdvance(_cairo_font_face* face, double size, const _cairo_font_options* options,
                                std::string_view utf8);

// Draws the UTF-8 text at the current point in the context's font, as cairo_show_text does; a text of metrics
// without hinting turned between two steps of 1/8 degree is drawn in the font turned to the middle of them,
// each glyph where Cairo places it, so that texts at many angles share a few fonts.
PLATFORM_API void ShowText(_cairo* cr, std::string_view utf8);

// Strokes the outlines of the UTF-8 text at the current point `width` wide with round joins and caps in the
// current source, as cairo_text_path and cairo_stroke do, turned as ShowText turns them: each glyph's halo is
// stroked once for its font, width and place within a pixel (to a quarter of a pixel) and laid down from then
// on. The path is left empty.
PLATFORM_API void ShowTextHalo(_cairo* cr, std::string_view utf8, double width);

}  // namespace platform::gdi
