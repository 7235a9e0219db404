// Construction, properties and drawing of TacticalGraphicRenderer.
#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"

#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/RendererAnswers.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/RendererIdentity.h"
#include "tacticalrenderers/framework/RendererSettings.h"
#include "typelib/CoreClassIds.h"

using rendereranswers::CopyString;
using rendereranswers::CopyValue;
using rendereranswers::HandOut;

// Either pointer can stay null if its creation fails, so code that uses the set or the helper has
// to test for it. The clsid given here is what get_CLSID answers; GetCLSID answers m_pGUID, which
// the concrete class fills in.
TacticalGraphicRenderer::TacticalGraphicRenderer(REFCLSID clsid) : m_clsid(clsid) {
  platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&m_ipDefSet));
  platform::CreateAndRun(CLSID_QuolCoreHelper, IID_IQuolCoreHelper, reinterpret_cast<void**>(&m_ipCoreHelper));
}

// Writes each definition's favourite flag to the settings before the catalogue goes, so flags
// changed during the session are stored only when the renderer is destroyed.
TacticalGraphicRenderer::~TacticalGraphicRenderer() {
  // An exception leaving a destructor would end the process, so a failure while saving just
  // abandons the remaining flags.
  try {
    if (m_ipDefSet) {
      m_ipDefSet->Reset();
      CComPtr<IUnknown> member;
      while (m_ipDefSet->Next(&member) == S_OK) {
        IGraphicDefPtr definition(member.p);
        // definition holds its own reference by now; member is emptied so that Next can write the
        // following pointer into it.
        member = nullptr;
        if (!definition) continue;
        CComBSTR name;
        VARIANT_BOOL favourite = VARIANT_FALSE;
        definition->get_Name(&name);
        definition->get_IsFavorite(&favourite);
        const std::string key(name.m_str, name.m_str + name.Length());
        // The name is the key, so definitions that share a name share one setting, and the last
        // one walked decides it. The texts follow VARIANT_BOOL, where VARIANT_TRUE is -1: a
        // favourite is stored as "-1", any other as "0".
        SaveSetting(kFavouritesApplication, kFavouritesSection, key.c_str(), favourite ? "-1" : "0");
      }
      // Empties the set itself, so a caller still holding it from get_GraphicDefSet is left with
      // no rows.
      m_ipDefSet->RemoveAll();
    }
  } catch (...) {
    // the catalogue is released below in any case
  }
  m_ipDefSet = nullptr;
  m_ipFieldSet = nullptr;
  m_ipStyle = nullptr;
  m_ipCoreHelper = nullptr;
}

STDMETHODIMP TacticalGraphicRenderer::get_Name(BSTR* name) { return CopyString(m_bstrName, name); }
STDMETHODIMP TacticalGraphicRenderer::get_Description(BSTR* description) {
  return CopyString(m_bstrDescription, description);
}
STDMETHODIMP TacticalGraphicRenderer::get_ProgID(BSTR* progId) { return CopyString(m_bstrProgID, progId); }
STDMETHODIMP TacticalGraphicRenderer::GetProgID(BSTR* progId) { return CopyString(m_bstrProgID, progId); }

STDMETHODIMP TacticalGraphicRenderer::RenderFeature(IDisplay* display, IFeature* feature, IDisplayList* displayList) {
  return platform::ComInvoke([&] {
    // The pipeline gets this object as an ICacheRenderer and comes back to the concrete renderer's
    // GraphicByFeature when it needs a new graphic.
    return RendererHelper::InternalRenderFeature(static_cast<ICacheRenderer*>(this), display, feature, displayList);
  });
}

STDMETHODIMP TacticalGraphicRenderer::RenderCursor(IDisplay* display, IFeatureCursor* cursor,
                                                   IDisplayList* displayList) {
  return RenderEveryFeature(static_cast<ICacheRenderer*>(this), display, cursor, displayList);
}

STDMETHODIMP TacticalGraphicRenderer::get_IsEnabled(VARIANT_BOOL* isEnabled) { return CopyValue(m_bIsEnabled, isEnabled); }
STDMETHODIMP TacticalGraphicRenderer::put_IsEnabled(VARIANT_BOOL isEnabled) {
  m_bIsEnabled = isEnabled;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRenderer::get_EXTCLSID(IUID** extensionClsid) {
  // An extension that was never set is passed on as an empty string, not as a null pointer.
  return HandOutUid(m_bstrExtCLSID.m_str ? m_bstrExtCLSID.m_str : L"", extensionClsid);
}
STDMETHODIMP TacticalGraphicRenderer::get_CLSID(IUID** clsid) { return HandOutClassUid(m_clsid, clsid); }
STDMETHODIMP TacticalGraphicRenderer::get_FieldNameSet(IPropertySet** fieldNameSet) {
  return HandOut(m_ipFieldSet.p, fieldNameSet);
}
STDMETHODIMP TacticalGraphicRenderer::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  // Keeps a reference and not a copy, so later changes to the property set by its owner show here
  // too. Null clears it.
  m_ipFieldSet = fieldNameSet;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRenderer::get_IsOK(VARIANT_BOOL* isOk) { return CopyValue<VARIANT_BOOL>(VARIANT_TRUE, isOk); }

// Leaves the element pointer untouched, so callers must set it to null beforehand if they ignore
// the result.
STDMETHODIMP TacticalGraphicRenderer::ReturnSampleElement(quol2525BAffiliationsEnum, quol2525BEchelonsEnum,
                                                          IGraphicDef*, IEnvelope*, IPoint*, VARIANT_BOOL,
                                                          ITacticalElement**) {
  return E_NOTIMPL;
}

// Hands out the live catalogue, whose reading position is shared by its users; call Reset before
// walking it.
STDMETHODIMP TacticalGraphicRenderer::get_GraphicDefSet(ISet** graphicDefSet) {
  return HandOut(m_ipDefSet.p, graphicDefSet);
}

STDMETHODIMP TacticalGraphicRenderer::get_TextSize(double* textSize) { return CopyValue(m_dTextSize, textSize); }
STDMETHODIMP TacticalGraphicRenderer::put_TextSize(double textSize) {
  m_dTextSize = textSize;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRenderer::get_UsesAffiliationColor(VARIANT_BOOL* usesAffiliationColor) {
  return CopyValue(m_bUseAffiliationColor, usesAffiliationColor);
}
STDMETHODIMP TacticalGraphicRenderer::put_UsesAffiliationColor(VARIANT_BOOL usesAffiliationColor) {
  m_bUseAffiliationColor = usesAffiliationColor;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRenderer::get_Style(ITacticalGraphicStyle** style) { return HandOut(m_ipStyle.p, style); }
STDMETHODIMP TacticalGraphicRenderer::putref_Style(ITacticalGraphicStyle* style) {
  m_ipStyle = style;
  return S_OK;
}
STDMETHODIMP TacticalGraphicRenderer::get_Size(double* size) { return CopyValue(m_dSize, size); }
STDMETHODIMP TacticalGraphicRenderer::put_Size(double size) {
  m_dSize = size;
  return S_OK;
}

// Tells about the most recent acceptance test only, so read it before the next test overwrites it.
STDMETHODIMP TacticalGraphicRenderer::get_CanRenderStatus(quolRendererStatusEnum* status) {
  return CopyValue(m_eStatus, status);
}
STDMETHODIMP TacticalGraphicRenderer::GetCLSID(CLSID* clsid) { return CopyValue(m_pGUID, clsid); }
// A concrete renderer that is to be saved must override this and get_ID, as the base does not
// offer m_clsid in their place.
STDMETHODIMP TacticalGraphicRenderer::GetClassID(CLSID*) { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphicRenderer::get_ID(IUID**) { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphicRenderer::IsDirty() { return E_NOTIMPL; }
STDMETHODIMP TacticalGraphicRenderer::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }
