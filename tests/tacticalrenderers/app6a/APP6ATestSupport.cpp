/*
 * Turns a graphic code into test input for the APP-6A renderer and reads back its answer: the code
 * gives a geometry type and a full identifier, the type gives a shape, and the identifier is
 * searched for the renderer and row behind it. Find and IsSelf use the renderer that SetUp
 * creates, so SetUp has to run first.
 */
#include "tests/tacticalrenderers/app6a/APP6ATestSupport.h"

namespace c2generaltest {

const std::vector<std::wstring> kPrivateCodes = {
    L"BOAIL-", L"BOAIG-", L"BOAIN-", L"BOAIS-", L"BOAIH-", L"BOAID-", L"BOAV--", L"MMPSF-", L"MMPSE-",
    L"BOAMC-", L"FAZT--", L"FAZU--", L"FARS--", L"FARU--", L"FLKP--", L"FLKS--", L"MGAUBO", L"MGAUBM",
    L"MGAUBR", L"MGLBL-", L"MGLBF-", L"MMPBL-", L"MMPBO-", L"GLT---", L"MMDFA-", L"MMDFP-", L"BWE---",
    L"BWI---", L"BWF---", L"BOATD-", L"MGAUAF", L"MGAUAP", L"MGAUAE", L"MGAUAS", L"MGLBGF", L"MGLBGO",
    L"MGLBGK", L"MGLBGS", L"MOLAO-", L"MOLAE-", L"MOLAT-", L"MOLDO-", L"MOLDG-", L"MOLDR-", L"MOLDY-",
    L"MOLDE-", L"MOLDT-", L"MOOTF-", L"MOOTC-", L"MOOTP-", L"MSGEF-", L"MSGEY-"};

// Exact matches in the two lists come first, then the MOL prefix; whatever is left, an unknown
// code included, counts as a polygon. So "MOLAO-" gives a polyline and "FAZT--" a polygon.
vexoGeometryType GeometryOf(const std::wstring& code) {
  static const std::vector<std::wstring> points = {L"BOAIN-", L"BOAIS-", L"BOAIH-", L"BOAID-", L"BOAV--",
                                                   L"BOAMC-", L"BWE---", L"BWI---", L"BWF---", L"BOATD-"};
  static const std::vector<std::wstring> lines = {L"MGLBL-", L"MGLBF-", L"GLT---", L"MMDFA-", L"MMDFP-",
                                                  L"MGLBGF", L"MGLBGO", L"MGLBGK", L"MGLBGS"};
  for (const std::wstring& p : points)
    if (p == code) return vexoGeometryPoint;
  for (const std::wstring& l : lines)
    if (l == code) return vexoGeometryPolyline;
  if (code.rfind(L"MOL", 0) == 0) return vexoGeometryPolyline;
  return vexoGeometryPolygon;
}

// A six-character code gives the full 15 characters: "GLT---" with the defaults becomes
// "GFTPGLT----E--X".
std::wstring IdFor(const std::wstring& code, wchar_t affiliation, wchar_t status) {
  return std::wstring(L"G") + affiliation + (code == L"GLT---" ? L'T' : L'C') + status + code + L"-E--X";
}

void APP6ATest::SetUp() {
  C2GeneralTest::SetUp();
  renderer = Renderer(CLSID_TacticalGraphicAPP6ARenderer);
  all = renderer;
  ASSERT_TRUE(all);
}

IGeometryPtr APP6ATest::ShapeFor(vexoGeometryType type, LONG points) {
  switch (type) {
    case vexoGeometryPoint:
      return IGeometryPtr(Point(0, 0));
    case vexoGeometryPolyline: {
      // `points` matters only here. Four points give (-30, -5), (-15, 5), (0, -5) and then (-4,
      // 8), set back from the third; with two or fewer there is no such back point.
      IPointCollectionPtr line = Create<IPointCollection>(CLSID_Polyline).p;
      // A zigzag eastwards whose last point lies beside the one before (the back of an arrowhead).
      for (LONG i = 0; i < points; ++i)
        line->AddPoint(i + 1 == points && points > 2 ? Point(-30 + 15 * (i - 1) - 4, 8) : Point(-30 + 15 * i, i % 2 ? 5 : -5));
      return IGeometryPtr(line);
    }
    default:
      return IGeometryPtr(Polygon({{-20, 10}, {20, 10}, {20, -10}, {-20, -10}, {-20, 10}}));
  }
}

APP6ATest::Found APP6ATest::Find(const std::wstring& id) {
  Found found;
  ITacticalGraphicRenderer* child = nullptr;
  IGraphicDef* row = nullptr;
  VARIANT_BOOL known = VARIANT_FALSE;
  EXPECT_EQ(S_OK, all->CanRenderSymbolID(CComBSTR(id.c_str()), &found.type, &child, &row, &known));
  // The call hands over its references in raw pointers; `false` adopts them without another
  // AddRef, so each is released once.
  found.renderer = ITacticalGraphicRendererPtr(child, false);
  found.row = IGraphicDefPtr(row, false);
  EXPECT_EQ(known == VARIANT_TRUE, found.renderer != nullptr);
  return found;
}

// Pointers to different interfaces of one object may differ, so both sides are reduced to
// IUnknown, which COM keeps unique per object.
bool APP6ATest::IsSelf(IUnknown* other) const {
  if (!other) return false;
  IUnknownPtr self(renderer);
  IUnknown* them = nullptr;
  other->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&them));
  const bool same = them == self.GetInterfacePtr();
  if (them) them->Release();
  return same;
}

}  // namespace c2generaltest
