// BillboardFacingProgram: the programs that stand the vertices of a billboard batch where their billboards
// stand in the current view. A vertex holds its billboard's GL centroid (the position), its offset in the
// billboard's own frame (x right and y up as the viewer sees it, z towards the viewer) and how far the
// billboard stands out towards the eye (the facing attribute), and whether it stands over the others (the
// standsOver attribute); the programs turn the offset to face the viewer through the modelview matrix's
// rotation, move the billboard along its line of sight by that distance (at most a quarter of its distance
// from the eye; for one that stands over, kStandOverShare of it) and shrink it by as much as that brings it
// nearer, as RenderBillboard::StandingPlace does for one billboard.
// Get's program draws quads and lines: colour and texture coordinates (through texture matrix 0) pass on to the
// fixed fragment stages. Points' program draws a rectangle that faces the viewer unturned as one point sprite:
// the vertex at the rectangle's centre, its half extents in the billboard's frame (the extent attribute) and the
// texture's corners (s0, t0, s1, t1 through texture matrix 0; the cell attribute); the point, somewhat larger
// than the rectangle in pixels (uniform viewport: its x, y, half width and half height), keeps of its fragments
// those a quad would cover, textured as the quad; the texture (unit 0) modulates the colour as GL_MODULATE does,
// of an alpha texture (uniform alphaOnly) the alpha alone. ShadedQuads' draws Get's quads coloured as the
// ground programs colour them. GroundQuads' and GroundPoints' draw the same as ShadedQuads' and Points', and
// what stands on the ground in front of the ground that would cut it at a slant; GroundLines' so the lines of a
// billboard whose place is seen, drawn under the modelview matrix as given in their colour. One program of each per
// process, made with the globe's context current when first asked for, and made again when that context was
// replaced.
#pragma once

#include <GL/gl.h>

#include <algorithm>

namespace halvo {

class BillboardFacingProgram {
 public:
  // The generic vertex attributes: the offset (xyz) and the distance it stands out (w); a point's half
  // extents and texture corners; 1 for a billboard that stands over the others, else 0.
  static constexpr GLuint kFacingAttribute = 1;
  static constexpr GLuint kExtentAttribute = 2;
  static constexpr GLuint kCellAttribute = 3;
  static constexpr GLuint kStandsOverAttribute = 4;
  // The share of its distance from the eye a billboard stands out at most.
  static constexpr float kMostStandOut = 0.25f;
  // The share a billboard that stands over the others at its place stands out by, whatever its size: more
  // than any other does.
  static constexpr float kStandOverShare = 0.3f;

  // How far a billboard stands out towards the eye: by `distance` (its size's), or, one that stands over the
  // others, by kStandOverShare of its distance from the eye whatever its size.
  struct StandOut {
    float distance = 0;
    bool over = false;
  };
  // How far a billboard stands out at `eyeDistance` from the eye, as the programs move it; and the bound of
  // that distance's effect on where it lies (0 for one that stands over, which moves along its line of sight
  // alone).
  static float Forward(StandOut standOut, float eyeDistance) {
    return standOut.over ? kStandOverShare * eyeDistance : std::min(standOut.distance, kMostStandOut * eyeDistance);
  }
  static float Reach(StandOut standOut) { return standOut.over ? 0 : standOut.distance; }
  // The most that standing out leaves of the depths of a billboard's points: it shrinks the billboard about the
  // eye, one that stands over by kStandOverShare of its distance.
  static float Standing(StandOut standOut) { return standOut.over ? 1 - kStandOverShare : 1; }
  // Of two stand-outs, the one that stands further out at every distance.
  static StandOut Further(StandOut a, StandOut b) {
    if (a.over || b.over) return {0, true};
    return {std::max(a.distance, b.distance), false};
  }

  // A billboard seen at a slant, whose place is seen but the ground in front of which would cut it, is drawn
  // in front of the ground along each line of sight by at most this share of the ground's distance.
  static constexpr float kGroundMargin = 2e-3f;

  // The programs, or 0 when the context cannot make them (the quads' told once); those whose billboards stand
  // on the ground where a view grazing it would cut them (kGroundMargin), which cost more a fragment and write
  // its depth (so that the renderer shades every fragment before its depth test).
  static GLuint Get();
  static GLuint Points();
  static GLuint ShadedQuads();
  static GLuint GroundQuads();
  static GLuint GroundPoints();
  static GLuint GroundLines();
  // What the ground programs' depth of a fragment depends on in a view: the globe's centre in the view's frame
  // (the globe the unit sphere about it), half the projection's depth term ([3][2]) by the depth range's width,
  // negated (a window depth is a constant less this over the fragment's depth), and the largest angle a pixel
  // spans.
  struct GroundView {
    double globe[3];
    double depthScale;
    double pixelAngle;
  };
  // False when no fragment of what stands inside the sphere (centre in the view's frame) could take a depth other
  // than its own from the ground programs: every line of sight through it, or a few pixels beside it, misses the
  // globe, or meets it well behind the sphere's far side and away from its horizon; true otherwise.
  // Its points' depths are at most `standing` of theirs inside the sphere (Standing).
  static bool MayStandOnGround(const GroundView& view, const double centre[3], double radius, double standing);
  // With the program in use: the globe as the view of the current modelview matrix sees it (its centre in the
  // view's frame, and the square of the eye's distance from it less the square of its radius, 1) and the
  // viewport (x, y, width, height); whether the texture of what a points' or ground quads' program draws
  // next is an alpha texture, which modulates the alpha alone.
  static void SetView(GLuint program, const float globe[4], const GLint viewport[4]);
  static void SetAlphaOnly(GLuint program, bool alphaOnly);
};

}  // namespace halvo
