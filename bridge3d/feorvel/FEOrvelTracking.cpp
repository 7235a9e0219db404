// FEOrvel: the scene's rubber-band rectangle dragged over the globe and measured in GL units; the circle
// operations are not implemented.
#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelTrackingSource[] = L"./FEOrvelTracking";

}  // namespace

STDMETHODIMP FEOrvel::StartOrthographicTrackRectangle(LONG x, LONG y) {
  try {
    Logger::Debug(L"Start tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
    if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->StartTrackRect(x, y);
    Refresh3D();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelTrackingSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::UpdateOrthographicTrackRectangle(LONG x, LONG y) {
  try {
    {
      CComCritSecLock<CComCriticalSection> lock(m_Critical);
      Logger::Debug(L"Update tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
      if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->UpdateTrackRect(x, y);
    }
    Refresh3D();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelTrackingSource, __LINE__);
    return E_FAIL;
  }
}

STDMETHODIMP FEOrvel::FinishOrthographicTrackRectangle(LONG x, LONG y, double* GLx, double* GLy) {
  // Both sizes are handed out: a missing one is refused before the rectangle is finished.
  if (!GLx || !GLy) return E_POINTER;
  try {
    Logger::Debug(L"Finish tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
    double width = 0, height = 0;
    if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->FinishTrackRect(&width, &height);
    *GLx = width;
    *GLy = height;
    Refresh3D();
    return S_OK;
  } catch (...) {
    LogException(kFEOrvelTrackingSource, __LINE__);
    return E_FAIL;
  }
}

}  // namespace quolddd
