// PungereHelfen: brings geometries into the host's predefined geographic system of factory code 4326 (WGS 84
// longitude and latitude in degrees) before the globe reads their coordinates, in place. The system and its
// name are made on first use and kept until the library unloads (Release). Whether a geometry needs projecting
// is decided by the name of its spatial reference: none, or the target's name, leaves it alone.
#pragma once

#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

struct IGeometry;
struct ISpatialReference;

namespace quolddd {

class PungereHelfen {
 public:
  PungereHelfen() = delete;

  // The geometry itself (a new reference), projected in place when its system is another; null for null.
  // While the target system cannot be made, geometries are handed back unprojected.
  static CComPtr<IGeometry> Proselytize(IGeometry* geometry);
  // The altitude to use: a NaN altitude is 0; a default above 0 is a floor, below 0 a ceiling, 0 or NaN none.
  static double Defaultify(double altitude, double defaultAltitude);
  static void Release();

 private:
  static bool NeedsToRepent(IGeometry* geometry);
  static void Initialize();

  static bool m_Initialized;
  static CComBSTR m_GCSName;
  static CComPtr<ISpatialReference> m_GCSSpatRef;
};

}  // namespace quolddd
