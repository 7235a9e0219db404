// The patterned line symbols of the obstacles, items of the style file "Military 2525B" (class "Line Symbols"):
// the gallery's symbol in the given colour, keeping its own width, or a solid line of width 2 in that colour
// when the gallery lacks the item or it is no line symbol.
#pragma once

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace shapes {

CComPtr<ILineSymbol> GalleryLine(const wchar_t* category, BSTR name, IColor* colour);

}  // namespace shapes
