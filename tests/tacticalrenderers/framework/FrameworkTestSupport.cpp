/*
 * Prepares the libraries and a temporary folder for a test, creates file geodatabases with
 * features in that folder, and reads finished texts and line symbols back as plain values. SetUp
 * must run before a feature class is made, because the databases are placed in the folder it
 * creates. A test then passes the class from NewFeatureClass to AddFeature, renders the stored
 * feature, and can inspect the outcome through the two free functions, which need no fixture.
 */
#include "tests/tacticalrenderers/framework/FrameworkTestSupport.h"

#include <string>
#include <vector>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "tacticalrenderers/module/TacticalRenderersModule.h"
#include "tests/core/services/HostDatabases.h"
#include "tests/support/FeatureClassFields.h"

namespace frameworktest {

void FrameworkTest::SetUp() {
  tactest::TacticalTest::SetUp();
#ifdef QUOL_RENDERERS_UNDER_TEST
  // A function-local static is initialised once per process, so the library is registered for the
  // first test only; later tests just assert the remembered result.
  static const bool registered = [] {
    return SUCCEEDED(testsupport::RegisterLibrary(testsupport::TestLibraryPath(QUOL_RENDERERS_UNDER_TEST)));
  }();
  ASSERT_TRUE(registered);
#else
  testsupport::UseSharedRegistry({"quoltacticalrenderers2.so"});
#endif
  // Calling SetUp again replaces the folder, so databases made earlier must no longer be in use by
  // then.
  folder = std::make_unique<testsupport::TempDirectory>();
}

// Resets the set's cursor first, so the same set can be read repeatedly. The order is the set's
// own, which tests rely on when they index the result.
std::vector<PlacedText> ReadPlacedTexts(ISet* texts) {
  std::vector<PlacedText> placed;
  texts->Reset();
  IUnknownPtr member;
  while (texts->Next(&member) == S_OK) {
    IAttributeTextPtr text(member);
    CComBSTR words;
    double height = 0, x = 0, y = 0, angle = 0;
    quolTextJustifyEnum justify = quolTextJustifyCenter;
    IPointPtr location;
    text->get_Text(&words);
    text->get_Height(&height);
    text->get_Angle(&angle);
    text->get_Justify(&justify);
    text->get_Location(&location);
    location->QueryCoords(&x, &y);
    // An empty BSTR may be a null pointer, from which a wstring must not be built.
    placed.push_back({std::wstring(words.m_str ? words.m_str : L"", words.Length()), x, y, height, justify, angle});
  }
  return placed;
}

// An empty result covers both a solid line and an object without line properties.
std::vector<std::pair<double, double>> DashesOf(IUnknown* line) {
  std::vector<std::pair<double, double>> dashes;
  ILinePropertiesPtr properties(line);
  if (!properties) return dashes;
  ITemplatePtr pattern;
  properties->get_Template(&pattern);
  if (!pattern) return dashes;
  LONG count = 0;
  pattern->get_PatternElementCount(&count);
  for (LONG i = 0; i < count; ++i) {
    double mark = 0, gap = 0;
    pattern->QueryPatternElement(i, &mark, &gap);
    dashes.emplace_back(mark, gap);
  }
  return dashes;
}

CComPtr<IFeatureClass> FrameworkTest::NewFeatureClass(LONG geometryType, LONG idLength, const wchar_t* idField,
                                                      std::initializer_list<const wchar_t*> textFields,
                                                      LONG textLength) {
  // The counter gives each call its own database, data1.gdb, data2.gdb and so on, which is why the
  // feature class can have the same name in all of them.
  const std::wstring name = L"data" + std::to_wstring(++databases) + L".gdb";
  CComPtr<IFeatureWorkspace> workspace =
      coretest::NewHostDatabase(CLSID_FileGDBWorkspaceFactory, folder->Path(), name.c_str());
  std::vector<testsupport::ClassField> columns = {{idField, vexoFieldTypeString, idLength}};
  for (const wchar_t* text : textFields) columns.push_back({text, vexoFieldTypeString, textLength});
  CComPtr<IFields> fields = testsupport::FeatureClassFields(geometryType, columns);
  EXPECT_TRUE(fields);
  CComPtr<IFeatureClass> featureClass;
  EXPECT_EQ(S_OK, workspace->CreateFeatureClass(CComBSTR(L"graphics"), fields, nullptr, nullptr,
                                                vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &featureClass));
  return featureClass;
}

// Shape and identifier are set on the new row in memory; Store then writes both. The field is
// looked up by name, so its position in the class does not matter.
CComPtr<IFeature> FrameworkTest::AddFeature(IFeatureClass* featureClass, IGeometry* shape, const wchar_t* symbolId,
                                           const wchar_t* idField) {
  CComPtr<IFeature> feature;
  EXPECT_EQ(S_OK, featureClass->CreateFeature(&feature));
  feature->putref_Shape(shape);
  LONG index = -1;
  featureClass->FindField(CComBSTR(idField), &index);
  feature->put_Value(index, CComVariant(symbolId));
  EXPECT_EQ(S_OK, feature->Store());
  return feature;
}

}  // namespace frameworktest

#ifndef QUOL_RENDERERS_UNDER_TEST
// The test program holds the framework's helpers but none of its classes.
std::span<platform::ClassMapEntry> TacticalRenderersClassMap() { return {}; }
#endif
