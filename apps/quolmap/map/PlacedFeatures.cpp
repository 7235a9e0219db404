#include "apps/quolmap/map/PlacedFeatures.h"

#include <algorithm>
#include <cmath>

#include "apps/quolmap/data/LayerData.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/VertexCollector.h"

namespace quolmap {
namespace placedfeatures {

constexpr double kHalfTurnDegrees = 180, kQuarterTurnDegrees = 90, kTurnDegrees = 360;
// Vertices carried into the target together; a batch of which one has no place there is carried again a feature
// at a time.
constexpr size_t kBatchVertices = 16384;

bool BoxHasPlace(const Box& b, bool geographic) {
  return HasPlace(b[0], b[1], geographic) && HasPlace(b[2], b[3], geographic);
}

// The union of the boxes of the placed features of layers, in the target system; with `longitudes`, the
// longitudes (x) of their vertices too, and with `visit` each placed feature, every feature read.
class PlacedUnion {
 public:
  PlacedUnion(ISpatialReference* target, std::vector<double>* longitudes, const PlacedFeatureVisit* visit = nullptr)
      : m_target(target), m_geographic(IsGeographic(target)), m_longitudes(longitudes), m_visit(visit) {}

  // The layer's class box when the whole class has a place in the target (and no feature needs reading), else
  // the box of each of its features that has.
  void AddLayer(ILayer* layer) {
    const CComPtr<ISpatialReference> from = DataReference(layer);
    const bool geographicData = IsGeographic(from);
    Box own{}, carried{};
    // Longitudes of more than half the world may hold features across the antimeridian, which a projection
    // carries apart from a box of them: those are read feature by feature.
    if (!m_longitudes && !m_visit && !DefinitionFilter(layer) && DataExtent(layer, &own) && BoxHasPlace(own, geographicData) &&
        !(geographicData && own[2] - own[0] > kHalfTurnDegrees) && ProjectBox(own, from, m_target, &carried) &&
        BoxHasPlace(carried, m_geographic)) {
      Unite(carried);
      return;
    }
    m_layer = layer;
    AddFeatures(layer, from, geographicData);
  }

  bool Any() const { return m_any; }
  const Box& United() const { return m_box; }

 private:
  void Unite(const Box& other) {
    if (!m_any) m_box = other;
    m_box = {std::min(m_box[0], other[0]), std::min(m_box[1], other[1]), std::max(m_box[2], other[2]),
             std::max(m_box[3], other[3])};
    m_any = true;
  }

  void AddFeatures(ILayer* layer, ISpatialReference* from, bool geographicData) {
    CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
    CComPtr<IFeatureCursor> cursor;
    // Features visited are held till their batch is carried: each its own object then.
    const VARIANT_BOOL recycling = m_visit ? VARIANT_FALSE : VARIANT_TRUE;
    if (!featureClass || FAILED(featureClass->Search(DefinitionFilter(layer), recycling, &cursor)) || !cursor) return;
    VertexCollector collected;
    for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
      CComPtr<IGeometry> shape;
      if (FAILED(feature->get_Shape(&shape)) || !shape) continue;
      CComQIPtr<IGeometryVertices> vertices(shape);
      collected.Clear();
      if (!vertices || FAILED(vertices->QueryVertices(0, &collected)) || collected.points.empty()) continue;
      m_starts.push_back(m_batch.size());
      if (m_visit) m_features.push_back(feature);
      m_batch.insert(m_batch.end(), collected.points.begin(), collected.points.end());
      if (m_batch.size() >= kBatchVertices) Flush(from, geographicData);
    }
    Flush(from, geographicData);
  }

  // Carries the batch's features into the target and unites those that have a place in both systems.
  void Flush(ISpatialReference* from, bool geographicData) {
    if (m_starts.empty()) return;
    m_starts.push_back(m_batch.size());
    std::vector<VertexZ> carried = m_batch;
    const bool whole = ProjectVertices(&carried, from, m_target);
    for (size_t i = 0; i + 1 < m_starts.size(); ++i) {
      const auto begin = m_batch.begin() + static_cast<std::ptrdiff_t>(m_starts[i]);
      const auto end = m_batch.begin() + static_cast<std::ptrdiff_t>(m_starts[i + 1]);
      if (!std::all_of(begin, end, [&](const VertexZ& v) { return HasPlace(v.x, v.y, geographicData); })) continue;
      std::vector<VertexZ> feature;
      if (whole) {
        feature.assign(carried.begin() + (begin - m_batch.begin()), carried.begin() + (end - m_batch.begin()));
      } else {
        feature.assign(begin, end);
        if (!ProjectVertices(&feature, from, m_target)) continue;
      }
      if (AddFeature(feature) && m_visit) (*m_visit)(m_layer, m_features[i], feature);
    }
    m_batch.clear();
    m_starts.clear();
    m_features.clear();
  }

  bool AddFeature(const std::vector<VertexZ>& vertices) {
    Box box{vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (const VertexZ& v : vertices) {
      if (!HasPlace(v.x, v.y, m_geographic)) return false;
      box = {std::min(box[0], v.x), std::min(box[1], v.y), std::max(box[2], v.x), std::max(box[3], v.y)};
    }
    Unite(box);
    if (m_longitudes)
      for (const VertexZ& v : vertices) m_longitudes->push_back(v.x);
    return true;
  }

  ISpatialReference* m_target;
  bool m_geographic;
  std::vector<double>* m_longitudes;
  const PlacedFeatureVisit* m_visit;
  ILayer* m_layer = nullptr;                 // the layer being read
  std::vector<CComPtr<IFeature>> m_features;  // with `visit`, the features of the batch
  bool m_any = false;
  Box m_box{};
  std::vector<VertexZ> m_batch;  // the vertices of features read and not yet carried
  std::vector<size_t> m_starts;  // where each feature's vertices begin in the batch
};

}  // namespace placedfeatures

using namespace placedfeatures;

bool HasPlace(double x, double y, bool geographic) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  if (geographic) return std::fabs(x) <= kHalfTurnDegrees && std::fabs(y) <= kQuarterTurnDegrees;
  return std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate;
}

void VisitPlacedFeatures(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target,
                         const PlacedFeatureVisit& visit) {
  PlacedUnion placed(target, nullptr, &visit);
  for (const CComPtr<ILayer>& layer : layers) placed.AddLayer(layer);
}

bool PlacedFeaturesBox(const std::vector<CComPtr<ILayer>>& layers, ISpatialReference* target, Box* box,
                       bool shortWay) {
  PlacedUnion placed(target, nullptr);
  for (const CComPtr<ILayer>& layer : layers) placed.AddLayer(layer);
  if (!placed.Any()) return false;
  *box = placed.United();
  if (!shortWay || !IsGeographic(target) || (*box)[2] - (*box)[0] <= kHalfTurnDegrees) return true;
  // The narrowest span of longitudes that holds every vertex lies opposite the widest gap between them.
  std::vector<double> longitudes;
  PlacedUnion read(target, &longitudes);
  for (const CComPtr<ILayer>& layer : layers) read.AddLayer(layer);
  if (longitudes.empty()) return true;
  std::sort(longitudes.begin(), longitudes.end());
  double widest = longitudes.front() + kTurnDegrees - longitudes.back();
  size_t after = longitudes.size();
  for (size_t i = 0; i + 1 < longitudes.size(); ++i)
    if (longitudes[i + 1] - longitudes[i] > widest) widest = longitudes[i + 1] - longitudes[i], after = i;
  if (after < longitudes.size()) {
    (*box)[0] = longitudes[after + 1];
    (*box)[2] = longitudes[after] + kTurnDegrees;
  }
  return true;
}

}  // namespace quolmap
