// TacticalGraphicDisplayList: the tactical graphics of one layer, kept and drawn in the order they were added,
// keyed by their UID and, for those bound to a feature when added, by the feature's object id in decimal
// (the lookup by feature that renderers use to re-bind rather than rebuild). A second Add of a graphic
// moves it to the end. The list's rotation (degrees) turns point graphics and every graphic added later;
// only the rotation is saved.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"

class TacticalGraphicDisplayList : public CComObjectRootEx<CComSingleThreadModel>,
                                   public CComCoClass<TacticalGraphicDisplayList, &CLSID_TacticalGraphicDisplayList>,
                                   public ITacticalGraphicDisplayList,
                                   public IDisplayList,
                                   public IFeatureGraphicSet,
                                   public ISupportErrorInfoImpl<&IID_ITacticalGraphicDisplayList>,
                                   public IPersistVariant,
                                   public IPersistStream,
                                   public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(115)
  BEGIN_COM_MAP(TacticalGraphicDisplayList)
    COM_INTERFACE_ENTRY(ITacticalGraphicDisplayList)
    COM_INTERFACE_ENTRY(IDisplayList)
    COM_INTERFACE_ENTRY(IFeatureGraphicSet)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // Makes the two dictionaries; one that cannot be made stays missing and the operations needing it fail.
  HRESULT FinalConstruct();
  void FinalRelease();

  // ITacticalGraphicDisplayList
  STDMETHOD(get_Graphics)(ISet** graphics) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;

  // IDisplayList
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

  // IFeatureGraphicSet
  STDMETHOD(Find)(VARIANT key, IFeatureGraphic** graphic) override;
  STDMETHOD(Refresh)(IDisplay* display, VARIANT key) override;
  STDMETHOD(Remove)(VARIANT key) override;
  STDMETHOD(get_FindEnabled)(VARIANT_BOOL* findEnabled) override;
  STDMETHOD(put_FindEnabled)(VARIANT_BOOL findEnabled) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;

  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  // The graphic at a 1-based position of the list; raises E_POINTER when the list has no dictionary.
  CComPtr<IUnknown> GraphicAt(LONG position) const;
  LONG GraphicCount() const;

  CComPtr<ICallBack> m_ipCallBack;
  double m_dRotation = 0.0;
  VARIANT_BOOL m_bFindEnabled = VARIANT_FALSE;
  CComPtr<IObjectDictionary> m_ipGraphics;
  CComPtr<IObjectDictionary> m_ipAllGraphicsByOID;
  double m_dSize = 1.0;
};
