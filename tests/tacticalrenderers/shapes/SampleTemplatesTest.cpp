// The sample-element templates: every template's vertices for a reference envelope, the width-only scaling
// of all but the zig-zag, Z awareness only for VARIANT_TRUE, and the envelope's spatial reference.
#include <cmath>

#include "host/geometry/SpatialReference.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"

namespace shapestest {
namespace {

using TemplateOp = IPolylinePtr (*)(IEnvelope*, IPoint*, VARIANT_BOOL);

// Each row runs through all three parameterized tests below, so a new template needs only a row in
// kTemplateCases.
struct TemplateCase {
  const char* name;
  TemplateOp op;
  Part factors;  // (a, b): X + a W, Y + b W (the zig-zag's middle vertices: Y + b H)
  // Set for FourPoint alone; it switches the vertices at index 1 and 2 from the width to the
  // height.
  bool middleByHeight = false;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages instead of the raw bytes. The null check is needed because streaming a null char
// pointer is undefined.
void PrintTo(const TemplateCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

// For ThreePoint at (100, 50) in an envelope 10 wide, the factors give (99, 49), (101, 51) and
// (100.65, 51). The order counts, since vertices are compared index by index.
const TemplateCase kTemplateCases[] = {
    {"TwoPoint", &RendererHelper::Construct2PointPolyline, {{-0.1, -0.1}, {0.1, 0.1}}},
    {"ThreePoint", &RendererHelper::Construct3PointPolyline, {{-0.1, -0.1}, {0.1, 0.1}, {0.065, 0.1}}},
    {"ThreePointAngle", &RendererHelper::Construct3PointAnglePolyline, {{-0.1, -0.1}, {0, 0.1}, {0.1, -0.1}}},
    {"L", &RendererHelper::ConstructL, {{-0.2, 0.1}, {-0.2, -0.1}, {0.2, -0.1}}},
    {"T", &RendererHelper::ConstructT, {{0.2, 0.1}, {0.2, -0.1}, {-0.2, 0}}},
    {"FourPoint", &RendererHelper::Construct4PointPolyline, {{-0.2, 0}, {-0.1, 0.1}, {0.1, -0.1}, {0.2, 0}}, true},
    {"ShortLong", &RendererHelper::Construct4PointShortLongPolyline,
     {{0, 0}, {0.025, 0}, {0.15, -0.05}, {0.2, -0.1}}},
    {"Screen", &RendererHelper::Construct4PointScreenPolyline, {{-0.2, -0.05}, {-0.05, 0}, {0.05, 0}, {0.2, -0.05}}},
    {"LShaped", &RendererHelper::Construct4PointLShapedPolyline,
     {{0.1, 0.05}, {0.125, 0}, {0.1, -0.05}, {-0.1, -0.05}}},
    {"FivePoint", &RendererHelper::Construct5PointPolyline,
     {{-0.1, -0.05}, {0.1, -0.05}, {0.125, 0}, {0.1, 0.05}, {-0.1, 0.05}}},
};

class SampleTemplatesTest : public ShapesTest, public ::testing::WithParamInterface<TemplateCase> {
 protected:
  // The lower left corner stays at the origin while the tests pass a location elsewhere, so a
  // template that placed its vertices by the envelope's position would fail.
  IEnvelopePtr Envelope(double width, double height) {
    IEnvelopePtr envelope = Create<IEnvelope>(CLSID_Envelope).p;
    envelope->PutCoords(0, 0, width, height);
    return envelope;
  }
  // The vertices the case's factors give at (x, y) for an envelope of width w and height h.
  static Part Expected(const TemplateCase& sample, double x, double y, double w, double h) {
    Part vertices;
    for (size_t i = 0; i < sample.factors.size(); ++i) {
      // FourPoint at (100, 50) in a 10 x 4 envelope has its second vertex at (99, 50.4); scaled by
      // the width it would be (99, 51).
      const bool byHeight = sample.middleByHeight && (i == 1 || i == 2);
      vertices.push_back({x + sample.factors[i].x * w, y + sample.factors[i].y * (byHeight ? h : w)});
    }
    return vertices;
  }
};

TEST_P(SampleTemplatesTest, VerticesScaleByTheEnvelopeWidth) {
  const TemplateCase& sample = GetParam();
  // The first two sizes differ only in height, which exposes a wrong use of it. Zero width
  // collapses the width-scaled vertices onto the location, and zero height flattens the zig-zag's
  // middle.
  for (auto [w, h] : {std::pair{10.0, 4.0}, {10.0, 40.0}, {0.0, 6.0}, {8.0, 0.0}}) {
    SCOPED_TRACE(testing::Message() << "envelope " << w << " x " << h);
    IPolylinePtr line = sample.op(Envelope(w, h), Point(100, 50), VARIANT_FALSE);
    ASSERT_TRUE(line);
    ExpectParts({Expected(sample, 100, 50, w, h)}, line);
  }
}

TEST_P(SampleTemplatesTest, OnlyTrueMakesTheVerticesZAware) {
  const TemplateCase& sample = GetParam();
  IPointPtr location = Point(1, 2);
  // A Z other than 0 shows whether the location's height leaks into the vertices: aware ones must
  // read 0, the others NaN.
  location->put_Z(7);
  // VARIANT_TRUE is -1, so 1 is nonzero yet must count as false here.
  for (VARIANT_BOOL hasZ : {VARIANT_BOOL(1), VARIANT_FALSE, VARIANT_TRUE}) {
    IPolylinePtr line = sample.op(Envelope(10, 10), location, hasZ);
    VARIANT_BOOL aware = VARIANT_FALSE;
    IZAwarePtr(line)->get_ZAware(&aware);
    EXPECT_EQ(hasZ == VARIANT_TRUE ? VARIANT_TRUE : VARIANT_FALSE, aware);
    IPointCollectionPtr vertices(line);
    LONG count = 0;
    vertices->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IPointPtr vertex;
      vertices->get_Point(i, &vertex);
      double z = 0;
      vertex->get_Z(&z);
      if (hasZ == VARIANT_TRUE)
        EXPECT_EQ(0, z);
      else
        EXPECT_TRUE(std::isnan(z));
    }
  }
}

TEST_P(SampleTemplatesTest, TakesTheEnvelopesSpatialReference) {
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
  IGeographicCoordinateSystemPtr wgs84;
  ASSERT_EQ(S_OK, factory->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84));
  IEnvelopePtr envelope = Envelope(10, 10);
  envelope->putref_SpatialReference(ISpatialReferencePtr(wgs84));
  IPolylinePtr line = GetParam().op(envelope, Point(1, 2), VARIANT_FALSE);
  ISpatialReferencePtr reference;
  line->get_SpatialReference(&reference);
  // Both sides are compared through the same interface, so this demands the very object that was
  // set; an equal copy would fail.
  EXPECT_EQ(ISpatialReferencePtr(wgs84).GetInterfacePtr(), reference.GetInterfacePtr());
}

// The names become test name suffixes, so they must be non-null, unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Templates, SampleTemplatesTest, ::testing::ValuesIn(kTemplateCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shapestest
