// SettingsTable: a 3D bridge's memory of its layers, keyed by layer UID: the layer's 3D settings object (the
// core layer itself), its transparency percentage with the reference value and the change flag that the
// bridges' frame passes read, the globe-unit symbol size of a ratio-sized force-element layer, and whether
// the group layers around it were visible ("YES"/"NO"; only "NO" hides). Not persisted.
//
// Every operation holds the table's re-entrant lock; a bridge takes its own lock first. Lookups of a UID not
// in the table make an empty entry; entries go only with Clear or the table. UpdateTranspercentages,
// UpdateFEScaleSizes and UpdateScaleVisibilities raise ComError to the caller on a broken layer or camera.
#pragma once

#include <string>

#include "bridge3d/com/BridgeSupport.h"
#include "platform/atl/CriticalSection.h"
#include "typelib/Forward.h"

struct IGlobeCamera;

namespace quolddd {

class SettingsTable {
 public:
  SettingsTable();
  ~SettingsTable();
  SettingsTable(const SettingsTable&) = delete;
  SettingsTable& operator=(const SettingsTable&) = delete;

  void Clear();

  // Of a ratio-sized force-element layer, the share of the view's height its billboards stand high (as
  // UpdateFEScaleSizes sizes them); 0 for any other layer.
  static double FEViewShare(I3DSettings* settings);

  void AddSettings(const std::wstring& uid, I3DSettings* settings);
  // The stored settings with a reference for the caller; null when none.
  CComPtr<I3DSettings> LookupSettings(const std::wstring& uid);

  // Records a transparency percentage: the first non-zero value becomes the reference value, and 0 never
  // replaces a non-zero current value.
  void AddTranspercent(const std::wstring& uid, double transpercent);
  // The current percentage; 0 for none and for a NaN.
  double LookupTranspercent(const std::wstring& uid);
  bool TranspercentageChanged(const std::wstring& uid);
  void ClearTranspercentageChange(const std::wstring& uid);
  // Polls every layer's transparency; a move of more than 3 points from the reference value sets the flag.
  void UpdateTranspercentages();

  // The symbol size in GL units of every ratio-sized force-element layer for the camera (0 for the others).
  void UpdateFEScaleSizes(IGlobeCamera* camera);
  double LookupFEScaleSize(const std::wstring& uid);

  // Asks the globe display to refresh every layer whose scale filtering is on.
  void UpdateScaleVisibilities(IGlobeDisplay* globeDisplay);

  void AddParentVisibility(const std::wstring& uid, bool visible);
  // False only when "NO" is recorded.
  bool LookupParentVisibility(const std::wstring& uid);

 private:
  UidMap<CComPtr<I3DSettings>> m_Settings;
  UidMap<double> m_Transpercents;
  UidMap<double> m_OldTranspercentMap;
  UidMap<bool> m_TranspercentChanges;
  UidMap<double> m_FEScaleSizes;
  UidMap<std::wstring> m_ParentViz;
  CComCriticalSection m_Critical;
};

}  // namespace quolddd
