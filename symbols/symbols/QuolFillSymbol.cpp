#include "symbols/symbols/QuolFillSymbol.h"

#include "host/geometry/GeometryClassIds.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

namespace {

constexpr const wchar_t* kFillDefaultSymbolId = L"GUMPOGR-------X";
// Labels take room around the area: a labelled graphic is fitted smaller.
constexpr double kFillLabelledShrink = 0.5625;

}  // namespace

HRESULT QuolFillSymbol::FinalConstruct() {
  return platform::ComInvoke([&] {
    ConstructBase(kFillDefaultSymbolId);
    return S_OK;
  });
}

void QuolFillSymbol::FinalRelease() {
  ReleaseBase();
  m_FillColor = nullptr;
  m_OutlineSymbol = nullptr;
}

void QuolFillSymbol::ReloadQuolGraphic(IGeometryPtr geometry) {
  InvalidateQuolGraphic();
  m_QuolGraphic = MakeCurrentTGCachedGraphic(geometry);
  if (m_FillColor || m_OutlineSymbol) CustomizeQuolGraphic();
  m_LastGeometry = IGeometryPtr(HelperBot::CloneIt(IClonePtr(geometry)));
}

void QuolFillSymbol::CustomizeQuolGraphic() {
  ForEachGraphicSymbol(m_QuolGraphic, [&](IUnknown* symbol) {
    IFillSymbolPtr fill(symbol);
    if (!fill) return;
    if (m_FillColor) platform::ThrowIfFailed(fill->put_Color(m_FillColor));
    if (m_OutlineSymbol) platform::ThrowIfFailed(fill->put_Outline(m_OutlineSymbol));
  });
}

STDMETHODIMP QuolFillSymbol::get_GraphicSize(double* graphicSize) {
  if (!graphicSize) return E_POINTER;
  *graphicSize = m_GraphicSize;
  return S_OK;
}

STDMETHODIMP QuolFillSymbol::put_GraphicSize(double graphicSize) { return PutGraphicSize(graphicSize); }

STDMETHODIMP QuolFillSymbol::get_Color(IColor** color) {
  if (!color) return E_POINTER;
  *color = m_FillColor.GetInterfacePtr();
  if (*color) (*color)->AddRef();
  return S_OK;
}

STDMETHODIMP QuolFillSymbol::put_Color(IColor* color) {
  if (!color) return E_POINTER;
  return platform::ComInvoke([&] {
    IRgbColorPtr rgb(color);
    if (!rgb) return S_OK;
    IColorPtr copy(HelperBot::CloneIt(IClonePtr(rgb)));
    if (!copy) return E_NOINTERFACE;
    m_FillColor = copy;
    InvalidateQuolGraphic();
    m_IsDirty = true;
    return S_OK;
  });
}

STDMETHODIMP QuolFillSymbol::get_Outline(ILineSymbol** outline) {
  if (!outline) return E_POINTER;
  *outline = m_OutlineSymbol.GetInterfacePtr();
  if (*outline) (*outline)->AddRef();
  return S_OK;
}

STDMETHODIMP QuolFillSymbol::put_Outline(ILineSymbol* outline) {
  if (!outline) return E_POINTER;
  return platform::ComInvoke([&] {
    ISimpleLineSymbolPtr simple(outline);
    if (!simple) return S_OK;
    ILineSymbolPtr copy(HelperBot::CloneIt(IClonePtr(simple)));
    if (!copy) return E_NOINTERFACE;
    m_OutlineSymbol = copy;
    InvalidateQuolGraphic();
    m_IsDirty = true;
    return S_OK;
  });
}

STDMETHODIMP QuolFillSymbol::Clone(IClone** clone) {
  return CloneSymbol(static_cast<IClone*>(this), HelperBot::s_LegendFill, CLSID_QuolFillSymbol, clone);
}

STDMETHODIMP QuolFillSymbol::Assign(IClone* source) {
  return platform::ComInvoke([&] {
    IQuolFillSymbolPtr fill(source);
    IQuolSymbolPtr symbol(source);
    if (!fill || !symbol) return E_INVALIDARG;
    double graphicSize = 0;
    fill->get_GraphicSize(&graphicSize);
    AssignCommon(symbol, graphicSize);
    IFillSymbolPtr host(source);
    if (host) {
      IColor* rawColour = nullptr;
      if (SUCCEEDED(host->get_Color(&rawColour)) && rawColour) put_Color(IColorPtr(rawColour, false));
      ILineSymbol* rawOutline = nullptr;
      if (SUCCEEDED(host->get_Outline(&rawOutline)) && rawOutline) put_Outline(ILineSymbolPtr(rawOutline, false));
    }
    return S_OK;
  });
}

STDMETHODIMP QuolFillSymbol::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolFillSymbolPtr fill(other);
    IQuolSymbolPtr symbol(other);
    IFillSymbolPtr host(other);
    if (!fill || !symbol || !host) return S_OK;
    double graphicSize = 0;
    fill->get_GraphicSize(&graphicSize);
    if (!EqualsCommon(symbol, graphicSize)) return S_OK;
    IColor* rawColour = nullptr;
    ILineSymbol* rawOutline = nullptr;
    host->get_Color(&rawColour);
    host->get_Outline(&rawOutline);
    if (!HelperBot::CompareClone(IClonePtr(m_FillColor), IClonePtr(IColorPtr(rawColour, false)))) return S_OK;
    if (!HelperBot::CompareClone(IClonePtr(m_OutlineSymbol), IClonePtr(ILineSymbolPtr(rawOutline, false)))) return S_OK;
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP QuolFillSymbol::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolFillSymbolPtr fill(other);
    if (fill && IsSameComObject(fill, GetUnknown())) *identical = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP QuolFillSymbol::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolFillSymbol;
  return S_OK;
}

STDMETHODIMP QuolFillSymbol::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP QuolFillSymbol::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    SaveCommon(stream, clearDirty, IID_IPolygon);
    symbolstream::WriteOptionalObject(stream, m_FillColor, clearDirty);
    symbolstream::WriteOptionalObject(stream, m_OutlineSymbol, clearDirty);
    if (clearDirty == 1) m_IsDirty = false;
  });
}

STDMETHODIMP QuolFillSymbol::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    CommonFields fields = LoadCommon(stream, CLSID_Polygon);
    IColorPtr colour = symbolstream::ReadOptionalObject<IColor>(stream, CLSID_RgbColor);
    ILineSymbolPtr outline = symbolstream::ReadOptionalObject<ILineSymbol>(stream, CLSID_SimpleLineSymbol);
    TakeCommon(std::move(fields), false);
    if (colour) m_FillColor = colour;
    if (outline) m_OutlineSymbol = outline;
  });
}

STDMETHODIMP QuolFillSymbol::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    size->QuadPart = CommonBytes(IID_IPolygon) + symbolstream::OptionalObjectBytes(m_FillColor) +
                     symbolstream::OptionalObjectBytes(m_OutlineSymbol);
  });
}

STDMETHODIMP QuolFillSymbol::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    SerializeCommon(data, BSTR_XML_TYPE_QUOLFILLSYMBOL);
    if (m_FillColor) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMFILLCOLOR, m_FillColor));
    if (m_OutlineSymbol) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMOUTLINESYMBOL, m_OutlineSymbol));
  });
}

STDMETHODIMP QuolFillSymbol::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    CommonFields fields = DeserializeCommon(data);
    IColorPtr colour;
    ILineSymbolPtr outline;
    CComBSTR rgbColorType(L"RgbColor"), lineType(L"SimpleLineSymbol");
    symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMFILLCOLOR, rgbColorType, colour);
    symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMOUTLINESYMBOL, lineType, outline);
    TakeCommon(std::move(fields), true);
    if (colour) m_FillColor = colour;
    if (outline) m_OutlineSymbol = outline;
  });
}

STDMETHODIMP QuolFillSymbol::FromCachedGraphic(IUnknown* graphic) { return TakeFromCachedGraphic(graphic); }

STDMETHODIMP QuolFillSymbol::ToCachedGraphic(IGeometry* geometry, IUnknown** graphic) {
  return MakeCachedGraphicFor(geometry, graphic);
}

STDMETHODIMP QuolFillSymbol::ToImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height) {
  return ExportImageFile(geometry, fileName, width, height, kFillLabelledShrink, true);
}

STDMETHODIMP QuolFillSymbol::ToBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) {
  return ExportBitmapHandle(geometry, width, height, bitmap, kFillLabelledShrink, true);
}
