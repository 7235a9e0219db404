// Benchmarks of the host geometry's hot paths: points along curves, envelopes of polylines with arcs, and
// transforms of large polygons, each scaling with the number of vertices or segments.
#include <benchmark/benchmark.h>
#include <numbers>

#include <cmath>
#include <cstdlib>

#include "host/geometry/HostGeometry.h"
#include "tests/support/TestEnvironment.h"

namespace {


// A private registry with the geometry library registered, for the whole run.
class Registered {
 public:
  Registered() {
    // The environment variable has to be set before the library is registered, or the registration
    // would not go to the private folder.
    setenv("QUOL_REGISTRY", (m_temp.Path() / "registry").c_str(), 1);
    // A constructor has no result to report a failure with, and no benchmark here can run without
    // the library, so the process ends.
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath("hostgeometry.so")))) std::abort();
  }

 private:
  testsupport::TempDirectory m_temp;
};

// The static is constructed on the first call only. Each benchmark calls this before it creates an
// object by class id.
void EnsureRegistered() { static Registered registered; }

IPointPtr NewPoint(double x, double y) {
  IPointPtr p(CLSID_Point);
  p->PutCoords(x, y);
  return p;
}

// A polyline of n segments alternating straight lines and half circles.
IPolylinePtr LineWithArcs(int n) {
  ISegmentCollectionPtr line(CLSID_Polyline);
  double x = 0;
  for (int i = 0; i < n; ++i) {
    if (i % 2 == 0) {
      ILinePtr l(CLSID_Line);
      l->PutCoords(NewPoint(x, 0), NewPoint(x + 1, 0));
      line->AddSegment(ISegmentPtr(l));
    } else {
      IConstructCircularArcPtr arc(CLSID_CircularArc);
      // Arcs have odd indexes, so i % 4 is 1 or 3 and the orientation flag changes from one arc to
      // the next.
      arc->ConstructEndPointsAngle(NewPoint(x, 0), NewPoint(x + 1, 0), i % 4 == 1 ? VARIANT_TRUE : VARIANT_FALSE, std::numbers::pi);
      line->AddSegment(ISegmentPtr(arc));
    }
    x += 1;
  }
  return IPolylinePtr(line);
}

void BM_PointAlongCircularArc(benchmark::State& state) {
  EnsureRegistered();
  IConstructCircularArcPtr arc(CLSID_CircularArc);
  arc->ConstructCircle(NewPoint(0, 0), 10, VARIANT_FALSE);
  ICurvePtr curve(arc);
  // Reused by every query, so the loop does not measure the creation of points.
  IPointPtr out(CLSID_Point);
  double ratio = 0;
  for (auto _ : state) {
    curve->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, out);
    // Sweeps the curve in steps of 0.001. The test looks at the ratio just used, so one query per
    // sweep lies slightly past the end before it returns to 0.
    ratio = ratio > 1 ? 0 : ratio + 0.001;
  }
}
BENCHMARK(BM_PointAlongCircularArc);

void BM_PointAlongBezier(benchmark::State& state) {
  EnsureRegistered();
  IBezierCurvePtr bezier(CLSID_BezierCurve);
  bezier->PutControlPoints(NewPoint(0, 0), NewPoint(2, -2.5), NewPoint(4.5, 2.5), NewPoint(10, 0));
  ICurvePtr curve(bezier);
  IPointPtr out(CLSID_Point);
  double ratio = 0;
  for (auto _ : state) {
    curve->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, out);
    ratio = ratio > 1 ? 0 : ratio + 0.001;
  }
}
BENCHMARK(BM_PointAlongBezier);

void BM_PointAlongPolylineWithArcs(benchmark::State& state) {
  EnsureRegistered();
  ICurvePtr curve(LineWithArcs(static_cast<int>(state.range(0))));
  IPointPtr out(CLSID_Point);
  double ratio = 0;
  for (auto _ : state) {
    curve->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, out);
    ratio = ratio > 1 ? 0 : ratio + 0.001;
  }
  state.SetComplexityN(state.range(0));
}
// Runs 10, 100, 1,000 and 10,000 segments and fits a growth curve to the times, using the N set
// above.
BENCHMARK(BM_PointAlongPolylineWithArcs)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_EnvelopeOfPolylineWithArcs(benchmark::State& state) {
  EnsureRegistered();
  IGeometryPtr line(LineWithArcs(static_cast<int>(state.range(0))));
  IEnvelopePtr envelope(CLSID_Envelope);
  // The half circles reach 0.5 beyond the axis on which all end points lie, so the end points
  // alone do not give the envelope.
  for (auto _ : state) line->QueryEnvelope(envelope);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EnvelopeOfPolylineWithArcs)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

void BM_TransformPolygon(benchmark::State& state) {
  EnsureRegistered();
  int n = static_cast<int>(state.range(0));
  IPointCollectionPtr polygon(CLSID_Polygon);
  for (int i = 0; i < n; ++i) {
    // The negative angle places the vertices clockwise on a circle of radius 100; with n = 100
    // each step is 3.6 degrees.
    double a = -2 * std::numbers::pi * i / n;
    polygon->AddPoint(NewPoint(100 * std::cos(a), 100 * std::sin(a)));
  }
  ITransform2DPtr transform(polygon);
  IPointPtr origin = NewPoint(1, 2);
  for (auto _ : state) {
    // Every pass changes the result of the one before. The steps are small, and the scale factors
    // multiply to 0.99999999, so the area hardly changes over many iterations.
    transform->Move(1, 1);
    transform->Rotate(origin, 0.01);
    transform->Scale(origin, 1.0001, 0.9999);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_TransformPolygon)->Arg(100)->Arg(1000)->Arg(10000)->Complexity();

}  // namespace

// The generated main has no place for setup, which is why the benchmarks register the library
// themselves.
BENCHMARK_MAIN();
