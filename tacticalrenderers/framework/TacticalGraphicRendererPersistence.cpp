// The persisted forms of TacticalGraphicRenderer: enabled flag, affiliation-colour switch, text size, style
// and size; the last four read only from layer streams newer than 9004, the size only from those newer than
// 9007 (older streams give the size the text size). Loads are staged: a damaged stream fails with the
// stream's error and leaves every setting as it was.
#include <optional>

#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/RendererStreams.h"
#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"

namespace {

constexpr LONG kColourItemsVersion = 9004;
constexpr LONG kSizeVersion = 9007;

}  // namespace

using namespace rendererstream;

STDMETHODIMP TacticalGraphicRenderer::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    WriteBool(stream, m_bIsEnabled);
    WriteBool(stream, m_bUseAffiliationColor);
    WriteDouble(stream, m_dTextSize);
    WriteStyle(stream, m_ipStyle);
    WriteDouble(stream, m_dSize);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicRenderer::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    const VARIANT_BOOL enabled = ReadBool(stream);
    const LONG version = VersionLastLoaded();
    VARIANT_BOOL colours = m_bUseAffiliationColor;
    double textSize = m_dTextSize;
    CComPtr<ITacticalGraphicStyle> style = m_ipStyle;
    if (version > kColourItemsVersion) {
      colours = ReadBool(stream);
      textSize = ReadDouble(stream);
      bool loaded = false;
      CComPtr<ITacticalGraphicStyle> read = ReadStyle(stream, &loaded);
      if (loaded) style = read;
    }
    const double size = version > kSizeVersion ? ReadDouble(stream) : textSize;
    m_bIsEnabled = enabled;
    m_bUseAffiliationColor = colours;
    m_dTextSize = textSize;
    m_ipStyle = style;
    m_dSize = size;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicRenderer::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    WriteItem(stream, BoolItem(m_bIsEnabled));
    WriteItem(stream, BoolItem(m_bUseAffiliationColor));
    WriteItem(stream, CComVariant(m_dTextSize));
    WriteItem(stream, CComVariant(static_cast<IUnknown*>(m_ipStyle.p)));
    WriteItem(stream, CComVariant(m_dSize));
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicRenderer::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    CComVariant enabled = ReadItem(stream);
    const LONG version = VersionLastLoaded();
    std::optional<CComVariant> colours, textSize, style, size;
    if (version > kColourItemsVersion) {
      colours = ReadItem(stream);
      textSize = ReadItem(stream);
      style = ReadItem(stream);
    }
    if (version > kSizeVersion) size = ReadItem(stream);
    if (enabled.vt == VT_BOOL) m_bIsEnabled = enabled.boolVal;
    if (colours && colours->vt == VT_BOOL) m_bUseAffiliationColor = colours->boolVal;
    if (textSize && textSize->vt == VT_R8) m_dTextSize = textSize->dblVal;
    if (style && style->vt == VT_UNKNOWN) m_ipStyle = StyleOfItem(*style);
    if (size) {
      if (size->vt == VT_R8) m_dSize = size->dblVal;
    } else {
      m_dSize = m_dTextSize;
    }
    return S_OK;
  });
}
