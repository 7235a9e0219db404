// The projection engine (PROJ) behind spatial references: coordinate systems by EPSG code or definition
// text, their canonical names, and transformations between two systems with longitude as x and latitude as
// y, made once per pair of systems for the process. A system is known by its definition, held once for the
// process, so that a pair is found by the two definitions' places without reading them.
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
  const std::string* system = nullptr;  // the definition as the engine holds it (ProjEngine::SystemOf)
};

class ProjEngine {
 public:
  static CoordinateSystemInfo FromCode(int code);
  // WKT, a PROJ string or "EPSG:<code>".
  static CoordinateSystemInfo FromDefinition(const std::string& text);
  // The geographic system of a projected (or geographic) one.
  static CoordinateSystemInfo GeographicOf(const std::string& definition);
  // The one copy of the definition that the engine holds for the process: equal definitions, one place.
  static const std::string* SystemOf(const std::string& definition);
  // A map from `source` to `target` (systems of SystemOf); false when no transformation exists. `same` tells
  // that the two are one system, which maps nothing.
  static bool Transformation(const std::string* source, const std::string* target, PositionMap& map, bool* same);
};

}  // namespace hostgeom
