/*
 * Collects the vertices a tessellator delivers and draws them as triangles fine enough to follow
 * the globe. Begin empties the store, EdgeFlag and Vertex fill it, and End draws and empties it
 * again. Positions stay in double precision about the globe's centre until Send, because lifting a
 * middle needs true radii.
 */
#include "scene3d/renderables/SphericalTriangles.h"

#include <cmath>

namespace halvo {

SphericalTriangles::SphericalTriangles(int recordSize, double longestEdge, int maxDepth, const double* origin)
    : m_RecordSize(recordSize), m_LongestEdge(longestEdge), m_MaxDepth(maxDepth),
      m_Origin{origin[0], origin[1], origin[2]} {}

void SphericalTriangles::Begin(GLenum) {
  m_Vertices.clear();
  m_Flags.clear();
  m_Boundary = true;
}

void SphericalTriangles::EdgeFlag(bool boundary) { m_Boundary = boundary; }

void SphericalTriangles::Vertex(const double* record) {
  // Copied, so the caller may reuse its record.
  m_Vertices.emplace_back(record, record + m_RecordSize);
  m_Flags.push_back(m_Boundary);
}

void SphericalTriangles::End() {
  glBegin(GL_TRIANGLES);
  // Vertices short of a full triangle are dropped: seven vertices draw two triangles.
  for (size_t i = 0; i + 2 < m_Vertices.size(); i += 3)
    Draw(m_Vertices[i], m_Vertices[i + 1], m_Vertices[i + 2], m_Flags[i], m_Flags[i + 1], m_Flags[i + 2], 0);
  glEnd();
  m_Vertices.clear();
  m_Flags.clear();
}

void SphericalTriangles::Send(const double* record) const {
  glColor4f(static_cast<GLfloat>(record[3]), static_cast<GLfloat>(record[4]), static_cast<GLfloat>(record[5]),
            static_cast<GLfloat>(record[6]));
  if (record[7] != 0.0) glTexCoord2f(static_cast<GLfloat>(record[8]), static_cast<GLfloat>(record[9]));
  // The origin is subtracted in double before narrowing to float, which keeps small differences
  // between large coordinates.
  glVertex3f(static_cast<GLfloat>(record[0] - m_Origin[0]), static_cast<GLfloat>(record[1] - m_Origin[1]),
             static_cast<GLfloat>(record[2] - m_Origin[2]));
}

SphericalTriangles::Record SphericalTriangles::Middle(const Record& a, const Record& b) const {
  Record m(m_RecordSize);
  for (int i = 0; i < m_RecordSize; ++i) m[i] = (a[i] + b[i]) * 0.5;
  m[7] = (a[7] != 0.0 || b[7] != 0.0) ? 1.0 : 0.0;
  const double ra = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double rb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  const double rm = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
  if (rm > 0) {
    // Between (1, 0, 0) and (0, 1, 0) the plain middle has radius 0.707, so the lift is 1.414 and
    // brings it back to radius 1. Ends of unequal height get their mean radius. Exactly opposite
    // ends leave radius 0 and are not lifted.
    const double lift = (ra + rb) * 0.5 / rm;
    for (int i = 0; i < 3; ++i) m[i] *= lift;
  }
  return m;
}

double SphericalTriangles::EdgeLength(const Record& a, const Record& b) const {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

void SphericalTriangles::Draw(const Record& a, const Record& b, const Record& c, bool ab, bool bc, bool ca,
                              int depth) {
  // One long edge splits the whole triangle. The depth limit ends the recursion, so a limit of 3
  // gives at most 64 triangles.
  const bool split = depth < m_MaxDepth && (EdgeLength(a, b) > m_LongestEdge || EdgeLength(b, c) > m_LongestEdge ||
                                            EdgeLength(c, a) > m_LongestEdge);
  if (!split) {
    glEdgeFlag(ab ? GL_TRUE : GL_FALSE);
    Send(a.data());
    glEdgeFlag(bc ? GL_TRUE : GL_FALSE);
    Send(b.data());
    glEdgeFlag(ca ? GL_TRUE : GL_FALSE);
    Send(c.data());
    return;
  }
  const Record mab = Middle(a, b), mbc = Middle(b, c), mca = Middle(c, a);
  // Each half of an outer edge inherits its flag and the new inner edges get false, so line
  // drawing shows no trace of the split. All four keep the winding of abc.
  Draw(a, mab, mca, ab, false, ca, depth + 1);
  Draw(mab, b, mbc, ab, bc, false, depth + 1);
  Draw(mca, mbc, c, false, bc, ca, depth + 1);
  Draw(mab, mbc, mca, false, false, false, depth + 1);
}

}  // namespace halvo
