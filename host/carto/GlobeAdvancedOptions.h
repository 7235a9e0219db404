// GlobeAdvancedOptions: the globe's drawing options, kept until a globe applies them. Without a globe
// display ApplyOptions and ClearCache have nothing to act on and succeed.
#pragma once

#include <string>

#include "host/carto/CartoClassIds.h"
#include "host/carto/GlobeInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class GlobeAdvancedOptions : public CComObjectRootEx<CComSingleThreadModel>,
                             public CComCoClass<GlobeAdvancedOptions, &CLSID_GlobeAdvancedOptions>,
                             public IGlobeAdvancedOptions,
                             public ISupportErrorInfoImpl<&IID_IGlobeAdvancedOptions> {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(GlobeAdvancedOptions)
    COM_INTERFACE_ENTRY(IGlobeAdvancedOptions)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_TextureMemory)(LONG* megabytes) override;
  STDMETHOD(put_TextureMemory)(LONG megabytes) override;
  STDMETHOD(get_MaximumTextureSize)(LONG* pixels) override;
  STDMETHOD(put_MaximumTextureSize)(LONG pixels) override;
  STDMETHOD(get_TessellationLevel)(LONG* level) override;
  STDMETHOD(put_TessellationLevel)(LONG level) override;
  STDMETHOD(get_CacheDirectory)(BSTR* directory) override;
  STDMETHOD(put_CacheDirectory)(BSTR directory) override;
  STDMETHOD(get_CacheSize)(LONG* megabytes) override;
  STDMETHOD(put_CacheSize)(LONG megabytes) override;
  STDMETHOD(get_CompressTextures)(VARIANT_BOOL* compress) override;
  STDMETHOD(put_CompressTextures)(VARIANT_BOOL compress) override;
  STDMETHOD(get_RasterResampling)(LONG* method) override;
  STDMETHOD(put_RasterResampling)(LONG method) override;
  STDMETHOD(get_VectorLevelOfDetail)(double* level) override;
  STDMETHOD(put_VectorLevelOfDetail)(double level) override;
  STDMETHOD(get_ClipNearPlane)(VARIANT_BOOL* clip) override;
  STDMETHOD(put_ClipNearPlane)(VARIANT_BOOL clip) override;
  STDMETHOD(ClearCache)() override;
  STDMETHOD(ApplyOptions)() override;
  STDMETHOD(get_MinimumCellSize)(double* size) override;
  STDMETHOD(put_MinimumCellSize)(double size) override;
  STDMETHOD(get_RasterizationRatio)(double* ratio) override;
  STDMETHOD(put_RasterizationRatio)(double ratio) override;

 private:
  LONG m_textureMemory = 256;
  LONG m_maximumTextureSize = 2048;
  LONG m_tessellationLevel = 3;
  std::wstring m_cacheDirectory;
  LONG m_cacheSize = 1024;
  VARIANT_BOOL m_compressTextures = VARIANT_FALSE;
  LONG m_rasterResampling = 0;
  double m_vectorLevelOfDetail = 1.0;
  VARIANT_BOOL m_clipNearPlane = VARIANT_TRUE;
  double m_minimumCellSize = 0.0;
  double m_rasterizationRatio = 1.0;
};

}  // namespace hostcarto
