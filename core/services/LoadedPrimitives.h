// The primitive and glyph tables and the preloaded graphic components of the open system database, read once
// for every graphic factory of the process: a factory made while the database stays open shares the
// components read by the first. The tables
// are forgotten when the process-wide services shut down, so that a database opened again is read again.
#pragma once

#include <string>

#include "host/geometry/HostGeometry.h"
#include "typelib/ElementInterfaces.h"

namespace coreservices {

struct LoadedPrimitives {
  IObjectDictionaryPtr primitives;
  IEnvelopePtr extent;
};

// The table as read from the workspace; false when it has not been read from this one.
bool FindLoadedPrimitives(IUnknown* workspace, const std::wstring& table, LoadedPrimitives* loaded);
void KeepLoadedPrimitives(IUnknown* workspace, const std::wstring& table, const LoadedPrimitives& loaded);
void ForgetLoadedPrimitives();

}  // namespace coreservices
