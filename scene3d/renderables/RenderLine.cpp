/*
 * Turns added points into two display lists, the wall's and the outline's, and draws them. Adding
 * a point clears m_ValidDisplayList; Render compiles both lists when it finds the flag clear, then
 * calls them under the view loaded for m_ListOrigin. Their vertices are offsets from that origin,
 * so MachenDisplayList sets it before compiling either list.
 */
#include "scene3d/renderables/RenderLine.h"
#include "scene3d/renderables/RenderConstants.h"

#include <algorithm>
#include <cmath>

#include "scene3d/geo/Vector.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/ViewEye.h"
#include "typelib/GroundPath.h"
#include "typelib/LongitudeStep.h"

namespace halvo {

namespace {

constexpr const wchar_t* kLineFile = L"RenderLine";
constexpr float kLongestSegmentDegrees = 1.0f;
// Along the ground near a pole, steps whose chords keep within a few metres of the surface.
constexpr double kLongestGroundStepDegrees = 0.1;
// A segment longer than this (to a vertex of no place on the globe: huge or infinite degrees) is not followed:
// the steps it would take have no bound.
constexpr float kLongestFollowedDegrees = 3 * 360.0f;

// The point moved by a turn of longitude where that is the short way to it from `from`: the same place.
Geopunctus ShortWayTwin(const Geopunctus& from, const Geopunctus& to) {
  // From longitude 170 to -170 the step is -340 and the short one 20, so the point is moved by 20
  // + 340 = 360 degrees.
  const double step = to.GetPreciseLon() - from.GetPreciseLon();
  const double shorter = ShortLongitudeStep(step);
  return shorter == step ? to : to.PreciselyMoved(0, shorter - step, 0);
}

}  // namespace

RenderLine::RenderLine(GLuint glName) : GraphicBase(glName), ExtrusionBase(true), m_OutlineDisplayList(glGenLists(1)) {}

RenderLine::~RenderLine() {
  // glGenLists makes empty lists at once, so this holds even if the outline was never compiled; it
  // fails for 0, the name glGenLists gives on failure.
  if (glIsList(m_OutlineDisplayList)) glDeleteLists(m_OutlineDisplayList, 1);
  ClearGeometry();
}

void RenderLine::AddGeographicLocation(float Lat, float Lon, float Altm) {
  AddGeographicLocation(Geopunctus(Lat, Lon, Altm));
}

void RenderLine::AddGeographicLocation(const Geopunctus& Location) {
  HALVO_RENDER_GUARD_BEGIN
  auto point = std::make_unique<Geopunctus>(Location);
  // The flag is used up by the next point whatever happens below, so it leaves out the filling of
  // one segment only.
  const bool densify = !m_RingStartPending;
  m_RingStartPending = false;
  if (densify && !m_GeoPuncti.empty() && m_GeoPuncti.back()) {
    // The points between run the short way round, across the antimeridian when that is nearer.
    const Geopunctus last = *m_GeoPuncti.back();
    // Only the points between follow the twin; the new point itself is stored with the longitude
    // it came with.
    const Geopunctus towards = ShortWayTwin(last, *point);
    const float dist = last.DistanceDegreesTo(towards);
    if (groundpath::StraightOnTheGround(last.GetPreciseLat(), last.GetPreciseLon(), towards.GetPreciseLat(),
                                        towards.GetPreciseLon())) {
      AddAlongTheGround(last, towards);
    } else if (dist > kLongestSegmentDegrees && dist <= kLongestFollowedDegrees) {
      // Rounding up keeps each step within a degree: a dist of 2.5 gives n = 3 and points at about
      // 0.83 and 1.67 degrees. The end is pushed after the branch, so the loop stops short of it.
      const float n = std::ceil(dist);
      const float step = dist / n;
      for (int i = 1; i < n; ++i) m_GeoPuncti.push_back(std::make_unique<Geopunctus>(last.Interpolate(towards, step * i)));
    }
  }
  m_GeoPuncti.push_back(std::move(point));
  m_ValidDisplayList = false;
  HALVO_RENDER_GUARD_END(kLineFile)
}

void RenderLine::AddAlongTheGround(const Geopunctus& from, const Geopunctus& to) {
  const double lat1 = from.GetPreciseLat(), lon1 = from.GetPreciseLon(), lat2 = to.GetPreciseLat(),
               lon2 = to.GetPreciseLon();
  // An angle of 0.35 degrees gives n = 4 and points at shares 0.25, 0.5 and 0.75; at 0.1 degrees
  // or less nothing is added. Neither end is appended here.
  const int n = static_cast<int>(std::ceil(groundpath::AngleBetween(lat1, lon1, lat2, lon2) / kLongestGroundStepDegrees));
  double lon = lon1;
  for (int i = 1; i < n; ++i) {
    const double share = static_cast<double>(i) / n;
    double lat = 0;
    // Each call takes the longitude the last one found and replaces it, so the steps have to be
    // taken in order from lon1.
    groundpath::AlongTheGround(lat1, lon1, lat2, lon2, share, lon, &lat, &lon);
    const double alt = from.GetPreciseAltMeters() + (to.GetPreciseAltMeters() - from.GetPreciseAltMeters()) * share;
    m_GeoPuncti.push_back(std::make_unique<Geopunctus>(Geopunctus::Precise(lat, lon, alt)));
  }
}

void RenderLine::ClearGeometry() {
  HALVO_RENDER_GUARD_BEGIN
  m_GeoPuncti.clear();
  HALVO_RENDER_GUARD_END(kLineFile)
}

void RenderLine::CenterGeometry(Geopunctus OldCenter, Geopunctus NewCenter) {
  HALVO_RENDER_GUARD_BEGIN
  const double dLat = NewCenter.GetPreciseLat() - OldCenter.GetPreciseLat();
  const double dLon = NewCenter.GetPreciseLon() - OldCenter.GetPreciseLon();
  const double dAlt = NewCenter.GetPreciseAltMeters() - OldCenter.GetPreciseAltMeters();
  // Every point moves by the same degrees, so the line keeps its shape in latitude and longitude,
  // not its length in metres.
  for (auto& p : m_GeoPuncti)
    if (p) *p = p->PreciselyMoved(dLat, dLon, dAlt);
  HALVO_RENDER_GUARD_END(kLineFile)
}

void RenderLine::SetCentroidLocation(Geopunctus CentroidLocation, bool Center) {
  // The old middle is measured from the points, not read from the stored centroid, so the box
  // lands right even if the two had drifted apart.
  const Geopunctus old = GetGeoCentre();
  GraphicBase::SetCentroidLocation(CentroidLocation, false);
  if (Center) CenterGeometry(old, m_CentroidLocation);
}

// Gives a default point when the list is empty or its first entry is null; it does not look
// further for a usable one.
Geopunctus RenderLine::GetFirstPoint() const {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_GeoPuncti.empty() && m_GeoPuncti.front()) return *m_GeoPuncti.front();
  HALVO_RENDER_GUARD_END(kLineFile)
  return Geopunctus();
}

Geopunctus RenderLine::GetLastPoint() const {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_GeoPuncti.empty() && m_GeoPuncti.back()) return *m_GeoPuncti.back();
  HALVO_RENDER_GUARD_END(kLineFile)
  return Geopunctus();
}

// The middle of the box, not the mean of the points: latitudes 0, 1 and 10 give 5. Without points
// it is all zeros.
Geopunctus RenderLine::GetGeoCentre() const {
  bool any = false;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  for (const auto& p : m_GeoPuncti) {
    if (!p) continue;
    const float v[3] = {p->GetLat(), p->GetLon(), p->GetAltMeters()};
    for (int i = 0; i < 3; ++i) {
      lo[i] = any ? std::min(lo[i], v[i]) : v[i];
      hi[i] = any ? std::max(hi[i], v[i]) : v[i];
    }
    any = true;
  }
  return Geopunctus(lo[0] + (hi[0] - lo[0]) * 0.5f, lo[1] + (hi[1] - lo[1]) * 0.5f, lo[2] + (hi[2] - lo[2]) * 0.5f);
}

Geobuxus RenderLine::GetGeometryBounds() const {
  float minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
  for (const auto& p : m_GeoPuncti) {
    if (!p) continue;
    minLat = std::min(minLat, p->GetLat());
    maxLat = std::max(maxLat, p->GetLat());
    minLon = std::min(minLon, p->GetLon());
    maxLon = std::max(maxLon, p->GetLon());
  }
  return Geobuxus(GetGeoCentre(), maxLon - minLon, maxLat - minLat);
}

float RenderLine::SegmentLengthGL(const Geopunctus& p, const Geopunctus& q) {
  return Geopunctus::GeoDegreesToGLDistance(p.DistanceDegreesTo(q), p.FindMidpoint(q).GetLat());
}

float RenderLine::GetGeometryLengthGL() const {
  float total = 0;
  const Geopunctus* prev = nullptr;
  for (const auto& p : m_GeoPuncti) {
    if (prev && p) total += SegmentLengthGL(*prev, *p);
    // A null entry clears prev, so the stretch across it adds no length. The textured wall skips
    // the same stretches, which keeps its shares of the total adding up to 1.
    prev = p.get();
  }
  return total;
}

float RenderLine::GetGeometryLengthMeters() const {
  float total = 0;
  const Geopunctus* prev = nullptr;
  for (const auto& p : m_GeoPuncti) {
    if (prev && p)
      total += Geopunctus::GeoDegreesToMeters(prev->DistanceDegreesTo(*p), prev->FindMidpoint(*p).GetLat());
    prev = p.get();
  }
  return total;
}

float RenderLine::GetGeometryMaxHeightMeters() const {
  // Starting from 0 means that a line wholly below zero altitude reports 0, not its highest point.
  float highest = 0;
  for (const auto& p : m_GeoPuncti)
    if (p && p->GetAltMeters() > highest) highest = p->GetAltMeters();
  return highest;
}

float RenderLine::GetGeometryMaxHeightGL() const {
  return Geopunctus::MetersToGLDistance(GetGeometryMaxHeightMeters(), 0);
}

void RenderLine::TopPlace(const Geopunctus& p, double* xyz) const {
  p.ConvertToGLLocation(&xyz[0], &xyz[1], &xyz[2], m_ThresholdElevation, m_Zex);
}

// m_ExDepth is a GL distance, so it is turned into metres at the point's own latitude and negated
// to lead downwards.
void RenderLine::BasePlace(const Geopunctus& p, double* xyz) const {
  if (m_AutoExDepthEnabled)
    p.ConvertToGLAnchor(&xyz[0], &xyz[1], &xyz[2]);
  else
    p.ConvertToGLLocation(&xyz[0], &xyz[1], &xyz[2], m_ThresholdElevation, m_Zex,
                          -Geopunctus::GLDistanceToMeters(m_ExDepth, p.GetLat()));
}

void RenderLine::Top(const Geopunctus& p, float* xyz) const {
  double place[3];
  TopPlace(p, place);
  // Taken from two double places, the small difference keeps detail that a float would lose in a
  // full globe coordinate.
  ViewEye::Between(m_ListOrigin, place, xyz);
}

void RenderLine::Base(const Geopunctus& p, float* xyz) const {
  double place[3];
  BasePlace(p, place);
  ViewEye::Between(m_ListOrigin, place, xyz);
}

bool RenderLine::IsSubsurface() {
  // While the lists are valid, the answer is the one MachenFillList left; otherwise the points are
  // scanned afresh, up to the first that is below.
  if (m_ValidDisplayList) return m_IsSubsurface;
  m_IsSubsurface = false;
  for (const auto& p : m_GeoPuncti) {
    if (!p) continue;
    NoteSubsurface(*p);
    if (m_IsSubsurface) break;
  }
  return m_IsSubsurface;
}

void RenderLine::NoteSubsurface(const Geopunctus& p) {
  if (m_IsSubsurface) return;
  double top[3];
  TopPlace(p, top);
  // Judged by the top alone: a wall that merely reaches down below the radius does not count.
  if (Vector(top[0], top[1], top[2]).GetLength() < kSubsurfaceRadius) m_IsSubsurface = true;
}

bool RenderLine::BeginWall() {
  glEnable(GL_DEPTH_TEST);
  // A translucent wall leaves the depth buffer alone, so that what is drawn behind it later still
  // shows through. The caller's glPopAttrib undoes the state set here.
  glDepthMask(static_cast<double>(m_ExAlpha) >= kOpaqueEnough ? GL_TRUE : GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  if (m_Wireframe) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (m_ExRenderMat.GetLineOption() != 0xFFFF) {
      glEnable(GL_LINE_STIPPLE);
      // OpenGL clamps the repeat factor to at least 1, so 0 acts as 1.
      glLineStipple(0, m_ExRenderMat.GetLineOption());
    }
  } else {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  }
  // The texture check runs at once, even during list compilation, so the choice between texture
  // and colours is fixed in the list until the next rebuild.
  const bool textured = m_ExRenderMat.EnableTexture(true);
  if (!m_ExRenderMat.HasSolidFill()) {
    glEnable(GL_POLYGON_STIPPLE);
    glPolygonStipple(m_ExRenderMat.GetFillOption());
  }
  return textured;
}

void RenderLine::WallColours(float* c1, float* c2) const {
  m_ExRenderMat.GetColor1RGB(&c1[0], &c1[1], &c1[2]);
  m_ExRenderMat.GetColor2RGB(&c2[0], &c2[1], &c2[2]);
  // A selection colour of (1, 0.5, 0) turns a wall of (0.8, 0.8, 0.8) into (0.8, 0.4, 0).
  if (m_Selected && m_SelectOverlay) {
    const float s[3] = {m_SelectR, m_SelectG, m_SelectB};
    for (int i = 0; i < 3; ++i) {
      c1[i] *= s[i];
      c2[i] *= s[i];
    }
  }
}

void RenderLine::MachenFillList() {
  m_IsSubsurface = false;
  glNewList(m_DisplayList, GL_COMPILE);
  // The empty list still replaces the previous wall, so Render can call it without asking whether
  // the wall is enabled.
  if (!m_ExEnabled) {
    glEndList();
    return;
  }
  glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
  const bool textured = BeginWall();
  const bool repeat = m_ExRenderMat.GetTextureRepeat();
  float top[3], base[3];
  if (!textured) {
    float c1[3], c2[3];
    WallColours(c1, c2);
    // Top and base alternate, so each point after the first adds two triangles; a single point
    // draws nothing.
    glBegin(GL_TRIANGLE_STRIP);
    for (const auto& p : m_GeoPuncti) {
      if (!p) continue;
      Top(*p, top);
      Base(*p, base);
      NoteSubsurface(*p);
      glColor4f(c1[0], c1[1], c1[2], m_ExAlpha);
      glVertex3fv(top);
      glColor4f(c2[0], c2[1], c2[2], m_ExAlpha);
      glVertex3fv(base);
    }
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    if (m_Selected && m_SelectOverlay)
      glColor4f(m_SelectR, m_SelectG, m_SelectB, m_ExAlpha);
    else
      glColor4f(1, 1, 1, m_ExAlpha);
    const float total = GetGeometryLengthGL();
    glBegin(GL_TRIANGLE_STRIP);
    float s = 0, ds = kWallTextureStep;
    const Geopunctus* prev = nullptr;
    for (const auto& p : m_GeoPuncti) {
      if (!p) {
        prev = nullptr;
        continue;
      }
      // Stretched once, the texture advances by length: segments of 1 and 3 put s at 0, 0.25 and
      // 1. A total of 0 leaves s at 0 instead of dividing by it.
      if (!repeat && prev && total > 0) s += SegmentLengthGL(*prev, *p) / total;
      Top(*p, top);
      Base(*p, base);
      glTexCoord2f(s, 1);
      glVertex3fv(top);
      NoteSubsurface(*p);
      glTexCoord2d(s, 0);
      glVertex3fv(base);
      if (repeat) StepRepeatedWallTexture(s, ds);
      prev = p.get();
    }
  }
  glEnd();
  glPopAttrib();
  glEndList();
}

void RenderLine::BeginOutline() {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(static_cast<double>(m_Alpha) >= kOpaqueEnough ? GL_TRUE : GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_LINE_STIPPLE);
  // Only bits set in both patterns draw: 0xFF00 with 0xF0F0 leaves 0xF000, while a material
  // pattern of 0xFFFF leaves the outline style as it is.
  glLineStipple(1, m_ExOutlineStyle & m_RenderMat.GetLineOption());
  glLineWidth(m_ExOutlineWidth);
  if (m_Selected && m_SelectOutline)
    glColor4f(m_SelectR, m_SelectG, m_SelectB, m_ExOutlineAlpha);
  else
    glColor4f(m_ExOutlineRed, m_ExOutlineGreen, m_ExOutlineBlue, m_ExOutlineAlpha);
}

void RenderLine::MachenOutlineList() {
  glNewList(m_OutlineDisplayList, GL_COMPILE);
  if (!m_ExOutlineEnabled) {
    glEndList();
    return;
  }
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
  BeginOutline();
  glBegin(GL_LINE_STRIP);
  float top[3];
  for (const auto& p : m_GeoPuncti) {
    if (!p) continue;
    Top(*p, top);
    glVertex3fv(top);
  }
  glEnd();
  glPopAttrib();
  glEndList();
}

void RenderLine::MachenDisplayList() {
  HALVO_RENDER_GUARD_BEGIN
  for (const auto& p : m_GeoPuncti)
    if (p) {
      // The first non-null point gives the origin, since Top and Base subtract it while the lists
      // are compiled.
      TopPlace(*p, m_ListOrigin);
      break;
    }
  MachenFillList();
  MachenOutlineList();
  m_ValidDisplayList = true;
  HALVO_RENDER_GUARD_END(kLineFile)
}

void RenderLine::Render(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Visible || m_GeoPuncti.empty()) return;
  // The lists change the current colour and do not restore it themselves.
  glPushAttrib(GL_CURRENT_BIT);
  // This comes before LoadViewAt because a rebuild can move m_ListOrigin.
  if (!m_ValidDisplayList) MachenDisplayList();
  if (!m_Nameless) glLoadName(m_GLName);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_ListOrigin);
  glCallList(m_DisplayList);
  glCallList(m_OutlineDisplayList);
  glPopMatrix();
  glPopAttrib();
  HALVO_RENDER_GUARD_END(kLineFile)
}

}  // namespace halvo
