// The projection engine (PROJ) behind spatial references: coordinate systems by EPSG code or definition
// text, their canonical names, and cached transformations between two systems with longitude as x and
// latitude as y.
#pragma once

#include <string>

#include "host/geometry/model/GeometryModel.h"

namespace hostgeom {

struct CoordinateSystemInfo {
  bool valid = false;
  bool geographic = false;
  bool projected = false;
  int code = 0;            // EPSG code, 0 when it has none
  std::wstring name;       // the system's canonical name
  std::string definition;  // WKT2
  bool northingFirst = false;  // the first axis points north or south, the second east or west
};

class ProjEngine {
 public:
  static CoordinateSystemInfo FromCode(int code);
  // WKT, a PROJ string or "EPSG:<code>".
  static CoordinateSystemInfo FromDefinition(const std::string& text);
  // The geographic system of a projected (or geographic) one.
  static CoordinateSystemInfo GeographicOf(const std::string& definition);
  // A map from `source` to `target` (both WKT definitions); false when no transformation exists.
  static bool Transformation(const std::string& source, const std::string& target, PositionMap& map);
};

}  // namespace hostgeom
