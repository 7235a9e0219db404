// Values that the force-element and tactical-graphic styles share: packed RGB colours (red in the low byte)
// and the text font a new style starts with (Arial, 12 points, bold, the default character set).
#pragma once

#include "platform/WinTypes.h"

namespace styledefaults {

constexpr LONG Rgb(LONG red, LONG green, LONG blue) { return red | (green << 8) | (blue << 16); }
inline constexpr LONG kBlackRgb = Rgb(0, 0, 0);

inline constexpr wchar_t kTextFontName[] = L"Arial";
inline constexpr LONGLONG kTextFontSize = 120000;  // 12 points
inline constexpr SHORT kTextFontWeight = 700;      // bold
inline constexpr SHORT kTextFontCharset = 1;       // the default character set

}  // namespace styledefaults
