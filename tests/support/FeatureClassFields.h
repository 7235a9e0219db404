// The fields of a new feature class for the tests and fuzz targets that make feature classes of their own:
// the object identifier "OBJECTID", the shape "SHAPE" of the geometry type, then the fields given.
#pragma once

#include <vector>

#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace testsupport {

struct ClassField {
  const wchar_t* name;
  vexoFieldType type;
  LONG length;
};

// Null when the host's field classes cannot be created.
CComPtr<IFields> FeatureClassFields(LONG geometryType, const std::vector<ClassField>& fields);

}  // namespace testsupport
