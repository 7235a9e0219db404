// TacticalGraphicStyle: the look of tactical graphics per affiliation group (friendly, hostile, neutral,
// unknown): a fill, a line and a marker symbol, a colour, a line width and a marker size for each, beside a
// text symbol, a direction-line symbol, the style option and the use-fonts and use-GDI switches.
//
// The style draws nothing: graphics read it when it is attached to them. Getters hand out the held objects
// themselves, setters share the caller's. Turning fonts off also turns GDI off; turning GDI on (exactly -1)
// also turns fonts on; copies and loads write both directly. The style is copied and compared through IClone
// (colours and the direction line are neither copied nor compared) and saved as 30 items in a variant stream
// or a byte stream, the last two read only from layer streams newer than 9007 and 9199.
#pragma once

#include <cstddef>

#include "host/base/HostBase.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"

class TacticalGraphicStyle : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<TacticalGraphicStyle, &CLSID_TacticalGraphicStyle>,
                             public ISupportErrorInfoImpl<&IID_ITacticalGraphicStyle>,
                             public ITacticalGraphicStyle,
                             public IClone,
                             public IPersistVariant,
                             public IPersistStream,
                             public ITacticalGraphicStyle2,
                             public IClassID,
                             public ICachedGraphicStyle {
 public:
  DECLARE_REGISTRY_RESOURCEID(205)
  BEGIN_COM_MAP(TacticalGraphicStyle)
    COM_INTERFACE_ENTRY(ITacticalGraphicStyle)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(ITacticalGraphicStyle2)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ICachedGraphicStyle)
  END_COM_MAP()

  // Makes the default symbols and colours; fails with the error of a host object that cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

#define TG_STYLE_GROUP(Group)                                   \
  STDMETHOD(get_##Group##Fill)(IFillSymbol** symbol) override;    \
  STDMETHOD(putref_##Group##Fill)(IFillSymbol* symbol) override;  \
  STDMETHOD(get_##Group##Line)(ILineSymbol** symbol) override;    \
  STDMETHOD(putref_##Group##Line)(ILineSymbol* symbol) override;  \
  STDMETHOD(get_##Group##Marker)(IMarkerSymbol** symbol) override; \
  STDMETHOD(putref_##Group##Marker)(IMarkerSymbol* symbol) override; \
  STDMETHOD(get_##Group##Color)(IColor** color) override;         \
  STDMETHOD(putref_##Group##Color)(IColor* color) override;       \
  STDMETHOD(get_##Group##LineWidth)(double* width) override;      \
  STDMETHOD(put_##Group##LineWidth)(double width) override;       \
  STDMETHOD(get_##Group##MarkerSize)(double* size) override;      \
  STDMETHOD(put_##Group##MarkerSize)(double size) override;

  // ITacticalGraphicStyle, ITacticalGraphicStyle2
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_StyleOption)(quolTGStyleEnum* option) override;
  STDMETHOD(put_StyleOption)(quolTGStyleEnum option) override;
  TG_STYLE_GROUP(Friendly)
  TG_STYLE_GROUP(Hostile)
  TG_STYLE_GROUP(Neutral)
  TG_STYLE_GROUP(Unknown)
  STDMETHOD(get_TextSymbol)(ITextSymbol** symbol) override;
  STDMETHOD(putref_TextSymbol)(ITextSymbol* symbol) override;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) override;
  STDMETHOD(put_UseFonts)(VARIANT_BOOL useFonts) override;
  STDMETHOD(get_DirectionLineSymbol)(ILineSymbol** symbol) override;
  STDMETHOD(putref_DirectionLineSymbol)(ILineSymbol* symbol) override;

#undef TG_STYLE_GROUP

  // ICachedGraphicStyle
  STDMETHOD(get_UseGDI)(VARIANT_BOOL* useGdi) override;
  STDMETHOD(put_UseGDI)(VARIANT_BOOL useGdi) override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  // The persisted items, in the order of both forms.
  struct Item;
  static const Item kItems[];
  static const size_t kItemCount;

  CComBSTR m_sName;
  quolTGStyleEnum m_lStyle = quolTGStyleSymbols;
  CComPtr<IFillSymbol> m_ipFriendlyFill;
  CComPtr<ILineSymbol> m_ipFriendlyLine;
  CComPtr<IMarkerSymbol> m_ipFriendlyMarker;
  CComPtr<IColor> m_ipFriendlyColor;
  double m_iFriendlyLineWidth = 2.0;
  double m_iFriendlyMarkerSize = 8.0;
  CComPtr<IFillSymbol> m_ipHostileFill;
  CComPtr<ILineSymbol> m_ipHostileLine;
  CComPtr<IMarkerSymbol> m_ipHostileMarker;
  CComPtr<IColor> m_ipHostileColor;
  double m_iHostileLineWidth = 2.0;
  double m_iHostileMarkerSize = 8.0;
  CComPtr<IFillSymbol> m_ipNeutralFill;
  CComPtr<ILineSymbol> m_ipNeutralLine;
  CComPtr<IMarkerSymbol> m_ipNeutralMarker;
  CComPtr<IColor> m_ipNeutralColor;
  double m_iNeutralLineWidth = 2.0;
  double m_iNeutralMarkerSize = 8.0;
  CComPtr<IFillSymbol> m_ipUnknownFill;
  CComPtr<ILineSymbol> m_ipUnknownLine;
  CComPtr<IMarkerSymbol> m_ipUnknownMarker;
  CComPtr<IColor> m_ipUnknownColor;
  double m_iUnknownLineWidth = 2.0;
  double m_iUnknownMarkerSize = 8.0;
  CComPtr<ITextSymbol> m_ipTextSymbol;
  VARIANT_BOOL m_bUseFonts = VARIANT_TRUE;
  VARIANT_BOOL m_bUseGDI = VARIANT_TRUE;
  CComPtr<ILineSymbol> m_ipDirectionLine;
};
