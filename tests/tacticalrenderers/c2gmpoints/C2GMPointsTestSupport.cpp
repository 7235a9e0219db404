/*
 * Makes identifiers and point elements with modifier texts, and draws them through the one
 * renderer that SetUp creates for each test.
 */
#include "tests/tacticalrenderers/c2gmpoints/C2GMPointsTestSupport.h"

#include <utility>

namespace c2gmpointstest {

// A six-character code gives the full 15 characters: "GPPW--" with the default letters becomes
// "GFGPGPPW------X".
std::wstring IdOf(const std::wstring& code, wchar_t affiliation, wchar_t status) {
  return std::wstring(L"G") + affiliation + L"G" + status + code + L"----X";
}

void C2GMPointsTest::SetUp() {
  C2GeneralTest::SetUp();
  points = Renderer(CLSID_C2GMPoints2525B);
}

ITacticalElementPtr C2GMPointsTest::PointElement(const std::wstring& id, const PointTexts& texts, double x, double y) {
  ITacticalElementPtr element = Element(id, IGeometryPtr(Point(x, y)));
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  // The first pair is spelled out because it fixes the list's element type; the braced ones after
  // it convert to that type.
  for (auto [key, value] : {std::pair{L"Name", &texts.name}, {L"DTG", &texts.dtg}, {L"DTG1", &texts.dtg1},
                            {L"Location", &texts.location}, {L"Info", &texts.info}, {L"Info1", &texts.info1},
                            {L"EType", &texts.type}})
    if (!value->empty()) properties->SetProperty(CComBSTR(key), CComVariant(value->c_str()));
  return element;
}

// Successive calls within a test share the same renderer, so a text kept from one drawing would
// show up in the next.
C2GMPointsTest::Built C2GMPointsTest::Draw(const std::wstring& id, const PointTexts& texts, bool labelled,
                                           double size, double textSize, bool affiliationColours) {
  return Build(points, PointElement(id, texts), size, textSize, labelled, affiliationColours);
}

// A symbol that is no simple fill leaves the pointer null and counts as not solid, as does a style
// that cannot be read, since it starts as hollow.
bool C2GMPointsTest::Solid(const ShapeSet& set, LONG index) {
  ISimpleFillSymbolPtr fill(set.Symbol(index));
  vexoSimpleFillStyle style = vexoSFSHollow;
  if (fill) fill->get_Style(&style);
  return fill && style == vexoSFSSolid;
}

}  // namespace c2gmpointstest
