// TacticalOrvel's rubber-band rectangle over the globe: held and measured by the scene's orthographic track;
// the bridge traces the steps, keeps the tracking mark and has the globe redrawn after each.
#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"

namespace quolddd {

namespace {
constexpr wchar_t kTacticalOrvelTrackingSource[] = L"./TacticalOrvelTracking";
using Lock = CComCritSecLock<CComCriticalSection>;
}  // namespace

STDMETHODIMP TacticalOrvel::StartOrthographicTrackRectangle(LONG x, LONG y) {
  ORVEL_FRAME_BEGIN
  Logger::Debug(L"Start tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
  if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->StartTrackRect(x, y);
  Refresh3D();
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelTrackingSource)
}

STDMETHODIMP TacticalOrvel::UpdateOrthographicTrackRectangle(LONG x, LONG y) {
  ORVEL_FRAME_BEGIN
  {
    Lock lock(m_Critical);
    Logger::Debug(L"Update tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
    m_Tracking = true;
    if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->UpdateTrackRect(x, y);
  }
  Refresh3D();
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelTrackingSource)
}

STDMETHODIMP TacticalOrvel::FinishOrthographicTrackRectangle(LONG x, LONG y, double* GLx, double* GLy) {
  if (!GLx || !GLy) return E_POINTER;
  ORVEL_FRAME_BEGIN
  Logger::Debug(L"Finish tracking at %d, %d...", static_cast<int>(x), static_cast<int>(y));
  // Without a track there is no rectangle: its sizes are 0.
  double width = 0.0, height = 0.0;
  if (CComPtr<IOrthoTrack3D> track = HalvoManager::GetHalvoOrthoTrack()) track->FinishTrackRect(&width, &height);
  m_Tracking = false;
  *GLx = width;
  *GLy = height;
  Refresh3D();
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelTrackingSource)
}

}  // namespace quolddd
