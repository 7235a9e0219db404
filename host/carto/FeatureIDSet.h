// FeatureIDSet: object identifiers of features, each held once.
#pragma once

#include <unordered_set>

#include "host/carto/CartoClassIds.h"
#include "host/carto/LayerInterfaces.h"
#include "platform/atl/ComModule.h"

namespace hostcarto {

// The single-thread model leaves the reference count without interlocked operations, and the set
// has no lock of its own, so an object is to be used from one thread.
class FeatureIDSet : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<FeatureIDSet, &CLSID_FeatureIDSet>,
                     public IFeatureIDSet {
 public:
  DECLARE_REGISTRY_RESOURCEID(112)
  BEGIN_COM_MAP(FeatureIDSet)
    COM_INTERFACE_ENTRY(IFeatureIDSet)
  END_COM_MAP()

  STDMETHOD(Add)(LONG oid) override;
  STDMETHOD(Remove)(LONG oid) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(Exists)(LONG oid, VARIANT_BOOL* exists) override;
  STDMETHOD(get_Count)(LONG* count) override;

 private:
  // Hashed, so lookups take constant time on average and the identifiers have no defined order.
  std::unordered_set<LONG> m_ids;
};

}  // namespace hostcarto
