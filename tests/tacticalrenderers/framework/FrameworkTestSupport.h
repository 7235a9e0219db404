// Shared ground of the renderer framework tests: the host, core and renderer libraries registered once per
// program; features of a file geodatabase made for the test; a display over a map box.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ComVariant.h"
#include "tests/core/tactical/TacticalTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "tests/support/TestEnvironment.h"

namespace frameworktest {

// An attribute text as placed: its text, anchor, height, justification and angle.
struct PlacedText {
  std::wstring text;
  double x, y, height;
  quolTextJustifyEnum justify;
  double angle = 0;
};
// The attribute texts of a set, in its order.
std::vector<PlacedText> ReadPlacedTexts(ISet* texts);
// The (mark, gap) pairs of a line symbol's dash template; none for a solid line.
std::vector<std::pair<double, double>> DashesOf(IUnknown* line);

class FrameworkTest : public tactest::TacticalTest {
 protected:
  void SetUp() override;
  // A feature class of the geometry type in a new file geodatabase, with a text field `idField` of
  // `idLength` characters and text fields of `textLength` characters named `textFields`.
  CComPtr<IFeatureClass> NewFeatureClass(LONG geometryType, LONG idLength = 15, const wchar_t* idField = L"Symbol_ID",
                                         std::initializer_list<const wchar_t*> textFields = {}, LONG textLength = 10);
  // A stored feature of the class with the shape and identifier (in the field `idField`).
  CComPtr<IFeature> AddFeature(IFeatureClass* featureClass, IGeometry* shape, const wchar_t* symbolId,
                               const wchar_t* idField = L"Symbol_ID");

  std::unique_ptr<testsupport::TempDirectory> folder;
  int databases = 0;
};

}  // namespace frameworktest
