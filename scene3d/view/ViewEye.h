// ViewEye: the eye of one pass, in double precision, and the turn of its view, so that what stands near the
// camera is drawn relative to it: single-precision GL units step by about half a metre at the globe's radius.
// The pass makes it as it begins (SceneManager3D's BeforeDraw and AfterDraw: the eye of the modelview matrix,
// then the camera's own, read through the scene viewer) and hands it to what it draws (IRender::Render); a
// renderable keeps its GL location in double precision and draws its vertices relative to an origin of its
// own under LoadViewAt. Nothing is kept between passes, so that two viewers in one process, or a pass drawn
// before its camera is known, never see another pass's eye. The host's globe draws its surface, drape and
// graticule the same way, relative to the same camera's observer (hostglobe::GlobeView::EyeViewMatrix and
// AppendRelative in host/globe/GlobeGeometry.h).
#pragma once

namespace halvo {

class LabelRoom;

class ViewEye {
 public:
  // A view from the origin, unturned.
  ViewEye() = default;
  // The eye and turn of the current modelview matrix (rotation R, translation t: the eye at -R^T t).
  static ViewEye FromModelview();
  // The same turn seen from the camera's eye (GL units), which the modelview matrix keeps in single precision.
  void SetEye(double x, double y, double z);
  const double* Eye() const { return m_Eye; }
  // The point relative to the eye.
  void Relative(const double point[3], float relative[3]) const;
  // The point as the view sees it: relative to the eye, turned into the view's frame.
  void Seen(const double point[3], double seen[3]) const;
  // The point relative to an origin, in single precision.
  static void Between(const double origin[3], const double point[3], float relative[3]);
  // Loads, as the modelview matrix, the pass's view of vertices given relative to the origin: its turn, and
  // the origin's place seen from the eye, taken in double precision.
  void LoadViewAt(const double origin[3]) const;
  // The room the units' labels of the pass's frame take (null: every label is drawn).
  void SetLabelRoom(LabelRoom* room) { m_Room = room; }
  LabelRoom* Room() const { return m_Room; }

 private:
  double m_Eye[3] = {0, 0, 0};
  double m_Turn[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // the modelview matrix's rotation, column-major
  LabelRoom* m_Room = nullptr;
};

}  // namespace halvo
