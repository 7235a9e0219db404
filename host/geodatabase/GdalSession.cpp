#include "host/geodatabase/GdalSession.h"

#include <mutex>

#include "platform/Kernel.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogrsf_frmts.h>

namespace hostgeodatabase {

namespace {

void CPL_STDCALL CollectError(CPLErr severity, CPLErrorNum, const char* message) {
  if (severity < CE_Failure) return;
  auto* scope = static_cast<GdalErrorScope*>(CPLGetErrorHandlerUserData());
  if (scope) scope->Record(message);
}

}  // namespace

void EnsureGdal() {
  static std::once_flag once;
  // The drivers of the workspace factories, not the hundreds GDAL has (registering them all costs every
  // process that opens a database).
  std::call_once(once, [] {
    RegisterOGROpenFileGDB();
    RegisterOGRGeoPackage();
    RegisterOGRPG();
    RegisterOGRShape();
    RegisterOGRGeoJSON();
    // Rows stored on a server are written at once, not gathered into a bulk copy that other connections see
    // only when the layer is synced: another host must find what this one stored.
    CPLSetConfigOption("PG_USE_COPY", "NO");
  });
}

GdalErrorScope::GdalErrorScope() {
  EnsureGdal();
  CPLErrorReset();
  CPLPushErrorHandlerEx(CollectError, this);
}

GdalErrorScope::~GdalErrorScope() { CPLPopErrorHandler(); }

void GdalErrorScope::Record(const char* message) {
  m_message = platform::WidenUtf8(message && *message ? message : "the database driver failed");
  // A server's message ends its last line with a line break, which a message of ours would follow.
  while (!m_message.empty() && (m_message.back() == L'\n' || m_message.back() == L'\r' || m_message.back() == L' '))
    m_message.pop_back();
  if (m_message.empty()) m_message = L"the database driver failed";
}

}  // namespace hostgeodatabase
