/*
 * Compiles the fill and outline display lists of a polygon with holes. The flat point list is
 * first cut into rings, and those rings feed the walls, the tessellated top and the outline alike.
 * For the top, each point becomes a record of doubles handed to GLU, whose callbacks pass the
 * resulting triangles on to a SphericalTriangles while the list is open. GLU keeps bare pointers
 * to the records, so they must neither move nor go until the polygon is ended.
 */
#include "scene3d/renderables/RenderArea.h"
#include "scene3d/renderables/RenderConstants.h"


#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/renderables/SphericalTriangles.h"

namespace halvo {

namespace {

constexpr const wchar_t* kAreaFile = L"RenderArea";
// Top triangles are split until no edge is longer than about two degrees of the globe.
constexpr double kLongestTopEdgeGL = 0.035;
constexpr int kTopSplitDepth = 6;
// What GLU's tessellator may take for a top: its mesh, sweep and the triangles split from it.
constexpr size_t kTessellationRoom = size_t{32} << 20;
// The room asked for grows with the points: 1000 points ask for 33,554,432 + 1,024,000 bytes,
// about 33 MiB.
constexpr size_t kTessellationRoomAVertex = 1024;

// What the tessellator's calls of one top reach: the store of the vertices made where contours cross, and
// the triangles being drawn.
struct TopTessellation {
  // Records may be added here while GLU works, but not removed or resized, since it holds pointers
  // to their values.
  std::deque<std::vector<double>>* store;
  SphericalTriangles* triangles;
};

// The callbacks are of GLU's _DATA kind: their last argument is the pointer given to
// gluTessBeginPolygon, here a TopTessellation.
void GLAPIENTRY BeginTop(GLenum type, void* polygon) { static_cast<TopTessellation*>(polygon)->triangles->Begin(type); }
void GLAPIENTRY TopEdgeFlag(GLboolean boundary, void* polygon) {
  static_cast<TopTessellation*>(polygon)->triangles->EdgeFlag(boundary == GL_TRUE);
}
// The data is either a record given to gluTessVertex or one made by CombineAreaVertex; both have
// the same layout, position first.
void GLAPIENTRY TopVertex(void* data, void* polygon) {
  static_cast<TopTessellation*>(polygon)->triangles->Vertex(static_cast<const GLdouble*>(data));
}
void GLAPIENTRY EndTop(void* polygon) { static_cast<TopTessellation*>(polygon)->triangles->End(); }

// A vertex where contours cross: its position, and colour and texture coordinates weighted from the four
// vertices it lies between.
void GLAPIENTRY CombineAreaVertex(GLdouble coords[3], void* neighbours[4], GLfloat weights[4], void** out, void* polygon) {
  auto* store = static_cast<TopTessellation*>(polygon)->store;
  // Starts at zero because colour, alpha and texture coordinates are summed into it below.
  std::vector<double>& record = store->emplace_back(RenderArea::kRecordSize, 0.0);
  record[0] = coords[0];
  record[1] = coords[1];
  record[2] = coords[2];
  for (int i = 0; i < 4; ++i) {
    const auto* n = static_cast<const GLdouble*>(neighbours[i]);
    // GLU passes null for unused neighbours, as when it merges two vertices that coincide.
    if (!n) continue;
    for (int k : {3, 4, 5, 6, 8, 9}) record[k] += weights[i] * n[k];
    // The texture flag is not weighted: it stays 0 or 1, so a vertex never becomes partly
    // textured.
    if (n[7] != 0.0) record[7] = 1.0;
  }
  *out = record.data();
}

}  // namespace

// One tessellator serves every fill list of this object, so the callbacks are registered just
// once, here.
RenderArea::RenderArea(GLuint glName) : RenderLine(glName), m_Tessy(gluNewTess()) {
  gluTessCallback(m_Tessy, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&BeginTop));
  gluTessCallback(m_Tessy, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&EndTop));
  gluTessCallback(m_Tessy, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&TopVertex));
  // With edge flags the tessellator hands over plain triangles, whose inner edges a wireframe top leaves out;
  // GL selection of a list of mixed strips and fans fails in the software renderer.
  gluTessCallback(m_Tessy, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<_GLUfuncptr>(&TopEdgeFlag));
  // Without a combine callback GLU reports an error and cannot fill contours that cross.
  gluTessCallback(m_Tessy, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&CombineAreaVertex));
}

RenderArea::~RenderArea() { gluDeleteTess(m_Tessy); }

// The ring starts at the present end of the list: called after five outer points it records 5, and
// the next point added, at index 5, opens the hole.
void RenderArea::StartInnerContour() {
  HALVO_RENDER_GUARD_BEGIN
  m_InnerContourIndices.push_back(static_cast<int>(m_GeoPuncti.size()));
  m_RingStartPending = true;
  HALVO_RENDER_GUARD_END(kAreaFile)
}

// Ring 0 is the outer one and is there even for an empty list. With nine points and one inner
// start at 4, ring 0 takes points 0 to 3 and ring 1 takes 4 to 8. The pointers stay owned by
// m_GeoPuncti.
std::vector<RenderArea::Ring> RenderArea::Rings(std::vector<size_t>* starts) const {
  std::vector<Ring> rings(m_InnerContourIndices.size() + 1);
  starts->assign(rings.size(), 0);
  for (size_t r = 1; r < rings.size(); ++r) (*starts)[r] = static_cast<size_t>(m_InnerContourIndices[r - 1]);
  size_t position = 0, ring = 0;
  for (const auto& p : m_GeoPuncti) {
    while (ring + 1 < rings.size() && position >= (*starts)[ring + 1]) ++ring;
    // A null point is kept as null, so that a ring's start plus an index within it is still the
    // index in the list; the callers skip it.
    rings[ring].push_back(p.get());
    ++position;
  }
  return rings;
}

// Gives each point a top and a base vertex in one strip a ring, then repeats the first pair to
// close the wall.
void RenderArea::Walls(const std::vector<Ring>& rings, bool textured) {
  const bool repeat = m_ExRenderMat.GetTextureRepeat();
  float top[3], base[3];
  float c1[3], c2[3];
  WallColours(c1, c2);
  const float total = GetGeometryLengthGL();
  if (textured) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    if (m_Selected && m_SelectOverlay)
      glColor4f(m_SelectR, m_SelectG, m_SelectB, m_ExAlpha);
    else
      glColor4f(1, 1, 1, m_ExAlpha);
  }
  float ds = kWallTextureStep;
  for (const Ring& ring : rings) {
    glBegin(GL_TRIANGLE_STRIP);
    float s = 0;
    const Geopunctus* prev = nullptr;
    const Geopunctus* first = ring.empty() ? nullptr : ring.front();
    for (const Geopunctus* p : ring) {
      if (!p) {
        // After a gap there is no previous point to measure from, so the texture does not advance
        // over it.
        prev = nullptr;
        continue;
      }
      Top(*p, top);
      Base(*p, base);
      NoteSubsurface(*p);
      if (!textured) {
        glColor4f(c1[0], c1[1], c1[2], m_ExAlpha);
        glVertex3fv(top);
        glColor4f(c2[0], c2[1], c2[2], m_ExAlpha);
        glVertex3fv(base);
        continue;
      }
      // Stretches the texture by length: a segment of 0.2 in a total of 0.8 moves s on by 0.25.
      if (!repeat && prev && total > 0) s += SegmentLengthGL(*prev, *p) / total;
      glTexCoord2f(s, 1);
      glVertex3fv(top);
      glTexCoord2d(s, 0);
      glVertex3fv(base);
      // Stepped after both vertices are out, so that top and base of one point share the same s.
      if (repeat) StepRepeatedWallTexture(s, ds);
      prev = p;
    }
    if (first) {
      Top(*first, top);
      Base(*first, base);
      if (textured) {
        glTexCoord2f(s, 1);
        glVertex3fv(top);
        glTexCoord2d(s, 0);
        glVertex3fv(base);
      } else {
        glColor4f(c1[0], c1[1], c1[2], m_ExAlpha);
        glVertex3fv(top);
        glColor4f(c2[0], c2[1], c2[2], m_ExAlpha);
        glVertex3fv(base);
      }
    }
    glEnd();
  }
}

void RenderArea::TessellateTop(const std::vector<Ring>& rings, const std::vector<size_t>& starts, bool textured) {
  // Sized in full before any record's address is given to GLU; growing it later would leave those
  // pointers dangling.
  m_VertexData.assign(m_GeoPuncti.size() * kRecordSize, 0.0);
  m_CombinedVertices.clear();
  float c1[3] = {1, 1, 1}, c2[3] = {1, 1, 1};
  const bool overlay = m_Selected && m_SelectOverlay;
  if (textured) {
    if (overlay) {
      c1[0] = c2[0] = m_SelectR;
      c1[1] = c2[1] = m_SelectG;
      c1[2] = c2[2] = m_SelectB;
    }
  } else {
    m_RenderMat.GetColor1RGB(&c1[0], &c1[1], &c1[2]);
    m_RenderMat.GetColor2RGB(&c2[0], &c2[1], &c2[2]);
    if (overlay) {
      const float s[3] = {m_SelectR, m_SelectG, m_SelectB};
      for (int i = 0; i < 3; ++i) {
        // The selection colour tints the material's: 0.8 under a selection component of 0.5
        // becomes 0.4.
        c1[i] *= s[i];
        c2[i] *= s[i];
      }
    }
  }
  float width = 1, height = 1;
  Geopunctus corner;
  if (textured) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    const Geobuxus box = GetGeometryBounds();
    corner = box.GetLowerLeft();
    width = box.GetWidthGeoDegrees();
    height = box.GetHeightGeoDegrees();
    if (m_RenderMat.GetTextureRepeat()) {
      // Half the span doubles the coordinates, so the picture appears twice each way: over a box
      // 10 degrees wide, s runs from 0 to 2.
      width *= 0.5f;
      height *= 0.5f;
    }
  }
  // Inside one hole the winding is 2 or 0, by the rings' directions, and both are even: a hole is
  // cut whichever way its ring runs.
  gluTessProperty(m_Tessy, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  SphericalTriangles triangles(kRecordSize, kLongestTopEdgeGL, kTopSplitDepth, ListOrigin());
  TopTessellation tessellation{&m_CombinedVertices, &triangles};
  gluTessBeginPolygon(m_Tessy, &tessellation);
  bool firstColour = true;
  for (size_t r = 0; r < rings.size(); ++r) {
    gluTessBeginContour(m_Tessy);
    size_t position = starts[r];
    for (const Geopunctus* p : rings[r]) {
      // The position advances for a null point too, which keeps each record at its point's index.
      double* record = &m_VertexData[position++ * kRecordSize];
      if (!p) continue;
      double top[3];
      TopPlace(*p, top);
      const float* c = firstColour ? c1 : c2;
      // The two colours alternate from point to point, carrying on from one ring into the next.
      firstColour = !firstColour;
      record[0] = top[0];
      record[1] = top[1];
      record[2] = top[2];
      record[3] = c[0];
      record[4] = c[1];
      record[5] = c[2];
      record[6] = m_Alpha;
      record[7] = textured ? 1.0 : 0.0;
      // A box without width gives 0 instead of a division by zero. In a box from 20 to 30 degrees,
      // a point at 25 gets 0.5.
      record[8] = textured && width != 0 ? (p->GetLon() - corner.GetLon()) / width : 0.0;
      record[9] = textured && height != 0 ? (p->GetLat() - corner.GetLat()) / height : 0.0;
      // The record serves twice: GLU reads its first three values as the position and hands the
      // whole back to TopVertex.
      gluTessVertex(m_Tessy, record, record);
    }
    gluTessEndContour(m_Tessy);
  }
  // GLU may hold its callbacks back until this call, so the records, triangles and tessellation
  // must live up to here.
  gluTessEndPolygon(m_Tessy);
  // The edge flag is current state, which the caller's glPushAttrib does not save; left false, it
  // would hide edges of polygons drawn later as lines.
  glEdgeFlag(GL_TRUE);
}

void RenderArea::MachenFillList() {
  m_IsSubsurface = false;
  std::vector<size_t> starts;
  const std::vector<Ring> rings = Rings(&starts);
  // GLU's tessellator, out of memory, ends the program in a segmentation fault: its room is made sure of first,
  // before the list is begun.
  MakeSureOfRoom(kTessellationRoom + m_GeoPuncti.size() * kTessellationRoomAVertex);
  glNewList(m_DisplayList, GL_COMPILE);
  // These groups also hold the enables for texture, blending, depth test, stipples and polygon
  // offset, so the one pop at the end undoes them.
  glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
  glEnable(GL_DEPTH_TEST);
  // Walls too translucent leave the depth buffer alone, so that what is drawn later behind them
  // still shows through.
  glDepthMask(m_ExAlpha >= kOpaqueEnoughSingle ? GL_TRUE : GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPolygonMode(GL_FRONT_AND_BACK, m_Wireframe ? GL_LINE : GL_FILL);
  if (m_ExEnabled) {
    // Keeps the polygon, line and enable state set for the walls from reaching the top.
    glPushAttrib(GL_POLYGON_BIT | GL_LINE_BIT | GL_ENABLE_BIT);
    const bool textured = BeginWall();
    Walls(rings, textured);
    glPopAttrib();
  }
  if (m_Wireframe) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(0, m_RenderMat.GetLineOption());
  }
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(m_RenderMat.GetFillOption());
  const bool textured = m_RenderMat.EnableTexture(true);
  // A top on the ground lies on the globe's own surface: drawn a little nearer, it wins the ties.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -2.0f);
  TessellateTop(rings, starts, textured);
  glDisable(GL_POLYGON_STIPPLE);
  glPopAttrib();
  glEndList();
  // The compiled list holds its own copy of the vertices, so the made ones can go.
  m_CombinedVertices.clear();
}

void RenderArea::MachenOutlineList() {
  // With the outline off an empty list is still compiled, which replaces an earlier outline and
  // draws nothing.
  glNewList(m_OutlineDisplayList, GL_COMPILE);
  if (!m_ExOutlineEnabled) {
    glEndList();
    return;
  }
  std::vector<size_t> starts;
  const std::vector<Ring> rings = Rings(&starts);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
  BeginOutline();
  float top[3];
  for (const Ring& ring : rings) {
    glBegin(GL_LINE_STRIP);
    const Geopunctus* first = ring.empty() ? nullptr : ring.front();
    for (const Geopunctus* p : ring) {
      // A null point is passed over, and the line joins the points on either side of it.
      if (!p) continue;
      Top(*p, top);
      glVertex3fv(top);
    }
    if (first) {
      Top(*first, top);
      glVertex3fv(top);
    }
    glEnd();
  }
  glPopAttrib();
  glEndList();
}

}  // namespace halvo
