/*
 * Keeps what a bridge needs to know of its layers in parallel maps with the UID as their common
 * key, all under one lock. AddSettings enters a layer; the update passes then walk m_Settings and
 * ask each layer for its present state through the interfaces it offers. The transparency and size
 * passes leave their results in the other maps, where the lookups find them without calling the
 * layer. A transparency change flag stays up until ClearTranspercentageChange or Clear takes it
 * down.
 */
#include "bridge3d/helpers/SettingsTable.h"

#include <cmath>

#include "bridge3d/helpers/Geopunctus.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/LayerInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolddd {

namespace {

using Lock = CComCritSecLock<CComCriticalSection>;

// A change of the transparency by more than this many points is reported.
constexpr double kTranspercentStep = 3.0;
// The view's width at the camera's distance, times the layer's ratio, times this, is the symbol size.
constexpr double kScaleSizeFactor = 1.8;

}  // namespace

SettingsTable::SettingsTable() { m_Critical.Init(); }

SettingsTable::~SettingsTable() {
  Clear();
  // Comes after Clear, which still takes the lock.
  m_Critical.Term();
}

void SettingsTable::Clear() {
  // The entries are taken out under the lock and let go after it: a settings object released last here (a
  // layer) may call back into its bridge, which finds the table empty.
  decltype(m_Settings) settings;
  {
    Lock lock(m_Critical);
    settings.swap(m_Settings);
    m_Transpercents.clear();
    m_OldTranspercentMap.clear();
    m_TranspercentChanges.clear();
    m_FEScaleSizes.clear();
    m_ParentViz.clear();
  }
}

void SettingsTable::AddSettings(const std::wstring& uid, I3DSettings* settings) {
  Lock lock(m_Critical);
  // Replaces an earlier object of the UID but leaves its transparency, size and visibility entries
  // as they were.
  m_Settings[uid] = settings;
}

CComPtr<I3DSettings> SettingsTable::LookupSettings(const std::wstring& uid) {
  Lock lock(m_Critical);
  return m_Settings[uid];
}

void SettingsTable::AddTranspercent(const std::wstring& uid, double transpercent) {
  Lock lock(m_Critical);
  double& reference = m_OldTranspercentMap[uid];
  // A reference of 0 counts as not yet set: 0, 30, 50 and 0 in turn leave the reference at 30 and
  // the current value at 50.
  if (reference == 0.0) reference = transpercent;
  double& current = m_Transpercents[uid];
  if (!(current != 0.0 && transpercent == 0.0)) current = transpercent;
}

double SettingsTable::LookupTranspercent(const std::wstring& uid) {
  Lock lock(m_Critical);
  const double value = m_Transpercents[uid];
  return std::isnan(value) ? 0.0 : value;
}

bool SettingsTable::TranspercentageChanged(const std::wstring& uid) {
  Lock lock(m_Critical);
  return m_TranspercentChanges[uid];
}

void SettingsTable::ClearTranspercentageChange(const std::wstring& uid) {
  Lock lock(m_Critical);
  m_TranspercentChanges[uid] = false;
}

void SettingsTable::UpdateTranspercentages() {
  Lock lock(m_Critical);
  for (auto& [uid, settings] : m_Settings) {
    if (!settings) continue;
    double t = 0;
    // A layer without this interface reads as 0.
    if (ILayerEffectsPtr effects{settings.p}) {
      SHORT percent = 0;
      effects->get_Transparency(&percent);
      t = percent;
    }
    double& current = m_Transpercents[uid];
    // A reading of 0 after another value is passed over whole: a layer going from 40 to 0 keeps
    // 40, and no change is flagged.
    if (current != 0.0 && t == 0.0) continue;
    current = t;
    double& reference = m_OldTranspercentMap[uid];
    // Measured from the reference, not from the last reading, so that small moves add up: from 30,
    // a reading of 32 is stored unflagged, and 34 then sets the flag and becomes the reference.
    if (std::fabs(t - reference) > kTranspercentStep) {
      m_TranspercentChanges[uid] = true;
      reference = t;
    }
  }
}

double SettingsTable::FEViewShare(I3DSettings* settings) {
  IForceElementLayerPtr layer(settings);
  if (!layer) return 0;
  double size = 0;
  VARIANT_BOOL ratio = VARIANT_FALSE;
  layer->get_Size(&size);
  layer->get_SizeIsRatio(&ratio);
  // The camera's part of the size is left out here: a ratio of 0.1 gives 0.18 at any distance.
  return ratio == VARIANT_TRUE && size > 0 ? size * kScaleSizeFactor : 0;
}

void SettingsTable::UpdateFEScaleSizes(IGlobeCamera* camera) {
  Lock lock(m_Critical);
  for (auto& [uid, settings] : m_Settings) {
    if (!settings) continue;
    IForceElementLayerPtr layer(settings.p);
    if (!layer) continue;
    double size = 0;
    VARIANT_BOOL ratio = VARIANT_FALSE;
    layer->get_Size(&size);
    layer->get_SizeIsRatio(&ratio);
    if (ratio != VARIANT_TRUE) {
      // Overwrites the size left from a time when the layer was sized by ratio.
      m_FEScaleSizes[uid] = 0.0;
      continue;
    }
    ICameraPtr view(camera);
    double angle = 0, distance = 0;
    view->get_ViewFieldAngle(&angle);
    view->get_ViewingDistance(&distance);
    vexoGlobeCameraOrientationMode mode = vexoGlobeCameraOrientationLocal;
    IGlobeCameraPtr(camera)->get_OrientationMode(&mode);
    // In global orientation one globe radius, 1 GL unit, comes off first: a distance of 1.5 counts
    // as 0.5.
    if (mode == vexoGlobeCameraOrientationGlobal) distance -= 1.0;
    // Twice the distance times the tangent of half the angle is the view's extent at that
    // distance. An angle of 90, a distance of 0.5 and a size of 0.1 give 1 * 0.1 * 1.8 = 0.18.
    m_FEScaleSizes[uid] = 2 * distance * std::tan(0.5 * angle / 180 * Geopunctus::PI) * size * kScaleSizeFactor;
  }
}

double SettingsTable::LookupFEScaleSize(const std::wstring& uid) {
  Lock lock(m_Critical);
  return m_FEScaleSizes[uid];
}

void SettingsTable::UpdateScaleVisibilities(IGlobeDisplay* globeDisplay) {
  Lock lock(m_Critical);
  for (auto& [uid, settings] : m_Settings) {
    IScaleFilterManagerPtr filters(settings.p);
    // Null for an empty entry as well as for a layer without scale filtering; both are skipped.
    if (!filters) continue;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    filters->get_IsEnabled(&enabled);
    if (enabled != VARIANT_TRUE) continue;
    IGlobeDisplayLayersPtr(globeDisplay)->RefreshLayer(ILayerPtr(settings.p));
  }
}

void SettingsTable::AddParentVisibility(const std::wstring& uid, bool visible) {
  Lock lock(m_Critical);
  m_ParentViz[uid] = visible ? L"YES" : L"NO";
}

bool SettingsTable::LookupParentVisibility(const std::wstring& uid) {
  Lock lock(m_Critical);
  // A UID with nothing recorded reads as empty text and so counts as visible.
  return m_ParentViz[uid] != L"NO";
}

}  // namespace quolddd
