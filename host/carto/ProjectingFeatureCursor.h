// ProjectingFeatureCursor: a feature cursor that hands out its features with their shapes projected into the
// map's coordinate system, so that a feature layer of another coordinate system draws in place. The features
// are the inner cursor's own; only their shapes in memory change, nothing is stored. It keeps the inner
// cursor's first failure (rows that cannot be read), which a renderer that stops at it need not pass on.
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

  // Shapes are handed out as they are when there is no target.
  static HRESULT Wrap(IFeatureCursor* inner, ISpatialReference* target, ProjectingFeatureCursor** cursor);
  // The inner cursor's first failure, S_OK for none; its error information is put back on the thread.
  HRESULT Failure() const;

  STDMETHOD(get_Fields)(IFields** fields) override { return m_inner->get_Fields(fields); }
  STDMETHOD(FindField)(BSTR name, LONG* index) override { return m_inner->FindField(name, index); }
  // A shape that cannot be projected is handed out empty: it draws nothing rather than in the wrong place.
  STDMETHOD(NextFeature)(IFeature** feature) override;
  STDMETHOD(UpdateFeature)(IFeature*) override { return E_NOTIMPL; }
  STDMETHOD(DeleteFeature)() override { return E_NOTIMPL; }

 private:
  CComPtr<IFeatureCursor> m_inner;
  CComPtr<ISpatialReference> m_target;
  HRESULT m_failure = S_OK;
  CComPtr<IErrorInfo> m_failureInfo;
};

}  // namespace hostcarto
