/*
 * Fetches a line symbol from the style gallery by category and name, makes a plain one if that
 * yields nothing usable, and colours whichever it holds.
 */
#include "tacticalrenderers/shapes/GalleryLines.h"

#include "host/display/DisplayClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace shapes {

CComPtr<ILineSymbol> GalleryLine(const wchar_t* category, BSTR name, IColor* colour) {
  CComPtr<ISymbol> item =
      SymbolHelper::ReturnSymbol(CComBSTR(L"Military 2525B"), CComBSTR(L"Line Symbols"), CComBSTR(category), name);
  // The interface query gives null for a missing item as well as for an item of another kind, so
  // the one test below covers both.
  CComPtr<ILineSymbol> line(CComQIPtr<ILineSymbol>(item.p).p);
  if (!line) {
    line = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
    platform::ThrowIfFailed(line->put_Width(2.0));
  }
  platform::ThrowIfFailed(line->put_Color(colour));
  return line;
}

}  // namespace shapes
