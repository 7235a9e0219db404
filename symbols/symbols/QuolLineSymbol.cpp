#include "symbols/symbols/QuolLineSymbol.h"

#include <cmath>

#include "host/geometry/GeometryClassIds.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolSharing.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

namespace {

constexpr const wchar_t* kLineDefaultSymbolId = L"GUTPF---------X";
constexpr double kLineWidthEpsilon = 1e-9;
// Labels take room beside the line: a labelled graphic is fitted smaller.
constexpr double kLineLabelledShrink = 0.36;

}  // namespace

HRESULT QuolLineSymbol::FinalConstruct() {
  return platform::ComInvoke([&] {
    ConstructBase(kLineDefaultSymbolId);
    return S_OK;
  });
}

void QuolLineSymbol::FinalRelease() {
  ReleaseBase();
  m_LineColor = nullptr;
}

bool QuolLineSymbol::WidthIsSet() const { return m_LineWidth <= -kLineWidthEpsilon || m_LineWidth >= kLineWidthEpsilon; }

void QuolLineSymbol::ReloadQuolGraphic(IGeometryPtr geometry) {
  InvalidateQuolGraphic();
  m_QuolGraphic = MakeCurrentTGCachedGraphic(geometry);
  if (m_LineColor || WidthIsSet()) CustomizeQuolGraphic();
  m_LastGeometry = IGeometryPtr(HelperBot::CloneIt(IClonePtr(geometry)));
}

void QuolLineSymbol::CustomizeQuolGraphic() {
  ForEachGraphicSymbol(m_QuolGraphic, [&](IUnknown* symbol) {
    ILineSymbolPtr line(symbol);
    if (!line) return;
    if (m_LineColor) platform::ThrowIfFailed(line->put_Color(m_LineColor));
    if (WidthIsSet()) platform::ThrowIfFailed(line->put_Width(m_LineWidth));
  });
}

STDMETHODIMP QuolLineSymbol::get_GraphicSize(double* graphicSize) {
  if (!graphicSize) return E_POINTER;
  *graphicSize = m_GraphicSize;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::put_GraphicSize(double graphicSize) { return PutGraphicSize(graphicSize); }

STDMETHODIMP QuolLineSymbol::get_Color(IColor** color) {
  if (!color) return E_POINTER;
  *color = m_LineColor.GetInterfacePtr();
  if (*color) (*color)->AddRef();
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::put_Color(IColor* color) {
  if (!color) return E_POINTER;
  return platform::ComInvoke([&] {
    IRgbColorPtr rgb(color);
    if (!rgb) return S_OK;
    IColorPtr copy(HelperBot::CloneIt(IClonePtr(rgb)));
    if (!copy) return E_NOINTERFACE;
    m_LineColor = copy;
    InvalidateQuolGraphic();
    m_IsDirty = true;
    return S_OK;
  });
}

STDMETHODIMP QuolLineSymbol::get_Width(double* width) {
  if (!width) return E_POINTER;
  *width = m_LineWidth;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::put_Width(double width) {
  if (std::isnan(width)) return E_FAIL;
  m_LineWidth = width;
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::Clone(IClone** clone) {
  return CloneSymbol(static_cast<IClone*>(this), HelperBot::s_LegendLine, CLSID_QuolLineSymbol, clone);
}

STDMETHODIMP QuolLineSymbol::Assign(IClone* source) {
  return platform::ComInvoke([&] {
    IQuolLineSymbolPtr line(source);
    IQuolSymbolPtr symbol(source);
    if (!line || !symbol) return E_INVALIDARG;
    double graphicSize = 0;
    line->get_GraphicSize(&graphicSize);
    AssignCommon(symbol, graphicSize);
    if (ILineSymbolPtr host = source) {
      IColor* rawColour = nullptr;
      if (SUCCEEDED(host->get_Color(&rawColour)) && rawColour) put_Color(IColorPtr(rawColour, false));
      double width = 0;
      if (SUCCEEDED(host->get_Width(&width))) put_Width(width);
    }
    return S_OK;
  });
}

STDMETHODIMP QuolLineSymbol::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolLineSymbolPtr line(other);
    IQuolSymbolPtr symbol(other);
    ILineSymbolPtr host(other);
    if (!line || !symbol || !host) return S_OK;
    double graphicSize = 0;
    line->get_GraphicSize(&graphicSize);
    if (!EqualsCommon(symbol, graphicSize)) return S_OK;
    double width = 0;
    host->get_Width(&width);
    if (!(std::fabs(width - m_LineWidth) < kLineWidthEpsilon)) return S_OK;
    IColor* rawColour = nullptr;
    host->get_Color(&rawColour);
    if (!HelperBot::CompareClone(IClonePtr(m_LineColor), IClonePtr(IColorPtr(rawColour, false)))) return S_OK;
    *equal = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP QuolLineSymbol::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  *identical = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IQuolLineSymbolPtr line(other);
    if (line && IsSameComObject(line, GetUnknown())) *identical = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP QuolLineSymbol::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolLineSymbol;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP QuolLineSymbol::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    SaveCommon(stream, clearDirty, IID_IPolyline);
    symbolstream::WriteOptionalObject(stream, m_LineColor, clearDirty);
    symbolstream::Write(stream, m_LineWidth);
    if (clearDirty == 1) m_IsDirty = false;
  });
}

STDMETHODIMP QuolLineSymbol::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    CommonFields fields = LoadCommon(stream, CLSID_Polyline);
    IColorPtr colour = symbolstream::ReadOptionalObject<IColor>(stream, CLSID_RgbColor);
    const double width = symbolstream::Read<double>(stream);
    TakeCommon(std::move(fields), false);
    if (colour) m_LineColor = colour;
    m_LineWidth = width;
  });
}

STDMETHODIMP QuolLineSymbol::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    size->QuadPart = CommonBytes(IID_IPolyline) + symbolstream::OptionalObjectBytes(m_LineColor) + sizeof(double);
  });
}

STDMETHODIMP QuolLineSymbol::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    SerializeCommon(data, BSTR_XML_TYPE_QUOLLINESYMBOL);
    if (m_LineColor) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMLINECOLOR, m_LineColor));
    if (WidthIsSet()) symbolxml::Write(data->AddDouble(BSTR_XML_ELEMENT_CUSTOMLINEWIDTH, m_LineWidth));
  });
}

STDMETHODIMP QuolLineSymbol::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    CommonFields fields = DeserializeCommon(data);
    IColorPtr colour;
    double width = m_LineWidth;
    CComBSTR rgbColorType(L"RgbColor");
    symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMLINECOLOR, rgbColorType, colour);
    symbolxml::ReadDouble(data, BSTR_XML_ELEMENT_CUSTOMLINEWIDTH, width);
    TakeCommon(std::move(fields), true);
    if (colour) m_LineColor = colour;
    m_LineWidth = width;
  });
}

STDMETHODIMP QuolLineSymbol::FromCachedGraphic(IUnknown* graphic) { return TakeFromCachedGraphic(graphic); }

STDMETHODIMP QuolLineSymbol::ToCachedGraphic(IGeometry* geometry, IUnknown** graphic) {
  return MakeCachedGraphicFor(geometry, graphic);
}

STDMETHODIMP QuolLineSymbol::ToImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height) {
  return ExportImageFile(geometry, fileName, width, height, kLineLabelledShrink, false);
}

STDMETHODIMP QuolLineSymbol::ToBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) {
  return ExportBitmapHandle(geometry, width, height, bitmap, kLineLabelledShrink, false);
}
