// Copies, comparison and stream round trips of every kind of geometry, bags with members of another
// library, and loads that fail without losing the object.
#include <algorithm>
#include <limits>

#include "tests/host/geometry/GeometryTestSupport.h"
#include "tests/host/geometry/MemoryStream.h"

// Runs one set of sample geometries through copying, comparing and saving, with IsEqual on the
// IClone interface as the common yardstick. A round trip saves to a MemoryStream, rewinds it, and
// loads into a new object of the saved class. Failed loads and refused assignments are checked
// against an object that already has content, which must stay as it was. Envelopes are also
// compared byte by byte, because equal envelopes should have the same saved form. A hand-written
// geometry class stands in a bag to show which interfaces the bag calls on its members.
QUOL_SMARTPTR(IPersistStream);

namespace geometrytest {
namespace {

// A geometry of another library: it answers IGeometry and ITransform2D only, and counts its moves.
class ForeignGeometry final : public IGeometry, public ITransform2D {
 public:
  // Counts calls to Move; the other transforms are accepted without being counted.
  int moves = 0;
  ULONG references = 1;

  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override {
    *type = vexoGeometryPoint;
    return S_OK;
  }
  STDMETHOD(get_Dimension)(vexoGeometryDimension* d) override {
    *d = vexoGeometry0Dimension;
    return S_OK;
  }
  STDMETHOD(get_SpatialReference)(ISpatialReference** r) override {
    *r = nullptr;
    return S_OK;
  }
  STDMETHOD(putref_SpatialReference)(ISpatialReference*) override { return S_OK; }
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL* e) override {
    *e = VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(SetEmpty)() override { return S_OK; }
  // The box is fixed and does not follow Move. Its upper y of 102 differs from the other bounds,
  // so a test can recognise it in a bag's extent.
  STDMETHOD(QueryEnvelope)(IEnvelope* e) override { return e->PutCoords(100, 100, 101, 102); }
  // Not available, so a bag can learn this member's extent through QueryEnvelope alone.
  STDMETHOD(get_Envelope)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(Project)(ISpatialReference*) override { return S_OK; }
  STDMETHOD(SnapToSpatialReference)() override { return S_OK; }
  STDMETHOD(GeoNormalize)() override { return S_OK; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return S_OK; }
  STDMETHOD(Move)(double, double) override {
    ++moves;
    return S_OK;
  }
  STDMETHOD(MoveVector)(ILine*) override { return S_OK; }
  STDMETHOD(Scale)(IPoint*, double, double) override { return S_OK; }
  STDMETHOD(Rotate)(IPoint*, double) override { return S_OK; }
  STDMETHOD(Transform)(vexoTransformDirection, ITransformation*) override { return S_OK; }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    // IUnknown is reached through both bases, so one of them has to be chosen. Giving the
    // IGeometry side every time keeps the identity pointer constant, as COM requires.
    if (iid == IID_IUnknown || iid == IID_IGeometry) *object = static_cast<IGeometry*>(this);
    else if (iid == IID_ITransform2D) *object = static_cast<ITransform2D*>(this);
    else {
      *object = nullptr;
      // Requests for IClone and IPersistStream end here, with the output pointer cleared, which
      // makes this a member that can be neither copied nor saved.
      return E_NOINTERFACE;
    }
    ++references;
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  // Counts down but never deletes, because the test keeps the object on the stack.
  STDMETHOD_(ULONG, Release)() override { return --references; }
};

class ClonePersistTest : public GeometryTest {
 protected:
  // The kinds of geometry with some content each, curves included.
  std::vector<IGeometryPtr> Samples() {
    // The bag test expects exactly eleven members, so its count must change along with this list.
    std::vector<IGeometryPtr> out;
    out.push_back(IGeometryPtr(Point(1, 2, 3)));
    out.push_back(IGeometryPtr(EnvelopeOf(0, 1, 2, 3)));
    out.push_back(IGeometryPtr(Line({0, 0}, {3, 4})));
    out.push_back(IGeometryPtr(Circle({1, 1}, 2, true)));
    IConstructEllipticArcPtr ellipse = Create<IConstructEllipticArc>(CLSID_EllipticArc);
    ellipse->ConstructEnvelope(EnvelopeOf(-2, -1, 2, 1));
    out.push_back(IGeometryPtr(ellipse));
    IBezierCurvePtr bezier = Create<IBezierCurve>(CLSID_BezierCurve);
    // One control point has a height and the others are given none, so copies and streams have to
    // keep z point by point.
    bezier->PutControlPoints(Point(0, 0, 9), Point(1, 2), Point(3, 2), Point(4, 0));
    out.push_back(IGeometryPtr(bezier));
    IPointCollectionPtr multi = Create<IPointCollection>(CLSID_Multipoint);
    multi->AddPoint(Point(1, 1));
    multi->AddPoint(Point(2, 5, 1));
    out.push_back(IGeometryPtr(multi));
    out.push_back(IGeometryPtr(PathOf({{0, 0}, {1, 1}, {2, 0}})));
    out.push_back(IGeometryPtr(RingOf({{0, 0}, {0, 1}, {1, 0}})));
    ISegmentCollectionPtr line = Create<ISegmentCollection>(CLSID_Polyline);
    line->AddSegment(ISegmentPtr(Line({0, 0}, {1, 0})));
    // The circle starts at its top (5, 6), away from the end of the line at (1, 0), so this
    // polyline has two parts of different segment kinds.
    line->AddSegment(ISegmentPtr(Circle({5, 5}, 1, false)));
    out.push_back(IGeometryPtr(line));
    out.push_back(IGeometryPtr(PolygonOf({{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}})));
    return out;
  }
  // A failing IsEqual is recorded as a test failure and also reads as unequal.
  static bool Equal(IUnknown* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    EXPECT_EQ(S_OK, IClonePtr(a)->IsEqual(IClonePtr(b), &equal));
    return equal == VARIANT_TRUE;
  }
};

TEST_F(ClonePersistTest, ClonesAreEqualDeepCopies) {
  for (const IGeometryPtr& g : Samples()) {
    vexoGeometryType type = vexoGeometryNull;
    g->get_GeometryType(&type);
    SCOPED_TRACE(testing::Message() << "type " << type);
    IClonePtr copy;
    ASSERT_EQ(S_OK, IClonePtr(g)->Clone(&copy));
    EXPECT_TRUE(Equal(g, copy));
    // Starts true, so the call itself has to say that the copy is another object.
    VARIANT_BOOL identical = VARIANT_TRUE;
    IClonePtr(g)->IsIdentical(copy, &identical);
    EXPECT_EQ(VARIANT_FALSE, identical);
    // Moves just the copy. If the two shared their points, both would move and still compare
    // equal.
    ITransform2DPtr(copy)->Move(1, 0);
    EXPECT_FALSE(Equal(g, copy));
  }
}

TEST_F(ClonePersistTest, EqualityComparesZAndKind) {
  // NaN differs from itself in floating point, so IsEqual must treat two missing heights as equal
  // on purpose, while 0 against NaN is a real difference.
  EXPECT_TRUE(Equal(Point(1, 2, kNaN), Point(1, 2, kNaN)));
  EXPECT_FALSE(Equal(Point(1, 2, 0), Point(1, 2, kNaN)));
  EXPECT_FALSE(Equal(PolylineOf({{0, 0}, {1, 1}}), PathOf({{0, 0}, {1, 1}})));
  // A new Bezier curve: its unset control points do not make it unequal to its copy.
  IClonePtr bezier(Create<IBezierCurve>(CLSID_BezierCurve)), copy;
  ASSERT_EQ(S_OK, bezier->Clone(&copy));
  EXPECT_TRUE(Equal(bezier, copy));
}

TEST_F(ClonePersistTest, AssignTakesTheSourcesContentOfTheSameKind) {
  IPolygonPtr target = PolygonOf({{0, 0}, {0, 1}, {1, 0}});
  IPolygonPtr source = PolygonOf({{5, 5}, {5, 9}, {9, 9}, {5, 5}});
  ASSERT_EQ(S_OK, IClonePtr(target)->Assign(IClonePtr(source)));
  EXPECT_TRUE(Equal(target, source));
  IEnvelopePtr envelope = Create<IEnvelope>(CLSID_Envelope);
  EXPECT_EQ(S_OK, IClonePtr(envelope)->Assign(IClonePtr(EnvelopeOf(1, 1, 2, 2))));
  // An envelope cannot be assigned to a polygon, and the refusal must come before the target's
  // content is given up; the next check relies on that.
  EXPECT_EQ(E_INVALIDARG, IClonePtr(target)->Assign(IClonePtr(envelope)));
  EXPECT_TRUE(Equal(target, source));
}

TEST_F(ClonePersistTest, StreamRoundTripOfEveryKind) {
  for (const IGeometryPtr& g : Samples()) {
    vexoGeometryType type = vexoGeometryNull;
    g->get_GeometryType(&type);
    SCOPED_TRACE(testing::Message() << "type " << type);
    MemoryStream stream;
    IPersistStreamPtr persist(g);
    ASSERT_EQ(S_OK, persist->Save(&stream, TRUE));
    ULARGE_INTEGER size{};
    persist->GetSizeMax(&size);
    // The reported size has to match the written bytes exactly, although the interface itself
    // would allow an upper bound.
    EXPECT_EQ(stream.bytes.size(), size.QuadPart);
    CLSID clsid;
    persist->GetClassID(&clsid);
    // The new object is made from the class the source reports, the way a reader that does not
    // know the kind in advance would do it.
    IPersistStreamPtr loaded = Create<IPersistStream>(clsid);
    stream.Rewind();
    ASSERT_EQ(S_OK, loaded->Load(&stream));
    EXPECT_TRUE(Equal(g, loaded));
  }
}

TEST_F(ClonePersistTest, BagRoundTripStoresMembersWithTheirClass) {
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  for (const IGeometryPtr& g : Samples()) bag->AddGeometry(g);
  MemoryStream stream;
  ASSERT_EQ(S_OK, IPersistStreamPtr(bag)->Save(&stream, TRUE));
  IPersistStreamPtr loaded = Create<IPersistStream>(CLSID_GeometryBag);
  stream.Rewind();
  ASSERT_EQ(S_OK, loaded->Load(&stream));
  EXPECT_TRUE(Equal(bag, loaded));
  LONG n = 0;
  IGeometryCollectionPtr(loaded)->get_GeometryCount(&n);
  EXPECT_EQ(11, n);
}

TEST_F(ClonePersistTest, TruncatedStreamFailsAndLeavesTheObject) {
  MemoryStream stream;
  IPersistStreamPtr(PolylineOf({{0, 0}, {1, 1}, {2, 0}}))->Save(&stream, TRUE);
  // Cutting at the end lets Load read most of the data before it fails, so a load that filled the
  // target as it went would be caught half done.
  stream.Truncate(stream.bytes.size() - 5);
  IPolylinePtr target = PolylineOf({{7, 7}, {8, 8}});
  stream.Rewind();
  EXPECT_TRUE(FAILED(IPersistStreamPtr(target)->Load(&stream)));
  EXPECT_TRUE(Equal(target, PolylineOf({{7, 7}, {8, 8}})));
}

// An envelope's saved form: the built flag, then xmin, ymin, xmax, ymax, zmin, zmax. A built envelope's
// bounds are ordered numbers; an empty one writes those of a new envelope, whatever it was given, so that its
// form reads back as it is (an inverted or NaN box once saved its bounds beside the empty flag).
TEST_F(ClonePersistTest, EnvelopeFormsReadBackAsTheyAre) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Builds the bytes by hand: 4 for the version, 1 for the z flag, 1 for the built flag and six
  // doubles, 54 in all. This allows forms that a normal Save would not write.
  auto form = [](uint8_t built, std::initializer_list<double> values) {
    MemoryStream stream;
    const int32_t version = 1;
    stream.Write(&version, 4, nullptr);
    const uint8_t zAware = 0;
    stream.Write(&zAware, 1, nullptr);
    stream.Write(&built, 1, nullptr);
    for (double v : values) stream.Write(&v, 8, nullptr);
    stream.Rewind();
    return stream;
  };
  auto saved = [](IUnknown* envelope) {
    MemoryStream stream;
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a lambda that
    // returns one.
    EXPECT_EQ(S_OK, IPersistStreamPtr(envelope)->Save(&stream, TRUE));
    return stream.bytes;
  };
  const std::vector<uint8_t> newForm = saved(Create<IEnvelope>(CLSID_Envelope));
  struct Case {
    const char* what;
    uint8_t built;
    std::initializer_list<double> values;
    bool loads;
  } cases[] = {
      {"built", 1, {0, 1, 2, 3, 0, 0}, true},
      {"built and inverted", 1, {5, 1, 2, 3, 0, 0}, false},
      {"built with a NaN bound", 1, {nan, 1, 2, 3, 0, 0}, false},
      {"empty with bounds", 0, {5, 1, 2, 3, nan, nan}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStream input = form(c.built, c.values);
    // The target has bounds of its own, so a refused load must keep 7 to 8 and an accepted one
    // must replace them.
    IEnvelopePtr target = EnvelopeOf(7, 7, 8, 8);
    const HRESULT hr = IPersistStreamPtr(target)->Load(&input);
    if (!c.loads) {
      EXPECT_TRUE(FAILED(hr));
      EXPECT_TRUE(Equal(target, EnvelopeOf(7, 7, 8, 8)));
      continue;
    }
    ASSERT_EQ(S_OK, hr);
    const std::vector<uint8_t> first = saved(target);
    // The empty form was given 5, 1, 2, 3 and NaN as bounds, and none of these may turn up in what
    // is saved again.
    if (!c.built) {
      EXPECT_EQ(newForm, first);
    }
    MemoryStream again;
    again.bytes = first;
    IEnvelopePtr reloaded = Create<IEnvelope>(CLSID_Envelope);
    ASSERT_EQ(S_OK, IPersistStreamPtr(reloaded)->Load(&again));
    // Saving, loading and saving once more must give the same bytes, so the form no longer changes
    // after the first save.
    EXPECT_EQ(first, saved(reloaded));
    EXPECT_TRUE(Equal(target, reloaded));
  }
  // Emptied after being built: the form of a new envelope.
  IEnvelopePtr emptied = EnvelopeOf(1, 2, 3, 4);
  emptied->SetEmpty();
  EXPECT_EQ(newForm, saved(emptied));
}

TEST_F(ClonePersistTest, BagsUseOnlyTheInterfacesOfForeignMembers) {
  // Declared before the bag, so it outlives the bag's reference to it.
  ForeignGeometry foreign;
  IGeometryCollectionPtr bag = Create<IGeometryCollection>(CLSID_GeometryBag);
  bag->AddGeometry(Point(0, 0));
  ASSERT_EQ(S_OK, bag->AddGeometry(&foreign));
  ITransform2DPtr(bag)->Move(1, 1);
  EXPECT_EQ(1, foreign.moves);
  auto bounds = EnvelopeBounds(IGeometryPtr(bag));
  // The point moved from (0, 0) to (1, 1) and supplies the lower bound; the upper y of 102 is the
  // foreign member's fixed box.
  EXPECT_EQ(1, bounds[0].x);
  EXPECT_EQ(102, bounds[1].y);
  // It cannot be saved: the bag says so and writes nothing.
  MemoryStream stream;
  EXPECT_EQ(E_FAIL, IPersistStreamPtr(bag)->Save(&stream, TRUE));
  EXPECT_TRUE(stream.bytes.empty());
  // Empties the bag while the foreign object is still alive.
  bag->RemoveGeometries(0, 2);
}

}  // namespace
}  // namespace geometrytest
