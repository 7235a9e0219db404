// ViewEye: the eye of the pass being drawn, in double precision, and the turn of its view, so that what stands
// near the camera is drawn relative to it: single-precision GL units step by about half a metre at the globe's
// radius. A pass takes the eye from the modelview matrix as it captures its matrices, then the camera's own
// when the scene knows it; a renderable keeps its GL location in double precision and draws its vertices
// relative to an origin of its own under LoadViewAt. Drawing thread only; the statics are not guarded.
#pragma once

namespace halvo {

class ViewEye {
 public:
  // The eye and turn of the current modelview matrix (rotation R, translation t: the eye at -R^T t).
  static void TakeFromModelview();
  // The camera's eye, GL units, for the pass whose matrices were taken.
  static void Set(double x, double y, double z);
  static const double* Eye() { return s_Eye; }
  // The point relative to the eye.
  static void Relative(const double point[3], float relative[3]);
  // The point relative to an origin, in single precision.
  static void Between(const double origin[3], const double point[3], float relative[3]);
  // Loads, as the modelview matrix, the pass's view of vertices given relative to the origin: its turn, and
  // the origin's place seen from the eye, taken in double precision.
  static void LoadViewAt(const double origin[3]);

 private:
  static double s_Eye[3];
  static double s_Turn[9];  // the modelview matrix's rotation, column-major
};

}  // namespace halvo
