#include "core/graphic/SimpleFillState.h"

#include <cstring>

#include "host/display/DisplayClassIds.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"

namespace {

bool IsOfClass(IUnknown* object, REFCLSID clsid) {
  CComQIPtr<IPersist> persist(object);
  CLSID actual = GUID_NULL;
  return persist && SUCCEEDED(persist->GetClassID(&actual)) && actual == clsid;
}

bool ReadColour(IColor* colour, SimpleFillState::Colour* state) {
  if (!colour) return true;
  if (!IsOfClass(colour, CLSID_RgbColor)) return false;
  state->present = true;
  return SUCCEEDED(colour->get_RGB(&state->rgb)) && SUCCEEDED(colour->get_Transparency(&state->transparency));
}

bool ReadOutline(ILineSymbol* line, SimpleFillState::Outline* state) {
  if (!line) return true;
  CComQIPtr<ISimpleLineSymbol> simple(line);
  if (!simple || !IsOfClass(line, CLSID_SimpleLineSymbol)) return false;
  state->present = true;
  CComPtr<IColor> colour;
  double width = 0;
  vexoSimpleLineStyle style{};
  if (FAILED(line->get_Color(&colour)) || FAILED(line->get_Width(&width)) || FAILED(simple->get_Style(&style)))
    return false;
  std::memcpy(&state->widthBits, &width, sizeof width);
  state->style = static_cast<LONG>(style);
  return ReadColour(colour, &state->colour);
}

}  // namespace

std::optional<SimpleFillState> SimpleFillState::Of(IFillSymbol* fill) {
  CComQIPtr<ISimpleFillSymbol> simple(fill);
  if (!simple || !IsOfClass(fill, CLSID_SimpleFillSymbol)) return std::nullopt;
  SimpleFillState state;
  vexoSimpleFillStyle style{};
  CComPtr<IColor> colour;
  CComPtr<ILineSymbol> outline;
  if (FAILED(simple->get_Style(&style)) || FAILED(fill->get_Color(&colour)) || FAILED(fill->get_Outline(&outline)))
    return std::nullopt;
  state.style = static_cast<LONG>(style);
  if (!ReadColour(colour, &state.colour) || !ReadOutline(outline, &state.outline)) return std::nullopt;
  return state;
}
