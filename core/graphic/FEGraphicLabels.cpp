// The text modifiers of a FEGraphic: every visible label of the factory's set takes its text from the bound
// force element's properties or the bound feature's fields, several attributes joined with spaces, and is
// placed as an attribute text (fonts) or as glyph outlines (vector text).
#include <cstring>

#include "core/graphic/FEGraphic.h"
#include "core/records/CloneHelpers.h"
#include "core/services/InternalHelper.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"

namespace {

// The text form of a value by the automation conversion; empty when it does not convert.
CComBSTR TextOf(const VARIANT& value) {
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)) || text.vt != VT_BSTR) return CComBSTR(L"");
  return CComBSTR(text.bstrVal);
}

}  // namespace

LONG FEGraphic::FindFeatureField(IFields* fields, IPropertySet* fieldNameSet, const wchar_t* key) {
  IFieldsPtr checked(fields);
  CComBSTR name(key);
  if (fieldNameSet) {
    CComVariant mapped;
    if (FAILED(fieldNameSet->GetProperty(name, &mapped))) return -1;
    CComVariant text;
    if (FAILED(VariantChangeType(&text, &mapped, 0, VT_BSTR)) || text.vt != VT_BSTR) return -1;
    name = text.bstrVal;
  }
  LONG index = -1;
  checked->FindFieldByAliasName(name, &index);
  if (index == -1) checked->FindField(name, &index);
  return index;
}

bool FEGraphic::AttributeValue(const std::string& name, IPropertySet* elementProperties, CComBSTR& text) {
  const std::wstring key = platform::WidenAnsi(name);
  text = L"";
  if (m_ipForceElement) {
    CComVariant value;
    if (SUCCEEDED(IPropertySetPtr(elementProperties)->GetProperty(CComBSTR(key.c_str()), &value)) &&
        value.vt == VT_BSTR)
      text = value.bstrVal;
    return true;
  }
  IFeaturePtr feature(m_ipFeature.p);
  IFieldsPtr fields;
  feature->get_Fields(&fields);
  const LONG index = FindFeatureField(fields, m_ipFieldSet, key.c_str());
  if (index == -1) return false;
  CComVariant value;
  feature->get_Value(index, &value);
  text = TextOf(value);
  return true;
}

void FEGraphic::ParseString(char* in, const char* delimit, std::vector<std::string>& parts) {
  parts.clear();
  char* position = nullptr;
  for (char* part = strtok_r(in, delimit, &position); part; part = strtok_r(nullptr, delimit, &position))
    parts.emplace_back(part);
}

std::string FEGraphic::BuildLabelString(std::vector<std::string> names) {
  CComBSTR result(L"");
  if (names.empty()) return std::string();
  IPropertySetPtr properties;
  if (m_ipForceElement) m_ipForceElement->get_PropertySet(&properties);
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    CComBSTR value;
    if (!AttributeValue(*name, properties, value)) continue;
    std::wstring joined(value.m_str ? value.m_str : L"");
    joined += L' ';
    joined.append(result.m_str, result.Length());
    result = joined.c_str();
  }
  return platform::NarrowAnsi(std::wstring(result.m_str, result.Length()));
}

void FEGraphic::BuildTransformedText(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel** attributeLabel,
                                     ISet* textSet) {
  InternalHelper::BuildTransformedText(text, offset, scaleBy, attributeLabel ? *attributeLabel : nullptr, textSet,
                                       m_tMessageString.strAffiliation2, m_tMessageString.strModifierA11,
                                       CComQIPtr<IPoint>(m_ipGeometry), m_dAngle, m_bIsStacked, m_bIsLeadered);
}

void FEGraphic::RefreshGraphicText(double scaleBy, IPoint* point) {
  IGraphicTextFactoryPtr textFactory(m_ipFactory);
  IEnumAttributeLabelPtr labels(m_ipFactory);
  IPointPtr labelOrigin = GetClonedPtr<IPoint>(point);
  if (!m_ipAttributeText || !m_ipGraphicTextGeometry) platform::ThrowComError(E_POINTER);
  m_ipAttributeText->RemoveAll();
  m_ipGraphicTextGeometry->SetEmpty();

  labels->Reset();
  IAttributeLabelPtr label;
  while (labels->NextLabel(&label) == S_OK) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_IsVisible(&visible);
    if (visible != VARIANT_TRUE) continue;
    CComBSTR field;
    label->get_Field(&field);
    if (!m_ipForceElement && !m_ipFeature) continue;

    CComBSTR text;
    std::string fieldText = platform::NarrowAnsi(std::wstring(field.m_str ? field.m_str : L"", field.Length()));
    const char* delimiters = fieldText.find(';') != std::string::npos   ? ";"
                             : fieldText.find(',') != std::string::npos ? ","
                                                                            : nullptr;
    if (delimiters) {
      std::vector<std::string> names;
      ParseString(fieldText.data(), delimiters, names);
      std::string joined = BuildLabelString(std::move(names));
      // Nothing but the separators after empty values: no text to place.
      if (joined.find_first_not_of(' ') == std::string::npos) joined.clear();
      text = platform::WidenAnsi(joined).c_str();
    } else {
      IPropertySetPtr properties;
      if (m_ipForceElement) m_ipForceElement->get_PropertySet(&properties);
      AttributeValue(fieldText, properties, text);
    }

    IAttributeLabel* placed = label;
    if (m_bUseFonts) {
      BuildTransformedText(text, labelOrigin, scaleBy, &placed, m_ipAttributeText);
    } else {
      IGeometryBag* outlines = m_ipGraphicTextGeometry;
      textFactory->MakeTransformed(text, labelOrigin, scaleBy, &placed, &outlines);
    }
  }
}
