/*
 * Keeps the settings of the label-free renderer and carries them to and from a stream and XML,
 * while choosing and drawing symbols stays with the base class. Both readers gather the leading
 * fields in a local and assign the members only afterwards, so a read that raises halfway leaves
 * the old settings. They then empty the symbol cache, whose symbols belong to the former style and
 * column. The legend group travels in the stream but not in the XML, so Deserialize keeps the
 * group it finds.
 */
#include "symbols/renderers/QuickQuolRenderer.h"

#include <cmath>

#include "platform/atl/ComError.h"
#include "symbols/elements/ReplacingLoad.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

namespace {

// 20 bytes for version, style, column and size; a field added to WriteLeadingFields has to be
// counted here as well.
constexpr ULONGLONG kQuickRendererFixedBytes = 4 + 4 + 4 + 8;

}  // namespace

HRESULT QuickQuolRenderer::FinalConstruct() {
  return symbolstream::Guarded(this, [&] { MakeLegend(); });
}

void QuickQuolRenderer::FinalRelease() {
  InvalidateSymbolCache();
  // Emptied and not just released, so another holder of the group is left without the classes too.
  if (m_LegendGroup) m_LegendGroup->ClearClasses();
}

STDMETHODIMP QuickQuolRenderer::get_Style(quolSymbologyStyleEnum* style) { return GiveStyle(style); }

STDMETHODIMP QuickQuolRenderer::put_Style(quolSymbologyStyleEnum style) { return ChangeStyle(style); }

STDMETHODIMP QuickQuolRenderer::get_SymbolIdColumn(LONG* column) { return GiveSymbolIdColumn(column); }

STDMETHODIMP QuickQuolRenderer::put_SymbolIdColumn(LONG column) { return ChangeSymbolIdColumn(column); }

STDMETHODIMP QuickQuolRenderer::get_Size(double* size) { return GiveSize(size); }

STDMETHODIMP QuickQuolRenderer::put_Size(double size) {
  if (std::isnan(size)) return E_FAIL;
  // Zero and negative sizes are ignored with S_OK: after 12, put_Size(0) leaves 12 and the dirty
  // flag as they were.
  if (!(size > 0.0)) return S_OK;
  m_Size = size;
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP QuickQuolRenderer::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    WriteLeadingFields(stream);
    symbolstream::WriteObject(stream, m_LegendGroup, clearDirty);
    // Comes last, so a write that raises leaves the renderer dirty.
    if (clearDirty == TRUE) m_IsDirty = false;
  });
}

STDMETHODIMP QuickQuolRenderer::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    const LeadingFields leading = ReadLeadingFields(stream);
    auto legend = LoadReplacement<ILegendGroup>(stream, m_LegendGroup);
    m_Style = leading.style;
    m_SicColumn = leading.column;
    m_Size = leading.size;
    m_LegendGroup = legend;
    InvalidateSymbolCache();
  });
}

STDMETHODIMP QuickQuolRenderer::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    size->QuadPart = kQuickRendererFixedBytes + symbolstream::ObjectBytes(m_LegendGroup);
  });
}

STDMETHODIMP QuickQuolRenderer::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    symbolxml::Write(data->put_TypeName(BSTR_XML_TYPE_QUICKQUOLRENDERER));
    symbolxml::Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
    SerializeLeadingElements(data);
  });
}

STDMETHODIMP QuickQuolRenderer::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    const LeadingFields leading = DeserializeLeadingElements(data);
    m_Style = leading.style;
    m_SicColumn = leading.column;
    m_Size = leading.size;
    InvalidateSymbolCache();
  });
}
