/*
 * Adds text labels to a billboard in two forms that share the same placing code: a display list
 * for a billboard drawn on its own, and laid out quads for one drawn in a batch. Each form has its
 * own validity flag and remembers the size it was built for; a change of text, font, colour or
 * opacity clears both flags. Render refreshes the list, and ReadBatchState, called by AddToBatch,
 * refreshes the layout. PrepareLabels must run before either is built, since it stores each text's
 * direction in its label.
 */
#include "scene3d/renderables/RenderLabeledBillboard.h"
#include "scene3d/renderables/RenderConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr const wchar_t* kLabeledBillboardFile = L"RenderLabeledBillboard";
constexpr GLuint kNoList = std::numeric_limits<GLuint>::max();
constexpr float kLabelScale = 0.2f;
constexpr float kSizeTolerance = 1e-9f;


float Radians(float degrees) { return degrees / 180.0f * Geopunctus::PI; }

}  // namespace

RenderLabeledBillboard::RenderLabeledBillboard(GLuint glName) : RenderBillboard(glName), m_LabelDisplayList(kNoList) {}

RenderLabeledBillboard::~RenderLabeledBillboard() {
  if (glIsList(m_LabelDisplayList)) glDeleteLists(m_LabelDisplayList, 1);
  m_Labels.clear();
}

void RenderLabeledBillboard::SetWidth(float Width) {
  RenderBillboard::SetWidth(Width);
  // -1 means not yet set: the first width stored becomes the original one, against which
  // CalculateManualLabelPosition measures later sizes.
  if (m_OriginalWidth == -1) m_OriginalWidth = m_Width;
}

void RenderLabeledBillboard::SetHeight(float Height) {
  RenderBillboard::SetHeight(Height);
  if (m_OriginalHeight == -1) m_OriginalHeight = m_Height;
}

void RenderLabeledBillboard::SetSize(float width, float height) {
  RenderBillboard::SetSize(width, height);
  if (m_OriginalWidth == -1) m_OriginalWidth = m_Width;
  if (m_OriginalHeight == -1) m_OriginalHeight = m_Height;
  auto differs = [&](float w, float h) {
    return std::fabs(w - m_Width) >= kSizeTolerance || std::fabs(h - m_Height) >= kSizeTolerance;
  };
  // Each form is compared with the size it was built for. With the list built at 100 x 50 and the
  // layout at 100 x 60, a new size of 100 x 60 invalidates only the list.
  if (differs(m_ListWidth, m_ListHeight)) m_ValidLabelDisplayList = false;
  if (differs(m_LaidOutWidth, m_LaidOutHeight)) m_ValidLabelLayout = false;
}

void RenderLabeledBillboard::OpacityChanged() { InvalidateLabels(); }

void RenderLabeledBillboard::InvalidateLabels() {
  m_ValidLabelDisplayList = false;
  m_ValidLabelLayout = false;
}

void RenderLabeledBillboard::AddLabel(const Label& label) {
  m_Labels.push_back(label);
  InvalidateLabels();
}

void RenderLabeledBillboard::SetFont(BillboardFont* font) {
  m_Font = font;
  InvalidateLabels();
}

void RenderLabeledBillboard::SetEnableLabels(bool EnableLabels) {
  m_EnableLabels = EnableLabels;
  InvalidateLabels();
}

void RenderLabeledBillboard::SetFontRGB(float r, float g, float b) {
  if (InUnitRange(r)) m_FontR = r;
  if (InUnitRange(g)) m_FontG = g;
  if (InUnitRange(b)) m_FontB = b;
  InvalidateLabels();
}

void RenderLabeledBillboard::GetFontRGB(float* r, float* g, float* b) const {
  *r = m_FontR;
  *g = m_FontG;
  *b = m_FontB;
}

// The main list calls the label list by name, which is compiled only when the billboard is drawn on its own.
void RenderLabeledBillboard::MachenLabels() {
  // Only a name is reserved here; the list stays empty until MachenLabelDisplayList fills it.
  // Labels compiled again under the same name show up without rebuilding the main list.
  if (!glIsList(m_LabelDisplayList) && !m_Labels.empty() && m_Font && m_EnableLabels)
    m_LabelDisplayList = glGenLists(1);
  if (glIsList(m_LabelDisplayList)) glCallList(m_LabelDisplayList);
}

void RenderLabeledBillboard::CalculateAutoLabelPosition(float c, float a, float* x, float* y) const {
  *x = 0;
  *y = 0;
  // Results are fractions of the billboard's size, from -0.5 to 0.5. The angle chooses a side,
  // which fixes one coordinate: with c at 45, an angle of 30 gives the right side at (0.5, 0.25),
  // and 60 the top at (0.25, 0.5).
  const float r = Radians(a);
  const float cx = 0.5f * std::cos(r), sy = 0.5f * std::sin(r);
  bool right = false, top = false, left = false, bottom = false;
  if (a < 90)
    (a <= c ? right : top) = true;
  else if (a < 180)
    (a < 180 - c ? top : left) = true;
  else if (a < 270)
    (a <= 180 + c ? left : bottom) = true;
  else
    (a < 360 - c ? bottom : right) = true;
  if (a < 0 || a >= 360) right = true, top = left = bottom = false;
  if (right) *x = 0.5f, *y = sy;
  if (top) *x = cx, *y = 0.5f;
  if (left) *x = -0.5f, *y = sy;
  if (bottom) *x = cx, *y = -0.5f;
}

void RenderLabeledBillboard::CalculateManualLabelPosition(float angle, float radius, float* x, float* y) const {
  *x = 0;
  *y = 0;
  const float r = Radians(angle);
  // In x the current width cancels out, leaving cos * radius / original width. The same width
  // ratio is applied to y: when 100 x 100 grows to 200 x 200, radius 50 at angle 90 stays at 50 /
  // 200 * 2 = 0.5. Width, height and original width must not be 0.
  const float ratio = m_Width / m_OriginalWidth;
  const float qx = static_cast<float>(std::cos(r) * radius / m_Width);
  const float qy = static_cast<float>(std::sin(r) * radius / m_Height);
  *x = qx * ratio;
  *y = qy * ratio;
}

void RenderLabeledBillboard::MachenLabelDisplayList() {
  m_ListWidth = m_Width;
  m_ListHeight = m_Height;
  m_ValidLabelDisplayList = true;
  if (m_Labels.empty() || !m_Font || !m_EnableLabels) {
    // With nothing to show, the old list is deleted; GL ignores a call to a list that does not
    // exist.
    if (glIsList(m_LabelDisplayList)) glDeleteLists(m_LabelDisplayList, 1);
    m_LabelDisplayList = kNoList;
    return;
  }
  if (!glIsList(m_LabelDisplayList)) m_LabelDisplayList = glGenLists(1);
  glNewList(m_LabelDisplayList, GL_COMPILE);
  m_Font->SetGLColor(m_FontR, m_FontG, m_FontB);
  m_Font->SetGLAlpha(m_Alpha);
  m_Font->SetScale(kLabelScale);
  PlaceLabels([&](const Label& label, float x, float y) {
    const wchar_t* text = label.Text.c_str();
    if (label.Alignment == RIGHT)
      m_Font->RenderStringRightAligned(text, x, y, 0.0f, false, false, label.RightToLeft);
    else if (label.Alignment == CENTER)
      m_Font->RenderStringCenterAligned(text, x, y, 0.0f, false, false, label.RightToLeft);
    else
      m_Font->RenderString(text, x, y, 0.0f, false, false, label.RightToLeft);
  });
  glEndList();
}

// Hands each label's position to the callback, so that both forms place labels alike. Callers must
// have checked that m_Font is not null.
template <class Place>
void RenderLabeledBillboard::PlaceLabels(Place place) {
  const float corner = 0.7853982f / Geopunctus::PI * 180.0f;
  for (const Label& label : m_Labels) {
    float x = 0, y = 0;
    if (label.AutoArrange)
      CalculateAutoLabelPosition(corner, label.Angle, &x, &y);
    else
      CalculateManualLabelPosition(label.Angle, label.Radius, &x, &y);
    const FontBase::VAlignment saved = m_Font->GetVerticalAlignment();
    // Labels along the bottom side hang below their point. All the labels use the same font
    // object, so its alignment is put back after each one.
    if (label.Angle > 225 && label.Angle < 315) m_Font->SetVerticalAlignment(FontBase::BELOW);
    place(label, x, y);
    m_Font->SetVerticalAlignment(saved);
  }
}

// Builds into local vectors and compares them with the last result, so m_LabelLayout goes up only
// when the quads differ, not whenever they are laid out again. With no labels the vectors stay
// empty and the swap drops the old quads.
void RenderLabeledBillboard::LayOutLabels() {
  std::vector<BillboardFont::LabelQuad> pictures;
  std::vector<BillboardBatch::GlyphQuad> glyphs;
  m_LaidOutWidth = m_Width;
  m_LaidOutHeight = m_Height;
  m_ValidLabelLayout = true;
  if (!m_Labels.empty() && m_Font && m_EnableLabels) {
    m_Font->SetScale(kLabelScale);
    PlaceLabels([&](const Label& label, float x, float y) {
      const BillboardFont::Alignment alignment = label.Alignment == RIGHT    ? BillboardFont::ALIGN_RIGHT
                                                 : label.Alignment == CENTER ? BillboardFont::ALIGN_CENTER
                                                                             : BillboardFont::ALIGN_LEFT;
      BillboardFont::LabelQuad picture;
      if (m_Font->LayOutLabel(label.Text.c_str(), x, y, alignment, label.RightToLeft, m_LabelStep, &picture))
        pictures.push_back(std::move(picture));
      else
        m_Font->LayOutString(label.Text.c_str(), x, y, alignment, label.RightToLeft, &glyphs);
    });
  }
  // As the strings begin: opaque ones write depth, others blend without.
  m_LabelColour[0] = m_FontR;
  m_LabelColour[1] = m_FontG;
  m_LabelColour[2] = m_FontB;
  m_LabelColour[3] = m_Alpha;
  m_LabelDepthWrite = m_Alpha == 1.0f;
  // The pictures taken before those let go, so that a text laid out again keeps its picture.
  if (pictures != m_LabelPictures || glyphs != m_LabelGlyphs) ++m_LabelLayout;
  m_LabelPictures.swap(pictures);
  m_LabelGlyphs.swap(glyphs);
}

void RenderLabeledBillboard::PrepareLabels() {
  if (m_Font && !m_Font->IsInitialized()) {
    Logger::Trace(L"RenderLabeledBillboard initializing font...");
    m_Font->FontBase::Initialize(0.0f);
  }
  if ((!m_ValidLabelDisplayList || !m_ValidLabelLayout) && m_Font)
    for (Label& label : m_Labels) label.RightToLeft = m_Font->InitializeForText(CComBSTR(label.Text));
}

void RenderLabeledBillboard::Render(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Visible) return;
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  // Taken before the flags are tested, so that labels invalidated by this call are compiled again
  // in this frame.
  TakeOpacity();
  PrepareLabels();
  if (!m_ValidLabelDisplayList) MachenLabelDisplayList();
  RenderBody(eye);
  HALVO_RENDER_GUARD_END(kLabeledBillboardFile)
}

float RenderLabeledBillboard::ShownPixelsPerEm(const ViewEye& view) const {
  const GLfloat* m = s_MdlView;
  const GLdouble* p = s_Projection;
  float at[3];
  view.Relative(m_GlPlace, at);
  const double eye[3] = {m[0] * at[0] + m[4] * at[1] + m[8] * at[2], m[1] * at[0] + m[5] * at[1] + m[9] * at[2],
                         m[2] * at[0] + m[6] * at[1] + m[10] * at[2]};
  const double w = p[3] * eye[0] + p[7] * eye[1] + p[11] * eye[2] + p[15];
  const double scale = std::sqrt(double{m[0]} * m[0] + double{m[1]} * m[1] + double{m[2]} * m[2]);
  // Pixels per GL unit at that depth. With p[5] at 2, a viewport 1000 high, scale 1 and w 4 this
  // is 250, so a billboard whose larger side is 1 gets an em of 0.2 * 250 = 50.
  const double pixels = std::fabs(p[5]) * 0.5 * s_Viewport[3] * scale / std::fabs(w);
  const double em = kLabelScale * std::max(std::fabs(m_Width), std::fabs(m_Height)) * pixels;
  // A w of 0 gives an infinite or undefined size, which is reported as 0.
  return std::isfinite(em) ? static_cast<float>(em) : 0.0f;
}

void RenderLabeledBillboard::ReadBatchState(BatchState* state, const ViewEye& eye) {
  TakeOpacity();
  const bool labelled = !m_Labels.empty() && m_Font && m_EnableLabels;
  if (labelled) {
    const int step = LabelAtlas::StepFor(ShownPixelsPerEm(eye), m_LabelStep);
    if (step != m_LabelStep) {
      // A new step invalidates only the layout, because the display list does not use it.
      m_LabelStep = step;
      m_ValidLabelLayout = false;
    }
  }
  // The texts' glyphs are made for a layout, or a font made again; a frame that changed neither makes none.
  if (!m_ValidLabelLayout || (m_Font && !m_Font->IsInitialized())) PrepareLabels();
  if (!m_ValidLabelLayout) LayOutLabels();
  RenderBillboard::ReadBatchState(state, eye);
  // Of a billboard without labels the batch draws no label.
  if (!labelled) return;
  state->labelLayout = m_LabelLayout;
  std::copy(m_LabelColour, m_LabelColour + 4, state->labelColour.begin());
  state->labelDepthWrite = m_LabelDepthWrite;
  state->atlas = m_Font->Atlas();
}

bool RenderLabeledBillboard::AddToBatch(BillboardBatch& batch, const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  ReadBatchState(&m_Batched, eye);
  m_InBatch = true;
  // An invisible billboard counts as taken: it adds nothing, and true keeps the group from listing
  // it to be drawn on its own.
  if (!m_Visible) return true;
  BillboardBatch::Axes axes;
  if (!AddBodyToBatch(batch, &axes)) return false;
  // Each picture is a label; the glyphs of the texts without one are taken as one.
  const int owner = batch.NewLabelOwner();
  // Pictures are numbered from 0 and the loose glyphs share the next number: two pictures get 0
  // and 1, and every glyph gets 2.
  int label = 0;
  for (const BillboardFont::LabelQuad& picture : m_LabelPictures)
    batch.AddGlyph(picture.picture->page, m_LabelDepthWrite, m_LabelColour, axes, picture.quad, {owner, label++});
  if (GlyphAtlas* atlas = m_Font ? m_Font->Atlas() : nullptr)
    for (const BillboardBatch::GlyphQuad& quad : m_LabelGlyphs)
      batch.AddGlyph(atlas, m_LabelDepthWrite, m_LabelColour, axes, quad, {owner, label});
  HALVO_RENDER_GUARD_END(kLabeledBillboardFile)
  return true;
}

}  // namespace halvo
