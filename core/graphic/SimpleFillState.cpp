/*
 * Reads a fill symbol through its COM interfaces into plain values that can be compared later.
 * Of() takes the fill's style and hands the colour to ReadColour and the outline to ReadOutline,
 * which calls ReadCartographic for the richer kind of line. An unexpected class or a failed call
 * anywhere ends the whole read with nothing, so a state that is returned is complete. The objects
 * met on the way are held in the state, and passing them to the next read spares their class
 * queries.
 */
#include "core/graphic/SimpleFillState.h"

#include <cstring>
#include <memory>

#include "host/display/DisplayClassIds.h"
#include "platform/Persist.h"

namespace {

// Whether the object is of the class: said by itself, or known from an earlier look at this very object.
bool IsOfClass(IUnknown* object, IUnknown* known, REFCLSID clsid) {
  // The earlier object is still held, so its address cannot meanwhile have gone to another object.
  // Callers pass a non-null object, so an empty `known` does not match here.
  if (object == known) return true;
  CComQIPtr<IPersist> persist(object);
  CLSID actual = GUID_NULL;
  return persist && SUCCEEDED(persist->GetClassID(&actual)) && actual == clsid;
}

bool ReadColour(IColor* colour, IUnknown* known, SimpleFillState::Colour* state, CComPtr<IUnknown>* held) {
  // No colour is a valid state of its own: `present` stays false.
  if (!colour) return true;
  if (!IsOfClass(colour, known, CLSID_RgbColor)) return false;
  state->present = true;
  *held = colour;
  return SUCCEEDED(colour->get_RGB(&state->rgb)) && SUCCEEDED(colour->get_Transparency(&state->transparency));
}

// Bits make the comparison exact: 0.0 and -0.0 differ, while a NaN equals the same NaN.
uint64_t BitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

// A cartographic line's cap, join, mitre limit, offset and dash pattern.
bool ReadCartographic(ILineSymbol* line, const SimpleFillState::Objects& known, SimpleFillState::Cartographic* state,
                      SimpleFillState::Objects* held) {
  CComQIPtr<ICartographicLineSymbol> cartographic(line);
  CComQIPtr<ILineProperties> properties(line);
  vexoLineCapStyle cap{};
  vexoLineJoinStyle join{};
  double miterLimit = 0, offset = 0;
  CComPtr<ITemplate> pattern;
  if (!cartographic || !properties || FAILED(cartographic->get_Cap(&cap)) || FAILED(cartographic->get_Join(&join)) ||
      FAILED(cartographic->get_MiterLimit(&miterLimit)) || FAILED(properties->get_Offset(&offset)) ||
      FAILED(properties->get_Template(&pattern)))
    return false;
  state->cap = static_cast<LONG>(cap);
  state->join = static_cast<LONG>(join);
  state->miterLimitBits = BitsOf(miterLimit);
  state->offsetBits = BitsOf(offset);
  // A line without a template is fully read at this point; `patterned` stays false.
  if (!pattern) return true;
  if (!IsOfClass(pattern, known.pattern, CLSID_Template)) return false;
  held->pattern = pattern.p;
  state->patterned = true;
  double interval = 0;
  LONG count = 0;
  if (FAILED(pattern->get_Interval(&interval)) || FAILED(pattern->get_PatternElementCount(&count))) return false;
  state->intervalBits = BitsOf(interval);
  // Marks and gaps alternate in one vector: elements (3, 1) and (1, 2) are stored as the bits of
  // 3, 1, 1, 2.
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    if (FAILED(pattern->QueryPatternElement(i, &mark, &gap))) return false;
    state->markAndGapBits.push_back(BitsOf(mark));
    state->markAndGapBits.push_back(BitsOf(gap));
  }
  return true;
}

bool ReadOutline(ILineSymbol* line, const SimpleFillState::Objects& known, SimpleFillState::Outline* state,
                 SimpleFillState::Objects* held) {
  if (!line) return true;
  CComQIPtr<ISimpleLineSymbol> simple(line);
  // For an outline known from before, the class check passes whichever of the two classes it has,
  // so the ISimpleLineSymbol query alone decides.
  const bool isSimple = simple && IsOfClass(line, known.outline, CLSID_SimpleLineSymbol);
  if (!isSimple && !IsOfClass(line, known.outline, CLSID_CartographicLineSymbol)) return false;
  state->present = true;
  held->outline = line;
  CComPtr<IColor> colour;
  double width = 0;
  if (FAILED(line->get_Color(&colour)) || FAILED(line->get_Width(&width))) return false;
  state->widthBits = BitsOf(width);
  if (isSimple) {
    vexoSimpleLineStyle style{};
    if (FAILED(simple->get_Style(&style))) return false;
    state->style = static_cast<LONG>(style);
  } else if (!ReadCartographic(line, known, &state->cartographic.emplace(SimpleFillState::Cartographic{}), held)) {
    return false;
  }
  // std::addressof is needed because CComPtr's own & gives the address of the raw pointer inside
  // it.
  return ReadColour(colour, known.outlineColour, &state->colour, std::addressof(held->outlineColour));
}

}  // namespace

std::optional<SimpleFillState> SimpleFillState::Of(IFillSymbol* fill, const Objects* known) {
  // With nothing known, the empty set matches no object and each one is asked for its class.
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
