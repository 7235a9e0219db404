// SphericalTriangles: the triangles of a tessellated top (vertex records of GL position, colour, alpha and
// texture values, with the tessellator's edge flags), drawn split into four until no edge is longer than the
// limit, each new vertex lifted onto the sphere through its edge's ends. A flat triangle between far points
// cuts under the globe's surface (a chord); split this way the top follows the surface and shows.
#pragma once

#include <GL/gl.h>

#include <vector>

namespace halvo {

class SphericalTriangles {
 public:
  // Records of recordSize values, the GL position first; edges longer than longestEdge (GL units) are split,
  // at most maxDepth times; the vertices are sent relative to the origin (GL units).
  SphericalTriangles(int recordSize, double longestEdge, int maxDepth, const double* origin);

  // The tessellator's calls: a primitive begins (triangles, as edge flags ask for), the flag of the edges
  // that start at the next vertices, a vertex, the end (which draws the triangles).
  void Begin(GLenum type);
  void EdgeFlag(bool boundary);
  void Vertex(const double* record);
  void End();

  // Sends one record to GL: colour and alpha, texture coordinates when flagged, position.
  void Send(const double* record) const;

 private:
  using Record = std::vector<double>;
  Record Middle(const Record& a, const Record& b) const;
  double EdgeLength(const Record& a, const Record& b) const;
  // Draws the triangle abc, whose edges ab, bc and ca have the flags; split while an edge is too long.
  void Draw(const Record& a, const Record& b, const Record& c, bool ab, bool bc, bool ca, int depth);

  int m_RecordSize;
  double m_LongestEdge;
  int m_MaxDepth;
  double m_Origin[3];
  bool m_Boundary = true;
  std::vector<Record> m_Vertices;
  std::vector<bool> m_Flags;
};

}  // namespace halvo
