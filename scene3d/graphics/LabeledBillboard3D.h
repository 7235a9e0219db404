// LabeledBillboard3D: a billboard with text labels around it (BillboardLabel3D objects in an array), in one
// 3D font (the library's default billboard font when made) and colour. Stream: the font's items inline, the
// label count and one object item per label, then the billboard's items and the callout graphic's items.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "scene3d/graphics/BillboardBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class LabeledBillboard3D : public BillboardBase,
                           public IDispatchImpl<ILabeledBillboard3D>,
                           public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<LabeledBillboard3D, &CLSID_LabeledBillboard3D>,
                           public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(111)
  BEGIN_COM_MAP(LabeledBillboard3D)
    COM_INTERFACE_ENTRY(ILabeledBillboard3D)
    COM_INTERFACE_ENTRY2(IDispatch, ILabeledBillboard3D)
    COM_INTERFACE_ENTRY(IBillboard3D)
    COM_INTERFACE_ENTRY(ICallout3D)
    COM_INTERFACE_ENTRY(IWindVaneOrigin3D)
    COM_INTERFACE_ENTRY(IBillboardStandsOver3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(AddLabel)(IBillboardLabel3D* label) override;
  STDMETHOD(ClearAllLabels)() override;
  STDMETHOD(get_Font)(IFont3D** value) override;
  STDMETHOD(putref_Font)(IFont3D* value) override;
  STDMETHOD(get_Labels)(IArray** value) override;
  STDMETHOD(get_FontColor)(IRgbColor** value) override;
  STDMETHOD(putref_FontColor)(IRgbColor* value) override;
  STDMETHOD(get_EnableLabels)(VARIANT_BOOL* value) override;
  STDMETHOD(put_EnableLabels)(VARIANT_BOOL value) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  const wchar_t* Source() const override { return L"./LabeledBillboard3D"; }

 private:
  CComPtr<IFont3D> m_Font;
  CComPtr<IArray> m_Labels;
  CComPtr<IRgbColor> m_RgbColor;
  VARIANT_BOOL m_EnableLabels = VARIANT_TRUE;
};

}  // namespace halvo
