/*
 * Adds a custom line colour and width to what LineFillBase does for line and fill symbols. The
 * base handles the common fields and calls the lambdas given here for these two values.
 * CustomizeQuolGraphic puts them on the line symbols of the graphic. The colour is absent when its
 * pointer is null, but the width is a plain number, so WidthIsSet decides whether it counts. Save,
 * Load and GetSizeMax must agree on colour first, then width.
 */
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
// Serves both as the limit below which a width counts as not set and as the tolerance when IsEqual
// compares widths.
constexpr double kLineWidthEpsilon = 1e-9;
// Labels take room beside the line: a labelled graphic is fitted smaller.
constexpr double kLineLabelledShrink = 0.36;

}  // namespace

HRESULT QuolLineSymbol::FinalConstruct() { return ConstructBase(kLineDefaultSymbolId); }

void QuolLineSymbol::FinalRelease() {
  ReleaseBase();
  m_LineColor = nullptr;
}

// Widths of 0 or 1e-10 are not set, while 0.5 and -2 are. A NaN fails both comparisons and so is
// not set either, which keeps it out of the graphic and the XML form.
bool QuolLineSymbol::WidthIsSet() const { return m_LineWidth <= -kLineWidthEpsilon || m_LineWidth >= kLineWidthEpsilon; }

void QuolLineSymbol::CustomizeQuolGraphic() {
  if (!m_LineColor && !WidthIsSet()) return;
  ForEachGraphicSymbol(m_QuolGraphic, [&](IUnknown* symbol) {
    // Only symbols that offer ILineSymbol are changed; others in the graphic give null and are
    // passed over.
    ILineSymbolPtr line(symbol);
    if (!line) return;
    if (m_LineColor) platform::ThrowIfFailed(line->put_Color(m_LineColor));
    // Tested again for each line because a custom colour alone also gets past the check at the
    // top; the graphic's own widths must then stay.
    if (WidthIsSet()) platform::ThrowIfFailed(line->put_Width(m_LineWidth));
  });
}

STDMETHODIMP QuolLineSymbol::get_GraphicSize(double* graphicSize) { return GetGraphicSize(graphicSize); }

STDMETHODIMP QuolLineSymbol::put_GraphicSize(double graphicSize) { return PutGraphicSize(graphicSize); }

STDMETHODIMP QuolLineSymbol::get_Color(IColor** color) { return HandOut(m_LineColor, color); }

STDMETHODIMP QuolLineSymbol::put_Color(IColor* color) { return PutCustomClone<IRgbColor>(color, m_LineColor); }

STDMETHODIMP QuolLineSymbol::get_Width(double* width) {
  if (!width) return E_POINTER;
  *width = m_LineWidth;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::put_Width(double width) {
  // A NaN is refused before anything changes, so the old width, the graphic and the dirty flag
  // stay as they were.
  if (std::isnan(width)) return E_FAIL;
  // No range is enforced. Putting 0 is the way to drop a custom width, as WidthIsSet then returns
  // false.
  m_LineWidth = width;
  InvalidateQuolGraphic();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuolLineSymbol::Clone(IClone** clone) {
  return CloneSymbol(static_cast<IClone*>(this), HelperBot::s_LegendLine, CLSID_QuolLineSymbol, clone);
}

STDMETHODIMP QuolLineSymbol::Assign(IClone* source) {
  return AssignSymbol<IQuolLineSymbol, ILineSymbol>(source, [&](ILineSymbol* host) {
    IColor* rawColour = nullptr;
    if (SUCCEEDED(host->get_Color(&rawColour)) && rawColour) put_Color(IColorPtr(rawColour, false));
    // The width as the source holds it, a NaN from a stream included.
    double width = 0;
    // NaN is the one value put_Width refuses, so the direct assignment is reached for it alone.
    if (SUCCEEDED(host->get_Width(&width)) && FAILED(put_Width(width))) m_LineWidth = width;
  });
}

STDMETHODIMP QuolLineSymbol::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  return CompareSymbol<IQuolLineSymbol, ILineSymbol>(other, equal, [&](ILineSymbol* host) {
    double width = 0;
    host->get_Width(&width);
    // The width is compared first, so the colour is not fetched when the widths already differ.
    if (!HelperBot::SameNumber(width, m_LineWidth, kLineWidthEpsilon)) return false;
    IColor* rawColour = nullptr;
    host->get_Color(&rawColour);
    return HelperBot::CompareClone(IClonePtr(m_LineColor), IClonePtr(IColorPtr(rawColour, false)));
  });
}

STDMETHODIMP QuolLineSymbol::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return IdentifySymbol<IQuolLineSymbol>(other, identical);
}

STDMETHODIMP QuolLineSymbol::GetClassID(CLSID* clsid) { return GetPersistClassID(CLSID_QuolLineSymbol, clsid); }

STDMETHODIMP QuolLineSymbol::IsDirty() { return m_IsDirty ? S_OK : S_FALSE; }

STDMETHODIMP QuolLineSymbol::Save(IStream* stream, BOOL clearDirty) {
  return SaveSymbol(stream, clearDirty, IID_IPolyline, [&] {
    symbolstream::WriteOptionalObject(stream, m_LineColor, clearDirty);
    // The width is written even when not set and has no presence byte, so it takes eight bytes in
    // every stream.
    symbolstream::Write(stream, m_LineWidth);
  });
}

STDMETHODIMP QuolLineSymbol::Load(IStream* stream) {
  IColorPtr colour;
  double width = 0;
  return LoadSymbol(
      stream, CLSID_Polyline,
      [&] {
        // The colour must be read first: its length varies, and the width starts where it ends.
        colour = symbolstream::ReadOptionalObject<IColor>(stream, CLSID_RgbColor);
        width = symbolstream::Read<double>(stream);
      },
      [&] { TakeCustom(colour, width); });
}

STDMETHODIMP QuolLineSymbol::GetSizeMax(ULARGE_INTEGER* size) {
  // The sizeof(double) stands for the width, which Save writes without condition.
  return SizeOfSymbol(size, IID_IPolyline,
                      [&] { return symbolstream::OptionalObjectBytes(m_LineColor) + sizeof(double); });
}

STDMETHODIMP QuolLineSymbol::Serialize(IXMLSerializeData* data) {
  return SerializeSymbol(data, BSTR_XML_TYPE_QUOLLINESYMBOL, [&] {
    if (m_LineColor) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_CUSTOMLINECOLOR, m_LineColor));
    // A width that is not set gets no element, unlike in the stream, where the number is written
    // regardless.
    if (WidthIsSet()) symbolxml::Write(data->AddDouble(BSTR_XML_ELEMENT_CUSTOMLINEWIDTH, m_LineWidth));
  });
}

STDMETHODIMP QuolLineSymbol::Deserialize(IXMLSerializeData* data) {
  IColorPtr colour;
  // Starts from the present width rather than 0, because TakeCustom stores whatever it is given:
  // if the read leaves this alone, the symbol keeps its width.
  double width = m_LineWidth;
  return DeserializeSymbol(
      data,
      [&] {
        CComBSTR rgbColorType(L"RgbColor");
        symbolxml::ReadObject(data, BSTR_XML_ELEMENT_CUSTOMLINECOLOR, rgbColorType, colour);
        symbolxml::ReadDouble(data, BSTR_XML_ELEMENT_CUSTOMLINEWIDTH, width);
      },
      [&] { TakeCustom(colour, width); });
}

void QuolLineSymbol::TakeCustom(IColorPtr colour, double width) {
  // The two values differ here: a null colour keeps the old one, but the width is replaced without
  // a test. A red line of width 2 that loads a stream with no colour and width 0 stays red and
  // loses its custom width.
  if (colour) m_LineColor = colour;
  m_LineWidth = width;
}

STDMETHODIMP QuolLineSymbol::FromCachedGraphic(IUnknown* graphic) { return TakeFromCachedGraphic(graphic); }

STDMETHODIMP QuolLineSymbol::ToCachedGraphic(IGeometry* geometry, IUnknown** graphic) {
  return MakeCachedGraphicFor(geometry, graphic);
}

STDMETHODIMP QuolLineSymbol::ToImageFile(IGeometry* geometry, BSTR fileName, LONG width, LONG height) {
  // For a labelled line whose box is 20 by 10 in an image of 400 by 200, the factor is 20 * 0.36 =
  // 7.2, so it is drawn 144 wide instead of 400. The false has it drawn with DrawPolyline.
  return ExportImageFile(geometry, fileName, width, height, kLineLabelledShrink, false);
}

STDMETHODIMP QuolLineSymbol::ToBitmapHandle(IGeometry* geometry, LONG width, LONG height, OLE_HANDLE* bitmap) {
  return ExportBitmapHandle(geometry, width, height, bitmap, kLineLabelledShrink, false);
}
