// Shared ground of the force-element renderer tests: point (or line) feature classes of a file geodatabase
// made for the test, with a symbol-identifier column of a chosen type, length and alias, and features in them.
#pragma once

#include <memory>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "tests/core/displaylist/DisplayListTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/RendererInterfaces.h"

namespace displaylisttest {

struct SymbolColumn {
  const wchar_t* name = L"Symbol_ID";
  vexoFieldType type = vexoFieldTypeString;
  LONG length = 15;
  const wchar_t* alias = nullptr;  // none: the name
};

class RendererTest : public DisplayListTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  ICacheRendererPtr NewRenderer(REFCLSID clsid = CLSID_ForceElement2525BRenderer);
  // A feature class of a new file geodatabase with OBJECTID, SHAPE of the geometry type and the column.
  IFeatureClassPtr NewClass(SymbolColumn column = {}, LONG geometryType = 1);
  // A stored point feature at (x, y) whose symbol column holds `value` (VT_EMPTY: left null).
  IFeaturePtr AddFeature(IFeatureClass* featureClass, double x, double y, const CComVariant& value);
  // The feature's value in its column named `column`.
  static CComVariant ValueOf(IFeature* feature, const wchar_t* column = L"Symbol_ID");
  static CComBSTR SymbolIdOf(IUnknown* graphic);
  // A field-name set mapping the symbol-identifier key to the name.
  IPropertySetPtr FieldNames(const wchar_t* name);

 private:
  std::unique_ptr<testsupport::TempDirectory> m_folder;
  int m_databases = 0;
};

}  // namespace displaylisttest
