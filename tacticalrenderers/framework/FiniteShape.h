// FiniteShape: the refusal of a shape with a vertex whose x or y is no finite number (NaN or infinite), before
// anything is built on it. The reason goes out as error information, worded for the user.
#pragma once

struct IGeometry;
struct IUnknown;

class FiniteShape {
 public:
  // Raises E_INVALIDARG with the reason when a vertex of the shape (the point, the corners of an envelope, the
  // vertices of a multipoint, line or area) is not a finite number. `projected`: the shape as projected into
  // the display's coordinate system, where a finite vertex of the data may have no place.
  // An empty shape passes (it is drawn as nothing).
  static void Require(IGeometry* shape, bool projected);
  // The same for the shape of a feature or tactical element, as the data holds it.
  static void RequireOfSource(IUnknown* source);
};
