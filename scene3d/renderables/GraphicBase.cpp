/*
 * Keeps the state renderables share, with setters that drop unusable numbers and leave the old
 * value standing. Setting the centroid also converts it to the GL frame, using the threshold
 * elevation and exaggeration held at that moment, so those should be set first.
 */
#include "scene3d/renderables/GraphicBase.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>
#include <memory>

#include "scene3d/helpers/Corvath.h"

namespace halvo {

namespace {

constexpr GLuint kFreshName = static_cast<GLuint>(-1);

void TurnBy(float* angle, float value, bool AddNotReplace) {
  // A NaN added once would stay in the angle through every later addition. Angles are not wrapped:
  // 350 plus 20 is held as 370.
  if (std::isnan(value)) return;
  *angle = AddNotReplace ? *angle + value : value;
}

}  // namespace

GraphicBase::GraphicBase(GLuint Name)
    : m_GLName(Name == kFreshName ? Corvath::GetNextGLName() : Name),
      m_DisplayList(glGenLists(1)),
      m_UID(L""),
      m_NameBSTR(L"UNINITIALIZED") {
  // The GL position is not converted here and keeps its initial 0, 0, 50000 until a centroid is
  // set.
  m_CentroidLocation.SetCoords(0, 0, 1000);
}

GraphicBase::~GraphicBase() {
  // False for the 0 that glGenLists gives when it fails.
  if (glIsList(m_DisplayList)) glDeleteLists(m_DisplayList, 1);
}

void GraphicBase::GetGLCentroid(float* X, float* Y, float* Z) {
  *X = m_GlX;
  *Y = m_GlY;
  *Z = m_GlZ;
}

void GraphicBase::SetCentroidLocation(Geopunctus CentroidLocation, bool) {
  m_CentroidLocation = CentroidLocation;
  m_CentroidLocation.ConvertToGLLocation(&m_GlX, &m_GlY, &m_GlZ, m_ThresholdElevation, m_Zex);
  m_CentroidLocation.ConvertToGLLocation(&m_GlPlace[0], &m_GlPlace[1], &m_GlPlace[2], m_ThresholdElevation, m_Zex);
}

void GraphicBase::SetThresholdElevation(float Elevation) {
  // Stores the number only; the GL position follows when the centroid is set again.
  StoreIfNumber(Elevation, m_ThresholdElevation);
}

void GraphicBase::SetHeading(float Heading, bool AddNotReplace) { TurnBy(&m_Heading, Heading, AddNotReplace); }
void GraphicBase::SetPitch(float Pitch, bool AddNotReplace) { TurnBy(&m_Pitch, Pitch, AddNotReplace); }
void GraphicBase::SetRoll(float Roll, bool AddNotReplace) { TurnBy(&m_Roll, Roll, AddNotReplace); }

void GraphicBase::SetUID(const CComBSTR& UID) {
  // std::addressof gives the object's own address even if the string class overloads the &
  // operator.
  if (std::addressof(UID) != std::addressof(m_UID)) m_UID = UID;
}

void GraphicBase::SetNameBSTR(const CComBSTR& Name) {
  if (std::addressof(Name) != std::addressof(m_NameBSTR)) m_NameBSTR = Name;
}

void GraphicBase::SetScale(float Scale) {
  StoreIfNumber(Scale, m_Scale);
}

void GraphicBase::SetAlpha(float Alpha) {
  // Out of range values are dropped, not clamped: 1.5 leaves the old opacity. NaN fails both
  // comparisons.
  if (Alpha >= 0.0f && Alpha <= 1.0f) m_Alpha = Alpha;
}

// Outline and overlay exclude each other, so each setter clears the other's flag.
void GraphicBase::SetSelectOutline() {
  m_SelectOutline = true;
  m_SelectOverlay = false;
}

void GraphicBase::SetSelectOverlay() {
  m_SelectOverlay = true;
  m_SelectOutline = false;
}

void GraphicBase::SetSelectionRGB(float R, float G, float B) {
  m_SelectR = R;
  m_SelectG = G;
  m_SelectB = B;
}

void GraphicBase::GetSelectionRGB(float* R, float* G, float* B) const {
  *R = m_SelectR;
  *G = m_SelectG;
  *B = m_SelectB;
}

void GraphicBase::QueryOrientation(float* Heading, float* Pitch, float* Roll) const {
  *Heading = m_Heading;
  *Pitch = m_Pitch;
  *Roll = m_Roll;
}

// The caller has to match this with glPopAttrib, or the attribute stack fills up.
void GraphicBase::PushBlendedSurfaceState() {
  glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT |
               GL_TEXTURE_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  // Fragments of alpha 0 are discarded before they write depth; otherwise the clear parts of a
  // quad would hide things drawn behind it later.
  glAlphaFunc(GL_GREATER, 0.0f);
}

}  // namespace halvo
