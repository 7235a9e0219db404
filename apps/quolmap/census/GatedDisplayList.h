// GatedDisplayList: a display list that stands for another while a renderer builds into it, and hands on each
// graphic added that its gate admits; the rest it leaves out. Everything else, finding the graphics of features
// too, goes to the list it stands for.
#pragma once

#include <functional>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "typelib/DisplayListInterfaces.h"

namespace quolmap {

class GatedDisplayList : public CComObjectRootEx<CComSingleThreadModel>,
                         public IDisplayList,
                         public IFeatureGraphicSet {
 public:
  DECLARE_NOT_AGGREGATABLE(GatedDisplayList)
  BEGIN_COM_MAP(GatedDisplayList)
    COM_INTERFACE_ENTRY(IDisplayList)
    COM_INTERFACE_ENTRY(IFeatureGraphicSet)
  END_COM_MAP()

  using Gate = std::function<bool(ICachedGraphic* graphic)>;
  // Null when the list finds no graphics of features (IFeatureGraphicSet).
  static CComPtr<IDisplayList> Make(IDisplayList* list, Gate admits);

  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) override;
  STDMETHOD(Refresh)(IDisplay* display, IEnvelope* extent) override;
  STDMETHOD(Remove)(ICachedGraphic* graphic) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(Locate)(IPoint* point, double tolerance, ISet** graphics) override;
  STDMETHOD(get_CallBack)(ICallBack** callBack) override;
  STDMETHOD(putref_CallBack)(ICallBack* callBack) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;
  STDMETHOD(get_Rotation)(double* rotation) override;
  STDMETHOD(put_Rotation)(double rotation) override;

  STDMETHOD(Find)(VARIANT key, IFeatureGraphic** graphic) override;
  STDMETHOD(Refresh)(IDisplay* display, VARIANT key) override;
  STDMETHOD(Remove)(VARIANT key) override;
  STDMETHOD(get_FindEnabled)(VARIANT_BOOL* findEnabled) override;
  STDMETHOD(put_FindEnabled)(VARIANT_BOOL findEnabled) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;

 private:
  CComPtr<IDisplayList> m_list;
  CComPtr<IFeatureGraphicSet> m_set;
  Gate m_admits;
};

}  // namespace quolmap
