// The checks every combat-service-support and fire-support family renderer passes, as one parameterised
// fixture: each family's test program instantiates FamilyChecksTest with its FamilyCase. Identity and
// catalogue; acceptance of every catalogue code (any affiliation and status, lower case, features) and refusal
// of the wrong geometry, a short identifier, another scheme or category, a code one letter off and a code of
// another family, each with its status; vertex-count rules; a feature and an element drawn alike; every
// catalogue row's sample element drawn; and, where an all-graphics renderer holds the family, the family
// reached through it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace familychecks {

using c2generaltest::Box;
using c2generaltest::Part;
using c2generaltest::PlacedText;
using c2generaltest::ShapeSet;
using c2generaltest::XY;

struct FamilyCase {
  const char* label;
  const CLSID* clsid;
  const IID* identity;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* progId;
  vexoGeometryType geometry;
  wchar_t category;                     // "S" or "F"
  std::vector<std::wstring> codes;      // the catalogue's, in its order
  std::map<std::wstring, LONG> counts;  // codes of lines with a fixed vertex count
  quolRendererStatusEnum countStatus = quolRendererStatusPoint2;  // per code with a fixed count: Point2 or Point3
  std::wstring foreignCode;             // a code of another family of the category
  const CLSID* allGraphics = nullptr;   // the all-graphics renderer that holds the family, if any
  std::map<std::wstring, quolRendererStatusEnum> countStatuses{};  // codes whose count status is not countStatus
};

void PrintTo(const FamilyCase& family, std::ostream* out);

// Attribute texts by key (such as "Name", "DTG1", "EType") set on an element, which is handed back.
using TextPairs = std::vector<std::pair<const wchar_t*, const wchar_t*>>;
ITacticalElementPtr WithTexts(ITacticalElementPtr element, const TextPairs& texts);

class FamilyChecksTest : public c2generaltest::C2GeneralTest, public ::testing::WithParamInterface<FamilyCase> {
 protected:
  void SetUp() override;
  // An identifier of the family: "G", the affiliation, the category, "P", the code, "-----X" to 15 letters.
  std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F') const;
  // A shape the code accepts: a point, a square, or a line of `vertices` (its fixed count by default).
  IGeometryPtr ShapeFor(const std::wstring& code, LONG vertices = 0);
  IGeometryPtr WrongShape();

  ICacheRendererPtr renderer;
};

}  // namespace familychecks
