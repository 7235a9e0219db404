/*
 * Keeps a callout's corner and anchor in GL coordinates and draws the line and the wind vane from
 * them. Setting the callout location converts it with the threshold elevation and m_Zex of that
 * moment, so a later change to either shows only after the location is set again. The wind vane is
 * compiled into a display list by MakeWindVaneList, and RenderCallout replays it with the colour
 * and line state left by RenderCalloutLine.
 */
#include "scene3d/renderables/CalloutBase.h"
#include "scene3d/renderables/RenderConstants.h"

#include <algorithm>
#include <cmath>

#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr const wchar_t* kCalloutFile = L"./CalloutBase";


}  // namespace

// glGenLists needs a current GL context. The new lists are empty, so calling one before it is
// compiled draws nothing.
CalloutBase::CalloutBase(GLuint Name) : GraphicBase(Name) {
  m_OrientationDisplayList = glGenLists(1);
  m_WindVaneList = glGenLists(1);
}

CalloutBase::~CalloutBase() {
  // glIsList is false for 0, the name glGenLists gives on failure.
  if (glIsList(m_OrientationDisplayList)) glDeleteLists(m_OrientationDisplayList, 1);
  if (glIsList(m_WindVaneList)) glDeleteLists(m_WindVaneList, 1);
}

void CalloutBase::SetCentroidLocation(Geopunctus CentroidLocation, bool) {
  HALVO_RENDER_GUARD_BEGIN
  GraphicBase::SetCentroidLocation(CentroidLocation, false);
  // Tested after the base call so that it sees the new centroid. The flag is only ever raised
  // here, not lowered.
  if (std::sqrt(m_GlX * m_GlX + m_GlY * m_GlY + m_GlZ * m_GlZ) < kSubsurfaceRadius) m_IsSubsurface = true;
  HALVO_RENDER_GUARD_END(kCalloutFile)
}

void CalloutBase::GetCalloutRGB(float* R, float* G, float* B) const {
  *R = m_CalloutRed;
  *G = m_CalloutGreen;
  *B = m_CalloutBlue;
}

// Each channel is checked by itself: one out of range keeps its old value while the others change.
void CalloutBase::SetCalloutRGB(float R, float G, float B) {
  if (InUnitRange(R)) m_CalloutRed = R;
  if (InUnitRange(G)) m_CalloutGreen = G;
  if (InUnitRange(B)) m_CalloutBlue = B;
}

void CalloutBase::SetCalloutLocation(Geopunctus CalloutLocation) {
  HALVO_RENDER_GUARD_BEGIN
  m_CalloutLocation = CalloutLocation;
  m_CalloutLocation.ConvertToGLLocation(&m_CGlX, &m_CGlY, &m_CGlZ, m_ThresholdElevation, m_Zex);
  m_CalloutLocation.ConvertToGLAnchor(&m_CAGlX, &m_CAGlY, &m_CAGlZ);
  // The same corner and anchor again in double precision, for drawing relative to a frame origin.
  m_CalloutLocation.ConvertToGLLocation(&m_CalloutPlace[0], &m_CalloutPlace[1], &m_CalloutPlace[2],
                                        m_ThresholdElevation, m_Zex);
  m_CalloutLocation.ConvertToGLAnchor(&m_CalloutAnchor[0], &m_CalloutAnchor[1], &m_CalloutAnchor[2]);
  HALVO_RENDER_GUARD_END(kCalloutFile)
}

// The list stores finished coordinates, so it has to be made again when the centroid, the azimuth
// or the vane size changes. Colour and line width are not recorded in it.
void CalloutBase::MakeWindVaneList(float GLHeightOffset) {
  HALVO_RENDER_GUARD_BEGIN
  const Geopunctus& c = m_CentroidLocation;
  const float altitude = ThresholdAltitude(c.GetAltMeters(), m_ThresholdElevation);
  const float offsetMeters = Geopunctus::GLDistanceToMeters(GLHeightOffset, c.GetLat());
  const Geopunctus origin(c.GetLat(), c.GetLon(), altitude - offsetMeters);
  // The tip starts due north of the foot at the vane's length, then is turned clockwise by the
  // azimuth: 0 leaves it north, 90 points it east.
  const Geopunctus north(origin.GetLat() + Geopunctus::GLDistanceToGeoDegrees(m_WindVaneSize, origin.GetLat()),
                         origin.GetLon(), origin.GetAltMeters());
  const Geopunctus header = north.RotateClockwise(origin, m_WindVaneAzimuth);
  const float dist = header.DistanceDegreesTo(origin);
  // The arrowhead's sides are a quarter of the shaft: for a shaft of 0.8 degrees, the point 0.2
  // from the tip is swung 30 degrees to either side of it.
  const Geopunctus mid = header.Interpolate(origin, dist * 0.25f);
  const Geopunctus barbs[2] = {mid.RotateClockwise(header, 30), mid.RotateClockwise(header, -30)};
  float o[3], h[3], b0[3], b1[3];
  // The threshold elevation is passed as 0 because the altitude already includes it.
  origin.ConvertToGLLocation(&o[0], &o[1], &o[2], 0, 1);
  header.ConvertToGLLocation(&h[0], &h[1], &h[2], 0, 1);
  barbs[0].ConvertToGLLocation(&b0[0], &b0[1], &b0[2], 0, 1);
  barbs[1].ConvertToGLLocation(&b1[0], &b1[1], &b1[2], 0, 1);
  glNewList(m_WindVaneList, GL_COMPILE);
  glBegin(GL_LINE_STRIP);
  glVertex3f(m_GlX, m_GlY, m_GlZ);
  glVertex3fv(o);
  glVertex3fv(h);
  glVertex3fv(b0);
  // The tip is repeated so that the single strip runs back from the first barb before drawing the
  // second.
  glVertex3fv(h);
  glVertex3fv(b1);
  glEnd();
  glEndList();
  HALVO_RENDER_GUARD_END(kCalloutFile)
}

void CalloutBase::RenderCallout(const float* origin) {
  if (!m_EnableCallout) return;
  RenderCalloutLine(origin);
  // Twice the callout's width, 4 for the default of 2; the colour is still the one
  // RenderCalloutLine set.
  glLineWidth(2 * m_CalloutWidth);
  glCallList(m_WindVaneList);
}

void CalloutBase::RenderCalloutLine(const float* origin, const double* frameOrigin) {
  if (!m_EnableCallout) return;
  glColor4f(m_CalloutRed, m_CalloutGreen, m_CalloutBlue, m_Alpha);
  if (m_CalloutStyle != kSolidLine) {
    glEnable(GL_LINE_STIPPLE);
    // OpenGL clamps the repeat factor to at least 1, so 0 draws each pattern bit one pixel long.
    glLineStipple(0, m_CalloutStyle);
  }
  glLineWidth(m_CalloutWidth);
  glBegin(GL_LINE_STRIP);
  // On this path `origin` must not be null and is drawn as given, so it must already be relative
  // to the frame origin. Corner and anchor are taken relative to it from their double copies,
  // which keeps digits a float would lose.
  if (frameOrigin) {
    float corner[3], anchor[3];
    ViewEye::Between(frameOrigin, m_CalloutPlace, corner);
    ViewEye::Between(frameOrigin, m_CalloutAnchor, anchor);
    glVertex3fv(origin);
    glVertex3fv(corner);
    glVertex3fv(anchor);
    glEnd();
    return;
  }
  if (origin)
    glVertex3fv(origin);
  else
    glVertex3f(m_GlX, m_GlY, m_GlZ);
  glVertex3f(m_CGlX, m_CGlY, m_CGlZ);
  glVertex3f(m_CAGlX, m_CAGlY, m_CAGlZ);
  glEnd();
}

}  // namespace halvo
