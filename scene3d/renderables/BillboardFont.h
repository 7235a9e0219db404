// BillboardFont: strings that face the viewer (the process-wide billboard list, when asked) at a point of the
// current frame, left-aligned, right-aligned (ending at the point) or centred on it.
#pragma once

#include "scene3d/renderables/FontBase.h"
#include "scene3d/view/Bulloriri.h"

namespace halvo {

class BillboardFont : public FontBase, public Bulloriri {
 public:
  BillboardFont() = default;

  void RenderString(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard, bool AutoOrientate,
                    bool RightToLeft);
  void RenderStringRightAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                bool AutoOrientate, bool RightToLeft);
  void RenderStringCenterAligned(const wchar_t* Text, float GlX, float GlY, float GlZ, bool AutoBillboard,
                                 bool AutoOrientate, bool RightToLeft);
  // An orientation list of the caller's, called after the billboard matrix when asked.
  void SetOrientationDisplayList(GLuint OList) { m_OList = OList; }

 private:
  GLuint m_OList = 0;
};

}  // namespace halvo
