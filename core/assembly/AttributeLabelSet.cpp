/*
 * Builds one label object per table row into a host set and finds a label by walking such a set,
 * so a search moves the enumeration position that the set's other users share.
 */
#include "core/assembly/AttributeLabelSet.h"

#include <string_view>

#include "core/records/RecordAccessors.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComCall.h"
#include "quolcore2_strings.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolAssemblyInterfaces.h"

CComPtr<ISet> ReadAttributeLabels(IWorkspace* workspace) {
  CComPtr<ISet> labels;
  platform::ThrowIfFailed(labels.CoCreateInstance(CLSID_Set));
  ITablePtr table = OpenSystemTable(workspace, LoadResourceString(quolcore2_strings::kAttributeLabelTable));
  if (!table) return labels;
  ICursorPtr cursor = SearchSystemTable(table, nullptr, true);
  IRowPtr row;
  while (NextSystemRow(table, cursor, &row)) {
    IAttributeLabelPtr label(CLSID_AttributeLabel);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    IPersistedObjectPtr(label)->Load(row, &loaded);
    labels->Add(label);
  }
  return labels;
}

HRESULT FindAttributeLabel(ISet* labels, BSTR name, IAttributeLabel** label) {
  if (!labels) return E_POINTER;
  return platform::ComInvoke([&]() -> HRESULT {
    // The set remembers where the last walk stopped; without the reset a second search would start
    // there and could pass over a match.
    labels->Reset();
    IUnknownPtr member;
    while (labels->Next(&member) == S_OK) {
      IAttributeLabelPtr candidate(member);
      if (!candidate) continue;
      CComBSTR candidateName;
      candidate->get_Name(&candidateName);
      // An absent name and an empty one differ: a null `name` matches a label without a name, but
      // not one whose name has zero length.
      const bool bothAbsent = !name && !candidateName;
      const bool equal =
          name && candidateName && candidateName.View() == std::wstring_view(name, SysStringLen(name));
      if (bothAbsent || equal) {
        if (!label) return E_POINTER;
        return records::GetInterface(candidate.GetInterfacePtr(), label);
      }
    }
    return S_OK;
  });
}
