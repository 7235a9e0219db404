// The style applied to a tactical graphic's symbols, and the multi-layer fill checks.
#include "core/tactical/TacticalGraphic.h"

#include <unordered_map>

#include "core/records/CloneHelpers.h"
#include "platform/atl/ComCall.h"

namespace {

// Changes a tactical graphic's symbols to suit a style and can take the change back. ApplyStyle
// keeps clones of the untouched symbols in m_ipSavedSymbols at the first call and starts later
// calls from fresh clones of them, so styles replace each other instead of adding up. It then
// either alters the live symbols with the values of the graphic's affiliation group or takes the
// group's own symbols into members, with m_iStyleOption telling which. The two functions at the
// end deal with fills made of several layers.
enum class AffiliationGroup { Friendly, Hostile, Neutral, Unknown };

// Only the first letter counts, and in upper case: "HOSTILE" gives Hostile, while "hostile" falls
// to Unknown. A null or empty text is switched on as a zero character and ends in Unknown too.
AffiliationGroup GroupOf(BSTR affiliation) {
  switch (affiliation && affiliation[0] ? affiliation[0] : L'\0') {
    case L'A':
    case L'F':
      return AffiliationGroup::Friendly;
    case L'H':
    case L'J':
    case L'K':
    case L'S':
      return AffiliationGroup::Hostile;
    case L'N':
      return AffiliationGroup::Neutral;
    default:
      return AffiliationGroup::Unknown;
  }
}

// The style's values of one group, read anew on each call as the style hands them out.
struct GroupStyle {
  ITacticalGraphicStyle* style;
  AffiliationGroup group;

  CComPtr<IColor> Color() const {
    CComPtr<IColor> color;
    switch (group) {
      case AffiliationGroup::Friendly: style->get_FriendlyColor(&color); break;
      case AffiliationGroup::Hostile: style->get_HostileColor(&color); break;
      case AffiliationGroup::Neutral: style->get_NeutralColor(&color); break;
      case AffiliationGroup::Unknown: style->get_UnknownColor(&color); break;
    }
    return color;
  }
  double LineWidth() const {
    double width = 0;
    switch (group) {
      case AffiliationGroup::Friendly: style->get_FriendlyLineWidth(&width); break;
      case AffiliationGroup::Hostile: style->get_HostileLineWidth(&width); break;
      case AffiliationGroup::Neutral: style->get_NeutralLineWidth(&width); break;
      case AffiliationGroup::Unknown: style->get_UnknownLineWidth(&width); break;
    }
    return width;
  }
  double MarkerSize() const {
    double size = 0;
    switch (group) {
      case AffiliationGroup::Friendly: style->get_FriendlyMarkerSize(&size); break;
      case AffiliationGroup::Hostile: style->get_HostileMarkerSize(&size); break;
      case AffiliationGroup::Neutral: style->get_NeutralMarkerSize(&size); break;
      case AffiliationGroup::Unknown: style->get_UnknownMarkerSize(&size); break;
    }
    return size;
  }
  void Symbols(CComPtr<IFillSymbol>& fill, CComPtr<ILineSymbol>& line, CComPtr<IMarkerSymbol>& marker) const {
    // Cleared first because a CComPtr must be empty when its address is passed as an out
    // parameter; the old reference would otherwise leak.
    fill = nullptr, line = nullptr, marker = nullptr;
    switch (group) {
      case AffiliationGroup::Friendly:
        style->get_FriendlyFill(&fill), style->get_FriendlyLine(&line), style->get_FriendlyMarker(&marker);
        break;
      case AffiliationGroup::Hostile:
        style->get_HostileFill(&fill), style->get_HostileLine(&line), style->get_HostileMarker(&marker);
        break;
      case AffiliationGroup::Neutral:
        style->get_NeutralFill(&fill), style->get_NeutralLine(&line), style->get_NeutralMarker(&marker);
        break;
      case AffiliationGroup::Unknown:
        style->get_UnknownFill(&fill), style->get_UnknownLine(&line), style->get_UnknownMarker(&marker);
        break;
    }
  }
};

// Appends a clone of every element of `from` to `to`, one clone for every element that stands at several
// places (the one pen of a graphic's many figures), so that the copies share as the originals do; raises
// E_POINTER for an element that cannot be cloned.
void AppendClones(IArray* from, IArray* to) {
  LONG count = 0;
  from->get_Count(&count);
  // Keyed by raw pointers, which stay valid because `from` holds its elements throughout. For
  // [pen, fill, pen] two clones are made and the first is added twice.
  std::unordered_map<IUnknown*, CComPtr<IUnknown>> clones;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    from->get_Element(i, &element);
    CComPtr<IUnknown>& copy = clones[element.p];
    if (!copy) copy = GetClonedPtrFnc(element);
    if (!copy) platform::ThrowComError(E_POINTER);
    to->Add(copy);
  }
}

}  // namespace

STDMETHODIMP TacticalGraphic::putref_Style(ITacticalGraphicStyle* style) {
  return platform::ComInvoke([&] { return ApplyStyle(style); });
}

HRESULT TacticalGraphic::ApplyStyle(ITacticalGraphicStyle* style) {
  m_ipStyle = style;
  if (!m_ipSymbols || !m_ipSavedSymbols) return E_POINTER;
  LONG saved = 0;
  m_ipSavedSymbols->get_Count(&saved);
  // With two symbols, the first call finds saved = 0 and stores two clones; the next finds 2,
  // empties the live list and refills it from clones. Cloning on the way back keeps the saved set
  // out of reach of the edits below.
  if (saved > 0) {
    m_ipTextSymbol = nullptr;
    m_bUseFonts = VARIANT_FALSE;
    m_ipSymbols->RemoveAll();
    AppendClones(m_ipSavedSymbols, m_ipSymbols);
  } else {
    AppendClones(m_ipSymbols, m_ipSavedSymbols);
  }
  // 0 leaves the symbols as they stand, 1 means they were altered in place and 2 that the group's
  // own symbols are in the members.
  m_iStyleOption = 0;
  if (!style) return S_OK;

  m_ipTextSymbol = nullptr;
  style->get_TextSymbol(&m_ipTextSymbol);
  style->get_UseFonts(&m_bUseFonts);
  ICachedGraphicStylePtr cached(style);
  if (!cached) return E_POINTER;
  cached->get_UseGDI(&m_bUseGDI);
  // Optional, unlike the interface above: a style without it leaves the direction line as it is.
  ITacticalGraphicStyle2Ptr style2(style);
  if (style2) {
    m_ipDirectionLine = nullptr;
    style2->get_DirectionLineSymbol(&m_ipDirectionLine);
  }

  const GroupStyle group{style, GroupOf(m_tMessageString.strAffiliation2)};
  quolTGStyleEnum option = quolTGStyleText;
  style->get_StyleOption(&option);
  if (option == quolTGStyleAlternates || option == quolTGStyleSizes) {
    m_iStyleOption = 1;
    const bool recolour = option == quolTGStyleAlternates;
    LONG count = 0;
    m_ipSymbols->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> element;
      m_ipSymbols->get_Element(i, &element);
      if (ILineSymbolPtr line{element.p}) {
        if (recolour) line->put_Color(group.Color());
        // Widths are set on simple lines only; other line symbols take at most the colour.
        if (ISimpleLineSymbolPtr simple{element.p}) line->put_Width(group.LineWidth());
      } else if (IFillSymbolPtr fill{element.p}) {
        // This exception covers the fill alone; the outline below is still recoloured.
        if (recolour && !isNuclearSIC()) {
          CComPtr<IColor> color = group.Color();
          fill->put_Color(color);
          isColorMultiLayerFillSymbol(fill, color);
        }
        ILineSymbolPtr outline;
        fill->get_Outline(&outline);
        if (outline) {
          if (recolour) outline->put_Color(group.Color());
          if (!IMultiLayerLineSymbolPtr(outline)) outline->put_Width(group.LineWidth());
          // Handed back so that the change reaches the fill even if get_Outline gave out a copy.
          fill->put_Outline(outline);
        }
      } else if (IMarkerSymbolPtr marker{element.p}) {
        if (recolour) marker->put_Color(group.Color());
        marker->put_Size(group.MarkerSize());
      }
    }
  } else if (option == quolTGStyleSymbols) {
    m_iStyleOption = 2;
    group.Symbols(m_ipFillSymbol, m_ipLineSymbol, m_ipMarkerSymbol);
  }
  return S_OK;
}

// Colours the markers inside a multi-layer fill. The walk over the layers ends at the first one
// that is not a marker fill with a multi-layer marker, and the result says only that the fill is
// multi-layer, not that anything was coloured.
bool TacticalGraphic::isColorMultiLayerFillSymbol(IFillSymbol* ipFillSymbol, IColor* ipColor) {
  IMultiLayerFillSymbolPtr layers(ipFillSymbol);
  if (!layers) return false;
  LONG count = 0;
  layers->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IFillSymbolPtr layer;
    layers->get_Layer(i, &layer);
    IMarkerFillSymbolPtr markerFill(layer);
    if (!markerFill) break;
    IMarkerSymbolPtr marker;
    markerFill->get_MarkerSymbol(&marker);
    IMultiLayerMarkerSymbolPtr markerLayers(marker);
    if (!markerLayers) break;
    LONG markerCount = 0;
    markerLayers->get_LayerCount(&markerCount);
    for (LONG j = 0; j < markerCount; ++j) {
      IMarkerSymbolPtr markerLayer;
      markerLayers->get_Layer(j, &markerLayer);
      if (!markerLayer) break;
      markerLayer->put_Color(ipColor);
    }
  }
  return true;
}

bool TacticalGraphic::CheckForMultiLayerFillSymbolHack(IDisplay* ipDisplay, IFillSymbol* ipFillSymbol) {
  if (!IMultiLayerFillSymbolPtr(ipFillSymbol)) return false;
  if (!ipDisplay) platform::ThrowComError(E_POINTER);
  IDisplayTransformationPtr transformation;
  ipDisplay->get_DisplayTransformation(&transformation);
  if (!transformation) return false;
  double ratio = 0;
  transformation->get_ScaleRatio(&ratio);
  // Strictly between 0 and 1: 0.5 gives true, 1 gives false, and so does the 0 that stands when
  // the ratio was not read.
  return ratio > 0 && ratio < 1;
}
