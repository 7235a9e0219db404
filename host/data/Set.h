// Set: members in the order they were added, walked by one cursor that every user of the set shares; an
// index of the members' identities finds one without walking them.
#pragma once

#include <unordered_map>

#include "host/data/DataInterfaces.h"
#include "host/data/ObjectList.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

class Set : public CComObjectRootEx<CComSingleThreadModel>,
            public CComCoClass<Set, &CLSID_Set>,
            public ISet,
            public ObjectList,
            public ISupportErrorInfoImpl<&IID_ISet, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(Set)
    COM_INTERFACE_ENTRY(ISet)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Add)(IUnknown* member) override;
  STDMETHOD(Remove)(IUnknown* member) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(Find)(IUnknown* member, VARIANT_BOOL* found) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(Next)(IUnknown** member) override;

 protected:
  const CLSID& ListClassId() const override { return CLSID_Set; }
  void Loaded() override;

 private:
  static CComPtr<IUnknown> IdentityOf(IUnknown* member);
  // The position of a non-null member (compared by identity), -1 when it is none.
  int IndexOf(IUnknown* identity) const;

  size_t m_cursor = 0;
  // How many times each identity stands among the members (once, but for loaded lists).
  std::unordered_map<IUnknown*, size_t> m_members;
};

}  // namespace hostdata
