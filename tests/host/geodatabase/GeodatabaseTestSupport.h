// Shared ground of the geodatabase tests: the host libraries registered in a private registry, databases
// made in the test's temporary folder through the host factories, and small fixture builders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryVertices.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestEnvironment.h"

namespace gdbtest {

enum class Kind { FileGdb, GeoPackage };
const char* KindName(Kind kind);
inline void PrintTo(Kind kind, std::ostream* out) { *out << KindName(kind); }

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

// A field description for CreateTable / CreateFeatureClass.
struct FieldSpec {
  const wchar_t* name;
  vexoFieldType type;
  LONG length = 0;
  const wchar_t* alias = nullptr;
};

class GeodatabaseTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override;

  const CLSID& FactoryOf(Kind kind) const;
  // A new empty database of the kind in the temporary folder, opened.
  CComPtr<IFeatureWorkspace> NewDatabase(Kind kind, const wchar_t* name = L"test");
  std::filesystem::path DatabasePath(Kind kind, const wchar_t* name = L"test") const;
  CComPtr<IFields> MakeFields(const std::vector<FieldSpec>& specs, LONG shapeType = 0, bool hasZ = false);
  CComPtr<ITable> MakeTable(IFeatureWorkspace* workspace, const wchar_t* name, const std::vector<FieldSpec>& specs);
  CComPtr<IFeatureClass> MakeFeatureClass(IFeatureWorkspace* workspace, const wchar_t* name, LONG shapeType, bool hasZ,
                                          const std::vector<FieldSpec>& specs, const wchar_t* extension = nullptr);
  // The class of the name in the GeoPackage file, opened through the host's factory.
  CComPtr<IFeatureClass> OpenGeoPackageClass(const std::filesystem::path& file, const std::wstring& name);
};

// The thread's error description (taken and cleared).
std::wstring TakeErrorText();
LONG FieldIndex(IClass* table, const wchar_t* name);
// Adds a stored row with the values by field name.
LONG AddRow(ITable* table, const std::vector<std::pair<const wchar_t*, CComVariant>>& values, IGeometry* shape = nullptr);
CComVariant Value(IRow* row, const wchar_t* field);
// The object identifiers a search with the where clause gives (-2 marks a failed search).
std::vector<LONG> Search(ITable* table, const wchar_t* where);
// The same with a filter of any kind (spatial filters too).
std::vector<LONG> Search(ITable* table, IQueryFilter* filter);

CComVariant Short(SHORT value);
// A host geometry of the class through the vertex interface: one part per list.
CComPtr<IGeometry> MakeShape(const CLSID& clsid, const std::vector<std::vector<VertexZ>>& parts);
// The parts of a host geometry as vertex lists.
std::vector<std::vector<VertexZ>> PartsOf(IGeometry* shape);
double AreaOf(IGeometry* shape);

}  // namespace gdbtest
