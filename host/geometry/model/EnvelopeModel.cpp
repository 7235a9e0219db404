#include "host/geometry/model/EnvelopeModel.h"

#include "host/geometry/model/VertexArrays.h"

namespace hostgeom {

std::vector<Vertex> EnvelopeModel::Corners() const {
  return {Vertex(box.xmin, box.ymin, box.zmin), Vertex(box.xmin, box.ymax, box.zmin),
          Vertex(box.xmax, box.ymax, box.zmin), Vertex(box.xmax, box.ymin, box.zmin)};
}

void EnvelopeModel::Transform(const Affine2D& map) {
  if (box.IsEmpty()) return;
  Box out;
  out.zmin = box.zmin;
  out.zmax = box.zmax;
  for (const Vertex& c : Corners()) out.Include(map.Apply(c.XY()));
  box = out;
}

bool EnvelopeModel::MapPositions(const PositionMap& map) {
  if (box.IsEmpty()) return true;
  Box out;
  out.zmin = box.zmin;
  out.zmax = box.zmax;
  // Corners and edge midpoints, so that a curved image of an edge is held too.
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i) {
    double f = static_cast<double>(i) / kSteps;
    for (Vec2 p : {Vec2{box.xmin + f * box.Width(), box.ymin}, Vec2{box.xmin + f * box.Width(), box.ymax},
                   Vec2{box.xmin, box.ymin + f * box.Height()}, Vec2{box.xmax, box.ymin + f * box.Height()}}) {
      if (!map(p) || !p.IsFinite()) return false;
      out.Include(p);
    }
  }
  box = out;
  return true;
}

HRESULT EnvelopeModel::QueryVertices(double, IVertexSink* sink) const {
  if (!sink) return E_POINTER;
  if (box.IsEmpty()) return S_OK;
  std::vector<Vertex> ring = Corners();
  ring.push_back(ring.front());
  return VertexArrays::Send(sink, ring, vexoVertexPartClosed | vexoVertexPartExterior);
}

HRESULT EnvelopeModel::SetVertices(LONG partCount, const LONG* pointCounts, const VertexZ* points) {
  std::vector<std::vector<Vertex>> parts;
  HRESULT hr = VertexArrays::Read(partCount, pointCounts, points, parts);
  if (FAILED(hr)) return hr;
  box = Box();
  for (const auto& part : parts)
    for (const Vertex& v : part) box.Include(v);
  return S_OK;
}

bool EnvelopeModel::SameContent(const GeometryModel& other) const {
  const Box& o = static_cast<const EnvelopeModel&>(other).box;
  if (box.IsEmpty() || o.IsEmpty()) return box.IsEmpty() == o.IsEmpty();
  return box.xmin == o.xmin && box.ymin == o.ymin && box.xmax == o.xmax && box.ymax == o.ymax &&
         SameValue(box.zmin, o.zmin) && SameValue(box.zmax, o.zmax);
}

void EnvelopeModel::SaveContent(ByteWriter& out) const {
  // An empty envelope keeps no bounds: it writes those of a new one, so that its form reads back as it is.
  const bool built = !box.IsEmpty();
  const Box none;
  const Box& bounds = built ? box : none;
  out.U8(built ? 1 : 0);
  for (double v : {bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax, box.zmin, box.zmax}) out.F64(v);
}

void EnvelopeModel::LoadContent(ByteReader& in) {
  bool built = in.U8() != 0;
  Box b;
  double v[6];
  for (double& x : v) x = in.F64();
  if (built) {
    b.xmin = v[0];
    b.ymin = v[1];
    b.xmax = v[2];
    b.ymax = v[3];
    // A built envelope has ordered numbers for bounds; any other is damage.
    if (b.IsEmpty()) in.Fail(E_FAIL);
  }
  b.zmin = v[4];
  b.zmax = v[5];
  box = b;
}

}  // namespace hostgeom
