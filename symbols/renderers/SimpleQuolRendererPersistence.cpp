// SimpleQuolRenderer: the stream and XML forms. A load or an XML read that fails changes nothing.
#include "platform/atl/ComError.h"
#include "symbols/elements/ReplacingLoad.h"
#include "symbols/module/XmlNames.h"
#include "symbols/renderers/SimpleQuolRenderer.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

namespace {

// The terms add up to 30, and the final 8 and 2 are the widths of the text size and the label flag
// that Save writes itself. GetSizeMax adds the three stored objects on top, so a change to the
// fixed fields of the stream has to be matched here.
constexpr ULONGLONG kSimpleRendererFixedBytes = 4 + 4 + 4 + 8 + 8 + 2;

// A null set counts as 0, so Serialize can leave out a missing set and an empty one with the same
// test. A count that cannot be read raises instead of passing for 0.
LONG PropertyCount(IPropertySet* set) {
  LONG count = 0;
  if (set) platform::ThrowIfFailed(set->get_Count(&count));
  return count;
}

// A set read from the XML element of that name; an element without an object gives an empty set.
IPropertySetPtr ReadLabelSet(IXMLSerializeData* data, BSTR name, const IPropertySetPtr& current) {
  // A negative index means the element is absent. The caller then gets back the set it passed in,
  // and Deserialize stores the same object again.
  if (symbolxml::Find(data, name) < 0) return current;
  IPropertySetPtr set;
  symbolxml::ReadObject(data, name, CComBSTR(L"PropertySet"), set);
  return set ? set : IPropertySetPtr(CLSID_PropertySet);
}

}  // namespace

STDMETHODIMP SimpleQuolRenderer::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    WriteLeadingFields(stream);
    symbolstream::Write<double>(stream, m_TextSize);
    symbolstream::Write<VARIANT_BOOL>(stream, m_ShowLabels);
    symbolstream::WriteObject(stream, m_LabelVisSet, clearDirty);
    symbolstream::WriteObject(stream, m_LabelColSet, clearDirty);
    symbolstream::WriteObject(stream, m_LegendGroup, clearDirty);
    // Cleared last, after the label sets and the legend group are written, and only for exactly
    // TRUE. Another non-zero value leaves the flag as it was.
    if (clearDirty == TRUE) m_IsDirty = false;
  });
}

// The stream carries no names, so the reads must follow the order of the writes in Save.
// Everything goes into locals first, and the members are assigned only once the last object has
// been read.
STDMETHODIMP SimpleQuolRenderer::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    const LeadingFields leading = ReadLeadingFields(stream);
    const auto textSize = symbolstream::Read<double>(stream);
    const auto showLabels = symbolstream::Read<VARIANT_BOOL>(stream);
    auto visibility = LoadReplacement<IPropertySet>(stream, m_LabelVisSet);
    auto columns = LoadReplacement<IPropertySet>(stream, m_LabelColSet);
    auto legend = LoadReplacement<ILegendGroup>(stream, m_LegendGroup);
    m_Style = leading.style;
    m_SicColumn = leading.column;
    m_Size = leading.size;
    m_TextSize = textSize;
    m_ShowLabels = showLabels;
    m_LabelVisSet = visibility;
    m_LabelColSet = columns;
    m_LegendGroup = legend;
    InvalidateSymbolCache();
  });
}

STDMETHODIMP SimpleQuolRenderer::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    size->QuadPart = kSimpleRendererFixedBytes + symbolstream::ObjectBytes(m_LabelVisSet) +
                     symbolstream::ObjectBytes(m_LabelColSet) + symbolstream::ObjectBytes(m_LegendGroup);
  });
}

// The legend group belongs to the stream form only: it is not written here, and Deserialize does
// not assign it.
STDMETHODIMP SimpleQuolRenderer::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    symbolxml::Write(data->put_TypeName(BSTR_XML_TYPE_SIMPLEQUOLRENDERER));
    symbolxml::Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
    SerializeLeadingElements(data);
    // A text size of exactly -1 is expressed by leaving the element out.
    if (m_TextSize != -1.0) symbolxml::Write(data->AddDouble(BSTR_XML_ELEMENT_TEXTSIZE, m_TextSize));
    symbolxml::Write(data->AddBoolean(BSTR_XML_ELEMENT_SHOWLABELS, m_ShowLabels));
    if (PropertyCount(m_LabelVisSet) > 0) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LABELVISSET, m_LabelVisSet));
    if (PropertyCount(m_LabelColSet) > 0) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LABELCOLSET, m_LabelColSet));
  });
}

STDMETHODIMP SimpleQuolRenderer::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    const LeadingFields leading = DeserializeLeadingElements(data);
    // Starts from the present value, which is stored back unchanged if ReadDouble leaves the local
    // alone. The label flag below works the same way.
    double textSize = m_TextSize;
    symbolxml::ReadDouble(data, BSTR_XML_ELEMENT_TEXTSIZE, textSize);
    VARIANT_BOOL showLabels = m_ShowLabels;
    symbolxml::ReadBoolean(data, BSTR_XML_ELEMENT_SHOWLABELS, showLabels);
    auto visibility = ReadLabelSet(data, BSTR_XML_ELEMENT_LABELVISSET, m_LabelVisSet);
    auto columns = ReadLabelSet(data, BSTR_XML_ELEMENT_LABELCOLSET, m_LabelColSet);
    m_Style = leading.style;
    m_SicColumn = leading.column;
    m_Size = leading.size;
    m_TextSize = textSize;
    m_ShowLabels = showLabels;
    m_LabelVisSet = visibility;
    m_LabelColSet = columns;
    InvalidateSymbolCache();
  });
}
