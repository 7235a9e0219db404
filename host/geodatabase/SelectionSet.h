// SelectionSet: object identifiers of one table in the order they were added, and EnumIDs to walk them.
#pragma once

#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

class ObjectClass;

class SelectionSet : public CComObjectRootEx<CComSingleThreadModel>,
                     public ISelectionSet,
                     public ISupportErrorInfoImpl<&IID_ISelectionSet> {
 public:
  BEGIN_COM_MAP(SelectionSet)
    COM_INTERFACE_ENTRY(ISelectionSet)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static HRESULT Create(ObjectClass* target, const std::vector<LONG>& oids, ISelectionSet** selection);

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_IDs)(IEnumIDs** ids) override;
  STDMETHOD(get_Target)(ITable** table) override;
  STDMETHOD(Add)(LONG oid) override;
  STDMETHOD(AddList)(LONG count, LONG* oids) override;
  STDMETHOD(RemoveList)(LONG count, LONG* oids) override;
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  STDMETHOD(Combine)(ISelectionSet* other, vexoSelectionResultEnum how, ISelectionSet** result) override;

 private:
  bool Contains(LONG oid) const;

  ObjectClass* m_target = nullptr;
  CComPtr<IUnknown> m_targetReference;
  std::vector<LONG> m_oids;
};

class EnumIDs : public CComObjectRootEx<CComSingleThreadModel>, public IEnumIDs {
 public:
  BEGIN_COM_MAP(EnumIDs)
    COM_INTERFACE_ENTRY(IEnumIDs)
  END_COM_MAP()

  static HRESULT Create(const std::vector<LONG>& oids, IEnumIDs** ids);

  STDMETHOD(Next)(LONG* id) override;
  STDMETHOD(Reset)() override;

 private:
  std::vector<LONG> m_oids;
  size_t m_next = 0;
};

}  // namespace hostgeodatabase
