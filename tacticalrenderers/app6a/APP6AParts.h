// Small helpers the APP-6A renderer's files share: identifier texts, the status test and the affiliation line.
#pragma once

#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace app6a {

inline std::wstring TextOf(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

// Status "A" (anticipated) at position 4, upper case only.
inline bool Anticipated(BSTR symbolId) { return SysStringLen(symbolId) > 3 && symbolId[3] == L'A'; }

// The affiliation's line, solid or dashed.
inline CComPtr<ILineSymbol> LineOf(const CComBSTR& affiliation, bool dashed) {
  if (dashed)
    return CComPtr<ILineSymbol>(ILineSymbolPtr(SymbolHelper::MakeDashedLineSymbol(affiliation).p).GetInterfacePtr());
  return CComPtr<ILineSymbol>(ILineSymbolPtr(SymbolHelper::MakeSimpleLineSymbol(affiliation).p).GetInterfacePtr());
}

}  // namespace app6a
