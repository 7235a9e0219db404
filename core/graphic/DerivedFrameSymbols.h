// DerivedFrameSymbols: the symbols a force-element graphic derives from its style's frame fill (the fill of
// the affiliation colour over the body, the frame's outline alone, the frame fill without its outline),
// made once for every graphic whose style gives that fill object, and made again when the fill has changed
// since. Nobody changes them afterwards: graphics only draw with them.
#pragma once

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"

struct DerivedFrameSymbols {
  CComPtr<IFillSymbol> affiliationFill;
  CComPtr<ILineSymbol> frameOutline;
  CComPtr<IFillSymbol> frameFillWithoutOutline;

  // The symbols of the frame fill, for a present or an anticipated frame; `bodyOutline` outlines the
  // affiliation fill.
  static DerivedFrameSymbols Of(IFillSymbol* frameFill, bool anticipated, ILineSymbol* bodyOutline);
};
