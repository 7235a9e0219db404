// IRender: what the scene asks of every native renderable. The invalidations only clear flags; Render draws
// nothing when the renderable is invisible, compiles what is invalid, loads the renderable's GL name and draws
// in the pass whose eye it is handed (what stands near the camera relative to it), with the globe's GL context
// current.
#pragma once

namespace halvo {

class ViewEye;

class IRender {
 public:
  virtual ~IRender() = default;
  virtual void InvalidateLocation() = 0;
  virtual void InvalidateOrientation() = 0;
  virtual void InvalidateSize() = 0;
  virtual void Render(const ViewEye& eye) = 0;
  // Before the pass draws, holds in its label room (ViewEye::Room) the texts the renderable draws that no
  // unit's label may print over (a graphic's own); nothing for most.
  virtual void HoldTexts(const ViewEye&) {}
  virtual void GetGLCentroid(float* X, float* Y, float* Z) = 0;
  // The GL centroid in double precision, as far as the renderable keeps it.
  virtual void GetGLPlace(double* xyz) {
    float x = 0, y = 0, z = 0;
    GetGLCentroid(&x, &y, &z);
    xyz[0] = x;
    xyz[1] = y;
    xyz[2] = z;
  }
  virtual bool IsSubsurface() { return m_IsSubsurface; }

  float GetZExaggeration() const { return m_Zex; }
  void SetZExaggeration(float Zex) { m_Zex = Zex; }

 protected:
  float m_Zex = 1.0f;
  bool m_IsSubsurface = false;
};

}  // namespace halvo
