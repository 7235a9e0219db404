// GroupLayer: a layer made of layers. It draws its visible members, bottom first, in each phase it is drawn in;
// its area of interest is the union of theirs; a spatial reference given to it goes to every member.
#pragma once

#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/SceneInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

class GroupLayer : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<GroupLayer, &CLSID_GroupLayer>,
                   public ILayer,
                   public ICompositeLayer,
                   public IGroupLayer {
 public:
  DECLARE_REGISTRY_RESOURCEID(113)
  BEGIN_COM_MAP(GroupLayer)
    COM_INTERFACE_ENTRY(ILayer)
    COM_INTERFACE_ENTRY(ICompositeLayer)
    COM_INTERFACE_ENTRY(IGroupLayer)
  END_COM_MAP()

  void FinalRelease() { m_members.clear(); }

  // ILayer
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_Valid)(VARIANT_BOOL* valid) override;
  STDMETHOD(get_AreaOfInterest)(IEnvelope** area) override;
  STDMETHOD(get_MinimumScale)(double* scale) override;
  STDMETHOD(put_MinimumScale)(double scale) override;
  STDMETHOD(get_MaximumScale)(double* scale) override;
  STDMETHOD(put_MaximumScale)(double scale) override;
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL visible) override;
  STDMETHOD(get_ShowTips)(VARIANT_BOOL* show) override;
  STDMETHOD(put_ShowTips)(VARIANT_BOOL show) override;
  STDMETHOD(get_TipText)(double x, double y, double tolerance, BSTR* text) override;
  STDMETHOD(get_Cached)(VARIANT_BOOL* cached) override;
  STDMETHOD(put_Cached)(VARIANT_BOOL cached) override;
  STDMETHOD(get_SupportedDrawPhases)(LONG* phases) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(Draw)(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) override;

  // ICompositeLayer
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Layer)(LONG index, ILayer** layer) override;

  // IGroupLayer
  STDMETHOD(Add)(ILayer* layer) override;
  STDMETHOD(Delete)(ILayer* layer) override;
  STDMETHOD(Clear)() override;

 private:
  LONG IndexOf(ILayer* layer) const;

  std::vector<CComPtr<ILayer>> m_members;
  CComBSTR m_name;
  double m_minimumScale = 0.0;
  double m_maximumScale = 0.0;
  VARIANT_BOOL m_visible = VARIANT_TRUE;
  VARIANT_BOOL m_showTips = VARIANT_FALSE;
  VARIANT_BOOL m_cached = VARIANT_FALSE;
};

}  // namespace hostcarto
