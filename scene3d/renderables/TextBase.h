// TextBase: the text of a text renderable, its two fonts (not owned: the scene's font cache holds them), the
// mode it is drawn in, its scale, alignment and offsets. Setting the text prepares the glyphs it needs in the
// font of the current mode.
#pragma once

#include <string>

#include "platform/atl/ComBSTR.h"
#include "scene3d/renderables/ExtrusionBase.h"

namespace halvo {

class BillboardFont;
class FlatGlobeFont;

class TextBase : public ExtrusionBase {
 public:
  enum FontMode { BILLBOARD = 0, UPRIGHT = 1, FLAT = 2 };

  TextBase() : ExtrusionBase(false) {}

  void SetText(const CComBSTR& Text);
  const CComBSTR& GetText() const { return m_Text; }
  // A null font is ignored.
  void SetBillboardFont(BillboardFont* pBF);
  void SetFlatExtrusionFont(FlatGlobeFont* pFF);
  BillboardFont* GetBillboardFont() const { return m_BBFont; }
  FlatGlobeFont* GetFlatExtrusionFont() const { return m_FEFont; }
  FontMode GetMode() const { return m_Mode; }
  void SetMode(FontMode Mode) { m_Mode = Mode; }
  void SetHOption(int HOption) { m_HOption = HOption; }
  void SetVOption(int VOption) { m_VOption = VOption; }
  int GetHOption() const { return m_HOption; }
  int GetVOption() const { return m_VOption; }
  float GetTextScale() const { return m_TextScale; }
  void SetTextScale(float TextScale);

 protected:
  CComBSTR m_Text{L""};
  BillboardFont* m_BBFont = nullptr;
  FlatGlobeFont* m_FEFont = nullptr;
  FontMode m_Mode = UPRIGHT;
  float m_TextScale = 0.0005f;
  int m_HOption = 2;
  int m_VOption = 3;
  double m_XOff = 0, m_YOff = 0, m_ZOff = 0;
  bool m_RightToLeft = false;
};

}  // namespace halvo
