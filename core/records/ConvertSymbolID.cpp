#include "core/records/ConvertSymbolID.h"

#include <cwchar>

#include "core/records/RecordAccessors.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"

namespace {

constexpr unsigned kIdentifierLength = 15;
constexpr wchar_t kNoCounterpart[] = L"XXXXXX";

// The fields of the working structure with the identifier positions they hold (0-based start, width) and
// whether they depend on the standard (kept in the lookup key) or are carried over from the input.
struct FieldLayout {
  BSTR quolMessageStringType::*field;
  unsigned start;
  unsigned width;
  bool standardDependent;
};

constexpr FieldLayout kFields[] = {
    {&quolMessageStringType::strCodingScheme1, 0, 1, true},
    {&quolMessageStringType::strAffiliation2, 1, 1, false},
    {&quolMessageStringType::strDimension3, 2, 1, true},
    {&quolMessageStringType::strStatus4, 3, 1, false},
    {&quolMessageStringType::strFunction5, 4, 6, true},
    {&quolMessageStringType::strModifierA11, 10, 1, false},
    {&quolMessageStringType::strModifierB12, 11, 1, false},
    {&quolMessageStringType::strCountry13, 12, 2, false},
    {&quolMessageStringType::strOOB15, 14, 1, false},
};

CComBSTR CopyOf(BSTR text) { return CComBSTR(static_cast<int>(SysStringLen(text)), text ? text : L""); }

}  // namespace

ConvertSymbolID::ConvertSymbolID() {
  for (const FieldLayout& layout : kFields) {
    BSTR text = SysAllocStringLen(nullptr, layout.width);
    if (!text) throw std::bad_alloc();
    wmemset(text, L'*', layout.width);
    m_MSType.*layout.field = text;
  }
}

ConvertSymbolID::~ConvertSymbolID() {
  for (const FieldLayout& layout : kFields) SysFreeString(m_MSType.*layout.field);
}

void ConvertSymbolID::Split(const wchar_t* text) {
  for (const FieldLayout& layout : kFields) wmemcpy(m_MSType.*layout.field, text + layout.start, layout.width);
}

void ConvertSymbolID::Mask() {
  for (const FieldLayout& layout : kFields)
    if (!layout.standardDependent) wmemset(m_MSType.*layout.field, L'*', layout.width);
}

void ConvertSymbolID::CopyIndependentFields(const wchar_t* text) {
  for (const FieldLayout& layout : kFields)
    if (!layout.standardDependent) wmemcpy(m_MSType.*layout.field, text + layout.start, layout.width);
}

CComBSTR ConvertSymbolID::Join() const {
  CComBSTR joined(static_cast<int>(kIdentifierLength));
  for (const FieldLayout& layout : kFields) wmemcpy(joined.m_str + layout.start, m_MSType.*layout.field, layout.width);
  return joined;
}

HRESULT ConvertSymbolID::LoadTranslateTable() {
  CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
  if (!workspace) return E_FAIL;
  ITablePtr table = OpenSystemTable(workspace, LoadResourceString(quolcore2_strings::kTranslationTable));
  if (!table) return E_FAIL;

  LONG field2525B = -1;
  LONG fieldAPP6A = -1;
  table->FindField(LoadResourceString(quolcore2_strings::kTranslation2525BField), &field2525B);
  table->FindField(LoadResourceString(quolcore2_strings::kTranslationAPP6AField), &fieldAPP6A);

  ICursorPtr cursor = SearchSystemTable(table, nullptr, true);

  IPropertySetPtr toAPP6A(CLSID_PropertySet);
  IPropertySetPtr to2525B(CLSID_PropertySet);
  IRowPtr row;
  while (NextSystemRow(table, cursor, &row)) {
    CComBSTR identifier2525B = RowText(row, field2525B);
    CComBSTR identifierAPP6A = RowText(row, fieldAPP6A);
    // A row without both identifiers names nothing.
    if (!identifier2525B.Length() || !identifierAPP6A.Length()) continue;
    toAPP6A->SetProperty(identifier2525B, CComVariant(identifierAPP6A));
    to2525B->SetProperty(identifierAPP6A, CComVariant(identifier2525B));
  }
  InternalHelper::s_ps2525BToAPP6A = toAPP6A.GetInterfacePtr();
  InternalHelper::s_psAPP6ATo2525B = to2525B.GetInterfacePtr();
  return S_OK;
}

HRESULT ConvertSymbolID::Convert(BSTR input, BSTR* output, bool toNATO) {
  return platform::ComInvoke([&]() -> HRESULT {
    CComPtr<IPropertySet>& lookup = toNATO ? InternalHelper::s_ps2525BToAPP6A : InternalHelper::s_psAPP6ATo2525B;
    // Without a readable table nothing is written; the table is tried again on the next conversion.
    if (!lookup && platform::ComInvoke(&LoadTranslateTable) != S_OK) return S_OK;
    if (!lookup) return S_OK;

    CComBSTR result = CopyOf(input);
    if (SysStringLen(input) >= kIdentifierLength) {
      Split(input);
      Mask();
      CComVariant counterpart;
      if (SUCCEEDED(lookup->GetProperty(Join(), &counterpart)) && SUCCEEDED(counterpart.ChangeType(VT_BSTR)) &&
          SysStringLen(counterpart.bstrVal) >= kIdentifierLength) {
        Split(counterpart.bstrVal);
        if (wmemcmp(m_MSType.strFunction5, kNoCounterpart, 6) == 0) {
          result = L"";
        } else {
          CopyIndependentFields(input);
          result = Join();
        }
      }
    }
    if (!output) return E_POINTER;
    *output = result.Detach();
    return S_OK;
  });
}

STDMETHODIMP ConvertSymbolID::NATOToMILSTD(BSTR app6aSymbolId, BSTR* milstdSymbolId) {
  return Convert(app6aSymbolId, milstdSymbolId, false);
}

STDMETHODIMP ConvertSymbolID::MILSTDToNATO(BSTR milstdSymbolId, BSTR* app6aSymbolId) {
  return Convert(milstdSymbolId, app6aSymbolId, true);
}

STDMETHODIMP ConvertSymbolID::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_ConvertSymbolID, clsid); }

STDMETHODIMP ConvertSymbolID::GetProgID(BSTR* progId) {
  return records::GetProgId(L"vexoMarvenn.ConvertSymbolID", progId);
}
