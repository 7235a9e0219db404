// The drawing of SimpleDisplay and ScreenDisplay (see IDisplay): a Cairo context over the pixels of the
// device context given to StartDrawing, clipped to the device frame; the transparency filter, while one is
// installed, composites each draw call at its alpha. Pictures (IPictureDisplay) are kept from StartDrawing to
// FinishDrawing.
#pragma once

#include <memory>

#include "host/display/DisplayInterfaces.h"
#include "host/display/PictureCache.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"

struct _cairo;

namespace hostdisplay {

class DisplayBase : public IScreenDisplay, public IPictureDisplay {
 public:
  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_DisplayTransformation)(IDisplayTransformation** transformation) override;
  STDMETHOD(put_DisplayTransformation)(IDisplayTransformation* transformation) override;
  STDMETHOD(get_ClipEnvelope)(IEnvelope** clip) override;
  STDMETHOD(get_ClipEnvelopes)(ISet** clips) override;
  STDMETHOD(get_ClipGeometry)(IGeometry** clip) override;
  STDMETHOD(put_ClipGeometry)(IGeometry* clip) override;
  STDMETHOD(get_SuppressEvents)(VARIANT_BOOL* suppress) override;
  STDMETHOD(put_SuppressEvents)(VARIANT_BOOL suppress) override;
  STDMETHOD(get_Filter)(IDisplayFilter** filter) override;
  STDMETHOD(putref_Filter)(IDisplayFilter* filter) override;
  STDMETHOD(get_hPalette)(OLE_HANDLE* palette) override;
  STDMETHOD(put_hPalette)(OLE_HANDLE palette) override;
  STDMETHOD(StartDrawing)(OLE_HANDLE hDC, SHORT cacheID) override;
  STDMETHOD(get_hDC)(OLE_HANDLE* hDC) override;
  STDMETHOD(FinishDrawing)() override;
  STDMETHOD(Progress)(LONG vertexCount) override;
  STDMETHOD(DrawPoint)(IGeometry* point) override;
  STDMETHOD(DrawMultipoint)(IGeometry* multipoint) override;
  STDMETHOD(DrawRectangle)(IEnvelope* rectangle) override;
  STDMETHOD(DrawPolyline)(IGeometry* polyline) override;
  STDMETHOD(DrawPolygon)(IGeometry* polygon) override;
  STDMETHOD(DrawText)(IGeometry* point, BSTR text) override;
  STDMETHOD(SetSymbol)(ISymbol* symbol) override;
  STDMETHOD(get_IlluminationProps)(IUnknown** properties) override;
  STDMETHOD(put_IlluminationProps)(IUnknown* properties) override;
  STDMETHOD(Invalidate)(IEnvelope* rect, VARIANT_BOOL erase, SHORT cacheID) override;
  STDMETHOD(get_InvalidateCount)(LONG* count) override;
  STDMETHOD(StampPicture)(const PictureKey* key, double x, double y) override;
  STDMETHOD(BeginPicture)(const PictureKey* key, double x, double y, IEnvelope* bounds, double padPoints) override;
  STDMETHOD(EndPicture)() override;

 private:
  HRESULT DrawGeometry(IGeometry* geometry, BSTR text, bool isText);
  HRESULT CallBack(IGeometry* geometry);
  double FilterOpacity() const;
  // The device frame {left, top, right, bottom} that stamps and pictures are clipped to.
  void DeviceFrame(int frame[4]) const;
  // Whether the device box {left, top, right, bottom} lies near enough to the frame for a picture there: the
  // cache's whole pixels and Cairo's numbers hold no farther one.
  bool NearFrame(const double box[4]) const;

  CComPtr<IDisplayTransformation> m_transformation;
  CComPtr<ISymbol> m_symbol;
  CComPtr<IDisplayFilter> m_filter;
  CComPtr<IGeometry> m_clip;
  OLE_HANDLE m_hDC = 0;
  OLE_HANDLE m_palette = 0;
  SHORT m_cacheId = 0;
  bool m_drawing = false;
  VARIANT_BOOL m_suppressEvents = VARIANT_FALSE;
  LONG m_invalidations = 0;
  _cairo* m_cr = nullptr;
  std::unique_ptr<PictureCache> m_pictures;
  // While a picture is drawn: its context, the shift from device pixels to its own, and whether something
  // was drawn that it cannot hold.
  _cairo* m_pictureCr = nullptr;
  double m_pictureShift[2] = {0, 0};
  bool m_pictureRefused = false;
};

}  // namespace hostdisplay
