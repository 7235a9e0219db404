/*
 * Checks feature classes end to end through their COM interfaces, running every test once for each
 * database kind that the list at the bottom names. A test makes a new database, adds rows through
 * the support helpers and keeps the identifiers that AddRow returns. It then reads the rows back
 * by GetFeature, by a filtered search or by comparing two features, and matches them with shapes,
 * identifiers or event texts worked out by hand. The spatial tests share one checker that both
 * searches and counts, so the two paths must agree. Expected identifiers are listed in the order
 * the rows were added, and the comparison depends on that order.
 */
#include <cmath>
#include <cwchar>

#include "platform/ConnectionPoints.h"
#include "platform/atl/ComObject.h"
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

namespace gdbtest {
namespace {

class FeatureClassTest : public GeodatabaseTest, public ::testing::WithParamInterface<Kind> {};

// A square exterior ring running clockwise (positive area) with a counter-clockwise hole; every vertex has
// its own Z.
const std::vector<std::vector<VertexZ>> kSquareWithHole = {
    {{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}, {0, 0, 1}},
    {{2, 2, 5}, {4, 2, 6}, {4, 4, 7}, {2, 4, 8}, {2, 2, 5}},
};

// Compares with EXPECT_EQ, not a tolerance, so each coordinate must come back as the identical
// double. A NaN Z would fail even against itself, so this suits only shapes whose Z values are all
// set. The ASSERT on the sizes ends only this helper, before an index can run past the shorter
// list; the calling test goes on.
void ExpectSameParts(const std::vector<std::vector<VertexZ>>& expected, const std::vector<std::vector<VertexZ>>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (size_t p = 0; p < expected.size(); ++p) {
    ASSERT_EQ(expected[p].size(), actual[p].size()) << "part " << p;
    for (size_t i = 0; i < expected[p].size(); ++i) {
      EXPECT_EQ(expected[p][i].x, actual[p][i].x) << p << "/" << i;
      EXPECT_EQ(expected[p][i].y, actual[p][i].y) << p << "/" << i;
      EXPECT_EQ(expected[p][i].z, actual[p][i].z) << p << "/" << i;
    }
  }
}

// A shape a spatial filter of the intersection is given, and the rows it finds in order.
struct IntersectionCase {
  // Printed with a failure, to tell which case of the table broke.
  const char* name;
  CComPtr<IGeometry> shape;
  std::vector<LONG> expected;
};

// Searching and counting the rows each case's shape intersects finds those expected.
void ExpectIntersecting(ITable* table, const std::vector<IntersectionCase>& cases) {
  for (const IntersectionCase& c : cases) {
    CComPtr<ISpatialFilter> filter = Create<ISpatialFilter>(CLSID_SpatialFilter);
    filter->putref_Geometry(c.shape);
    filter->put_SpatialRel(vexoSpatialRelIntersects);
    EXPECT_EQ(c.expected, Search(table, filter)) << c.name;
    // Starts at -1, which no expected size equals, so a count that was never written cannot pass
    // for zero rows found.
    LONG count = -1;
    EXPECT_EQ(S_OK, CComQIPtr<IFeatureClass>(table)->FeatureCount(filter, &count)) << c.name;
    EXPECT_EQ(static_cast<LONG>(c.expected.size()), count) << c.name;
  }
}

TEST_P(FeatureClassTest, ShapesKeepTheirVerticesZAndRingOrientation) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, true, {{L"id", vexoFieldTypeString, 20}});
  CComPtr<IFeatureClass> lines = MakeFeatureClass(workspace, L"Lines", vexoGeometryPolyline, true, {{L"id", vexoFieldTypeString, 20}});
  CComPtr<IFeatureClass> points = MakeFeatureClass(workspace, L"Points", vexoGeometryPoint, false, {});
  LONG shapeType = 0;
  areas->get_ShapeType(&shapeType);
  EXPECT_EQ(vexoGeometryPolygon, shapeType);

  // AddRow works on ITable while the geometry checks need IFeatureClass, so both interfaces of
  // each class are held.
  CComQIPtr<ITable> areaTable(areas), lineTable(lines), pointTable(points);
  LONG square = AddRow(areaTable, {{L"id", CComVariant(L"sq")}}, MakeShape(CLSID_Polygon, kSquareWithHole));
  const std::vector<std::vector<VertexZ>> path = {{{0, 0, 0.5}, {3, 4, 1.5}, {6, 0, 2.5}}, {{7, 7, 9}, {8, 8, 10}}};
  LONG line = AddRow(lineTable, {{L"id", CComVariant(L"ln")}}, MakeShape(CLSID_Polyline, path));
  // The Z is NaN here, so this point is checked further down by its x and y alone: ExpectSameParts
  // would fail on NaN, which equals nothing.
  LONG point = AddRow(pointTable, {}, MakeShape(CLSID_Point, {{{5, 6, std::nan("")}}}));

  CComPtr<IFeature> feature;
  ASSERT_EQ(S_OK, areas->GetFeature(square, &feature));
  CComPtr<IGeometry> shape;
  ASSERT_EQ(S_OK, feature->get_Shape(&shape));
  vexoGeometryType type;
  shape->get_GeometryType(&type);
  EXPECT_EQ(vexoGeometryPolygon, type);  // not the driver's multi-polygon wrapper
  ExpectSameParts(kSquareWithHole, PartsOf(shape));
  // The 10 by 10 exterior counts as +100 and the 2 by 2 hole, running the other way, as -4, giving
  // 96. A hole returned clockwise would add to the area instead.
  EXPECT_DOUBLE_EQ(100.0 - 4.0, AreaOf(shape));
  VARIANT_BOOL zAware = VARIANT_FALSE;
  CComQIPtr<IZAware>(shape)->get_ZAware(&zAware);
  EXPECT_EQ(VARIANT_TRUE, zAware);
  CComPtr<ISpatialReference> reference;
  shape->get_SpatialReference(&reference);
  LONG code = 0;
  ASSERT_TRUE(reference);
  reference->get_FactoryCode(&code);
  // 4326 is the EPSG code of WGS 84. The test sets no reference itself, so this also checks that
  // the one given during set-up reaches a shape that is read back.
  EXPECT_EQ(4326, code);
  // The shape is the feature's own object; a shape copy is another object with the same content.
  CComPtr<IGeometry> again, copy;
  feature->get_Shape(&again);
  feature->get_ShapeCopy(&copy);
  EXPECT_EQ(shape.p, again.p);
  EXPECT_NE(shape.p, copy.p);
  ExpectSameParts(kSquareWithHole, PartsOf(copy));

  CComPtr<IFeature> lineFeature, pointFeature;
  ASSERT_EQ(S_OK, lines->GetFeature(line, &lineFeature));
  CComPtr<IGeometry> lineShape;
  lineFeature->get_Shape(&lineShape);
  ExpectSameParts(path, PartsOf(lineShape));
  ASSERT_EQ(S_OK, points->GetFeature(point, &pointFeature));
  CComPtr<IGeometry> pointShape;
  pointFeature->get_Shape(&pointShape);
  double x = 0, y = 0;
  CComQIPtr<IPoint>(pointShape)->QueryCoords(&x, &y);
  EXPECT_EQ(5.0, x);
  EXPECT_EQ(6.0, y);

  CComPtr<IEnvelope> extent;
  ASSERT_EQ(S_OK, CComQIPtr<IGeoDataset>(areas)->get_Extent(&extent));
  double xMin, yMin, xMax, yMax;
  extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::vector<double>{0, 0, 10, 10}), (std::vector<double>{xMin, yMin, xMax, yMax}));
}

TEST_P(FeatureClassTest, CounterClockwiseExteriorsComeBackClockwiseFromTheSameStart) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, true, {});
  // The shoelace sum of this ring is -100. Turning it round while keeping (0, 0) first swaps the
  // second and fourth vertices, so (10, 0) must carry its Z of 4 to fourth place and (0, 10) its Z
  // of 2 to second.
  const std::vector<std::vector<VertexZ>> reversed = {{{0, 0, 1}, {10, 0, 4}, {10, 10, 3}, {0, 10, 2}, {0, 0, 1}}};
  LONG oid = AddRow(CComQIPtr<ITable>(areas), {}, MakeShape(CLSID_Polygon, reversed));
  CComPtr<IFeature> feature;
  areas->GetFeature(oid, &feature);
  CComPtr<IGeometry> shape;
  feature->get_Shape(&shape);
  // Whether the database kept the ring as written (a GeoPackage) or stored it clockwise (a file
  // geodatabase), it reads back clockwise from the same start, each vertex with its own Z.
  ExpectSameParts({{{0, 0, 1}, {0, 10, 2}, {10, 10, 3}, {10, 0, 4}, {0, 0, 1}}}, PartsOf(shape));
  EXPECT_DOUBLE_EQ(100.0, AreaOf(shape));
}

TEST_P(FeatureClassTest, SpatialFiltersSelectByTheirRelation) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, false, {});
  CComQIPtr<ITable> table(areas);
  auto square = [](double x, double y, double size) {
    return MakeShape(CLSID_Polygon, {{{x, y, 0}, {x, y + size, 0}, {x + size, y + size, 0}, {x + size, y, 0}, {x, y, 0}}});
  };
  LONG a = AddRow(table, {}, square(0, 0, 2));
  // Lies away from every filter shape below, so it must never be found; its identifier is not
  // kept.
  AddRow(table, {}, square(10, 10, 2));
  // A triangle whose envelope covers (4, 4)-(6, 6) but whose area misses that corner.
  LONG triangle = AddRow(table, {}, MakeShape(CLSID_Polygon, {{{3, 3, 0}, {3, 7, 0}, {7, 3, 0}, {3, 3, 0}}}));
  struct Case {
    vexoSpatialRelEnum relation;
    CComPtr<IGeometry> shape;
    std::vector<LONG> expected;
  };
  // The square from 1 to 5 overlaps both the first square and the triangle's corner at (3, 3). The
  // one from 5.5 to 6.5 lies beyond the triangle's long side, x + y = 10, since its nearest corner
  // sums to 11, yet it is within the triangle's envelope of 3 to 7. Contains means that the
  // filter's shape contains the row's: the square from -1 to 3 holds the first square and only
  // touches the triangle at (3, 3).
  const Case cases[] = {
      {vexoSpatialRelIntersects, square(1, 1, 4), {a, triangle}},
      {vexoSpatialRelIntersects, square(5.5, 5.5, 1), {}},
      {vexoSpatialRelEnvelopeIntersects, square(5.5, 5.5, 1), {triangle}},
      {vexoSpatialRelContains, square(-1, -1, 4), {a}},
  };
  for (const Case& c : cases) {
    CComPtr<ISpatialFilter> filter = Create<ISpatialFilter>(CLSID_SpatialFilter);
    filter->putref_Geometry(c.shape);
    filter->put_SpatialRel(c.relation);
    const std::vector<LONG> found = Search(table, filter);
    EXPECT_EQ(c.expected, found) << c.relation;
  }
}

// An area of no area (a ring of two distinct points, as a CSV's WKT makes one) meets a shape along its ring:
// inside a rectangle, across its side, or crossing a diamond; not beside either.
TEST_P(FeatureClassTest, AreasOfNoAreaMeetAShapeAlongTheirRing) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComQIPtr<ITable> table(MakeFeatureClass(workspace, L"Flat", vexoGeometryPolygon, false, {}));
  // The ring goes out to the second point and back to the first, so it is closed but encloses
  // nothing.
  auto flat = [&](double x0, double y0, double x1, double y1) {
    return AddRow(table, {}, MakeShape(CLSID_Polygon, {{{x0, y0, 0}, {x1, y1, 0}, {x0, y0, 0}}}));
  };
  // The declarators run from left to right, so the rows are added in the order the expected lists
  // use. The second line leaves the rectangle through its side x = 2. The third, at x = 2.5,
  // misses the rectangle but touches the diamond at its corner (2.5, 1).
  const LONG inside = flat(0.5, 0.5, 1.5, 1.5), across = flat(1, 1, 3, 1), beyond = flat(2.5, 0, 2.5, 3);
  // Meets neither shape, so finding it would mean the filter lets flat rows through untested.
  flat(3, 3, 4, 4);
  CComPtr<IEnvelope> envelope = Create<IEnvelope>(CLSID_Envelope);
  envelope->PutCoords(0, 0, 2, 2);
  ExpectIntersecting(table, {
      {"envelope", CComQIPtr<IGeometry>(envelope), {inside, across}},
      {"diamond", MakeShape(CLSID_Polygon, {{{1, -0.5, 0}, {-0.5, 1, 0}, {1, 2.5, 0}, {2.5, 1, 0}, {1, -0.5, 0}}}),
       {inside, across, beyond}},
  });
}

// Points meet a rectangle (an envelope, or a polygon of its four corners from any corner) where they lie in it
// or on its edges and corners, and a shape of any other kind (a diamond about the same centre) by its area.
TEST_P(FeatureClassTest, PointsMeetARectangleInsideAndOnItsEdges) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComQIPtr<ITable> table(MakeFeatureClass(workspace, L"Units", vexoGeometryPoint, false, {}));
  auto point = [&](double x, double y) { return AddRow(table, {}, MakeShape(CLSID_Point, {{{x, y, 0}}})); };
  // The diamond holds the points where |x - 1| + |y - 1| is at most 1.5. The corner gives 2 and
  // falls outside, the edge point gives exactly 1.5 and counts as meeting it, and the last two
  // give just over 1 and are inside. Those two miss the rectangle by only 0.000001 and
  // 0.000000001, so a rectangle test with a tolerance that wide would select them and fail.
  const LONG inside = point(1, 1), corner = point(0, 0), edge = point(2, 1.5), beyond = point(2.000001, 1),
             below = point(1, -1e-9);
  point(5, 5);
  CComPtr<IEnvelope> envelope = Create<IEnvelope>(CLSID_Envelope);
  envelope->PutCoords(0, 0, 2, 2);
  ExpectIntersecting(table, {
      {"envelope", CComQIPtr<IGeometry>(envelope), {inside, corner, edge}},
      {"rectangle from its top right", MakeShape(CLSID_Polygon, {{{2, 2, 0}, {2, 0, 0}, {0, 0, 0}, {0, 2, 0}, {2, 2, 0}}}),
       {inside, corner, edge}},
      {"diamond", MakeShape(CLSID_Polygon, {{{1, -0.5, 0}, {-0.5, 1, 0}, {1, 2.5, 0}, {2.5, 1, 0}, {1, -0.5, 0}}}),
       {inside, edge, beyond, below}},
  });
}

// A key clause beside a spatial filter is compared on the rows the shape selects as the clause alone compares
// it: in a file geodatabase ASCII letters without regard to case, in a GeoPackage with regard to it.
TEST_P(FeatureClassTest, KeyClausesWithAndWithoutASpatialFilterCompareAlike) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Keyed", vexoGeometryPolygon, false, {{L"K", vexoFieldTypeString, 10}});
  CComQIPtr<ITable> table(areas);
  auto square = [](double x, double y, double size) {
    return MakeShape(CLSID_Polygon, {{{x, y, 0}, {x, y + size, 0}, {x + size, y + size, 0}, {x + size, y, 0}, {x, y, 0}}});
  };
  const LONG upper = AddRow(table, {{L"K", CComVariant(L"ABC")}}, square(0, 0, 2));
  const LONG lower = AddRow(table, {{L"K", CComVariant(L"abc")}}, square(1, 1, 2));
  const LONG far = AddRow(table, {{L"K", CComVariant(L"ABC")}}, square(10, 10, 2));
  // This square meets the filter shape below, so only the key clause can keep it out. The row
  // before it is the opposite: its key can match, but its square is too far away.
  AddRow(table, {{L"K", CComVariant(L"XYZ")}}, square(0, 1, 2));
  const bool ignoresCase = GetParam() == Kind::FileGdb;
  struct Case {
    const wchar_t* where;
    std::vector<LONG> all, near;
  };
  // For K = 'abc' a file geodatabase finds three rows by the clause alone and loses the far one
  // once the shape is added; a GeoPackage finds the lower-case row both times. In the second
  // clause 'none' matches no row, so the OR must give what K = 'ABC' gives by itself.
  const Case cases[] = {
      {L"K = 'abc'", ignoresCase ? std::vector<LONG>{upper, lower, far} : std::vector<LONG>{lower},
       ignoresCase ? std::vector<LONG>{upper, lower} : std::vector<LONG>{lower}},
      {L"K = 'ABC' OR K = 'none'", ignoresCase ? std::vector<LONG>{upper, lower, far} : std::vector<LONG>{upper, far},
       ignoresCase ? std::vector<LONG>{upper, lower} : std::vector<LONG>{upper}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.all, Search(table, c.where));
    CComPtr<ISpatialFilter> filter = Create<ISpatialFilter>(CLSID_SpatialFilter);
    filter->putref_Geometry(square(-1, -1, 5));
    filter->put_SpatialRel(vexoSpatialRelIntersects);
    filter->put_WhereClause(CComBSTR(c.where));
    const std::vector<LONG> found = Search(table, filter);
    // Copying each wide character into a narrow one loses nothing here, because the clauses are
    // plain ASCII.
    EXPECT_EQ(c.near, found) << std::string(c.where, c.where + wcslen(c.where));
  }
}

// Records the object-class events it receives: the kind, the object identifier and, for changes, whether
// the shape changed.
class EventLog : public CComObjectRootEx<CComSingleThreadModel>, public IObjectClassEvents {
 public:
  BEGIN_COM_MAP(EventLog)
    COM_INTERFACE_ENTRY(IObjectClassEvents)
  END_COM_MAP()
  STDMETHOD(OnCreate)(IObject* object) override { return Note(L"create", object); }
  STDMETHOD(OnDelete)(IObject* object) override { return Note(L"delete", object); }
  // Asks the object about its shape while the event is still being delivered. If the object does
  // not offer IFeatureChanges, the flag stays false and a plain change is noted.
  STDMETHOD(OnChange)(IObject* object) override {
    VARIANT_BOOL changed = VARIANT_FALSE;
    CComQIPtr<IFeatureChanges> changes(object);
    if (changes) changes->get_ShapeChanged(&changed);
    return Note(changed ? L"change shape" : L"change", object);
  }
  // One text for each event in order of arrival, such as "change shape 1"; the test reads it
  // directly through its pointer to the object.
  std::vector<std::wstring> entries;

 private:
  // An object that does not offer IFeature gets a suffix, so the exact comparison in the test also
  // proves that handlers receive features and not bare rows. The -1 stays in the text if no
  // identifier is given.
  HRESULT Note(const wchar_t* what, IObject* object) {
    LONG oid = -1;
    object->get_OID(&oid);
    CComQIPtr<IFeature> feature(object);
    entries.push_back(std::wstring(what) + L" " + std::to_wstring(oid) + (feature ? L"" : L" (no feature)"));
    return S_OK;
  }
};

TEST_P(FeatureClassTest, EditsFireObjectClassEventsInsideTheCall) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, true, {{L"name", vexoFieldTypeString, 20}});
  CComObject<EventLog>* log = nullptr;
  ASSERT_EQ(S_OK, CComObject<EventLog>::CreateInstance(&log));
  // CreateInstance returns an object with no reference counted yet. This pointer takes the first
  // one, and the raw log pointer stays usable while it is held.
  CComPtr<IUnknown> sink(log->GetUnknown());
  // Opening the class again gives the same object, so its events reach every user.
  CComPtr<IFeatureClass> same;
  // The class was created as "Areas", so this also checks that names are found without regard to
  // case.
  workspace->OpenFeatureClass(CComBSTR(L"areas"), &same);
  EXPECT_EQ(areas.p, same.p);
  DWORD cookie = 0;
  ASSERT_EQ(S_OK, AtlAdvise(same, sink, IID_IObjectClassEvents, &cookie));

  CComPtr<IFeature> feature;
  ASSERT_EQ(S_OK, areas->CreateFeature(&feature));
  LONG before = 0;
  feature->get_OID(&before);
  // A new feature has no row yet; it reports -1 until the first Store gives it an identifier.
  EXPECT_EQ(-1, before);
  feature->putref_Shape(MakeShape(CLSID_Polygon, kSquareWithHole));
  ASSERT_EQ(S_OK, feature->Store());
  LONG oid = -1;
  feature->get_OID(&oid);
  LONG name = FieldIndex(CComQIPtr<IClass>(areas), L"name");
  // Only an attribute is set before this Store, so the log must show a change without the shape
  // mark.
  feature->put_Value(name, CComVariant(L"renamed"));
  ASSERT_EQ(S_OK, feature->Store());
  // Moving the feature's own shape in place is a shape change.
  CComPtr<IGeometry> shape;
  feature->get_Shape(&shape);
  // The shape is not put back with putref_Shape, so Store itself has to notice that the object it
  // handed out has moved.
  CComQIPtr<ITransform2D>(shape)->Move(1, 0);
  ASSERT_EQ(S_OK, feature->Store());
  ASSERT_EQ(S_OK, feature->Delete());
  std::wstring id = std::to_wstring(oid);
  // The log is compared straight after the calls, with no waiting and no message loop, so the
  // events must have arrived before each call returned. CreateFeature leaves no entry of its own.
  EXPECT_EQ((std::vector<std::wstring>{L"create " + id, L"change " + id, L"change shape " + id, L"delete " + id}), log->entries);

  CComPtr<IFeature> gone;
  EXPECT_EQ(E_FAIL, areas->GetFeature(oid, &gone));
  EXPECT_EQ(nullptr, gone.p);
  // The feature object outlives its row, and storing it must fail rather than create the row
  // again.
  EXPECT_EQ(E_FAIL, feature->Store());
  ASSERT_EQ(S_OK, AtlUnadvise(same, IID_IObjectClassEvents, cookie));
  AddRow(CComQIPtr<ITable>(areas), {}, MakeShape(CLSID_Polygon, kSquareWithHole));
  // Still the four entries from above: neither the failed Store nor the row added after the
  // unadvise reached the sink.
  EXPECT_EQ(4u, log->entries.size());
}

TEST_P(FeatureClassTest, FreshFeaturesCompareEqualByContent) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, true, {{L"name", vexoFieldTypeString, 20}});
  LONG oid = AddRow(CComQIPtr<ITable>(areas), {{L"name", CComVariant(L"a")}}, MakeShape(CLSID_Polygon, kSquareWithHole));
  CComPtr<IFeature> held, fresh;
  areas->GetFeature(oid, &held);
  areas->GetFeature(oid, &fresh);
  EXPECT_NE(held.p, fresh.p);
  VARIANT_BOOL equal = VARIANT_FALSE;
  CComQIPtr<IRowCompare>(held)->IsEqual(fresh, &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  CComPtr<IGeometry> shape;
  fresh->get_Shape(&shape);
  // Moves only the shape of the second object and stores nothing. The two then differ only if each
  // feature has its own shape and the comparison looks at the shape's content.
  CComQIPtr<ITransform2D>(shape)->Move(0, 1);
  // The flag still holds true from the first comparison, so the false expected next has to be
  // written by this call.
  CComQIPtr<IRowCompare>(held)->IsEqual(fresh, &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
}

// The last argument names each run after its kind. GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FeatureClassTest, ::testing::Values(Kind::FileGdb, Kind::GeoPackage),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

}  // namespace
}  // namespace gdbtest
