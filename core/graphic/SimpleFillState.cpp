#include "core/graphic/SimpleFillState.h"

#include <cstring>
#include <memory>

#include "host/display/DisplayClassIds.h"
#include "platform/Persist.h"

namespace {

// Whether the object is of the class: said by itself, or known from an earlier look at this very object.
bool IsOfClass(IUnknown* object, IUnknown* known, REFCLSID clsid) {
  if (object == known) return true;
  CComQIPtr<IPersist> persist(object);
  CLSID actual = GUID_NULL;
  return persist && SUCCEEDED(persist->GetClassID(&actual)) && actual == clsid;
}

bool ReadColour(IColor* colour, IUnknown* known, SimpleFillState::Colour* state, CComPtr<IUnknown>* held) {
  if (!colour) return true;
  if (!IsOfClass(colour, known, CLSID_RgbColor)) return false;
  state->present = true;
  *held = colour;
  return SUCCEEDED(colour->get_RGB(&state->rgb)) && SUCCEEDED(colour->get_Transparency(&state->transparency));
}

bool ReadOutline(ILineSymbol* line, const SimpleFillState::Objects& known, SimpleFillState::Outline* state,
                 SimpleFillState::Objects* held) {
  if (!line) return true;
  CComQIPtr<ISimpleLineSymbol> simple(line);
  if (!simple || !IsOfClass(line, known.outline, CLSID_SimpleLineSymbol)) return false;
  state->present = true;
  held->outline = line;
  CComPtr<IColor> colour;
  double width = 0;
  vexoSimpleLineStyle style{};
  if (FAILED(line->get_Color(&colour)) || FAILED(line->get_Width(&width)) || FAILED(simple->get_Style(&style)))
    return false;
  std::memcpy(&state->widthBits, &width, sizeof width);
  state->style = static_cast<LONG>(style);
  return ReadColour(colour, known.outlineColour, &state->colour, std::addressof(held->outlineColour));
}

}  // namespace

std::optional<SimpleFillState> SimpleFillState::Of(IFillSymbol* fill, const Objects* known) {
  const Objects none;
  const Objects& seen = known ? *known : none;
  CComQIPtr<ISimpleFillSymbol> simple(fill);
  if (!simple || !IsOfClass(fill, seen.fill, CLSID_SimpleFillSymbol)) return std::nullopt;
  SimpleFillState state;
  state.objects.fill = fill;
  vexoSimpleFillStyle style{};
  CComPtr<IColor> colour;
  CComPtr<ILineSymbol> outline;
  if (FAILED(simple->get_Style(&style)) || FAILED(fill->get_Color(&colour)) || FAILED(fill->get_Outline(&outline)))
    return std::nullopt;
  state.values.style = static_cast<LONG>(style);
  if (!ReadColour(colour, seen.colour, &state.values.colour, std::addressof(state.objects.colour)) ||
      !ReadOutline(outline, seen, &state.values.outline, &state.objects))
    return std::nullopt;
  return state;
}
