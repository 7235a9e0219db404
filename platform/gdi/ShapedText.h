// Texts shaped once: the advances of texts in a face at a size and the glyphs that draw them in a Cairo
// scaled font, kept for the fonts and texts drawn most (a bounded number; then they are shaped anew), so that
// labelling many features measures and draws each of their texts without looking up its glyphs again. The
// results are those of Cairo's own text calls.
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

// Draws the UTF-8 text at the current point in the context's font, as cairo_show_text does.
PLATFORM_API void ShowText(_cairo* cr, std::string_view utf8);

}  // namespace platform::gdi
