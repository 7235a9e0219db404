// Shared ground of the APP-6A renderer tests: the built library's APP-6A renderer, its own codes in catalogue
// order with their geometry, identifiers and shapes for them, and the identifier search.
#pragma once

#include <string>
#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {

// The 52 codes the renderer draws itself, in the order its catalogue ends with them.
extern const std::vector<std::wstring> kPrivateCodes;
vexoGeometryType GeometryOf(const std::wstring& code);
// A friendly present identifier of the code (category "T" for the delay, "C" otherwise), echelon "E".
std::wstring IdFor(const std::wstring& code, wchar_t affiliation = L'F', wchar_t status = L'P');

class APP6ATest : public C2GeneralTest {
 protected:
  void SetUp() override;

  // A shape of the geometry type about the origin; lines and areas with about `points` vertices.
  IGeometryPtr ShapeFor(vexoGeometryType type, LONG points);
  struct Found {
    ITacticalGraphicRendererPtr renderer;
    IGraphicDefPtr row;
    SHORT type = 0;
  };
  Found Find(const std::wstring& id);
  bool IsSelf(IUnknown* other) const;

  ICacheRendererPtr renderer;
  ITacticalGraphicAPP6ARendererPtr all;
};

}  // namespace c2generaltest
