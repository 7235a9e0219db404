// BillboardFacingProgram: the programs that stand the vertices of a billboard batch where their billboards
// stand in the current view. A vertex holds its billboard's GL centroid (the position), its offset in the
// billboard's own frame (x right and y up as the viewer sees it, z towards the viewer) and how far the
// billboard stands out towards the eye (the facing attribute); the programs turn the offset to face the
// viewer through the modelview matrix's rotation, move the billboard along its line of sight by that
// distance (at most a quarter of its distance from the eye) and shrink it by as much as that brings it
// nearer, as RenderBillboard::StandingPlace does for one billboard.
// Get's program draws quads: colour and texture coordinates (through texture matrix 0) pass on to the fixed
// fragment stages. Points' program draws a rectangle that faces the viewer unturned as one point sprite: the
// vertex at the rectangle's centre, its half extents in the billboard's frame (the extent attribute) and the
// texture's corners (s0, t0, s1, t1 through texture matrix 0; the cell attribute); the point, somewhat larger
// than the rectangle in pixels (uniform viewport: its x, y, half width and half height), keeps of its
// fragments those a quad would cover, textured as the quad; the texture (unit 0) modulates the colour as
// GL_MODULATE does, of an alpha texture (uniform alphaOnly) the alpha alone. One program of each per process,
// made with the globe's context current when first asked for, and made again when that context was replaced.
#pragma once

#include <GL/gl.h>

namespace halvo {

class BillboardFacingProgram {
 public:
  // The generic vertex attributes: the offset (xyz) and the distance it stands out (w); a point's half
  // extents and texture corners.
  static constexpr GLuint kFacingAttribute = 1;
  static constexpr GLuint kExtentAttribute = 2;
  static constexpr GLuint kCellAttribute = 3;
  // The share of its distance from the eye a billboard stands out at most.
  static constexpr float kMostStandOut = 0.25f;

  // The programs, or 0 when the context cannot make them (the quads' told once).
  static GLuint Get();
  static GLuint Points();
};

}  // namespace halvo
