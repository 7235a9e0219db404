// Tactical-graphic layer streams as earlier versions wrote them, item by item in both persisted forms, with
// renderers whose data is written as a renderer of that version wrote it (the renderer base's items: the
// enabled flag, from 9005 the affiliation-colour switch, text size and style, from 9008 the size).
#pragma once

#include <string>
#include <vector>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "typelib/GraphicInterfaces.h"

namespace tglayertest {

// The saved data of a renderer of class `clsid` as a renderer of `version` wrote it.
class OldRendererData : public CComObjectRootEx<CComSingleThreadModel>, public IPersistStream, public IPersistVariant {
 public:
  DECLARE_NOT_AGGREGATABLE(OldRendererData)
  BEGIN_COM_MAP(OldRendererData)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  static CComPtr<IUnknown> Make(REFCLSID clsid, LONG version, VARIANT_BOOL enabled, double textSize);

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return S_FALSE; }
  STDMETHOD(Load)(IStream*) override { return E_NOTIMPL; }
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER*) override { return E_NOTIMPL; }
  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream*) override { return E_NOTIMPL; }
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  CLSID m_clsid{};
  LONG m_version = 0;
  VARIANT_BOOL m_enabled = VARIANT_TRUE;
  double m_textSize = 0;
};

// What an old layer stream holds.
struct OldLayer {
  LONG version = 9300;
  std::wstring name = L"old layer";
  CComPtr<IUnknown> featureLayer;
  std::vector<CComPtr<IUnknown>> renderers;
  // Written by releases that named their renderers: each renderer as this class name followed by its items
  // (variant form only).
  std::wstring rendererClassName;
  double textSize = 0.75;
  VARIANT_BOOL affiliationColor = VARIANT_TRUE;
  CComPtr<IUnknown> fieldNameSet;
  SHORT transparency = 178;
  std::vector<CComPtr<ITacticalGraphicStyle>> styles;
  std::wstring currentStyle;
  std::wstring uid = L"0A0B0C0D-0000-4000-8000-000000000001";
  LONG displayOption = 0;
  double size = 0;
  SHORT standard = 1;
};

// The layer's items in the layout of its version.
void WriteOldLayer(IVariantStream* stream, const OldLayer& layer);
void WriteOldLayer(IStream* stream, const OldLayer& layer);

}  // namespace tglayertest
