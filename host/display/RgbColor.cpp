/*
 * Keeps a colour as one number with red in the low byte, then green, then blue, and reads or
 * replaces single channels by shifting. The setters mark the object dirty, and out-of-range
 * channels are clamped, not refused.
 */
#include "host/display/RgbColor.h"

#include <algorithm>

namespace hostdisplay {

STDMETHODIMP RgbColor::get_RGB(LONG* rgb) {
  if (!rgb) return E_POINTER;
  *rgb = m_rgb;
  return S_OK;
}

STDMETHODIMP RgbColor::put_RGB(LONG rgb) {
  // Drops the top byte, which holds no channel.
  m_rgb = rgb & 0xFFFFFF;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP RgbColor::get_Transparency(BYTE* alpha) {
  if (!alpha) return E_POINTER;
  *alpha = m_alpha;
  return S_OK;
}

STDMETHODIMP RgbColor::put_Transparency(BYTE alpha) {
  m_alpha = alpha;
  MarkDirty();
  return S_OK;
}

HRESULT RgbColor::GetChannel(int shift, LONG* value) const {
  if (!value) return E_POINTER;
  *value = (m_rgb >> shift) & 0xFF;
  return S_OK;
}

HRESULT RgbColor::PutChannel(int shift, LONG value) {
  value = std::clamp<LONG>(value, 0, 255);
  // Clears the channel's byte, then sets it: green 300 on 0x112233 is clamped to 255 and gives
  // 0x11FF33.
  m_rgb = (m_rgb & ~(0xFF << shift)) | (value << shift);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP RgbColor::get_Red(LONG* red) { return GetChannel(0, red); }
STDMETHODIMP RgbColor::put_Red(LONG red) { return PutChannel(0, red); }
STDMETHODIMP RgbColor::get_Green(LONG* green) { return GetChannel(8, green); }
STDMETHODIMP RgbColor::put_Green(LONG green) { return PutChannel(8, green); }
STDMETHODIMP RgbColor::get_Blue(LONG* blue) { return GetChannel(16, blue); }
STDMETHODIMP RgbColor::put_Blue(LONG blue) { return PutChannel(16, blue); }

void RgbColor::Exchange(PropertyArchive& archive) {
  LONG alpha = m_alpha;
  archive.Long(L"RGB", m_rgb);
  archive.Long(L"Transparency", alpha);
  // Values just loaded may be out of range; when saving, these two lines change nothing.
  m_rgb &= 0xFFFFFF;
  m_alpha = static_cast<BYTE>(std::clamp<LONG>(alpha, 0, 255));
}

}  // namespace hostdisplay
