/*
 * Gives the renderer tests their feature classes, draws them through a renderer and reads back
 * what the renderer holds for them. A test gets a class from MakeClass, fills it with AddFeatures
 * and passes it to DrawAll; SymbolOf and LabelsOf then question the same renderer about a feature
 * that FeaturesOf has read back. Classes made in one test share one workspace. StreamOf and
 * SavedBytes turn bytes into a stream and a persistent object into bytes.
 */
#include "tests/symbols/renderers/RendererTestSupport.h"

#include "host/data/StreamInterfaces.h"
#include "platform/Variant.h"

namespace renderertest {

void MilitaryRendererTest::SetUp() {
  GeodatabaseTest::SetUp();
  Register({"hostdisplay.so", "hostcarto.so", "quolcore2.so", "quolsymbols.so"});
  ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::TestLibraryPath("quoltacticalrenderers2stubs.so")));
}

CComPtr<IFeatureClass> MilitaryRendererTest::MakeClass(LONG shapeType, const std::vector<gdbtest::FieldSpec>& extra,
                                                       bool withSymbolId, const wchar_t* name) {
  // Made at the first call and kept, so a second class of the same test lands in the same database
  // and needs its own name.
  if (!m_workspace) m_workspace = NewDatabase(gdbtest::Kind::GeoPackage, L"layers");
  std::vector<gdbtest::FieldSpec> fields;
  // OBJECTID and SHAPE come first, so Symbol_ID has index 2 and the first extra field index 3, or
  // 2 when Symbol_ID is left out.
  if (withSymbolId) fields.push_back({L"Symbol_ID", vexoFieldTypeString, 15});
  fields.insert(fields.end(), extra.begin(), extra.end());
  return MakeFeatureClass(m_workspace, name, shapeType, false, fields);
}

void MilitaryRendererTest::AddFeatures(IFeatureClass* featureClass, const std::vector<FeatureSpec>& features) {
  LONG shapeType = 0;
  featureClass->get_ShapeType(&shapeType);
  // Any shape type other than polyline or polygon is built as a point.
  const CLSID& clsid = shapeType == vexoGeometryPolyline  ? CLSID_Polyline
                       : shapeType == vexoGeometryPolygon ? CLSID_Polygon
                                                          : CLSID_Point;
  for (const FeatureSpec& spec : features) {
    std::vector<std::pair<const wchar_t*, CComVariant>> values = spec.values;
    // A null identifier adds no value, which also lets rows go into a class made without the
    // column.
    if (spec.symbolId) values.emplace_back(L"Symbol_ID", CComVariant(spec.symbolId));
    gdbtest::AddRow(CComQIPtr<ITable>(featureClass), values, gdbtest::MakeShape(clsid, {spec.vertices}));
  }
}

std::vector<CComPtr<IFeature>> MilitaryRendererTest::FeaturesOf(IFeatureClass* featureClass) {
  std::vector<CComPtr<IFeature>> features;
  CComPtr<IFeatureCursor> cursor;
  EXPECT_EQ(S_OK, featureClass->Search(nullptr, VARIANT_FALSE, &cursor));
  // The release empties the pointer before NextFeature writes to it again; the vector keeps its
  // own reference.
  for (CComPtr<IFeature> feature; cursor && cursor->NextFeature(&feature) == S_OK; feature.Release())
    features.push_back(feature);
  return features;
}

void MilitaryRendererTest::DrawAll(IFeatureRenderer* renderer, IFeatureClass* featureClass,
                                   testsupport::TestDisplay& display) {
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  // The renderer has to fill in the filter before the search, because the cursor delivers the
  // fields the filter lists.
  EXPECT_EQ(S_OK, renderer->PrepareFilter(featureClass, filter));
  CComPtr<IFeatureCursor> cursor;
  EXPECT_EQ(S_OK, featureClass->Search(filter, VARIANT_FALSE, &cursor));
  display.Start();
  EXPECT_EQ(S_OK, renderer->Draw(cursor, vexoDPGeography, display.Display(), nullptr));
  display.Finish();
}

CComPtr<ISymbol> MilitaryRendererTest::SymbolOf(IFeatureRenderer* renderer, IFeature* feature) {
  CComPtr<ISymbol> symbol;
  EXPECT_EQ(S_OK, renderer->get_SymbolByFeature(feature, &symbol));
  return symbol;
}

CComPtr<IPropertySet> MilitaryRendererTest::LabelsOf(IFeatureRenderer* renderer, IFeature* feature) {
  CComPtr<IPropertySet> labels;
  // A symbol without this interface ends in a null label set, not in a failure.
  CComQIPtr<IQuolSymbol> symbol(SymbolOf(renderer, feature));
  if (symbol) symbol->get_TextLabels(&labels);
  return labels;
}

CComPtr<IStream> MilitaryRendererTest::StreamOf(const std::vector<uint8_t>& bytes) {
  CComPtr<IStream> stream = Create<IStream>(CLSID_MemoryStream);
  if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
  LARGE_INTEGER start{};
  // Writing leaves the position at the end, where a reader would find nothing.
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

std::vector<uint8_t> MilitaryRendererTest::SavedBytes(IUnknown* object) {
  CComPtr<IStream> stream = Create<IStream>(CLSID_MemoryStream);
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(object)->Save(stream, FALSE));
  STATSTG stat{};
  stream->Stat(&stat, STATFLAG_NONAME);
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  return bytes;
}

std::vector<std::wstring> NamesOf(IPropertySet* set) {
  std::vector<std::wstring> names;
  if (!set) return names;
  CComVariant keys, values;
  if (FAILED(set->GetAllProperties(&keys, &values)) || !(keys.vt & VT_ARRAY)) return names;
  // Starting at -1 makes the loop run zero times if the bound cannot be read.
  LONG upper = -1;
  SafeArrayGetUBound(keys.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    // SafeArrayGetElement hands out a copy of the string, so each one is freed after use.
    BSTR name = nullptr;
    SafeArrayGetElement(keys.parray, &i, &name);
    names.emplace_back(name ? name : L"");
    SysFreeString(name);
  }
  return names;
}

}  // namespace renderertest
