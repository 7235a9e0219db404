// GreenVariant: a green variant class on TacticalGraphicRendererBG, wrapping the renderer of class `Black`;
// only its names, ProgID, identity interface and registry script are its own.
#pragma once

#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/TacticalGraphicRendererBG.h"

// The texts a concrete variant passes to the GreenVariant constructor; its GUIDs and registry
// script are template arguments instead.
struct GreenNames {
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* progId;
};

// Self is the concrete class, as CComCoClass expects. The GUIDs come as pointers to constants
// fixed at compile time, so each variant is a type of its own, and the base is given both Clsid
// and Black.
template <class Self, const CLSID* Clsid, const CLSID* Black, class Identity, const IID* IdentityIid, int Script>
class GreenVariant : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<Self, Clsid>,
                     public ISupportErrorInfoImpl<IdentityIid>,
                     public TacticalGraphicRendererBG,
                     public Identity {
 public:
  DECLARE_REGISTRY_RESOURCEID(Script)
  BEGIN_COM_MAP(GreenVariant)
    COM_INTERFACE_ENTRY(Identity)
    TACTICAL_RENDERER_INTERFACES()
  END_COM_MAP()

  explicit GreenVariant(const GreenNames& names) : TacticalGraphicRendererBG(*Clsid, *Black) {
    // These members are inherited, so they cannot stand in the initializer list and are set once
    // the base is built.
    m_bstrName = names.name;
    m_bstrDescription = names.description;
    m_bstrProgID = names.progId;
    m_pGUID = *Clsid;
  }
  STDMETHOD(GetClassID)(CLSID* clsid) override {
    if (!clsid) return E_POINTER;
    *clsid = *Clsid;
    return S_OK;
  }
  // Built from the same Clsid that GetClassID answers, so the two identities agree.
  STDMETHOD(get_ID)(IUID** id) override { return HandOutClassUid(*Clsid, id); }
};
