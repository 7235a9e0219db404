/*
 * Owns the renderables of a group and draws them as one, with the billboards in a list of their
 * own so that they can share one pass and one batch. The overridden setters store a value in the
 * group and pass it on to the children. For a pass with a label room, HoldTexts brings the batch
 * up to date and marks it ready, and Render then draws it without checking again. The batch
 * records hold bare pointers to the children, so they must be emptied together with the child
 * lists.
 */
#include "scene3d/renderables/RenderGroup.h"

#include <cwchar>

#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/helpers/FrameTimer.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr const wchar_t* kGroupFile = L"RenderGroup";
constexpr double kMillisecondsPerSecond = 1000.0;

bool SameUID(const CComBSTR& a, const CComBSTR& b) {
  // The length is compared first and then every character, so text after an embedded null counts
  // too.
  if (!a.m_str || !b.m_str) return !a.m_str && !b.m_str;
  return a.Length() == b.Length() && std::wmemcmp(a.m_str, b.m_str, a.Length()) == 0;
}

}  // namespace

template <class Operation>
void RenderGroup::ForEachChild(Operation operation) {
  for (GraphicBase* child : m_BillboardGraphics)
    if (child) operation(child);
  for (GraphicBase* child : m_OtherGraphics)
    if (child) operation(child);
}

RenderGroup::~RenderGroup() { ClearGraphics(); }

// Ownership passes to the group, which deletes each entry, so a graphic must be added only once.
// Settings such as visibility and opacity are not handed over here; CascadeGraphicProperties does
// that.
void RenderGroup::AddGraphic(GraphicBase* graphic) {
  HALVO_RENDER_GUARD_BEGIN
  if (!graphic) return;
  graphic->SetGLName(m_GLName);
  (graphic->IsBillboard() ? m_BillboardGraphics : m_OtherGraphics).push_back(graphic);
  m_IsSubsurface = m_IsSubsurface || graphic->IsSubsurface();
  HALVO_RENDER_GUARD_END(kGroupFile)
}

GraphicBase* RenderGroup::FindGraphic(const CComBSTR& UID) {
  HALVO_RENDER_GUARD_BEGIN
  for (const GraphicList* list : {&m_BillboardGraphics, &m_OtherGraphics})
    for (GraphicBase* child : *list)
      if (child && SameUID(child->GetUID(), UID)) return child;
  HALVO_RENDER_GUARD_END(kGroupFile)
  return nullptr;
}

void RenderGroup::ClearGraphics() {
  HALVO_RENDER_GUARD_BEGIN
  while (!m_BillboardGraphics.empty()) {
    delete m_BillboardGraphics.front();
    m_BillboardGraphics.pop_front();
  }
  while (!m_OtherGraphics.empty()) {
    delete m_OtherGraphics.front();
    m_OtherGraphics.pop_front();
  }
  // These records still point at the deleted billboards. Left in place, they could let a new
  // billboard allocated at an old address pass for the batched one.
  m_Batch.Clear();
  m_Batched.clear();
  m_Unbatched.clear();
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::CascadeGraphicProperties() {
  HALVO_RENDER_GUARD_BEGIN
  ForEachChild([this](GraphicBase* child) {
    child->SetNameless(m_Nameless);
    child->SetWireframe(m_Wireframe);
    child->SetSelected(m_Selected);
    if (m_SelectOutline)
      child->SetSelectOutline();
    else if (m_SelectOverlay)
      child->SetSelectOverlay();
    child->SetSelectionRGB(m_SelectR, m_SelectG, m_SelectB);
    child->SetScale(m_Scale);
    child->SetTopmost(m_Topmost);
    child->SetAlpha(m_Alpha);
    child->SetGeographic(m_Geographic);
    child->SetVisible(m_Visible);
  });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::ReCenterGraphics(Geopunctus Old, Geopunctus Neo) {
  HALVO_RENDER_GUARD_BEGIN
  const double dLat = Neo.GetPreciseLat() - Old.GetPreciseLat();
  const double dLon = Neo.GetPreciseLon() - Old.GetPreciseLon();
  const double dAlt = Neo.GetPreciseAltMeters() - Old.GetPreciseAltMeters();
  ForEachChild([&](GraphicBase* child) {
    const Geopunctus c = child->GetCentroidLocation();
    child->SetThresholdElevation(m_ThresholdElevation);
    // Each child moves by the group's own change in degrees and metres: a group going from
    // latitude 10 to 12 takes a child at 11 to 13. Passing true makes a nested group move its
    // children as well.
    child->SetCentroidLocation(c.PreciselyMoved(dLat, dLon, dAlt), true);
    if (child->HasCallout()) {
      // The cast is unchecked: only a CalloutBase may answer true to HasCallout.
      auto* callout = static_cast<CalloutBase*>(child);
      callout->SetCalloutLocation(callout->GetCalloutLocation().PreciselyMoved(dLat, dLon, dAlt));
    }
  });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetCentroidLocation(Geopunctus CentroidLocation, bool Center) {
  HALVO_RENDER_GUARD_BEGIN
  const Geopunctus old = m_CentroidLocation;
  // The base is told not to center; the children are moved below, by the difference from the place
  // saved before this call overwrites it.
  GraphicBase::SetCentroidLocation(CentroidLocation, false);
  if (Center) ReCenterGraphics(old, m_CentroidLocation);
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetHeading(float Heading, bool AddNotReplace) {
  HALVO_RENDER_GUARD_BEGIN
  GraphicBase::SetHeading(Heading, AddNotReplace);
  // The children are told to add even when the group replaces its own angle, so a child at 10 that
  // is handed 30 goes to 40.
  ForEachChild([&](GraphicBase* child) { child->SetHeading(Heading, true); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetPitch(float Pitch, bool AddNotReplace) {
  HALVO_RENDER_GUARD_BEGIN
  GraphicBase::SetPitch(Pitch, AddNotReplace);
  ForEachChild([&](GraphicBase* child) { child->SetPitch(Pitch, true); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetRoll(float Roll, bool AddNotReplace) {
  HALVO_RENDER_GUARD_BEGIN
  GraphicBase::SetRoll(Roll, AddNotReplace);
  ForEachChild([&](GraphicBase* child) { child->SetRoll(Roll, true); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetRenderMaterial(RenderMaterial rem) {
  HALVO_RENDER_GUARD_BEGIN
  GraphicBase::SetRenderMaterial(rem);
  ForEachChild([&](GraphicBase* child) { child->SetRenderMaterial(m_RenderMat); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::SetGLName(GLuint Name) {
  GraphicBase::SetGLName(Name);
  ForEachChild([&](GraphicBase* child) { child->SetGLName(Name); });
}

void RenderGroup::InvalidateLocation() {
  HALVO_RENDER_GUARD_BEGIN
  ForEachChild([](GraphicBase* child) { child->InvalidateLocation(); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::InvalidateOrientation() {
  HALVO_RENDER_GUARD_BEGIN
  ForEachChild([](GraphicBase* child) { child->InvalidateOrientation(); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::InvalidateSize() {
  HALVO_RENDER_GUARD_BEGIN
  ForEachChild([](GraphicBase* child) { child->InvalidateSize(); });
  HALVO_RENDER_GUARD_END(kGroupFile)
}

bool RenderGroup::BatchStale(const ViewEye& eye) {
  // The size test comes first because the loop steps through m_Batched in parallel and would
  // otherwise run past its end. The build count catches an empty group, whose sizes match at 0
  // before a batch was built.
  if (m_BatchBuilds == 0 || m_BillboardGraphics.size() != m_Batched.size()) return true;
  auto batched = m_Batched.begin();
  for (GraphicBase* child : m_BillboardGraphics) {
    if (child != *batched++) return true;
    if (child && !child->BatchedAsIs(eye)) return true;
  }
  return m_Batch.InkChanged();
}

void RenderGroup::BuildBatch(const ViewEye& eye) {
  m_Batch.Clear();
  // Null entries are recorded too, so that sizes and positions match in BatchStale.
  m_Batched.assign(m_BillboardGraphics.begin(), m_BillboardGraphics.end());
  m_Unbatched.clear();
  for (GraphicBase* child : m_BillboardGraphics)
    if (child && !child->AddToBatch(m_Batch, eye)) m_Unbatched.push_back(child);
  ++m_BatchBuilds;
}

bool RenderGroup::DrawsBatched() {
  // Starts as GL_RENDER so that a failed query counts as drawing.
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  return mode == GL_RENDER && BillboardBatch::Available();
}

void RenderGroup::HoldTexts(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Visible || !eye.Room()) return;
  if (DrawsBatched()) {
    // Built in the billboards' state, as Render builds it: the state the pictures made for it change is taken back.
    RenderBillboard::PreRender();
    if (BatchStale(eye)) BuildBatch(eye);
    RenderBillboard::PostRender();
    m_BatchReadyFor = eye.Room();
    m_Batch.HoldLabels(eye);
  }
  for (GraphicBase* child : m_OtherGraphics)
    if (child) child->HoldTexts(eye);
  HALVO_RENDER_GUARD_END(kGroupFile)
}

void RenderGroup::Render(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Visible) return;
  const double start = CTiming::GetTickCount();
  if (!m_Nameless && m_SelectAsGroup) glLoadName(m_GLName);
  int rendered = 0;
  RenderBillboard::PreRender();
  // Picking and feedback see each billboard's own drawing; a frame draws them batched.
  const bool readied = eye.Room() && eye.Room() == m_BatchReadyFor;
  // The mark serves one Render: it is read just above and then cleared, so a later Render with the
  // same room compares the batch with its billboards again.
  m_BatchReadyFor = nullptr;
  if (DrawsBatched()) {
    if (!readied && BatchStale(eye)) BuildBatch(eye);
    // These are the billboards that AddToBatch turned down. BuildBatch lets no null in, so none is
    // tested for here.
    for (GraphicBase* child : m_Unbatched) child->Render(eye);
    m_Batch.Draw(eye);
    // Counts the whole billboard list, including null entries and those drawn on their own.
    rendered += static_cast<int>(m_Batched.size());
  } else {
    for (GraphicBase* child : m_BillboardGraphics)
      if (child) child->Render(eye), ++rendered;
  }
  RenderBillboard::PostRender();
  for (GraphicBase* child : m_OtherGraphics)
    if (child) child->Render(eye), ++rendered;
  Logger::Trace(L"%d graphic(s) rendered as a group in %g ms.", rendered,
                (CTiming::GetTickCount() - start) * kMillisecondsPerSecond);
  HALVO_RENDER_GUARD_END(kGroupFile)
}

}  // namespace halvo
