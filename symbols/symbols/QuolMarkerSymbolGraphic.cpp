// The marker symbol's cached graphic: a force-element graphic from the library's graphic factory for
// identifiers beginning "S" or "O", else the point tactical graphic of the first renderer that accepts it,
// with the force-element graphic as the fallback. The graphic is given a copy of the labels with the
// identifier under "Symbol_ID" (the symbol's own set is left as it was set), and a style of its own.
#include <cmath>
#include <numbers>

#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComVariant.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/QuolMarkerSymbol.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/TacticalRendererChoice.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// Builds the graphic that stands for the marker symbol and derives the height scale and bitmap
// size from it. ReloadQuolGraphic drops the old graphic, has MakeCurrentCachedGraphic choose
// between the force-element and the tactical way, applies the custom colour and then measures the
// frame. Both ways give their element the labels from LabelsForGraphic and use m_SimpleDisplay
// when a refresh is needed. The choice is left in m_isFE, and the direction labels are consulted
// twice, once to set up the graphic and once to correct the scale.
constexpr const wchar_t* kMarkerSymbolIdLabel = L"Symbol_ID";
constexpr const wchar_t* kMarkerDirectionLabel = L"Direction";
constexpr const wchar_t* kMarkerDirectionShownLabel = L"DirectVis";
constexpr double kMarkerModifierHeightFactor = 0.73;
constexpr double kMarkerDirectionHeightFactor = 0.25;
constexpr double kMarkerTacticalHeightScale = 0.8;
constexpr LONG kMarkerBaseBitmapSize = 64;

// Turns the symbol's degrees into the radians a cached graphic takes: 90 becomes about 1.5708.
double MarkerRadians(double degrees) { return degrees / 180.0 * std::numbers::pi; }

// A label value that is there: neither missing, empty, null nor an empty text.
bool LabelPresent(IPropertySetPtr labels, const wchar_t* name, CComVariant& value) {
  if (FAILED(labels->GetProperty(CComBSTR(name), &value))) return false;
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return false;
  return !(value.vt == VT_BSTR && SysStringLen(value.bstrVal) == 0);
}

}  // namespace

// Returns null when the symbol has no labels, and callers then put no property set on their
// element. Writing the identifier into m_TextLabels itself would carry it into what Save streams
// and IsEqual compares.
IPropertySetPtr QuolMarkerSymbol::LabelsForGraphic() {
  if (!m_TextLabels) return nullptr;
  IPropertySetPtr labels(HelperBot::CloneIt(IClonePtr(m_TextLabels)));
  if (!labels) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(labels->SetProperty(CComBSTR(kMarkerSymbolIdLabel), CComVariant(m_SymbolID.m_str)));
  return labels;
}

ICachedGraphicPtr QuolMarkerSymbol::MakeCurrentCachedGraphic(IPointPtr point) {
  // An unset or empty identifier gives a NUL and so tries the tactical way first. The test is
  // case-sensitive, so a lower-case "s" goes that way as well.
  const wchar_t first = m_SymbolID && m_SymbolID.Length() > 0 ? m_SymbolID[0] : L'\0';
  if (first == L'S' || first == L'O') {
    m_isFE = true;
    return MakeCurrentFECachedGraphic();
  }
  m_isFE = false;
  if (ICachedGraphicPtr tactical = MakeCurrentTGCachedGraphic(point)) return tactical;
  // The flag was cleared for the tactical attempt and has to be set again, since it tells which
  // kind of graphic was made in the end.
  m_isFE = true;
  return MakeCurrentFECachedGraphic();
}

ICachedGraphicPtr QuolMarkerSymbol::MakeCurrentFECachedGraphic() {
  IFEGraphicFactoryPtr factory = HelperBot::GetMarkerGraphicFactory();
  IFactoryToolingPtr tooling(factory);
  // The standard is put on the factory before Make, so that the graphic is made under this
  // symbol's style. A style other than quolSS2525B counts as APP6A.
  if (tooling)
    platform::ThrowIfFailed(tooling->put_SymbologyStandard(m_Style == quolSS2525B ? quolSymbologyStandard2525B : quolSymbologyStandardAPP6A));

  IFEGraphic* made = nullptr;
  platform::ThrowIfFailed(factory->Make(m_SymbolID, &made));
  IFEGraphicPtr graphic(made, false);
  if (!graphic) platform::ThrowComError(E_POINTER);

  // This one point at (0, 0) serves as the element's shape and as the cached graphic's geometry
  // further down.
  IPointPtr origin(CLSID_Point);
  platform::ThrowIfFailed(origin->PutCoords(0, 0));
  IForceElementPtr element(CLSID_ForceElement);
  platform::ThrowIfFailed(element->put_MessageString(m_SymbolID));
  platform::ThrowIfFailed(element->putref_Shape(origin));
  if (IPropertySetPtr labels = LabelsForGraphic()) platform::ThrowIfFailed(element->putref_PropertySet(labels));
  // Reads the direction from m_TextLabels. The result is not needed here, because a symbol without
  // a visible direction simply gets none.
  CheckSetDirection(graphic, true);
  platform::ThrowIfFailed(graphic->putref_ForceElement(element));

  // The factory's style is shared by every graphic it made: this graphic gets a copy of its own.
  IFEGraphicStyle* shared = nullptr;
  platform::ThrowIfFailed(graphic->get_Style(&shared));
  IFEGraphicStylePtr sharedStyle(shared, false);
  IFEGraphicStylePtr style(HelperBot::CloneIt(IClonePtr(sharedStyle)));
  if (!style) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(style->put_FillOption(m_ShowFill == VARIANT_TRUE ? quolStyleFillSolid : quolStyleFillTransparent));
  platform::ThrowIfFailed(style->put_FrameOption(m_ShowFrame == VARIANT_TRUE ? quolStyleFrameOn : quolStyleFrameOff));
  MakeLinesThicker(style);
  // A custom colour puts one and the same fill symbol into all eight frame fills, present and
  // future for four affiliations, and takes the place of MakeFillsThicker.
  if (m_CustomFillColor) {
    IFillSymbolPtr fill = HelperBot::GetSimpleFillSymbol(m_CustomFillColor);
    for (auto put : {&IFEGraphicStyle::putref_FriendlyPresentFrameFill, &IFEGraphicStyle::putref_FriendlyFutureFrameFill,
                     &IFEGraphicStyle::putref_HostilePresentFrameFill, &IFEGraphicStyle::putref_HostileFutureFrameFill,
                     &IFEGraphicStyle::putref_NeutralPresentFrameFill, &IFEGraphicStyle::putref_NeutralFutureFrameFill,
                     &IFEGraphicStyle::putref_UnknownPresentFrameFill, &IFEGraphicStyle::putref_UnknownFutureFrameFill})
      platform::ThrowIfFailed(((*style).*put)(fill));
  } else {
    MakeFillsThicker(style);
  }
  platform::ThrowIfFailed(style->put_UseFonts(VARIANT_TRUE));
  // The edited style is a copy, so the graphic keeps the shared one until this call hands it over.
  platform::ThrowIfFailed(graphic->putref_Style(style));

  ICachedGraphicPtr cached(graphic);
  platform::ThrowIfFailed(cached->put_Angle(MarkerRadians(m_Angle)));
  platform::ThrowIfFailed(cached->put_Size(m_Size));
  platform::ThrowIfFailed(cached->putref_Geometry(origin));
  return cached;
}

ICachedGraphicPtr QuolMarkerSymbol::MakeCurrentTGCachedGraphic(IPointPtr point) {
  // Null means that no tactical graphic can be had, here as well as when no renderer accepts the
  // element. MakeCurrentCachedGraphic answers it with the force-element graphic.
  if (!point) return nullptr;
  ITacticalElementPtr element(CLSID_TacticalElement);
  platform::ThrowIfFailed(element->put_MessageString(m_SymbolID));
  platform::ThrowIfFailed(element->putref_Shape(point));
  if (IPropertySetPtr labels = LabelsForGraphic()) platform::ThrowIfFailed(element->putref_PropertySet(labels));

  TacticalRendererChoice choice = MakeGraphicByFirstRenderer(element, m_Style, m_Size, m_TGTextSize, m_SimpleDisplay);
  ICachedGraphicPtr graphic = choice.graphic;
  if (!graphic) return nullptr;
  // The graphic gets a point of its own, separate from the one the element holds as its shape.
  // Geometry and size go in before the refresh so that it works with them.
  platform::ThrowIfFailed(graphic->putref_Geometry(HelperBot::CopyPoint(point)));
  platform::ThrowIfFailed(graphic->put_Size(m_Size));
  platform::ThrowIfFailed(graphic->put_IsDirty(VARIANT_TRUE));
  platform::ThrowIfFailed(graphic->Refresh(m_SimpleDisplay));
  // Turned once, by the graphic itself, after the refresh (a refresh of a turned graphic turns it again).
  RotateTG(ITacticalGraphicPtr(graphic), m_Angle);
  return graphic;
}

void QuolMarkerSymbol::RotateTG(ITacticalGraphicPtr graphic, double angle) {
  if (!graphic) return;
  IGeometryBag* bag = nullptr;
  platform::ThrowIfFailed(graphic->get_Geometries(&bag));
  // A graphic whose geometries cannot be had as a collection is left unturned, without an error.
  IGeometryCollectionPtr geometries(IGeometryBagPtr(bag, false));
  if (!geometries) return;
  platform::ThrowIfFailed(ICachedGraphicPtr(graphic)->put_Angle(MarkerRadians(angle)));
}

// Tells whether the labels ask for a visible direction and, when set is true, also passes it to
// the graphic. ReloadQuolGraphic asks with false, because the graphic has been set up by then. A
// graphic that is not direction-aware still yields true, as the answer is about the labels.
bool QuolMarkerSymbol::CheckSetDirection(IFEGraphicPtr graphic, bool set) {
  if (!graphic || !m_TextLabels) return false;
  CComVariant direction, shown;
  if (!LabelPresent(m_TextLabels, kMarkerDirectionLabel, direction) ||
      !LabelPresent(m_TextLabels, kMarkerDirectionShownLabel, shown))
    return false;
  // Values read from fields arrive as texts or small integers as often as as doubles and booleans.
  CComVariant degrees, visible;
  // A text "45" becomes 45.0 and an integer 1 becomes VARIANT_TRUE. A value that does not convert,
  // such as "north", counts as no direction and raises no error.
  if (FAILED(degrees.ChangeType(VT_R8, &direction)) || FAILED(visible.ChangeType(VT_BOOL, &shown))) return false;
  if (visible.boolVal == VARIANT_FALSE) return false;
  if (!set) return true;
  IDirectionAwarePtr aware(graphic);
  if (!aware) return true;
  platform::ThrowIfFailed(aware->put_Direction(degrees.dblVal));
  platform::ThrowIfFailed(aware->put_ShowDirection(VARIANT_TRUE));
  // The refresh follows both puts, so that the direction and its switch take effect together.
  platform::ThrowIfFailed(ICachedGraphicPtr(graphic)->Refresh(m_SimpleDisplay));
  return true;
}

void QuolMarkerSymbol::CustomizeQuolGraphic() {
  if (!m_CustomFillColor) return;
  ForEachGraphicSymbol(m_QuolGraphic, [&](IUnknown* symbol) {
    if (IMarkerSymbolPtr marker = symbol) {
      platform::ThrowIfFailed(marker->put_Color(m_CustomFillColor));
    } else if (ILineSymbolPtr line = symbol) {
      platform::ThrowIfFailed(line->put_Color(m_CustomFillColor));
    } else if (IFillSymbolPtr fill = symbol) {
      platform::ThrowIfFailed(fill->put_Color(m_CustomFillColor));
      ILineSymbol* rawOutline = nullptr;
      platform::ThrowIfFailed(fill->get_Outline(&rawOutline));
      ILineSymbolPtr outline(rawOutline, false);
      // The outline is recoloured and then put back, so the change reaches the fill even if the
      // getter handed out a copy.
      if (outline) {
        platform::ThrowIfFailed(outline->put_Color(m_CustomFillColor));
        platform::ThrowIfFailed(fill->put_Outline(outline));
      }
    }
  });
}

void QuolMarkerSymbol::ReloadQuolGraphic(IPointPtr point) {
  // The old graphic goes first, so a failure while building the new one does not leave a graphic
  // made from earlier values.
  InvalidateQuolGraphic();
  m_QuolGraphic = MakeCurrentCachedGraphic(point);
  if (m_CustomFillColor) CustomizeQuolGraphic();
  IFEGraphicPtr graphic(m_QuolGraphic);
  // A tactical graphic has no frame to measure, so it takes the fixed scale and skips the
  // corrections below.
  if (!graphic) {
    m_HeightScale = kMarkerTacticalHeightScale;
    return;
  }
  // The frame area is read after a draw on m_SimpleDisplay; keep this order when changing the
  // measurement.
  platform::ThrowIfFailed(m_QuolGraphic->Draw(m_SimpleDisplay, nullptr));
  IPolygon* rawFrame = nullptr;
  platform::ThrowIfFailed(graphic->get_FrameArea(&rawFrame));
  IPolygonPtr frame(rawFrame, false);
  double width = 0, height = 0;
  if (frame) {
    IEnvelope* rawBox = nullptr;
    platform::ThrowIfFailed(frame->get_Envelope(&rawBox));
    IEnvelopePtr box(rawBox, false);
    box->get_Width(&width);
    box->get_Height(&height);
  }
  // A frame without width gives no ratio: the scale starts from 1.
  m_HeightScale = width > 0 && std::isfinite(height / width) ? height / width : 1.0;
  // Positions 10 and 11 are read, so the identifier needs at least 12 characters. With a square
  // frame the scale starts at 1.0; a character other than "-" at position 10 makes it 0.73, which
  // is outside the range tested next, so position 11 does not reduce it again. With "-" at
  // position 10, position 11 gives the 0.73 instead.
  if (m_SymbolID.Length() > 11) {
    if (m_SymbolID[10] != L'-') m_HeightScale *= kMarkerModifierHeightFactor;
    if (m_SymbolID[11] != L'-' && m_HeightScale > 0.99 && m_HeightScale <= 1.01)
      m_HeightScale *= kMarkerModifierHeightFactor;
  }
  m_BmpSize = kMarkerBaseBitmapSize;
  // A visible direction shrinks the scale further and doubles the bitmap: 1.0 becomes 0.25 and 64
  // becomes 128.
  if (CheckSetDirection(graphic, false)) {
    m_HeightScale *= kMarkerDirectionHeightFactor;
    m_BmpSize = 2 * kMarkerBaseBitmapSize;
  }
}
