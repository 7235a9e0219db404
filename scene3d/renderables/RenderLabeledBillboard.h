// RenderLabeledBillboard: a billboard with short text labels around or beside its rectangle, drawn with one
// shared billboard font in one colour. Drawn on its own, the labels are compiled into a list of their own that
// the main list calls, so that they lie in the billboard's plane and follow and scale with it; in a batch,
// each label is one quad of a picture of its text (shared with every label of that text), drawn at the size
// the label is shown at in the frame's view, or a quad per glyph when the text gets no picture. List and layout are made again when the size changes from the one they were
// made for (manual label radii are given for the initial width), and when labels, their colour, opacity, font
// or switch change.
#pragma once

#include <string>
#include <vector>

#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/RenderBillboard.h"

namespace halvo {

class RenderLabeledBillboard : public RenderBillboard {
 public:
  enum HAlign { LEFT = 0, RIGHT = 1, CENTER = 2 };
  struct Label {
    std::wstring Text;
    float Angle = 0;  // degrees counter-clockwise from the screen's +x axis
    HAlign Alignment = LEFT;
    bool AutoArrange = true;
    float Radius = 0;
    bool RightToLeft = false;
  };

  explicit RenderLabeledBillboard(GLuint glName);
  ~RenderLabeledBillboard() override;

  void Render(const ViewEye& eye) override;
  bool AddToBatch(BillboardBatch& batch, const ViewEye& eye) override;
  void SetWidth(float Width) override;
  void SetHeight(float Height) override;
  void SetSize(float width, float height) override;
  void MachenSizeDisplayList() override {}
  void MachenLabels() override;

  void AddLabel(const Label& label);
  const std::vector<Label>& GetLabels() const { return m_Labels; }
  void SetFont(BillboardFont* font);
  void SetFontRGB(float r, float g, float b);
  void GetFontRGB(float* r, float* g, float* b) const;
  void SetEnableLabels(bool EnableLabels);
  bool HasValidLabelDisplayList() const { return m_ValidLabelDisplayList; }
  GLuint GetLabelDisplayList() const { return m_LabelDisplayList; }

  // The anchor of a label on the border of the unit square, by quadrant.
  void CalculateAutoLabelPosition(float cornerAngle, float angle, float* x, float* y) const;
  // The anchor of a label at the radius (for the initial width) in the direction.
  void CalculateManualLabelPosition(float angle, float radius, float* x, float* y) const;
  void MachenLabelDisplayList();

 protected:
  void ReadBatchState(BatchState* state, const ViewEye& eye) override;
  void OpacityChanged() override;

 private:
  // The font initialised and the labels' directions found, as every frame begins.
  void PrepareLabels();
  void InvalidateLabels();
  // Calls place(label, x, y) for each label at its anchor, the font's vertical alignment set for it.
  template <class Place>
  void PlaceLabels(Place place);
  // What the label list draws, for a batch: each label as a quad of its picture, or its glyphs' quads, with
  // their colour and depth writing.
  void LayOutLabels();
  // How many pixels an em of the labels spans on the screen where the billboard stands, in the view captured
  // for the frame; 0 when not known.
  float ShownPixelsPerEm(const ViewEye& view) const;

  BillboardFont* m_Font = nullptr;
  std::vector<BillboardFont::LabelQuad> m_LabelPictures;
  std::vector<BillboardBatch::GlyphQuad> m_LabelGlyphs;  // of the labels without a picture
  float m_LabelColour[4] = {1, 1, 1, 1};
  bool m_LabelDepthWrite = true;
  float m_FontR = 1, m_FontG = 1, m_FontB = 1;
  bool m_EnableLabels = true;
  GLuint m_LabelDisplayList;
  bool m_ValidLabelDisplayList = false;
  bool m_ValidLabelLayout = false;
  unsigned m_LabelLayout = 0;  // counts the layouts whose quads differed from the last
  int m_LabelStep = -1;        // the resolution of the pictures laid out (LabelAtlas::StepFor)
  float m_ListWidth = 0, m_ListHeight = 0, m_LaidOutWidth = 0, m_LaidOutHeight = 0;
  float m_OriginalHeight = -1, m_OriginalWidth = -1;
  std::vector<Label> m_Labels;
};

}  // namespace halvo
