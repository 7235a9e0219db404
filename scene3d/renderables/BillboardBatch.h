// BillboardBatch: what the billboards of a group draw in a frame, gathered and drawn in a few calls: their
// textured rectangles (a run per texture, facing culling and depth writing; of each only the part that its
// texture can show, TextureInk), their labels' glyphs as textured quads (a run per glyph atlas and depth
// writing), their callout lines (a run per width, pattern and depth writing), then what must be drawn on its
// own (sensors) in the order given. What writes depth is drawn before what is seen through; a quad wholly
// outside the view is left out. Positions are in the scene's frame, worked out from each billboard's centre
// and axes once a frame. Drawn between the billboards' PreRender and PostRender, whose pushed state takes back
// what it changes.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <vector>

#include "scene3d/imaging/TextureInk.h"

namespace halvo {

class GlyphAtlas;

class BillboardBatch {
 public:
  // A billboard's centre and its axes scaled by its width and height: the unit square's point (u, v) lies at
  // origin + u x + v y.
  struct Axes {
    float origin[3];
    float x[3];
    float y[3];
  };
  // A quad of the unit square (left, bottom, right, top) with its texture's coordinates (t as atlas rows).
  struct GlyphQuad {
    float left, bottom, right, top;
    float s0, s1, row0, row1;
  };

  // Empties the runs (keeping their room for the next frame) and takes the view that culls what is added from
  // the current modelview and projection matrices.
  void Clear();
  void AddRectangle(GLuint texture, bool cull, bool depthWrite, float alpha, const Axes& axes);
  void AddGlyph(GlyphAtlas* atlas, bool depthWrite, const float colour[4], const Axes& axes, const GlyphQuad& quad);
  void AddLine(float width, GLushort pattern, bool depthWrite, const float colour[4], const float from[3],
               const float to[3]);
  void Defer(std::function<void()> draw);
  void Draw();

 private:
  struct Vertices {
    std::vector<float> positions, coordinates, colours;
    void Clear();
    void Add(const float position[3], float s, float t, const float colour[4]);
  };
  struct RectangleRun {
    GLuint texture;
    bool cull, depthWrite;
    Vertices vertices;
    TextureInk::Box ink;  // the part of the rectangle drawn, looked up again each frame
    bool inkKnown = false;
  };
  struct GlyphRun {
    GlyphAtlas* atlas;
    bool depthWrite;
    Vertices vertices;
  };
  struct LineRun {
    float width;
    GLushort pattern;
    bool depthWrite;
    Vertices vertices;
  };

  static void Corner(const Axes& axes, float u, float v, float out[3]);
  // Whether the quad of the unit square (left, bottom, right, top) lies wholly outside one of the view's planes.
  bool OutsideView(const Axes& axes, float left, float bottom, float right, float top) const;
  static void DrawVertices(const Vertices& vertices, GLenum mode, bool textured);
  void DrawRectangles(bool depthWrite) const;
  void DrawGlyphs(bool depthWrite) const;
  void DrawLines() const;

  std::vector<RectangleRun> m_Rectangles;
  std::vector<GlyphRun> m_Glyphs;
  std::vector<LineRun> m_Lines;
  std::vector<std::function<void()>> m_Deferred;
  double m_Planes[6][4] = {};  // the view's clip planes in the scene's frame, inside positive, normals of length 1
};

}  // namespace halvo
