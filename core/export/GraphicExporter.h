// GraphicExporter: writes several cached graphics together into one image file. The collected graphics'
// combined bounds on the caller's display are mapped to the requested symbol height in pixels; the file type
// follows the name's extension (BMP, TIF/TIFF, JPG/JPEG, PNG, GIF, any letter case). Every refusal (an
// unknown extension, an empty collection, an item without bounds, an exporter that cannot start or write)
// reports succeeded false with S_OK and draws nothing.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"

class GraphicExporter : public CComObjectRootEx<CComSingleThreadModel>,
                        public CComCoClass<GraphicExporter, &CLSID_GraphicExporter>,
                        public ISupportErrorInfoImpl<&IID_IGraphicExporter>,
                        public IGraphicExporter,
                        public IExportGraphic,
                        public IClassID {
 public:
  DECLARE_REGISTRY_RESOURCEID(203)
  BEGIN_COM_MAP(GraphicExporter)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IGraphicExporter)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(IClassID)
  END_COM_MAP()

  // Makes the set of graphics; fails when the host set cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IGraphicExporter. Add refuses a missing graphic (E_POINTER) and one that is no cached graphic
  // (E_INVALIDARG); a graphic added twice is held once.
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Add)(IExportGraphic* graphic) override;
  STDMETHOD(RemoveAll)() override;

  // IExportGraphic. `extent` is not used: the image shows the graphics' combined bounds, scaled about their
  // centre by `scaleBy` when it is greater than 0.
  STDMETHOD(ExportToFile)(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                          LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                          VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 private:
  // The export itself: true when the file was written.
  bool Export(IDisplay* display, BSTR fileName, LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth,
              double scaleBy, double resolution, VARIANT_BOOL outputWorldFile);

  CComPtr<ISet> m_ipGraphicSet;
};
