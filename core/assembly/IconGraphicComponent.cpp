/*
 * Fills an icon component from its table row and its key. The constructor loads the column names,
 * so they are in place before a row is read. AfterLoad takes hierarchy and standard from the row
 * but cuts the function code out of m_sSymbolID, which has to be set by then.
 */
#include "core/assembly/IconGraphicComponent.h"

#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "quolcore2_strings.h"

namespace {

constexpr size_t kFunctionOffset = 4;
constexpr size_t kFunctionWidth = 6;

}  // namespace

IconGraphicComponent::IconGraphicComponent() {
  m_bstrSymbolIDField = LoadResourceString(quolcore2_strings::kIconSymbolIdField);
  m_bstrPrimitiveIDField = LoadResourceString(quolcore2_strings::kLinkPrimitiveIdField);
  m_bstrSymbolLinkField = LoadResourceString(quolcore2_strings::kIconSymbolLinkField);
  m_bstrHierarchyField = LoadResourceString(quolcore2_strings::kIconHierarchyField);
}

void IconGraphicComponent::AfterLoad(PersistedObjectHelper& reader) {
  m_bstrHierarchy.Empty();
  reader.GetRowValue(m_bstrHierarchy, m_bstrHierarchyField);
  std::wstring_view key = m_sSymbolID.View();
  // Offset 4 is key position 5: "S*G*UCI---*****" gives "UCI---". A key of seven characters gives
  // the three that exist, one of four or fewer an empty code.
  m_bstrFunctionCode = key.size() > kFunctionOffset ? key.substr(kFunctionOffset, kFunctionWidth) : L"";
  m_sStandard = ReadShort(reader, quolcore2_strings::kIconStandardField);
}

STDMETHODIMP IconGraphicComponent::get_FunctionCode(BSTR* functionCode) {
  return records::GetString(m_bstrFunctionCode, functionCode);
}

STDMETHODIMP IconGraphicComponent::get_Hierarchy(BSTR* hierarchy) {
  return records::GetString(m_bstrHierarchy, hierarchy);
}

STDMETHODIMP IconGraphicComponent::get_Standard(SHORT* standard) { return records::GetValue(m_sStandard, standard); }
