// RenderTextPoint: a text at a geographic point, facing the viewer (billboard mode, billboard font), standing
// upright in the globe's local frame there (upright mode) or lying flat and extruded in it (flat mode, drawn
// twice: the extrusion with the extrusion settings, then the face), with the callout of a point renderable.
// The text and both passes are one list; position and local frame are applied every frame, the orientation
// through a list of its own. Without the font of its mode it draws no text. An upright or flat text's face
// keeps its room from units' labels (HoldTexts).
#pragma once

#include <string>

#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/FontBase.h"
#include "scene3d/renderables/TextBase.h"

namespace halvo {

class ViewEye;

class FontBase;

class RenderTextPoint : public CalloutBase, public TextBase {
 public:
  explicit RenderTextPoint(GLuint glName) : CalloutBase(glName) {}

  void Render(const ViewEye& eye) override;
  // The face's ink, upright or flat, where Render draws it, boxed in window pixels, unless the globe hides the
  // text's place; not a billboard font's text.
  void HoldTexts(const ViewEye& eye) override;

  void MachenLoxDisplayList();
  void MachenOrientationDisplayList();
  void MachenDisplayList();
  void RenderTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion);
  void RenderNonTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion);
  void DrawTextW(float GLExtrusion);

 private:
  FontBase* ModeFont() const;
  // The font of the mode set as the text is drawn with it (scale, wireframe, vertical alignment; a flat globe
  // font's azimuth and inclination), or null.
  FontBase* SetUpFont();
  // Turns the current matrix from the globe's frame at the text's place to its local frame there (east,
  // north, up), which upright and flat texts stand in.
  void TurnToPlace() const;
  // Whether the face of the text in the flat globe font has ink, measured once for the text and font.
  bool MeasureFace();
  // The text's colour and stipples for one pass, then the text.
  void RenderPass(const RenderMaterial& rem, float r, float g, float b, float Alpha, float TextExtrusion);

  struct Face {
    std::wstring text;
    const FontBase* font = nullptr;
    FontBase::Ink ink{};
    bool inked = false;
  };
  Face m_Face;  // the ink of the text's face, glyph units, and the text and font measured
};

}  // namespace halvo
