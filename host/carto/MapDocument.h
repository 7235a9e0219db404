// MapDocument: a map in a file. The file is "QMAP", a 4-byte format number (2), the byte count of the
// contents and their CRC-32 (4 bytes each), then the contents: the view (extent as four doubles, pixel width
// and height as 4-byte integers, resolution, rotation and reference scale as doubles, the spatial
// reference's definition as a counted text, empty for none), the 4-byte layer count and, top layer first,
// each layer as one byte naming its form (1 object record, 2 variant item) and the layer's record or item,
// written by the host's object or variant stream over the same bytes. The layers name data in the document's
// folder or below it relative to that folder. A document whose contents do not match their count and check is
// refused as damaged. Documents of format 1 (the contents right after the format number, without count or
// check, every path as it stands) are read as they were written. A layer whose data are found but no longer
// hold its class is left out of the opened map and told (get_LayersLeftOut); one whose data are missing fails
// the document.
#pragma once

#include <string>
#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/MapInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

struct IStream;

namespace hostcarto {

class MapDocument : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<MapDocument, &CLSID_MapDocument>,
                    public IMapDocument,
                    public ISupportErrorInfoImpl<&IID_IMapDocument> {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(MapDocument)
    COM_INTERFACE_ENTRY(IMapDocument)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Map)(IHostMap** map) override;
  STDMETHOD(putref_Map)(IHostMap* map) override;
  STDMETHOD(get_LayerForm)(vexoLayerPersistForm* form) override;
  STDMETHOD(put_LayerForm)(vexoLayerPersistForm form) override;
  STDMETHOD(Save)(BSTR path) override;
  STDMETHOD(Open)(BSTR path) override;
  STDMETHOD(get_OpensDataReadOnly)(VARIANT_BOOL* readOnly) override;
  STDMETHOD(put_OpensDataReadOnly)(VARIANT_BOOL readOnly) override;
  STDMETHOD(get_LayersLeftOut)(VARIANT* layers) override;

 private:
  HRESULT EnsureMap();
  HRESULT WriteContents(IStream* stream);
  HRESULT ReadContents(IStream* stream, const std::wstring& folder);
  HRESULT WriteView(IStream* stream);
  HRESULT ReadView(IStream* stream, IHostMap* map);
  HRESULT WriteLayer(IStream* stream, IUnknown* layer);
  HRESULT ReadLayer(IStream* stream, IUnknown** layer);

  CComPtr<IHostMap> m_map;
  vexoLayerPersistForm m_form = vexoLayerAsObjectRecord;
  bool m_readOnly = false;
  std::vector<std::wstring> m_leftOut;  // the layers the last Open left out, and why
};

}  // namespace hostcarto
