// FeatureShapes: the identifier pass over a frame drawn. Each feature's shapes, under its number (walls standing on
// the ground, lines along the ground and squares facing the camera, as wide as what it draws there), are drawn
// after the frame against the frame's depths, and the frame's pixels each feature's shapes cover are counted: all
// that pass the depth test, and those of them the frame marks (where it differs from the bare globe, say).
#pragma once

#include <cstdint>
#include <vector>

#include "host/globe/GlobeGeometry.h"

namespace hostglobe {

class FeatureShapes {
 public:
  // What the shapes of a feature cover of a frame, in pixels.
  struct Covered {
    long inFront = 0;  // falling no farther from the camera than what the frame drew there
    long marked = 0;   // of those, where the frame is marked
  };

  void Clear() { m_shapes.clear(); }
  bool Empty() const { return m_shapes.empty(); }
  // A wall `height` metres high between two places on the ground, the shortest way, seen whichever side faces the
  // camera: its face, its foot as a line a pixel wide, and its top as one twice `pixels` wide, for the texts of
  // that height standing on it.
  void AddWall(long feature, const Geographic& from, const Geographic& to, double height, double pixels);
  // A line along the ground the shortest way between two places, `pixels` wide.
  void AddGroundLine(long feature, const Geographic& from, const Geographic& to, double pixels);
  // A square `pixels` wide facing the camera, its middle at the place (a billboard, a symbol of the drape).
  void AddSquare(long feature, const Geographic& at, double pixels);

  // Draws the shapes into the bound frame of the view, whose depths hold the frame drawn (not changed), and counts
  // for features 0 to count-1 the pixels their shapes cover. `marks` holds a byte a pixel of the frame (its width
  // by its height), rows top first, non-zero where marked. A wall is tested against the frame's depths, its top taken as near the camera as
  // the texts on it stand out (up to 30% of its distance), its foot within 0.2%; squares and ground lines cover
  // the frame whatever its depths, but where the earth hides their places. Leaves the stencil clear.
  std::vector<Covered> Count(const GlobeView& view, const uint8_t* marks, long count) const;

 private:
  enum class Kind { kWall, kGroundLine, kSquare };
  // Shapes of one kind and size, of one feature: a wall's or a ground line's places in a row, each segment the
  // shortest way; squares at their places.
  struct Shape {
    long feature;
    Kind kind;
    double height;  // a wall's
    double pixels;  // a wall's texts' height, a line's width, a square's side
    std::vector<Geographic> places;
  };
  // The shape the next piece of a feature goes into: the last one when it is of the feature, kind and size and
  // (for a segment) ends where the piece starts.
  Shape& ShapeFor(long feature, Kind kind, double height, double pixels, const Geographic* from);
  // Whether the shape may cover a pixel of the frame: a square, when one of its places lies within `reach`
  // pixels of the frame where the earth does not hide it; a wall or a line, always.
  static bool MayCover(const Shape& shape, const GlobeView& view, double reach);
  // Draws a shape, its segments a bounded number at a time, nearer the camera as the view's eye sees it.
  void Draw(const Shape& shape, const GlobeView& view, std::vector<float>& vertices) const;

  std::vector<Shape> m_shapes;
};

}  // namespace hostglobe
