/*
 * Builds this polyline as the offset of another polycurve. The optional arguments are decoded
 * first, then the source parts are copied, flattened to vertices and passed to GeosEngine, whose
 * paths become the new parts. Argument errors leave the old contents in place; after that they are
 * replaced, and an empty result returns S_FALSE.
 */
#include "host/geometry/Polyline.h"

#include "host/geometry/com/GeometryInternal.h"
#include "host/geometry/engine/GeosEngine.h"
#include "host/geometry/model/SegmentModel.h"

namespace hostgeom {
namespace {

// Used when bevelRatio is absent, zero or negative.
constexpr double kDefaultMitreLimit = 5.0;
// Engine join styles.
constexpr int kJoinRound = 1;
constexpr int kJoinMitre = 2;
constexpr int kJoinBevel = 3;

// Has three outcomes: S_OK for a converted value, S_FALSE for an absent one, and a failure code if
// conversion is impossible. Automation passes an omitted argument as VT_ERROR, so that counts as
// absent. The types requested here own no memory, so the results need no VariantClear.
HRESULT ReadOptional(VARIANT* value, VARTYPE type, VARIANT& out) {
  VariantInit(&out);
  if (!value || value->vt == VT_EMPTY || value->vt == VT_ERROR || value->vt == VT_NULL) return S_FALSE;
  return VariantChangeType(&out, value, 0, type);
}

}  // namespace

STDMETHODIMP Polyline::ConstructOffset(IPolycurve* source, double distance, VARIANT* offsetKind, VARIANT* bevelRatio) {
  if (!source) return E_POINTER;
  if (!std::isfinite(distance)) return E_INVALIDARG;
  GeometryModel* model = ModelOf(source);
  auto* parts = dynamic_cast<PartsModel*>(model);
  if (!parts) return E_INVALIDARG;
  VARIANT kindValue, ratioValue;
  HRESULT hr = ReadOptional(offsetKind, VT_I4, kindValue);
  if (FAILED(hr)) return E_INVALIDARG;
  LONG kind = hr == S_OK ? kindValue.lVal : vexoConstructOffsetDefault;
  hr = ReadOptional(bevelRatio, VT_R8, ratioValue);
  if (FAILED(hr)) return E_INVALIDARG;
  double mitreLimit = hr == S_OK && ratioValue.dblVal > 0 ? ratioValue.dblVal : kDefaultMitreLimit;
  int join = kJoinRound;
  // Bevel is tested first and wins if several bits are set; with none of these bits the join stays
  // round.
  if (kind & vexoConstructOffsetBevel) join = kJoinBevel;
  else if (kind & (vexoConstructOffsetMitered | vexoConstructOffsetSimple)) join = kJoinMitre;

  // The copy must come before the clear, because the source may be this very polyline.
  PartList copy = PartsModel::CopyParts(parts->parts);
  m_model.parts.clear();
  // A zero distance skips the flattening, so curved segments stay curves.
  if (distance == 0) {
    m_model.parts = std::move(copy);
    m_model.DropEmptyParts();
    return m_model.parts.empty() ? S_FALSE : S_OK;
  }
  double size = PolycurveOps::Extent(copy).Size();
  // The finer of two bounds wins, with a floor of 1e-12: size 1000 and distance 5 give min(0.1,
  // 0.005) = 0.005.
  double tolerance = std::max(1e-12, std::min(size * 1e-4, std::fabs(distance) * 1e-3));
  std::vector<std::vector<Vertex>> paths;
  for (const PartPtr& p : copy) {
    if (p->segments.empty()) continue;
    std::vector<Vertex> flat;
    p->Flatten(tolerance, flat, parts->IsAreal());
    paths.push_back(std::move(flat));
  }
  for (const auto& path : GeosEngine::OffsetPaths(paths, distance, join, mitreLimit)) {
    auto part = std::make_shared<Part>();
    // Only X and Y are carried over, so the result has no Z from the source.
    for (const Vertex& v : path) part->AppendPoint(Vertex(v.x, v.y));
    if (!part->segments.empty()) m_model.parts.push_back(part);
  }
  return m_model.parts.empty() ? S_FALSE : S_OK;
}

}  // namespace hostgeom
