// RenderTextPoint: a text at a geographic point, facing the viewer (billboard mode, billboard font), standing
// upright in the globe's local frame there (upright mode) or lying flat and extruded in it (flat mode, drawn
// twice: the extrusion with the extrusion settings, then the face), with the callout of a point renderable.
// The text and both passes are one list; position and local frame are applied every frame, the orientation
// through a list of its own. Without the font of its mode it draws no text.
#pragma once

#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/TextBase.h"

namespace halvo {

class ViewEye;

class FontBase;

class RenderTextPoint : public CalloutBase, public TextBase {
 public:
  explicit RenderTextPoint(GLuint glName) : CalloutBase(glName) {}

  void Render(const ViewEye& eye) override;

  void MachenLoxDisplayList();
  void MachenOrientationDisplayList();
  void MachenDisplayList();
  void RenderTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion);
  void RenderNonTextured(const RenderMaterial& rem, float Alpha, float TextExtrusion);
  void DrawTextW(float GLExtrusion);

 private:
  FontBase* ModeFont() const;
  // The text's colour and stipples for one pass, then the text.
  void RenderPass(const RenderMaterial& rem, float r, float g, float b, float Alpha, float TextExtrusion);
};

}  // namespace halvo
