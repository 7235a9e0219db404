// The text modifiers of a FEGraphic: every visible label of the factory's set takes its text from the bound
// force element's properties or the bound feature's fields, several attributes joined with spaces, and is
// placed as an attribute text (fonts) or as glyph outlines (vector text).
#include <cstring>
#include <unordered_map>

#include "core/graphic/FEGraphic.h"
#include "core/graphic/FeatureFieldIndex.h"
#include "core/records/CloneHelpers.h"
#include "core/services/InternalHelper.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"

namespace {

// The text form of a value by the automation conversion; empty when it does not convert.
CComBSTR TextOf(const VARIANT& value) {
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)) || text.vt != VT_BSTR) return CComBSTR(L"");
  return CComBSTR(text.bstrVal);
}

// The attributes a label's field names: one, or several split at ";" when the field holds one, else at ","
// (empty parts dropped), each as it stands in the ANSI code page.
struct LabelAttributes {
  bool joined = false;
  std::vector<std::wstring> names;
  // The feature fields of the names as last found, and the states they were found in.
  FeatureFieldIndex::States foundIn;
  std::vector<LONG> fields;
};

LabelAttributes ParseLabelField(std::wstring_view field) {
  LabelAttributes parsed;
  std::string text = platform::NarrowAnsi(std::wstring(field));
  const char* delimiters = text.find(';') != std::string::npos   ? ";"
                           : text.find(',') != std::string::npos ? ","
                                                                  : nullptr;
  if (!delimiters) {
    parsed.names.push_back(platform::WidenAnsi(text));
    return parsed;
  }
  parsed.joined = true;
  char* position = nullptr;
  for (char* part = strtok_r(text.data(), delimiters, &position); part; part = strtok_r(nullptr, delimiters, &position))
    parsed.names.push_back(platform::WidenAnsi(part));
  return parsed;
}

struct LabelFieldHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
};

// The attributes of label fields, parsed once per field text (a few hundred at most are kept), and the field
// text each of the first positions of an enumeration of labels had last time: the labels of one factory, read
// for graphic after graphic, find their attributes by comparing their fields with those texts.
class KnownLabelFields {
 public:
  static KnownLabelFields& OfThisThread() {
    thread_local KnownLabelFields known;
    return known;
  }

  LabelAttributes& At(size_t position, std::wstring_view field) {
    if (position < m_last.size() && m_last[position].attributes && std::wstring_view(m_last[position].field) == field)
      return *m_last[position].attributes;
    LabelAttributes& attributes = Parsed(field);
    if (position < kPositions) {
      if (position >= m_last.size()) m_last.resize(position + 1);
      m_last[position].field.assign(field);
      m_last[position].attributes = &attributes;
    }
    return attributes;
  }

 private:
  static constexpr size_t kFields = 256;
  static constexpr size_t kPositions = 64;
  struct Last {
    std::wstring field;
    LabelAttributes* attributes = nullptr;
  };

  LabelAttributes& Parsed(std::wstring_view field) {
    if (auto found = m_parsed.find(field); found != m_parsed.end()) return found->second;
    if (m_parsed.size() >= kFields) {
      m_parsed.clear();
      m_last.clear();
    }
    return m_parsed.emplace(std::wstring(field), ParseLabelField(field)).first->second;
  }

  std::unordered_map<std::wstring, LabelAttributes, LabelFieldHash, std::equal_to<>> m_parsed;
  std::vector<Last> m_last;
};

// The feature fields of the attributes' names, as found in the index's states before when they are the same.
const std::vector<LONG>& FieldsOf(LabelAttributes& attributes, FeatureFieldIndex& index) {
  if (index.Stamped() && attributes.foundIn == index.Current()) return attributes.fields;
  attributes.fields.clear();
  for (const std::wstring& name : attributes.names) attributes.fields.push_back(index.Find(name));
  attributes.foundIn = index.Current();
  return attributes.fields;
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

bool FEGraphic::AttributeValue(std::wstring_view name, LONG field, IPropertySet* elementProperties, CComBSTR& text) {
  text.Empty();
  if (m_ipForceElement) {
    CComVariant value;
    if (SUCCEEDED(IPropertySetPtr(elementProperties)->GetProperty(CComBSTR(std::wstring(name).c_str()), &value)) &&
        value.vt == VT_BSTR)
      text = value.bstrVal;
    return true;
  }
  if (field == -1) return false;
  CComVariant value;
  m_ipFeature->get_Value(field, &value);
  text = TextOf(value);
  return true;
}

void FEGraphic::BuildTransformedText(BSTR text, IPoint* offset, double scaleBy, IAttributeLabel** attributeLabel,
                                     ISet* textSet) {
  InternalHelper::BuildTransformedText(text, offset, scaleBy, attributeLabel ? *attributeLabel : nullptr, textSet,
                                       m_tMessageString.strAffiliation2, m_tMessageString.strModifierA11,
                                       CComQIPtr<IPoint>(m_ipGeometry), m_dAngle, m_bIsStacked, m_bIsLeadered);
}

void FEGraphic::RefreshGraphicText(double scaleBy, IPoint* point) {
  IEnumAttributeLabelPtr labels(m_ipFactory);
  if (!m_ipAttributeText) platform::ThrowComError(E_POINTER);
  m_ipAttributeText->RemoveAll();
  if (!m_bUseFonts && !m_ipGraphicTextGeometry) {
    platform::ThrowIfFailed(platform::CreateAndRun(CLSID_GeometryBag, IID_IGeometryBag,
                                                   reinterpret_cast<void**>(&m_ipGraphicTextGeometry)));
  }
  if (m_ipGraphicTextGeometry) m_ipGraphicTextGeometry->SetEmpty();
  if (!m_ipForceElement && !m_ipFeature) return;
  IGraphicTextFactoryPtr textFactory;
  if (!m_bUseFonts) textFactory = m_ipFactory.p;

  IPropertySetPtr properties;
  IFieldsPtr featureFields;
  if (m_ipForceElement) m_ipForceElement->get_PropertySet(&properties);
  else m_ipFeature->get_Fields(&featureFields);
  FeatureFieldIndex fields(featureFields, m_ipFieldSet, &FindFeatureField);
  // Placed texts only read the point; glyph outlines are laid out about a copy, made for the first of them.
  CComPtr<IPoint> labelOrigin = m_bUseFonts ? CComPtr<IPoint>(point) : nullptr;

  KnownLabelFields& known = KnownLabelFields::OfThisThread();
  labels->Reset();
  IAttributeLabelPtr label;
  for (size_t position = 0; labels->NextLabel(&label) == S_OK; ++position) {
    VARIANT_BOOL visible = VARIANT_FALSE;
    label->get_IsVisible(&visible);
    if (visible != VARIANT_TRUE) continue;
    CComBSTR field;
    label->get_Field(&field);
    LabelAttributes& attributes = known.At(position, field.View());
    const std::vector<LONG>* found = m_ipForceElement ? nullptr : &FieldsOf(attributes, fields);
    auto fieldOf = [&](size_t i) { return found ? (*found)[i] : -1; };

    CComBSTR text;
    if (attributes.joined) {
      // Each attribute's text followed by a space; a feature's missing fields left out.
      std::wstring joined;
      for (size_t i = 0; i < attributes.names.size(); ++i) {
        CComBSTR value;
        if (!AttributeValue(attributes.names[i], fieldOf(i), properties, value)) continue;
        joined += value.m_str ? value.m_str : L"";
        joined += L' ';
      }
      if (!joined.empty()) {  // else no attribute contributed: no text to place
        // Nothing but the separators after empty values: no text to place.
        if (joined.find_first_not_of(L' ') == std::wstring::npos) joined.clear();
        text = joined.c_str();
      }
    } else {
      AttributeValue(attributes.names.front(), fieldOf(0), properties, text);
    }

    if (m_bUseFonts && text.Length() == 0) continue;  // an empty text places nothing
    if (!text) text = L"";
    if (!labelOrigin) labelOrigin = GetClonedPtr<IPoint>(point);
    IAttributeLabel* placed = label;
    if (m_bUseFonts) {
      BuildTransformedText(text, labelOrigin, scaleBy, &placed, m_ipAttributeText);
    } else {
      IGeometryBag* outlines = m_ipGraphicTextGeometry;
      textFactory->MakeTransformed(text, labelOrigin, scaleBy, &placed, &outlines);
    }
  }
}
