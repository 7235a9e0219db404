// ProjectingFeatureCursor: a feature cursor that hands out its features with their shapes projected into the
// map's coordinate system, so that a feature layer of another coordinate system draws in place. The features
// are the inner cursor's own; only their shapes in memory change, nothing is stored.
#pragma once

#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"

namespace hostcarto {

class ProjectingFeatureCursor : public CComObjectRootEx<CComSingleThreadModel>, public IFeatureCursor {
 public:
  BEGIN_COM_MAP(ProjectingFeatureCursor)
    COM_INTERFACE_ENTRY(IFeatureCursor)
  END_COM_MAP()

  // The inner cursor itself when there is no target.
  static HRESULT Wrap(IFeatureCursor* inner, ISpatialReference* target, IFeatureCursor** cursor);

  STDMETHOD(get_Fields)(IFields** fields) override { return m_inner->get_Fields(fields); }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return m_inner->FindField(name, index); }
  // A shape that cannot be projected is handed out empty: it draws nothing rather than in the wrong place.
  STDMETHOD(NextFeature)(IFeature** feature) override;
  STDMETHOD(UpdateFeature)(IFeature*) override { return E_NOTIMPL; }
  STDMETHOD(DeleteFeature)() override { return E_NOTIMPL; }

 private:
  CComPtr<IFeatureCursor> m_inner;
  CComPtr<ISpatialReference> m_target;
};

}  // namespace hostcarto
