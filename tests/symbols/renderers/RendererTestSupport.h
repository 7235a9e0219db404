// Shared ground of the renderer tests: the host and product libraries in the test's own registry, feature
// classes of a GeoPackage with a symbol-identifier column and label fields, and their features.
#pragma once

#include <string>
#include <vector>

#include "host/carto/HostCarto.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/HostDisplay.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"
#include "tests/support/TestDisplay.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

namespace renderertest {

using gdbtest::Create;

// One feature: its identifier, point (or the first vertex of a line or area) and label values by field.
struct FeatureSpec {
  const wchar_t* symbolId;
  std::vector<VertexZ> vertices;
  std::vector<std::pair<const wchar_t*, CComVariant>> values = {};
};

class MilitaryRendererTest : public gdbtest::GeodatabaseTest {
 protected:
  void SetUp() override;

  // A feature class of the shape type with the fields "Symbol_ID" (unless left out) and the extra ones.
  CComPtr<IFeatureClass> MakeClass(LONG shapeType, const std::vector<gdbtest::FieldSpec>& extra = {},
                                   bool withSymbolId = true, const wchar_t* name = L"units");
  void AddFeatures(IFeatureClass* featureClass, const std::vector<FeatureSpec>& features);
  // The features of the class in object-identifier order.
  std::vector<CComPtr<IFeature>> FeaturesOf(IFeatureClass* featureClass);
  // Draws every feature of the class through the renderer on the display (geography phase).
  static void DrawAll(IFeatureRenderer* renderer, IFeatureClass* featureClass, testsupport::TestDisplay& display);
  static CComPtr<ISymbol> SymbolOf(IFeatureRenderer* renderer, IFeature* feature);
  // The label set the renderer last handed to the feature's symbol.
  static CComPtr<IPropertySet> LabelsOf(IFeatureRenderer* renderer, IFeature* feature);
  static CComPtr<IStream> StreamOf(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> SavedBytes(IUnknown* object);

 private:
  CComPtr<IFeatureWorkspace> m_workspace;
};

// Every property name of the set, in order.
std::vector<std::wstring> NamesOf(IPropertySet* set);

}  // namespace renderertest
