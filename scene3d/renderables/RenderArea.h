// RenderArea: a geographic polygon with holes: its point list holds the outer ring and then the inner rings,
// whose starts it records. It draws a wall under every ring (closed back to the ring's first point), a flat
// top tessellated with the odd winding rule so that inner rings cut holes (new vertices made where contours
// cross) and split along the sphere where its triangles are large, and an outline along the top of every ring. Points are put between points more than a degree
// apart within a ring, never across a ring start. The materials' fill styles are the polygon stipple
// patterns of FillStipples, recognised by identity.
#pragma once

#include <GL/glu.h>

#include <deque>
#include <vector>

#include "scene3d/renderables/RenderLine.h"

namespace halvo {

class RenderArea : public RenderLine {
 public:
  // Ten values per vertex record: GL position, colour and alpha, a texture flag and coordinates.
  static constexpr int kRecordSize = 10;

  explicit RenderArea(GLuint glName);
  ~RenderArea() override;

  // The points added after this call form a new inner ring.
  void StartInnerContour();
  const std::vector<int>& GetInnerContourIndices() const { return m_InnerContourIndices; }

  void MachenFillList() override;
  void MachenOutlineList() override;

 private:
  using Ring = std::vector<const Geopunctus*>;
  // The rings of the point list, null entries left out; with their first positions in the list.
  std::vector<Ring> Rings(std::vector<size_t>* starts) const;
  void Walls(const std::vector<Ring>& rings, bool textured);
  void TessellateTop(const std::vector<Ring>& rings, const std::vector<size_t>& starts, bool textured);

  GLUtesselator* m_Tessy;
  std::vector<double> m_VertexData;
  std::deque<std::vector<double>> m_CombinedVertices;
  std::vector<int> m_InnerContourIndices;
};

}  // namespace halvo
