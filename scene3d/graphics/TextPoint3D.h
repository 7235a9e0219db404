// TextPoint3D: one text at the graphic's centroid in a 3D font, at a scale and with a horizontal and a
// vertical alignment, on the callout graphic base. Its extent is a square of side 1 around the centroid.
// Stream: the font's own items inline (nothing names the font's class, so a stream reads back into a text
// point holding a font of the saved class), scale, alignments, text, then the callout graphic's items.
#pragma once

#include "platform/atl/ComBSTR.h"
#include "scene3d/graphics/Callout3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class TextPoint3D : public Callout3DBase,
                    public IDispatchImpl<ITextPoint3D>,
                    public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<TextPoint3D, &CLSID_TextPoint3D>,
                    public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(116)
  BEGIN_COM_MAP(TextPoint3D)
    COM_INTERFACE_ENTRY(ITextPoint3D)
    COM_INTERFACE_ENTRY2(IDispatch, ITextPoint3D)
    COM_INTERFACE_ENTRY(ICallout3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_Font)(IFont3D** value) override;
  STDMETHOD(putref_Font)(IFont3D* value) override;
  STDMETHOD(get_TextScale)(double* value) override;
  STDMETHOD(put_TextScale)(double value) override;
  STDMETHOD(get_HAOption)(vexoGLHAlignOption* value) override;
  STDMETHOD(put_HAOption)(vexoGLHAlignOption value) override;
  STDMETHOD(get_VAOption)(vexoGLVAlignOption* value) override;
  STDMETHOD(put_VAOption)(vexoGLVAlignOption value) override;
  STDMETHOD(get_Text)(BSTR* value) override;
  STDMETHOD(put_Text)(BSTR value) override;

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  void UpdateExtent() override;

 private:
  CComPtr<IFont3D> m_Font;
  double m_TextScale = 0.0005;
  vexoGLHAlignOption m_HOption = vexoGLHAlignCenter;
  vexoGLVAlignOption m_VOption = vexoGLVAlignCenter;
  CComBSTR m_Text;
};

}  // namespace halvo
