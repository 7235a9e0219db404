// BillboardFacingProgram: the vertex program that stands the vertices of a billboard batch where their
// billboards stand in the current view. A vertex holds its billboard's GL centroid (the position), its
// offset in the billboard's own frame (x right and y up as the viewer sees it, z towards the viewer) and how
// far the billboard stands out towards the eye (the facing attribute); the program turns the offset to face
// the viewer through the modelview matrix's rotation, moves the billboard along its line of sight by that
// distance (at most a quarter of its distance from the eye) and shrinks it by as much as that brings it
// nearer, as RenderBillboard::StandingPlace does for one billboard. Colour and texture coordinates (through
// texture matrix 0) pass on to the fixed fragment stages. One program per process, made with the globe's
// context current when first asked for, and made again when that context was replaced.
#pragma once

#include <GL/gl.h>

namespace halvo {

class BillboardFacingProgram {
 public:
  // The generic vertex attribute of the offset (xyz) and the distance it stands out (w).
  static constexpr GLuint kFacingAttribute = 1;
  // The share of its distance from the eye a billboard stands out at most.
  static constexpr float kMostStandOut = 0.25f;

  // The program, or 0 when the context cannot make it (told once).
  static GLuint Get();
};

}  // namespace halvo
