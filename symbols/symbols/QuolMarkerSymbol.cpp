// The marker symbol's construction and properties: each setter stores its value and marks the symbol dirty;
// those the cached graphic is made from also drop it.
#include "symbols/symbols/QuolMarkerSymbol.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolSharing.h"

namespace {

// Fifteen characters beginning with "S", so by the class's rule a new symbol starts out as a
// force-element graphic.
constexpr const wchar_t* kMarkerDefaultSymbolId = L"SUGP-----------";
constexpr LONG kMarkerWhite = 0xFFFFFF;
constexpr double kMarkerThickLineWidth = 2.0;

template <class T>
HRESULT GetMarkerValue(const T& member, T* out) {
  if (!out) return E_POINTER;
  *out = member;
  return S_OK;
}

// The caller receives its own reference to the member itself, not to a copy. A member that is not
// set gives a null pointer with S_OK, so callers have to test the pointer as well as the result.
template <class P, class I>
HRESULT GetMarkerObject(const P& member, I** out) {
  if (!out) return E_POINTER;
  *out = member.GetInterfacePtr();
  if (*out) (*out)->AddRef();
  return S_OK;
}

// The copy is made by length, so embedded null characters survive. A null member comes back as an
// allocated empty string, which the caller frees like any other; a null result therefore means
// only that allocation failed.
HRESULT GetMarkerString(const CComBSTR& member, BSTR* out) {
  if (!out) return E_POINTER;
  *out = member ? SysAllocStringLen(member, member.Length()) : SysAllocString(L"");
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

QuolMarkerSymbol::QuolMarkerSymbol() = default;
QuolMarkerSymbol::~QuolMarkerSymbol() = default;

// Work that can raise runs inside ComInvoke, because an exception must not cross a COM boundary.
// No graphic is made here: m_QuolGraphic stays null until PlaceGraphic first needs one. The new
// polygon is empty, which QueryBoundary reads as "not measured yet".
HRESULT QuolMarkerSymbol::FinalConstruct() {
  return platform::ComInvoke([&] {
    m_Boundary = IPolygonPtr(CLSID_Polygon);
    m_SimpleDisplay = IDisplayPtr(CLSID_SimpleDisplay);
    m_SymbolID = kMarkerDefaultSymbolId;
    m_UID = HelperBot::GenerateGUID();
    m_BckColor = HelperBot::GetMarkerBackColor();
    return S_OK;
  });
}

void QuolMarkerSymbol::FinalRelease() {
  m_Boundary = nullptr;
  m_SymbolID.Empty();
  m_TextLabels = nullptr;
  m_UID.Empty();
  m_BckColor = nullptr;
  // The conversion gives null for a tactical graphic, so this applies to force-element graphics
  // alone. Their element, factory and style are detached first, so that a graphic still held
  // elsewhere does not keep them alive.
  if (IFEGraphicPtr graphic = m_QuolGraphic) {
    graphic->putref_ForceElement(nullptr);
    graphic->putref_FEGraphicFactory(nullptr);
    graphic->putref_Style(nullptr);
  }
  m_QuolGraphic = nullptr;
  m_SimpleDisplay = nullptr;
  m_UserData = nullptr;
  if (m_hBMP) DeleteObject(m_hBMP);
  m_hBMP = 0;
  if (m_hdcBMP && m_hOldBMP) {
    SelectObject(m_hdcBMP, m_hOldBMP);
    DeleteDC(m_hdcBMP);
  }
  m_hdcBMP = 0;
  m_hOldBMP = 0;
}

// Drops what was derived from the old properties; the next placement makes the graphic again.
// Clearing m_BoundaryDT matters as much as clearing the graphic: QueryBoundary compares it with
// the caller's transformation, and a leftover match would let the old half width and height be
// used for the new graphic.
void QuolMarkerSymbol::InvalidateQuolGraphic() {
  if (m_hBMP) DeleteObject(m_hBMP);
  m_hBMP = 0;
  m_QuolGraphic = nullptr;
  m_BoundaryDT = nullptr;
}

// NaN fails both comparisons and so falls through to 128. The two limits differ in kind: 16 itself
// still gives 32, while 48 itself already gives 128.
LONG QuolMarkerSymbol::GetBitmapSizeCategory(double size) {
  if (size <= 16) return 32;
  if (size < 48) return 64;
  return 128;
}

STDMETHODIMP QuolMarkerSymbol::get_ShowFill(VARIANT_BOOL* showFill) { return GetMarkerValue(m_ShowFill, showFill); }

// The raw value is compared and stored, so pass VARIANT_TRUE (-1) or VARIANT_FALSE: get_Color
// counts only VARIANT_TRUE as filled when it looks up the default colour.
STDMETHODIMP QuolMarkerSymbol::put_ShowFill(VARIANT_BOOL showFill) {
  if (showFill == m_ShowFill) return S_OK;
  m_ShowFill = showFill;
  m_IsDirty = true;
  InvalidateQuolGraphic();
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_ShowFrame(VARIANT_BOOL* showFrame) {
  return GetMarkerValue(m_ShowFrame, showFrame);
}

STDMETHODIMP QuolMarkerSymbol::put_ShowFrame(VARIANT_BOOL showFrame) {
  if (showFrame == m_ShowFrame) return S_OK;
  m_ShowFrame = showFrame;
  m_IsDirty = true;
  InvalidateQuolGraphic();
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_ShowIcon(VARIANT_BOOL* showIcon) { return GetMarkerValue(m_ShowIcon, showIcon); }

STDMETHODIMP QuolMarkerSymbol::put_ShowIcon(VARIANT_BOOL showIcon) {
  if (showIcon == m_ShowIcon) return S_OK;
  m_ShowIcon = showIcon;
  m_IsDirty = true;
  InvalidateQuolGraphic();
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_HeightScale(double* heightScale) {
  return GetMarkerValue(m_HeightScale, heightScale);
}

// Hands out the symbol's own polygon. QueryBoundary rewrites its corners for each point it is
// asked about, so a caller that keeps the polygon sees it move.
STDMETHODIMP QuolMarkerSymbol::get_Boundary(IPolygon** boundary) { return GetMarkerObject(m_Boundary, boundary); }

STDMETHODIMP QuolMarkerSymbol::get_Style(quolSymbologyStyleEnum* style) { return GetMarkerValue(m_Style, style); }

// The style also takes part in the default fill colour, so without a custom colour get_Color can
// answer differently after this call.
STDMETHODIMP QuolMarkerSymbol::put_Style(quolSymbologyStyleEnum style) {
  if (style == m_Style) return S_OK;
  m_Style = style;
  m_IsDirty = true;
  InvalidateQuolGraphic();
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_SymbolID(BSTR* symbolId) { return GetMarkerString(m_SymbolID, symbolId); }

// The identifier is normalized before it is compared, so a different spelling of the current
// identifier neither dirties the symbol nor costs it its graphic. A failed normalization returns
// before anything is changed.
STDMETHODIMP QuolMarkerSymbol::put_SymbolID(BSTR symbolId) {
  CComBSTR normal;
  HRESULT hr = NormalizeSymbolID(symbolId, normal);
  if (FAILED(hr)) return hr;
  if (HelperBot::CompareBSTR(normal, m_SymbolID)) return S_OK;
  m_SymbolID = std::move(normal);
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_TextLabels(IPropertySet** textLabels) {
  return GetMarkerObject(m_TextLabels, textLabels);
}

STDMETHODIMP QuolMarkerSymbol::put_TextLabels(IPropertySet* textLabels) {
  bool changed = false;
  HRESULT hr = StoreCopyOfSet(m_TextLabels, textLabels, changed);
  // Acts on the change flag before returning the result, so the cached graphic cannot outlive a
  // label set that was replaced, whatever hr says.
  if (changed) {
    m_IsDirty = true;
    InvalidateQuolGraphic();
  }
  return hr;
}

STDMETHODIMP QuolMarkerSymbol::get_UID(BSTR* uid) { return GetMarkerString(m_UID, uid); }

// Copied by its stored length, so embedded null characters are kept; a null argument becomes an
// empty string object. The graphic is not made from the UID, so it stays cached.
STDMETHODIMP QuolMarkerSymbol::put_UID(BSTR uid) {
  CComBSTR given;
  if (uid) given = CComBSTR(SysStringLen(uid), uid);
  if (HelperBot::CompareBSTR(given, m_UID)) return S_OK;
  m_UID = std::move(given);
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_TextSize(double* textSize) { return GetMarkerValue(m_TextSize, textSize); }

// The graphic is kept: PlaceGraphic reads this value at each placement, where 0 hides the labels
// of a force-element graphic.
STDMETHODIMP QuolMarkerSymbol::put_TextSize(double textSize) {
  if (std::isnan(textSize)) return E_FAIL;
  m_TextSize = textSize;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_LastGeometry(IGeometry** lastGeometry) { return E_NOTIMPL; }

STDMETHODIMP QuolMarkerSymbol::get_UserData(IPropertySet** userData) { return GetMarkerObject(m_UserData, userData); }

STDMETHODIMP QuolMarkerSymbol::put_UserData(IPropertySet* userData) {
  bool changed = false;
  HRESULT hr = StoreCopyOfSet(m_UserData, userData, changed);
  if (changed) m_IsDirty = true;
  return hr;
}

// SetupDC only stores the device context and the transformation and selects nothing into the
// context, so there is nothing to restore. Both stored values stay in place after this call.
STDMETHODIMP QuolMarkerSymbol::ResetDC() { return S_OK; }
STDMETHODIMP QuolMarkerSymbol::get_ROP2(LONG*) { return E_NOTIMPL; }
STDMETHODIMP QuolMarkerSymbol::put_ROP2(LONG) { return E_NOTIMPL; }

STDMETHODIMP QuolMarkerSymbol::get_Size(double* size) { return GetMarkerValue(m_Size, size); }

STDMETHODIMP QuolMarkerSymbol::put_Size(double size) {
  // NaN is refused before the equality test, which it could never satisfy, and before it could
  // reach the conversion to map units.
  if (std::isnan(size)) return E_FAIL;
  if (size == m_Size) return S_OK;
  m_Size = size;
  m_IsDirty = true;
  // Forgets the text size of the last placement, so that the next one finds a difference and makes
  // a tactical graphic anew. A force-element graphic is kept and simply given the new size; the
  // stored boundary is renewed because QueryBoundary compares m_BoundarySize with m_Size.
  m_TGTextSize = 0;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_Color(IColor** color) {
  if (!color) return E_POINTER;
  *color = nullptr;
  return platform::ComInvoke([&] {
    // Without a custom colour the answer is worked out on each call from the identifier, style and
    // fill switch, so it follows them as they change.
    IColorPtr result = m_CustomFillColor ? IColorPtr(m_CustomFillColor)
                                         : HelperBot::GetDefaultFillColor(m_SymbolID, m_Style, m_ShowFill == VARIANT_TRUE);
    // The background colour is shared by the whole library: the caller gets a copy of it to change.
    if (result.GetInterfacePtr() == HelperBot::GetMarkerBackColor().GetInterfacePtr())
      result = IColorPtr(HelperBot::CloneIt(IClonePtr(result)));
    *color = result.Detach();
    return S_OK;
  });
}

STDMETHODIMP QuolMarkerSymbol::put_Color(IColor* color) {
  return platform::ComInvoke([&] {
    // A null colour, or one that does not offer the RGB interface, is ignored and still reported
    // as success.
    IRgbColorPtr rgb(color);
    if (!rgb) return S_OK;
    LONG value = 0;
    rgb->get_RGB(&value);
    // Pure white is ignored as well: the current colour, custom or default, stays as it is.
    if (value == kMarkerWhite) return S_OK;
    // Setting the default colour while no custom one exists stores nothing, so the symbol keeps
    // following the default when its identifier or style changes. Once a custom colour exists this
    // shortcut no longer applies, and the default's value is stored as a custom colour like any
    // other.
    if (!m_CustomFillColor &&
        HelperBot::ColorsEqual(rgb, HelperBot::GetDefaultFillColor(m_SymbolID, m_Style, m_ShowFill == VARIANT_TRUE)))
      return S_OK;
    if (m_CustomFillColor && HelperBot::ColorsEqual(rgb, m_CustomFillColor)) return S_OK;
    // A private copy is kept, so later changes to the caller's colour object cannot alter the
    // symbol without dropping the graphic and setting the dirty flag.
    IRgbColorPtr copy(HelperBot::CloneIt(IClonePtr(rgb)));
    if (!copy) return E_NOINTERFACE;
    m_CustomFillColor = copy;
    InvalidateQuolGraphic();
    m_IsDirty = true;
    return S_OK;
  });
}

STDMETHODIMP QuolMarkerSymbol::get_Angle(double* angle) { return GetMarkerValue(m_Angle, angle); }

// Kept in degrees; PlaceGraphic converts to radians and applies the angle at each placement, so
// the cached graphic need not be dropped.
STDMETHODIMP QuolMarkerSymbol::put_Angle(double angle) {
  if (std::isnan(angle)) return E_FAIL;
  if (angle == m_Angle) return S_OK;
  m_Angle = angle;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_XOffset(double* offset) { return GetMarkerValue(m_XOffset, offset); }

// Stored in points and converted only when a point is placed. The measured boundary stays valid
// too, since it holds just half extents and is laid around the moved point.
STDMETHODIMP QuolMarkerSymbol::put_XOffset(double offset) {
  if (std::isnan(offset)) return E_FAIL;
  m_XOffset = offset;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_YOffset(double* offset) { return GetMarkerValue(m_YOffset, offset); }

STDMETHODIMP QuolMarkerSymbol::put_YOffset(double offset) {
  if (std::isnan(offset)) return E_FAIL;
  m_YOffset = offset;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::get_Picture(IPictureDisp** picture) {
  OLE_HANDLE handle = 0;
  ToBitmapHandle(nullptr, m_BmpSize, m_BmpSize, &handle);
  PICTDESC description{};
  description.cbSizeofstruct = sizeof(description);
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = static_cast<HBITMAP>(handle);
  IPictureDisp* made = nullptr;
  // TRUE makes the picture object the owner of the bitmap: releasing the picture frees the bitmap.
  // Only when the creation fails does the handle still belong to this method, which then deletes
  // it.
  HRESULT hr = OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&made));
  if (FAILED(hr)) {
    if (handle) DeleteObject(static_cast<HBITMAP>(handle));
    return hr;
  }
  if (!picture) {
    made->Release();
    return E_POINTER;
  }
  *picture = made;
  return S_OK;
}

STDMETHODIMP QuolMarkerSymbol::putref_Picture(IPictureDisp*) { return E_NOTIMPL; }

STDMETHODIMP QuolMarkerSymbol::get_BackgroundColor(IColor** color) {
  if (!color) return E_POINTER;
  // One step below pure white in each channel, the same value as m_Transparent in the class.
  // Detach passes the only reference held here to the caller.
  return platform::ComInvoke([&] {
    *color = HelperBot::GetRGBColor(254, 254, 254).Detach();
    return S_OK;
  });
}

STDMETHODIMP QuolMarkerSymbol::put_BackgroundColor(IColor*) { return E_NOTIMPL; }

STDMETHODIMP QuolMarkerSymbol::get_BitmapTransparencyColor(IColor** color) { return get_BackgroundColor(color); }

STDMETHODIMP QuolMarkerSymbol::put_BitmapTransparencyColor(IColor*) { return E_NOTIMPL; }
STDMETHODIMP QuolMarkerSymbol::get_SwapForeGroundBackGroundColor(VARIANT_BOOL*) { return E_NOTIMPL; }
STDMETHODIMP QuolMarkerSymbol::put_SwapForeGroundBackGroundColor(VARIANT_BOOL) { return E_NOTIMPL; }
STDMETHODIMP QuolMarkerSymbol::CreateMarkerSymbolFromFile(LONG, BSTR) { return E_NOTIMPL; }

void QuolMarkerSymbol::MakeLinesThicker(IFEGraphicStylePtr style) {
  using Get = HRESULT (IFEGraphicStyle::*)(ILineSymbol**);
  using Put = HRESULT (IFEGraphicStyle::*)(ILineSymbol*);
  const std::pair<Get, Put> lines[] = {
      {&IFEGraphicStyle::get_FriendlyLine, &IFEGraphicStyle::putref_FriendlyLine},
      {&IFEGraphicStyle::get_HostileLine, &IFEGraphicStyle::putref_HostileLine},
      {&IFEGraphicStyle::get_NeutralLine, &IFEGraphicStyle::putref_NeutralLine},
      {&IFEGraphicStyle::get_UnknownLine, &IFEGraphicStyle::putref_UnknownLine},
  };
  // Each getter's reference is adopted without a further AddRef, so the smart pointer releases it
  // exactly once. The line goes back through the setter, so the width takes hold even if the
  // getter handed out a copy. A failure part way raises and leaves the earlier lines already
  // widened.
  for (const auto& [get, put] : lines) {
    ILineSymbol* raw = nullptr;
    platform::ThrowIfFailed(((*style).*get)(&raw));
    ILineSymbolPtr line(raw, false);
    if (!line) platform::ThrowComError(E_POINTER);
    platform::ThrowIfFailed(line->put_Width(kMarkerThickLineWidth));
    platform::ThrowIfFailed(((*style).*put)(line));
  }
}

void QuolMarkerSymbol::MakeFillsThicker(IFEGraphicStylePtr style) {
  using Get = HRESULT (IFEGraphicStyle::*)(IFillSymbol**);
  using Put = HRESULT (IFEGraphicStyle::*)(IFillSymbol*);
  const std::pair<Get, Put> fills[] = {
      {&IFEGraphicStyle::get_FriendlyPresentFrameFill, &IFEGraphicStyle::putref_FriendlyPresentFrameFill},
      {&IFEGraphicStyle::get_FriendlyNoFill, &IFEGraphicStyle::putref_FriendlyNoFill},
      {&IFEGraphicStyle::get_FriendlyFutureFrameFill, &IFEGraphicStyle::putref_FriendlyFutureFrameFill},
      {&IFEGraphicStyle::get_HostilePresentFrameFill, &IFEGraphicStyle::putref_HostilePresentFrameFill},
      {&IFEGraphicStyle::get_HostileNoFill, &IFEGraphicStyle::putref_HostileNoFill},
      {&IFEGraphicStyle::get_HostileFutureFrameFill, &IFEGraphicStyle::putref_HostileFutureFrameFill},
      {&IFEGraphicStyle::get_NeutralPresentFrameFill, &IFEGraphicStyle::putref_NeutralPresentFrameFill},
      {&IFEGraphicStyle::get_NeutralNoFill, &IFEGraphicStyle::putref_NeutralNoFill},
      {&IFEGraphicStyle::get_NeutralFutureFrameFill, &IFEGraphicStyle::putref_NeutralFutureFrameFill},
      {&IFEGraphicStyle::get_UnknownPresentFrameFill, &IFEGraphicStyle::putref_UnknownPresentFrameFill},
      {&IFEGraphicStyle::get_UnknownNoFill, &IFEGraphicStyle::putref_UnknownNoFill},
      {&IFEGraphicStyle::get_UnknownFutureFrameFill, &IFEGraphicStyle::putref_UnknownFutureFrameFill},
  };
  for (const auto& [get, put] : fills) {
    IFillSymbol* raw = nullptr;
    platform::ThrowIfFailed(((*style).*get)(&raw));
    IFillSymbolPtr fill(raw, false);
    // Unlike a missing line in MakeLinesThicker, which raises E_POINTER, a missing fill is skipped
    // and the remaining ones are still handled.
    if (!fill) continue;
    HelperBot::MakeFillThicker(fill);
    platform::ThrowIfFailed(((*style).*put)(fill));
  }
}
