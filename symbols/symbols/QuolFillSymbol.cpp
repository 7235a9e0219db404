/*
 * Adds a custom fill colour and outline to what LineFillBase does for line and fill symbols. Most
 * methods hand the base a lambda that deals with these two values, while the base deals with the
 * common fields. The setters fill the two members, and CustomizeQuolGraphic later puts them on the
 * fill symbols of the graphic. Save, Load and GetSizeMax must treat colour and outline in the same
 * order, as the stream does not name its fields. Load and Deserialize read into locals first, and
 * TakeCustom then moves these into the members.
 */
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

HRESULT QuolFillSymbol::FinalConstruct() { return ConstructBase(kFillDefaultSymbolId); }

void QuolFillSymbol::FinalRelease() {
  ReleaseBase();
  m_FillColor = nullptr;
  m_OutlineSymbol = nullptr;
}

void QuolFillSymbol::CustomizeQuolGraphic() {
  // With neither value set the graphic keeps the colours and outlines it was built with.
  if (!m_FillColor && !m_OutlineSymbol) return;
  ForEachGraphicSymbol(m_QuolGraphic, [&](IUnknown* symbol) {
    // Symbols of other kinds, such as lines, give a null pointer here and are passed over.
    IFillSymbolPtr fill(symbol);
    if (!fill) return;
    // The two values are independent: with only a colour set, each fill keeps its own outline.
    if (m_FillColor) platform::ThrowIfFailed(fill->put_Color(m_FillColor));
    if (m_OutlineSymbol) platform::ThrowIfFailed(fill->put_Outline(m_OutlineSymbol));
  });
}

STDMETHODIMP QuolFillSymbol::get_GraphicSize(double* graphicSize) { return GetGraphicSize(graphicSize); }

STDMETHODIMP QuolFillSymbol::put_GraphicSize(double graphicSize) { return PutGraphicSize(graphicSize); }

STDMETHODIMP QuolFillSymbol::get_Color(IColor** color) { return HandOut(m_FillColor, color); }

// The kind named here, IRgbColor, agrees with the class Load names for the colour and with the
// RgbColor type Deserialize asks for. A change of kind has to be made in all of them.
STDMETHODIMP QuolFillSymbol::put_Color(IColor* color) { return PutCustomClone<IRgbColor>(color, m_FillColor); }

STDMETHODIMP QuolFillSymbol::get_Outline(ILineSymbol** outline) { return HandOut(m_OutlineSymbol, outline); }

STDMETHODIMP QuolFillSymbol::put_Outline(ILineSymbol* outline) {
  return PutCustomClone<ISimpleLineSymbol>(outline, m_OutlineSymbol);
}

STDMETHODIMP QuolFillSymbol::Clone(IClone** clone) {
  return CloneSymbol(static_cast<IClone*>(this), HelperBot::s_LegendFill, CLSID_QuolFillSymbol, clone);
}

STDMETHODIMP QuolFillSymbol::Assign(IClone* source) {
  return AssignSymbol<IQuolFillSymbol, IFillSymbol>(source, [&](IFillSymbol* host) {
    IColor* rawColour = nullptr;
    // A source without a custom colour does not clear this symbol's colour, and the outline below
    // follows the same rule.
    if (SUCCEEDED(host->get_Color(&rawColour)) && rawColour) put_Color(IColorPtr(rawColour, false));
    ILineSymbol* rawOutline = nullptr;
    if (SUCCEEDED(host->get_Outline(&rawOutline)) && rawOutline) put_Outline(ILineSymbolPtr(rawOutline, false));
  });
}

STDMETHODIMP QuolFillSymbol::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  return CompareSymbol<IQuolFillSymbol, IFillSymbol>(other, equal, [&](IFillSymbol* host) {
    IColor* rawColour = nullptr;
    ILineSymbol* rawOutline = nullptr;
    host->get_Color(&rawColour);
    host->get_Outline(&rawOutline);
    return HelperBot::CompareClone(IClonePtr(m_FillColor), IClonePtr(IColorPtr(rawColour, false))) &&
           HelperBot::CompareClone(IClonePtr(m_OutlineSymbol), IClonePtr(ILineSymbolPtr(rawOutline, false)));
  });
}

STDMETHODIMP QuolFillSymbol::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return IdentifySymbol<IQuolFillSymbol>(other, identical);
}

STDMETHODIMP QuolFillSymbol::GetClassID(CLSID* clsid) { return GetPersistClassID(CLSID_QuolFillSymbol, clsid); }

// S_FALSE is a success code too, so callers must compare with S_OK rather than use SUCCEEDED.
STDMETHODIMP QuolFillSymbol::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP QuolFillSymbol::Save(IStream* stream, BOOL clearDirty) {
  // IID_IPolygon limits the stored last geometry to polygons. The lambda's values are optional, so
  // a missing colour or outline is recorded as absent and can be told apart on reading.
  return SaveSymbol(stream, clearDirty, IID_IPolygon, [&] {
    symbolstream::WriteOptionalObject(stream, m_FillColor, clearDirty);
    symbolstream::WriteOptionalObject(stream, m_OutlineSymbol, clearDirty);
  });
}

STDMETHODIMP QuolFillSymbol::Load(IStream* stream) {
  // The locals stand outside the lambdas because the first one fills them and the second one
  // applies them.
  IColorPtr colour;
  ILineSymbolPtr outline;
  return LoadSymbol(
      stream, CLSID_Polygon,
      [&] {
        colour = symbolstream::ReadOptionalObject<IColor>(stream, CLSID_RgbColor);
        outline = symbolstream::ReadOptionalObject<ILineSymbol>(stream, CLSID_SimpleLineSymbol);
      },
      [&] { TakeCustom(colour, outline); });
}

STDMETHODIMP QuolFillSymbol::GetSizeMax(ULARGE_INTEGER* size) {
  return SizeOfSymbol(size, IID_IPolygon, [&] {
    // Has to count the same optional objects that Save writes, or the reported size no longer
    // covers the stream.
    return symbolstream::OptionalObjectBytes(m_FillColor) + symbolstream::OptionalObjectBytes(m_OutlineSymbol);
  });
}

STDMETHODIMP QuolFillSymbol::Serialize(IXMLSerializeData* data) {
  return SerializeSymbol(data, BSTR_XML_TYPE_QUOLFILLSYMBOL, [&] {
    // A value that is not set gets no element; on reading, its local pointer then has nothing to
    // take and TakeCustom keeps the member.
    if (m_FillColor) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMFILLCOLOR, m_FillColor));
    if (m_OutlineSymbol) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMOUTLINESYMBOL, m_OutlineSymbol));
  });
}

STDMETHODIMP QuolFillSymbol::Deserialize(IXMLSerializeData* data) {
  IColorPtr colour;
  ILineSymbolPtr outline;
  return DeserializeSymbol(
      data,
      [&] {
        CComBSTR rgbColorType(L"RgbColor"), lineType(L"SimpleLineSymbol");
        symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMFILLCOLOR, rgbColorType, colour);
        symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMOUTLINESYMBOL, lineType, outline);
      },
      [&] { TakeCustom(colour, outline); });
}

void QuolFillSymbol::TakeCustom(IColorPtr colour, ILineSymbolPtr outline) {
  // Null means nothing was read, not that the value is to be cleared: a symbol with a red fill
  // that loads a stream without a colour stays red.
  if (colour) m_FillColor = colour;
  if (outline) m_OutlineSymbol = outline;
}

STDMETHODIMP QuolFillSymbol::FromCachedGraphic(IUnknown* graphic) { return TakeFromCachedGraphic(graphic); }

STDMETHODIMP QuolFillSymbol::ToCachedGraphic(IGeometry* geometry, IUnknown** graphic) {
  return MakeCachedGraphicFor(geometry, graphic);
}

STDMETHODIMP QuolFillSymbol::ToImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height) {
  // For a labelled polygon 20 wide and 10 high in an image of 400 by 200, the factor is 20 *
  // 0.5625 = 11.25, so it is drawn 225 wide instead of 400. The true has it drawn with
  // DrawPolygon.
  return ExportImageFile(geometry, fileName, width, height, kFillLabelledShrink, true);
}

STDMETHODIMP QuolFillSymbol::ToBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) {
  return ExportBitmapHandle(geometry, width, height, bitmap, kFillLabelledShrink, true);
}
