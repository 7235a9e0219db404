// CharacterMarkerSymbol: one character of a font, Size points em, its ink centred on the point (new: the
// "VEXO Default Marker" face, character 33, black, 8 points).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/MarkerSymbolBase.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OleFont.h"

namespace hostdisplay {

// Size, colour and placement are inherited; this class adds the font and the character code.
class CharacterMarkerSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                              public CComCoClass<CharacterMarkerSymbol, &CLSID_CharacterMarkerSymbol>,
                              public MarkerSymbolBase<ICharacterMarkerSymbol>,
                              public SymbolProtocol<CharacterMarkerSymbol>,
                              public PersistentObject<CharacterMarkerSymbol, &CLSID_CharacterMarkerSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"CharacterMarkerSymbol";
  DECLARE_REGISTRY_RESOURCEID(131)
  BEGIN_COM_MAP(CharacterMarkerSymbol)
    COM_INTERFACE_ENTRY(ICharacterMarkerSymbol)
    COM_INTERFACE_ENTRY(IMarkerSymbol)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Font)(IFontDisp** font) override;
  // Null is refused with E_POINTER, so a caller cannot clear the font.
  STDMETHOD(put_Font)(IFontDisp* font) override;
  STDMETHOD(get_CharacterIndex)(LONG* code) override;
  // Accepts 1 to 0x10FFFF; otherwise the old code stays and the symbol is not marked changed.
  STDMETHOD(put_CharacterIndex)(LONG code) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  // Passes the inherited marker values first, then font and character.
  void Exchange(PropertyArchive& archive);

 private:
  // Null until FinalConstruct makes the default font.
  CComPtr<IFontDisp> m_font;
  // The font's DrawnCharacter maps this code at drawing time, so the glyph shown may belong to
  // another code than the one get_CharacterIndex returns.
  LONG m_code = 33;
};

}  // namespace hostdisplay
