// TextSymbol: one line of text at a point in an OLE font's face and style, Size points high (em), turned by
// Angle degrees about the anchor, which the alignments place (new: "Arial" 10 points, black, centred on the
// baseline, empty text). The font's size follows the symbol's and a font put in brings its own size, so
// that the font's GDI font writes the symbol's size. A halo is drawn under the letters when it has a size; a
// symbol with one saves the later stream form that holds it.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OleFont.h"

namespace hostdisplay {

class TextSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<TextSymbol, &CLSID_TextSymbol>,
                   public ITextSymbol,
                   public IHostTextSymbol,
                   public ITextHalo,
                   public SymbolProtocol<TextSymbol>,
                   public PersistentObject<TextSymbol, &CLSID_TextSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"TextSymbol";
  DECLARE_REGISTRY_RESOURCEID(140)
  BEGIN_COM_MAP(TextSymbol)
    COM_INTERFACE_ENTRY(ITextSymbol)
    COM_INTERFACE_ENTRY(IHostTextSymbol)
    COM_INTERFACE_ENTRY(ITextHalo)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Font)(IFontDisp** font) override;
  STDMETHOD(put_Font)(IFontDisp* font) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_HorizontalAlignment)(vexoTextHorizontalAlignment* alignment) override;
  STDMETHOD(put_HorizontalAlignment)(vexoTextHorizontalAlignment alignment) override;
  STDMETHOD(get_VerticalAlignment)(vexoTextVerticalAlignment* alignment) override;
  STDMETHOD(put_VerticalAlignment)(vexoTextVerticalAlignment alignment) override;
  STDMETHOD(get_RightToLeft)(VARIANT_BOOL* rightToLeft) override;
  STDMETHOD(put_RightToLeft)(VARIANT_BOOL rightToLeft) override;
  STDMETHOD(get_Text)(BSTR* text) override;
  STDMETHOD(put_Text)(BSTR text) override;
  STDMETHOD(GetTextSize)(OLE_HANDLE hDC, ITransformation* transformation, BSTR text, double* xSize,
                         double* ySize) override;

  STDMETHOD(get_HaloSize)(double* size) override;
  STDMETHOD(put_HaloSize)(double size) override;
  STDMETHOD(get_HaloColor)(IColor** color) override;
  STDMETHOD(put_HaloColor)(IColor* color) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  STDMETHOD(DrawString)(const DrawContext* ctx, IGeometry* point, BSTR text) override;
  void Exchange(PropertyArchive& archive);
  void Loaded();
  LONG StreamVersion() const { return m_haloSize > 0 ? kHaloVersion : 1; }

 private:
  static constexpr LONG kHaloVersion = 2;  // the stream form with the halo

  CComPtr<IFontDisp> m_font;
  CComPtr<IColor> m_color;
  CComBSTR m_text;
  double m_size = 10.0;
  double m_angle = 0;
  vexoTextHorizontalAlignment m_horizontal = vexoTHACenter;
  vexoTextVerticalAlignment m_vertical = vexoTVABaseline;
  VARIANT_BOOL m_rightToLeft = VARIANT_FALSE;
  double m_haloSize = 0;
  CComPtr<IColor> m_haloColor;
};

}  // namespace hostdisplay
