// The line and fill symbols' common properties, drawing, boundary and graphic making.
#include "symbols/symbols/LineFillBase.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"
#include "platform/gdi/Gdi.h"
#include "symbols/symbols/DisplayDrawingScope.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/TacticalRendererChoice.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace {

constexpr SHORT kLineFillNoScreenCache = -1;
constexpr const wchar_t* kLineFillSymbolIdLabel = L"Symbol_ID";

bool EnvelopeEmpty(IEnvelopePtr envelope) {
  // Starts as true, so a question that fails without an answer counts as empty and QueryBoundary
  // goes on to its fallback.
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  return empty == VARIANT_TRUE;
}

}  // namespace

LineFillBase::LineFillBase() = default;
LineFillBase::~LineFillBase() = default;

// The host objects are made here and not in the constructor, so that a failure comes back as an
// HRESULT. A shared display that could not be made is stored as null and does not fail the call.
HRESULT LineFillBase::ConstructBase(const wchar_t* symbolId) {
  return platform::ComInvoke([&] {
    m_TextLabels = IPropertySetPtr(CLSID_PropertySet);
    m_UID = HelperBot::GenerateGUID();
    m_SimpleDisplay = HelperBot::GetSimpleDisplay();
    m_SymbolID = symbolId;
    return S_OK;
  });
}

// After this the symbol can no longer draw: with the display gone, Draw and QueryBoundary answer
// E_POINTER.
void LineFillBase::ReleaseBase() {
  m_LastGeometry = nullptr;
  m_SymbolID.Empty();
  m_TextLabels = nullptr;
  m_UID.Empty();
  m_UserData = nullptr;
  m_SimpleDisplay = nullptr;
  m_QuolGraphic = nullptr;
}

// Drops the graphic only. The next Draw or QueryBoundary finds it null and builds a new one, so
// setters of values that shape the graphic need do no more than call this.
void LineFillBase::InvalidateQuolGraphic() { m_QuolGraphic = nullptr; }

// The old graphic goes first, so a build that raises leaves none behind and the next call tries
// again. CustomizeQuolGraphic is called even when no renderer accepted the geometry, and must cope
// with a null graphic. The geometry is kept as a clone because the caller may change its own
// object in place, which a shared reference would hide from the comparison in Draw.
void LineFillBase::ReloadQuolGraphic(IGeometryPtr geometry) {
  InvalidateQuolGraphic();
  m_QuolGraphic = MakeCurrentTGCachedGraphic(geometry);
  CustomizeQuolGraphic();
  m_LastGeometry = IGeometryPtr(HelperBot::CloneIt(IClonePtr(geometry)));
}

STDMETHODIMP LineFillBase::get_Style(quolSymbologyStyleEnum* style) {
  if (!style) return E_POINTER;
  *style = m_Style;
  return S_OK;
}

STDMETHODIMP LineFillBase::put_Style(quolSymbologyStyleEnum style) {
  if (style == m_Style) return S_OK;
  m_Style = style;
  m_IsDirty = true;
  InvalidateQuolGraphic();
  return S_OK;
}

STDMETHODIMP LineFillBase::get_SymbolID(BSTR* symbolId) {
  if (!symbolId) return E_POINTER;
  *symbolId = m_SymbolID.Copy();
  return S_OK;
}

STDMETHODIMP LineFillBase::put_SymbolID(BSTR symbolId) {
  CComBSTR normal;
  HRESULT hr = NormalizeSymbolID(symbolId, normal);
  if (FAILED(hr)) return hr;
  // Compared after normalising, so another spelling of the same identifier neither drops the
  // graphic nor marks the symbol as changed.
  if (HelperBot::CompareBSTR(normal, m_SymbolID)) return S_OK;
  m_SymbolID = std::move(normal);
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP LineFillBase::get_TextLabels(IPropertySet** textLabels) {
  if (!textLabels) return E_POINTER;
  *textLabels = m_TextLabels.GetInterfacePtr();
  if (*textLabels) (*textLabels)->AddRef();
  return S_OK;
}

STDMETHODIMP LineFillBase::put_TextLabels(IPropertySet* textLabels) {
  bool changed = false;
  HRESULT hr = StoreCopyOfSet(m_TextLabels, textLabels, changed);
  // Looks at the change and not at the result, so a set that was replaced is accounted for
  // whatever code is returned.
  if (changed) {
    m_IsDirty = true;
    InvalidateQuolGraphic();
  }
  return hr;
}

STDMETHODIMP LineFillBase::get_UID(BSTR* uid) {
  if (!uid) return E_POINTER;
  *uid = m_UID.Copy();
  return S_OK;
}

STDMETHODIMP LineFillBase::put_UID(BSTR uid) {
  CComBSTR given;
  // Copied by its stored length, so embedded null characters survive. A null string stays null,
  // which CompareBSTR tells from an empty one. The graphic is kept, as it is not made from the
  // UID.
  if (uid) given.Attach(SysAllocStringLen(uid, SysStringLen(uid)));
  if (HelperBot::CompareBSTR(given, m_UID)) return S_OK;
  m_UID = std::move(given);
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP LineFillBase::get_TextSize(double* textSize) {
  if (!textSize) return E_POINTER;
  *textSize = m_TextSize;
  return S_OK;
}

STDMETHODIMP LineFillBase::put_TextSize(double textSize) {
  // NaN has to be caught first, since it is not below 0 and would be stored. A negative size is
  // ignored with S_OK, while 0 is accepted, unlike in PutGraphicSize.
  if (std::isnan(textSize)) return E_FAIL;
  if (textSize < 0) return S_OK;
  m_TextSize = textSize;
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP LineFillBase::get_LastGeometry(IGeometry** lastGeometry) {
  if (!lastGeometry) return E_POINTER;
  *lastGeometry = m_LastGeometry.GetInterfacePtr();
  if (*lastGeometry) (*lastGeometry)->AddRef();
  return S_OK;
}

STDMETHODIMP LineFillBase::get_UserData(IPropertySet** userData) {
  if (!userData) return E_POINTER;
  *userData = m_UserData.GetInterfacePtr();
  if (*userData) (*userData)->AddRef();
  return S_OK;
}

STDMETHODIMP LineFillBase::put_UserData(IPropertySet* userData) {
  bool changed = false;
  HRESULT hr = StoreCopyOfSet(m_UserData, userData, changed);
  // The user data plays no part in building the graphic, so the graphic stays.
  if (changed) m_IsDirty = true;
  return hr;
}

HRESULT LineFillBase::GetGraphicSize(double* size) {
  if (!size) return E_POINTER;
  *size = m_GraphicSize;
  return S_OK;
}

HRESULT LineFillBase::PutGraphicSize(double size) {
  if (std::isnan(size)) return E_FAIL;
  if (size <= 0) return S_OK;
  m_GraphicSize = size;
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

// Keeps the device context and the transformation for the Draw calls that follow. A transformation
// that is not a display transformation is treated like none at all, and m_DT stays null.
STDMETHODIMP LineFillBase::SetupDC(OLE_HANDLE hDC, ITransformation* transformation) {
  m_CurrentDC = static_cast<HDC>(hDC);
  m_DT = nullptr;
  if (transformation) {
    IDisplayTransformation* display = nullptr;
    if (SUCCEEDED(transformation->QueryInterface(IID_IDisplayTransformation, reinterpret_cast<void**>(&display))))
      m_DT = IDisplayTransformationPtr(display, false);
  }
  return S_OK;
}

// Draw starts and finishes its drawing through a scope of its own, so no open drawing is left to
// end here.
STDMETHODIMP LineFillBase::ResetDC() { return S_OK; }
STDMETHODIMP LineFillBase::get_ROP2(LONG*) { return E_NOTIMPL; }
STDMETHODIMP LineFillBase::put_ROP2(LONG) { return E_NOTIMPL; }

STDMETHODIMP LineFillBase::Draw(IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  return platform::ComInvoke([&] {
    // An equal geometry keeps the graphic, which spares a rebuild on each repaint. On the first
    // call the last geometry is null, so the two count as different.
    if (!HelperBot::CompareClone(IClonePtr(m_LastGeometry), IClonePtr(geometry))) InvalidateQuolGraphic();
    if (!m_SimpleDisplay) return E_POINTER;
    // Set on each call because the display is shared with other symbols, and before the graphic is
    // built because the renderers are handed this display.
    platform::ThrowIfFailed(m_SimpleDisplay->put_DisplayTransformation(m_DT));
    if (!m_QuolGraphic) ReloadQuolGraphic(geometry);
    // Opened only once the graphic is built, so a build that raises never starts a drawing. The
    // scope finishes it even when a call below raises.
    DisplayDrawingScope drawing(m_SimpleDisplay, m_CurrentDC, kLineFillNoScreenCache);
    // Without a graphic a polyline or a polygon is drawn in magenta. A geometry of another kind
    // draws nothing and still gives S_OK.
    if (m_QuolGraphic) {
      platform::ThrowIfFailed(m_QuolGraphic->Draw(m_SimpleDisplay, nullptr));
    } else if (IPolylinePtr line = geometry) {
      platform::ThrowIfFailed(m_SimpleDisplay->SetSymbol(HelperBot::GetSweetMagentaLine()));
      platform::ThrowIfFailed(m_SimpleDisplay->DrawPolyline(line));
    } else if (IPolygonPtr area = geometry) {
      platform::ThrowIfFailed(m_SimpleDisplay->SetSymbol(HelperBot::GetSweetMagentaFill()));
      platform::ThrowIfFailed(m_SimpleDisplay->DrawPolygon(area));
    }
    return S_OK;
  });
}

STDMETHODIMP LineFillBase::QueryBoundary(OLE_HANDLE hDC, ITransformation* displayTransform, IGeometry* geometry,
                                         IPolygon* boundary) {
  // The device context must be given but is not drawn on.
  if (!hDC || !displayTransform || !geometry || !boundary) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    if (!HelperBot::CompareClone(IClonePtr(m_LastGeometry), IClonePtr(geometry))) InvalidateQuolGraphic();
    if (!m_SimpleDisplay) return E_POINTER;
    if (!m_QuolGraphic) ReloadQuolGraphic(geometry);
    IEnvelopePtr extent(CLSID_Envelope);
    if (m_QuolGraphic) {
      platform::ThrowIfFailed(m_QuolGraphic->QueryEnvelope(m_SimpleDisplay, extent));
      if (EnvelopeEmpty(extent)) {
        // Drawn once to build it, on a memory device context: nothing reaches the caller's device.
        IDisplayTransformationPtr transformation(displayTransform);
        platform::ThrowIfFailed(m_SimpleDisplay->put_DisplayTransformation(transformation));
        {
          // The inner block finishes the drawing before the envelope is asked for again. The order
          // of the two objects matters: they are destroyed in reverse, so the drawing ends while
          // its device context still exists.
          MeasuringDC measuring;
          DisplayDrawingScope drawing(m_SimpleDisplay, measuring.Handle(), kLineFillNoScreenCache);
          // The result is not checked: if the drawing fails and the extent stays empty, the
          // geometry's own envelope below takes its place.
          m_QuolGraphic->Draw(m_SimpleDisplay, nullptr);
        }
        platform::ThrowIfFailed(m_QuolGraphic->QueryEnvelope(m_SimpleDisplay, extent));
      }
    }
    if (!m_QuolGraphic || EnvelopeEmpty(extent)) {
      IEnvelope* own = nullptr;
      platform::ThrowIfFailed(geometry->get_Envelope(&own));
      extent = IEnvelopePtr(own, false);
    }
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    platform::ThrowIfFailed(extent->QueryCoords(&xMin, &yMin, &xMax, &yMax));
    // The caller's polygon is reused, so its old points must go before the corners are added.
    platform::ThrowIfFailed(boundary->SetEmpty());
    IPointCollectionPtr corners(boundary);
    // Top left, bottom left, bottom right, top right, without repeating the first. An extent from
    // (0, 0) to (10, 5) gives (0, 5), (0, 0), (10, 0), (10, 5).
    const double points[4][2] = {{xMin, yMax}, {xMin, yMin}, {xMax, yMin}, {xMax, yMax}};
    for (const auto& corner : points) {
      IPointPtr point(CLSID_Point);
      platform::ThrowIfFailed(point->PutCoords(corner[0], corner[1]));
      platform::ThrowIfFailed(corners->AddPoint(point));
    }
    return S_OK;
  });
}

ICachedGraphicPtr LineFillBase::MakeCurrentTGCachedGraphic(IGeometryPtr geometry) {
  // No geometry gives no graphic, whereas missing labels or a failed call raise.
  if (!geometry) return nullptr;
  ITacticalElementPtr element(CLSID_TacticalElement);
  platform::ThrowIfFailed(element->put_MessageString(m_SymbolID));
  platform::ThrowIfFailed(element->putref_Shape(geometry));
  // The element gets a copy of the labels with the identifier: the symbol's own set stays as it was set, so
  // that equal label sets keep comparing equal.
  if (!m_TextLabels) platform::ThrowComError(E_POINTER);
  IPropertySetPtr labels(HelperBot::CloneIt(IClonePtr(m_TextLabels)));
  if (!labels) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(labels->SetProperty(CComBSTR(kLineFillSymbolIdLabel), CComVariant(m_SymbolID.m_str)));
  platform::ThrowIfFailed(element->putref_PropertySet(labels));
  // A null graphic here means that no renderer accepted the element; it sends Draw to the magenta
  // symbols and QueryBoundary to the geometry's envelope.
  return MakeGraphicByFirstRenderer(element, m_Style, m_GraphicSize, m_TextSize, m_SimpleDisplay).graphic;
}

IPropertySetPtr LineFillBase::ConvertAttributeLabelsToPropertySet(ISetPtr attributeLabels) {
  IPropertySetPtr properties(CLSID_PropertySet);
  if (!attributeLabels) return properties;
  platform::ThrowIfFailed(attributeLabels->Reset());
  IUnknown* raw = nullptr;
  while (attributeLabels->Next(&raw) == S_OK) {
    // Takes over the reference from Next, so that a member skipped below is released as well.
    ComSmartPtr<IUnknown> member(raw, false);
    raw = nullptr;
    IAttributeTextPtr text(member);
    if (!text) continue;
    CComBSTR name, words;
    platform::ThrowIfFailed(text->get_Name(&name));
    platform::ThrowIfFailed(text->get_Text(&words));
    // Only this exact spelling is renamed; other names pass through unchanged.
    if (name == L"Type") name = L"EType";
    // A null text is stored as an empty string, so a label "Type" without text becomes "EType"
    // with "".
    platform::ThrowIfFailed(properties->SetProperty(name, CComVariant(words.m_str ? words.m_str : L"")));
  }
  return properties;
}
