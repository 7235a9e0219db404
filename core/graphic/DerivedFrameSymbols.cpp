/*
 * Caches the symbols derived from a frame fill, so that graphics sharing a fill object share its
 * symbols too. Of finds the entry by fill address and anticipated flag, then checks that neither
 * the fill's content nor the body outline has changed since. If either has, or there is no entry,
 * Make builds new symbols and the entry is overwritten.
 */
#include "core/graphic/DerivedFrameSymbols.h"

#include <map>
#include <optional>
#include <utility>

#include "core/graphic/SimpleFillState.h"
#include "core/records/CloneHelpers.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"

namespace {

struct Derived {
  CComPtr<IFillSymbol> frameFill;  // keeps the key's object alive
  // The fill as it was when the symbols were made: its state when it is a host simple fill, else a copy.
  std::optional<SimpleFillState> state;
  CComPtr<IClone> snapshot;
  CComPtr<ILineSymbol> bodyOutline;
  DerivedFrameSymbols symbols;
};

// By the fill object and whether the frame is anticipated. Styles are few; the cache starts afresh should
// a program make very many.
constexpr size_t kMostFills = 256;

// The key is the address of the fill, so two equal fills in separate objects have separate
// entries. The reference in the entry keeps an address from being used again for another fill.
std::map<std::pair<IFillSymbol*, bool>, Derived>& Cache() {
  static std::map<std::pair<IFillSymbol*, bool>, Derived> cache;
  return cache;
}

DerivedFrameSymbols Make(IFillSymbol* frameFill, bool anticipated, ILineSymbol* bodyOutline) {
  DerivedFrameSymbols made;
  IColorPtr colour;
  frameFill->get_Color(&colour);
  made.affiliationFill = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  made.affiliationFill->put_Outline(bodyOutline);
  made.affiliationFill->put_Color(colour);
  ILineSymbolPtr outline;
  frameFill->get_Outline(&outline);
  made.frameOutline = GetClonedPtr<ILineSymbol>(outline.GetInterfacePtr());
  // An anticipated frame gets a plain fill that takes over only the colour. A present one keeps
  // everything of its fill except the outline, and works on a clone because put_Outline below
  // would otherwise change the style's own fill.
  if (anticipated) {
    made.frameFillWithoutOutline = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
    made.frameFillWithoutOutline->put_Color(colour);
  } else {
    made.frameFillWithoutOutline = GetClonedPtr<IFillSymbol>(frameFill);
  }
  CComPtr<ISimpleLineSymbol> noLine = NewHostObject<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  noLine->put_Style(vexoSLSNull);
  made.frameFillWithoutOutline->put_Outline(CComQIPtr<ILineSymbol>(noLine));
  return made;
}

}  // namespace

DerivedFrameSymbols DerivedFrameSymbols::Of(IFillSymbol* frameFill, bool anticipated, ILineSymbol* bodyOutline) {
  auto& cache = Cache();
  const auto key = std::make_pair(frameFill, anticipated);
  auto found = cache.find(key);
  const bool knownFill = found != cache.end() && found->second.state;
  std::optional<SimpleFillState> state =
      SimpleFillState::Of(frameFill, knownFill ? &found->second.state->objects : nullptr);
  // The outline is compared by pointer, so another outline object leads to new symbols even if it
  // looks the same.
  if (found != cache.end() && found->second.bodyOutline.p == bodyOutline) {
    const Derived& known = found->second;
    if (known.state) {
      if (state == known.state) return known.symbols;
    } else {
      // Starts as false, so a missing snapshot or a failed comparison leads to new symbols, not to
      // outdated ones.
      VARIANT_BOOL same = VARIANT_FALSE;
      if (known.snapshot) known.snapshot->IsEqual(CComQIPtr<IClone>(frameFill), &same);
      if (same == VARIANT_TRUE) return known.symbols;
    }
  }
  // Clearing makes `found` and `known` invalid, so neither may be used from here on. Graphics that
  // already hold symbols keep them alive through their own references.
  if (cache.size() >= kMostFills) cache.clear();
  Derived& derived = cache[key];
  derived.frameFill = frameFill;
  derived.state = state;
  derived.snapshot = state ? nullptr : CComQIPtr<IClone>(GetClonedPtr<IFillSymbol>(frameFill));
  derived.bodyOutline = bodyOutline;
  derived.symbols = Make(frameFill, anticipated, bodyOutline);
  return derived.symbols;
}
