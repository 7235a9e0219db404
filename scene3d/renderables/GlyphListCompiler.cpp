#include "scene3d/renderables/GlyphListCompiler.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>

namespace halvo {

namespace {

using Vertex = std::array<GLdouble, 3>;

// Vertices handed to the tessellator live until it has finished, new ones made where contours cross too.
struct TessellationStore {
  std::deque<Vertex> vertices;
};

void GLAPIENTRY CombineGlyphVertex(GLdouble coords[3], void*[4], GLfloat[4], void** out, void* polygon) {
  auto* store = static_cast<TessellationStore*>(polygon);
  store->vertices.push_back({coords[0], coords[1], coords[2]});
  *out = store->vertices.back().data();
}

void GLAPIENTRY BeginGlyphPrimitive(GLenum type) { glBegin(type); }
void GLAPIENTRY EndGlyphPrimitive() { glEnd(); }
void GLAPIENTRY GlyphVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }

// One face of the glyph at depth z facing the normal's side.
void GlyphFace(GLUtesselator* tess, const platform::GlyphOutline& glyph, double z, double normal) {
  TessellationStore store;
  glNormal3d(0, 0, normal);
  gluTessNormal(tess, 0, 0, normal);
  gluTessBeginPolygon(tess, &store);
  for (const auto& contour : glyph.contours) {
    gluTessBeginContour(tess);
    for (const POINTFLOAT& p : contour) {
      store.vertices.push_back({p.x, p.y, z});
      gluTessVertex(tess, store.vertices.back().data(), store.vertices.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}

// The walls between the two faces, each edge lit along its outward normal.
void GlyphSides(const platform::GlyphOutline& glyph, double depth) {
  for (const auto& contour : glyph.contours) {
    glBegin(GL_QUAD_STRIP);
    for (size_t i = 0; i <= contour.size(); ++i) {
      const POINTFLOAT& p = contour[i % contour.size()];
      const POINTFLOAT& q = contour[(i + 1) % contour.size()];
      const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
      if (length > 0) glNormal3d(dy / length, -dx / length, 0);
      glVertex3d(p.x, p.y, 0);
      glVertex3d(p.x, p.y, -depth);
    }
    glEnd();
  }
}

GLUtesselator* GlyphTessellator() {
  static GLUtesselator* tess = [] {
    GLUtesselator* t = gluNewTess();  // one for the process, used on the drawing thread only
    gluTessCallback(t, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&BeginGlyphPrimitive));
    gluTessCallback(t, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&EndGlyphPrimitive));
    gluTessCallback(t, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&GlyphVertex));
    // With edge flags the tessellator hands over plain triangles: GL selection and feedback of lists of mixed
    // strips and fans fail in the software renderer.
    gluTessCallback(t, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(&glEdgeFlag));
    gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&CombineGlyphVertex));
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    return t;
  }();
  return tess;
}

void CompileGlyph(DWORD list, const platform::GlyphOutline& glyph, FLOAT extrusion, int format) {
  GlyphListCompiler::Compile(list, glyph, extrusion, format);
}

}  // namespace

void GlyphListCompiler::Install() {
  static const bool installed = (platform::RegisterGlyphListCompiler(&CompileGlyph), true);
  (void)installed;
}

void GlyphListCompiler::Compile(DWORD list, const platform::GlyphOutline& glyph, FLOAT extrusion, int format) {
  glNewList(list, GL_COMPILE);
  if (format == WGL_FONT_LINES) {
    for (const auto& contour : glyph.contours) {
      glBegin(GL_LINE_LOOP);
      for (const POINTFLOAT& p : contour) glVertex3f(p.x, p.y, 0);
      glEnd();
    }
  } else if (!glyph.contours.empty()) {
    GlyphFace(GlyphTessellator(), glyph, 0, 1);
    if (extrusion != 0) {
      GlyphFace(GlyphTessellator(), glyph, -extrusion, -1);
      GlyphSides(glyph, extrusion);
    }
  }
  glTranslatef(glyph.metrics.gmfCellIncX, glyph.metrics.gmfCellIncY, 0);
  glEndList();
}

}  // namespace halvo
