// FEGraphicStyle: the host symbols force-element graphics are drawn with. Per affiliation (friendly, hostile,
// neutral, unknown) a fill, a hollow no-fill, a line and a frame fill for present and for planned status;
// beside them the text fill and line, the callout and direction lines and the font text symbol, the
// line-colour, fill and frame options and the use-fonts and use-GDI switches.
//
// Getters hand out the style's own symbol objects, setters store the caller's objects; setting the
// line-colour or fill option recolours and restyles the symbols the style holds at that moment. The style is
// saved as variant items or as a byte stream (items after the callout line gated on the version of the layer
// stream loaded last), copied, compared and named through IClone, IPersistVariant, IPersistStream and
// IClassID.
#pragma once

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

class FEGraphicStyle : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<FEGraphicStyle, &CLSID_FEGraphicStyle>,
                       public IFEGraphicStyle,
                       public IClone,
                       public IPersistStream,
                       public IPersistVariant,
                       public ISupportErrorInfoImpl<&IID_IFEGraphicStyle>,
                       public IClassID,
                       public ICachedGraphicStyle {
 public:
  DECLARE_REGISTRY_RESOURCEID(127)
  BEGIN_COM_MAP(FEGraphicStyle)
    COM_INTERFACE_ENTRY(IFEGraphicStyle)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ICachedGraphicStyle)
  END_COM_MAP()

  // Builds the default symbols; fails with the error of a host object that cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IFEGraphicStyle
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(put_Name)(BSTR name) override;
  STDMETHOD(get_FriendlyPresentFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_FriendlyPresentFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_HostilePresentFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_HostilePresentFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_NeutralPresentFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_NeutralPresentFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_UnknownPresentFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_UnknownPresentFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_FriendlyFutureFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_FriendlyFutureFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_HostileFutureFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_HostileFutureFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_NeutralFutureFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_NeutralFutureFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_UnknownFutureFrameFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_UnknownFutureFrameFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_FriendlyFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_FriendlyFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_HostileFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_HostileFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_NeutralFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_NeutralFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_UnknownFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_UnknownFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_FriendlyNoFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_FriendlyNoFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_HostileNoFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_HostileNoFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_NeutralNoFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_NeutralNoFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_UnknownNoFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_UnknownNoFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_FriendlyLine)(ILineSymbol** symbol) override;
  STDMETHOD(putref_FriendlyLine)(ILineSymbol* symbol) override;
  STDMETHOD(get_HostileLine)(ILineSymbol** symbol) override;
  STDMETHOD(putref_HostileLine)(ILineSymbol* symbol) override;
  STDMETHOD(get_NeutralLine)(ILineSymbol** symbol) override;
  STDMETHOD(putref_NeutralLine)(ILineSymbol* symbol) override;
  STDMETHOD(get_UnknownLine)(ILineSymbol** symbol) override;
  STDMETHOD(putref_UnknownLine)(ILineSymbol* symbol) override;
  STDMETHOD(get_LineColorOption)(quolStyleLineColorEnum* option) override;
  STDMETHOD(put_LineColorOption)(quolStyleLineColorEnum option) override;
  STDMETHOD(get_FillOption)(quolStyleFillEnum* option) override;
  STDMETHOD(put_FillOption)(quolStyleFillEnum option) override;
  STDMETHOD(get_FrameOption)(quolStyleFrameEnum* option) override;
  STDMETHOD(put_FrameOption)(quolStyleFrameEnum option) override;
  STDMETHOD(get_TextFill)(IFillSymbol** symbol) override;
  STDMETHOD(putref_TextFill)(IFillSymbol* symbol) override;
  STDMETHOD(get_TextLine)(ILineSymbol** symbol) override;
  STDMETHOD(putref_TextLine)(ILineSymbol* symbol) override;
  STDMETHOD(get_CalloutLineSymbol)(ILineSymbol** symbol) override;
  STDMETHOD(putref_CalloutLineSymbol)(ILineSymbol* symbol) override;
  STDMETHOD(get_DirectionLineSymbol)(ILineSymbol** symbol) override;
  STDMETHOD(putref_DirectionLineSymbol)(ILineSymbol* symbol) override;
  STDMETHOD(get_TextSymbol)(ITextSymbol** symbol) override;
  STDMETHOD(putref_TextSymbol)(ITextSymbol* symbol) override;
  STDMETHOD(get_UseFonts)(VARIANT_BOOL* useFonts) override;
  STDMETHOD(put_UseFonts)(VARIANT_BOOL useFonts) override;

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

  // The process-wide default name (database string 1183), asked for once it has been found.
  static CComBSTR s_DefaultStyleName;

 private:
  // Recolours one affiliation's line, fill and no-fill and the outlines of its fills and frame fills with
  // the colour of the line-colour option (affiliation: iconColor); raises E_POINTER for a missing symbol.
  void SetLineOption(IColor* iconColor, ILineSymbol* line, IFillSymbol* fill, IFillSymbol* noFill,
                     IFillSymbol* futureFrameFill, IFillSymbol* presentFrameFill);
  // Gives a simple frame fill the fill style; other or missing fills are left alone.
  static void SetFillOption(IFillSymbol* frameFill, vexoSimpleFillStyle style);

  HRESULT BuildDefaults();
  IColor* LineOptionColor(IColor* iconColor) const;
  CComPtr<IColor> CopyOfBlack() const;

  // The persisted symbols, in the order of both persisted forms (the text symbol apart).
  struct SymbolItem;
  static const SymbolItem kSymbolItems[];
  static const size_t kSymbolItemCount;
  static constexpr size_t kAlwaysReadSymbols = 23;  // the symbols up to the callout line

  CComBSTR m_sName;
  quolStyleLineColorEnum m_lLineOption = quolStyleLineColorBlack;
  quolStyleFillEnum m_lFillOption = quolStyleFillSolid;
  quolStyleFrameEnum m_lFrameOption = quolStyleFrameOn;
  CComPtr<IFillSymbol> m_ipFriendlyFill;
  CComPtr<IFillSymbol> m_ipFriendlyNoFill;
  CComPtr<IFillSymbol> m_ipFriendlyFutureFrameFill;
  CComPtr<ILineSymbol> m_ipFriendlyLine;
  CComPtr<IFillSymbol> m_ipFriendlyPresentFrameFill;
  CComPtr<IFillSymbol> m_ipHostileFill;
  CComPtr<IFillSymbol> m_ipHostileNoFill;
  CComPtr<IFillSymbol> m_ipHostileFutureFrameFill;
  CComPtr<ILineSymbol> m_ipHostileLine;
  CComPtr<IFillSymbol> m_ipHostilePresentFrameFill;
  CComPtr<IFillSymbol> m_ipNeutralFill;
  CComPtr<IFillSymbol> m_ipNeutralNoFill;
  CComPtr<IFillSymbol> m_ipNeutralFutureFrameFill;
  CComPtr<ILineSymbol> m_ipNeutralLine;
  CComPtr<IFillSymbol> m_ipNeutralPresentFrameFill;
  CComPtr<IFillSymbol> m_ipUnknownFill;
  CComPtr<IFillSymbol> m_ipUnknownNoFill;
  CComPtr<IFillSymbol> m_ipUnknownFutureFrameFill;
  CComPtr<ILineSymbol> m_ipUnknownLine;
  CComPtr<IFillSymbol> m_ipUnknownPresentFrameFill;
  CComPtr<IRgbColor> m_ipFriendlyFillColor;
  CComPtr<IRgbColor> m_ipHostileFillColor;
  CComPtr<IRgbColor> m_ipNeutralFillColor;
  CComPtr<IRgbColor> m_ipUnknownFillColor;
  CComPtr<IRgbColor> m_ipFriendlyIconColor;
  CComPtr<IRgbColor> m_ipHostileIconColor;
  CComPtr<IRgbColor> m_ipNeutralIconColor;
  CComPtr<IRgbColor> m_ipUnknownIconColor;
  CComPtr<IRgbColor> m_ipBlack;
  CComPtr<IRgbColor> m_ipWhite;
  CComPtr<IRgbColor> m_ipGray;
  CComPtr<IFillSymbol> m_ipTextFill;
  CComPtr<ILineSymbol> m_ipTextLine;
  CComPtr<ILineSymbol> m_ipCalloutLine;
  CComPtr<ILineSymbol> m_ipDirectionLine;
  CComPtr<ITextSymbol> m_ipTextSymbol;
  VARIANT_BOOL m_bUseFonts = VARIANT_TRUE;
  VARIANT_BOOL m_bUseGDI = VARIANT_TRUE;
};
