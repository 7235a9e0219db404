#include "host/carto/GlobeAdvancedOptions.h"
#include "host/carto/CartoValues.h"

#include <cmath>

namespace hostcarto {

// Sizes and counts must not be negative, measures must be finite and not negative.
#define QUOL_COUNT_OPTION(Name, member)                                                        \
  STDMETHODIMP GlobeAdvancedOptions::get_##Name(LONG* value) { return Give(member, value); }  \
  STDMETHODIMP GlobeAdvancedOptions::put_##Name(LONG value) {                                  \
    if (value < 0) return Error(L"The option " #Name L" cannot be negative.", IID_IGlobeAdvancedOptions, E_INVALIDARG); \
    member = value;                                                                            \
    return S_OK;                                                                               \
  }
#define QUOL_MEASURE_OPTION(Name, member)                                                        \
  STDMETHODIMP GlobeAdvancedOptions::get_##Name(double* value) { return Give(member, value); }  \
  STDMETHODIMP GlobeAdvancedOptions::put_##Name(double value) {                                  \
    if (!std::isfinite(value) || value < 0)                                                      \
      return Error(L"The option " #Name L" takes a finite measure of 0 or more.", IID_IGlobeAdvancedOptions, E_INVALIDARG); \
    member = value;                                                                              \
    return S_OK;                                                                                 \
  }
#define QUOL_SWITCH_OPTION(Name, member)                                                                \
  STDMETHODIMP GlobeAdvancedOptions::get_##Name(VARIANT_BOOL* value) { return Give(member, value); }   \
  STDMETHODIMP GlobeAdvancedOptions::put_##Name(VARIANT_BOOL value) {                                   \
    member = value ? VARIANT_TRUE : VARIANT_FALSE;                                                      \
    return S_OK;                                                                                        \
  }

QUOL_COUNT_OPTION(TextureMemory, m_textureMemory)
QUOL_COUNT_OPTION(MaximumTextureSize, m_maximumTextureSize)
QUOL_COUNT_OPTION(TessellationLevel, m_tessellationLevel)
QUOL_COUNT_OPTION(CacheSize, m_cacheSize)
QUOL_COUNT_OPTION(RasterResampling, m_rasterResampling)
QUOL_SWITCH_OPTION(CompressTextures, m_compressTextures)
QUOL_SWITCH_OPTION(ClipNearPlane, m_clipNearPlane)
QUOL_MEASURE_OPTION(VectorLevelOfDetail, m_vectorLevelOfDetail)
QUOL_MEASURE_OPTION(MinimumCellSize, m_minimumCellSize)
QUOL_MEASURE_OPTION(RasterizationRatio, m_rasterizationRatio)

STDMETHODIMP GlobeAdvancedOptions::get_CacheDirectory(BSTR* directory) {
  if (!directory) return E_POINTER;
  *directory = SysAllocStringLen(m_cacheDirectory.data(), static_cast<UINT>(m_cacheDirectory.size()));
  return S_OK;
}

STDMETHODIMP GlobeAdvancedOptions::put_CacheDirectory(BSTR directory) {
  m_cacheDirectory = directory ? std::wstring(directory, SysStringLen(directory)) : std::wstring();
  return S_OK;
}

STDMETHODIMP GlobeAdvancedOptions::ClearCache() { return S_OK; }
STDMETHODIMP GlobeAdvancedOptions::ApplyOptions() { return S_OK; }

}  // namespace hostcarto
