// The GDAL library as the geodatabase uses it: drivers registered once, and the messages GDAL raises
// collected per call instead of printed.
#pragma once

#include <string>

namespace hostgeodatabase {

// Registers GDAL's drivers of the file geodatabase, the GeoPackage and PostgreSQL on first use.
void EnsureGdal();

// Collects the failures GDAL reports on this thread while the scope lives (warnings are dropped).
class GdalErrorScope {
 public:
  GdalErrorScope();
  ~GdalErrorScope();
  GdalErrorScope(const GdalErrorScope&) = delete;
  GdalErrorScope& operator=(const GdalErrorScope&) = delete;

  bool HasError() const { return !m_message.empty(); }
  // The last failure's message, empty when there was none.
  const std::wstring& Message() const { return m_message; }
  void Record(const char* message);

 private:
  std::wstring m_message;
};

}  // namespace hostgeodatabase
