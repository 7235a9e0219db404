/*
 * Draws a rectangle turned to the viewer, by either of two paths that must show the same thing.
 * Render draws it at once: the view is loaded relative to the billboard's place, the rectangle is
 * moved towards the eye and shrunk to match, and a display list of unit size is scaled and called.
 * AddToBatch instead hands a BillboardBatch the turned axes, texture and callout lines, and keeps
 * a snapshot that BatchedAsIs later compares with the present state. Both paths first take up a
 * changed opacity, and drawing relies on Bulloriri::s_Bbmat holding the matrix of the current
 * view.
 */
#include "scene3d/renderables/RenderBillboard.h"
#include "scene3d/renderables/RenderConstants.h"

#include <algorithm>
#include <cmath>

#include "scene3d/renderables/BillboardFacingProgram.h"
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderGuard.h"
#include "scene3d/view/GlobeHorizon.h"
#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

constexpr const wchar_t* kBillboardFile = L"RenderBillboard";

// A turn by a right angle shows the rectangle edge-on or from behind: culling then stays off.
bool BillboardRightAngle(float angle) {
  for (float a : {90.0f, 270.0f, -90.0f, -270.0f})
    if (std::fabs(angle - a) < kAngleTolerance) return true;
  return false;
}

// The rectangle showing the picture's part `box` of the texture.
void BillboardStrip(float left, float right, float bottom, float top, const TextureInk::Box& box = {}) {
  // The corners run top left, bottom left, top right, bottom right, which makes the side towards
  // +z counter-clockwise: GL's front face by default, so culling keeps it.
  glBegin(GL_TRIANGLE_STRIP);
  glNormal3f(0, 0, 1);
  glTexCoord2f(box.s0, box.t1);
  glVertex3f(left, top, 0);
  glTexCoord2f(box.s0, box.t0);
  glVertex3f(left, bottom, 0);
  glTexCoord2f(box.s1, box.t1);
  glVertex3f(right, top, 0);
  glTexCoord2f(box.s1, box.t0);
  glVertex3f(right, bottom, 0);
  glEnd();
}

// A billboard stands nearer the eye along its line of sight by this many times its larger side.
constexpr float kStandForward = 1.0f;

// The barbs of the direction of movement turn back from the tip by this much to either side.
constexpr float kDirectionBarbDegrees = 30.0f;
// The arrow lies this share of the wind-vane size behind the picture, which covers it where it has ink.
constexpr float kDirectionBehind = 0.01f;
// A direction seen end on (shorter on the screen than this share of its length) is shown pointing up.
constexpr float kDirectionEndOn = 1e-3f;

}  // namespace

BillboardFacingProgram::StandOut RenderBillboard::StandOut() const {
  // A size of 40 by 20 stands out by 40. The absolute values keep a negative size from turning the
  // shift away from the eye.
  return {kStandForward * std::max(std::fabs(m_Width), std::fabs(m_Height)), m_StandsOver};
}

void RenderBillboard::StandingPlace(const ViewEye& eye, float origin[3], float* scale) const {
  float toEye[3], distance = 0;
  for (int j = 0; j < 3; ++j) {
    // Subtracted before the cast to float, so that large coordinates cancel before precision is
    // lost.
    toEye[j] = static_cast<float>(eye.Eye()[j] - m_GlPlace[j]) - origin[j];
    distance += toEye[j] * toEye[j];
  }
  distance = std::sqrt(distance);
  *scale = 1.0f;
  // With the eye at the place itself, or a distance that is not a finite number, there is no line
  // of sight to move along: the origin stays and the scale is 1.
  if (!(distance > 0) || !std::isfinite(distance)) return;
  const float forward = BillboardFacingProgram::Forward(StandOut(), distance);
  // At a distance of 100 with 20 forward, the origin moves a fifth of the way and the scale
  // becomes 0.8, so the billboard covers the same angle as before.
  for (int j = 0; j < 3; ++j) origin[j] += toEye[j] * forward / distance;
  *scale = (distance - forward) / distance;
}

RenderBillboard::RenderBillboard(GLuint glName) : CalloutBase(glName) {}

RenderBillboard::~RenderBillboard() { delete m_SensorEllipsoid; }

void RenderBillboard::PreRender() {
  HALVO_RENDER_GUARD_BEGIN
  PushBlendedSurfaceState();
  HALVO_RENDER_GUARD_END(kBillboardFile)
}

// Pops what PreRender pushed, so the two must be called in pairs.
void RenderBillboard::PostRender() {
  HALVO_RENDER_GUARD_BEGIN
  glPopAttrib();
  HALVO_RENDER_GUARD_END(kBillboardFile)
}

void RenderBillboard::SetWidth(float Width) {
  StoreIfNumber(Width, m_Width);
}

void RenderBillboard::SetHeight(float Height) {
  StoreIfNumber(Height, m_Height);
}

void RenderBillboard::GetSize(float* width, float* height) const {
  // Both pointers are needed: if one is null, neither is written.
  if (!width || !height) return;
  *width = m_Width;
  *height = m_Height;
}

void RenderBillboard::SetSize(float width, float height) {
  // One value that is not a number rejects both, so the size never changes by half.
  if (std::isnan(width) || std::isnan(height)) return;
  m_Width = width;
  m_Height = height;
}

void RenderBillboard::SetSensorEllipsoid(RenderEllipsoid* sensor) {
  if (!sensor) return;
  // Setting the sensor already held must not delete it, as it stays in use.
  if (m_SensorEllipsoid != sensor) delete m_SensorEllipsoid;
  m_SensorEllipsoid = sensor;
  m_SensorEllipsoid->SetGLName(m_GLName);
}

// No GL list is compiled here, only the flag set: the place is applied afresh at each drawing.
void RenderBillboard::MachenLoxDisplayList() { m_ValidLoxDisplayList = true; }

// On the screen the azimuth runs from the billboard's place along the ground's north turned clockwise by it:
// north and east at the place, in the scene's frame, projected on the billboard matrix's right and up axes.
void RenderBillboard::DirectionOnScreen(float* right, float* up) const {
  const float lat = m_CentroidLocation.GetLat() * Geopunctus::PI / 180.0f;
  const float lon = m_CentroidLocation.GetLon() * Geopunctus::PI / 180.0f;
  const float azimuth = m_WindVaneAzimuth * Geopunctus::PI / 180.0f;
  // In this frame z runs to the pole and x to longitude 0: at latitude and longitude 0, north is
  // (0, 0, 1) and east is (0, 1, 0), and an azimuth of 90 degrees gives east.
  const float north[3] = {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)};
  const float east[3] = {-std::sin(lon), std::cos(lon), 0.0f};
  float along[3];
  for (int i = 0; i < 3; ++i) along[i] = north[i] * std::cos(azimuth) + east[i] * std::sin(azimuth);
  const GLfloat* m = Bulloriri::s_Bbmat;
  // The matrix is stored by columns, so elements 0 to 2 are its right axis and 4 to 6 its up axis;
  // these are dot products with them.
  const float x = along[0] * m[0] + along[1] * m[1] + along[2] * m[2];
  const float y = along[0] * m[4] + along[1] * m[5] + along[2] * m[6];
  const float length = std::hypot(x, y);
  // Written as a negated comparison so that a length that is not a number also falls back to up.
  if (!(length > kDirectionEndOn) || !std::isfinite(length)) {
    *right = 0.0f;
    *up = 1.0f;
    return;
  }
  *right = x / length;
  *up = y / length;
}

// Expects the modelview matrix to hold the view loaded at m_GlPlace, as both callers set it up,
// because the origin is relative to that place.
void RenderBillboard::RenderDirection(const float* origin, float scale) {
  if (!(m_WindVaneSize > 0) || !std::isfinite(m_WindVaneSize)) return;
  float dx = 0, dy = 1;
  DirectionOnScreen(&dx, &dy);
  // With a vane size of 100 and a scale of 0.8, v is 80: by the default figure the staff is 120
  // long, the arrow 60 and each barb 20, all lying 0.8 behind the picture.
  const float v = m_WindVaneSize * scale, z = -kDirectionBehind * v;
  const float start[2] = {m_WindVaneRight * scale, m_WindVaneUp * scale};
  const float foot[2] = {start[0], start[1] - m_DirectionStaff * v};
  const float tip[2] = {foot[0] + m_DirectionArrow * v * dx, foot[1] + m_DirectionArrow * v * dy};
  float barbs[2][2];
  for (int side = 0; side < 2; ++side) {
    const float turn = (side == 0 ? kDirectionBarbDegrees : -kDirectionBarbDegrees) * Geopunctus::PI / 180.0f;
    const float c = std::cos(turn), n = std::sin(turn);
    // This is the arrow's direction reversed and turned by 30 degrees to either side. For an arrow
    // pointing up, the first barb runs off along (0.5, -0.87), down to the right.
    barbs[side][0] = tip[0] + m_DirectionBarb * v * (-dx * c + dy * n);
    barbs[side][1] = tip[1] + m_DirectionBarb * v * (-dx * n - dy * c);
  }
  // Saves the colour and line state, so that the vane's width and switched-off stipple do not
  // reach what is drawn next.
  glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(2 * m_CalloutWidth);
  glColor4f(m_CalloutRed, m_CalloutGreen, m_CalloutBlue, m_Alpha);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glTranslatef(origin[0], origin[1], origin[2]);
  // Only the facing is applied, not Orient: the vane stays upright on the screen whatever the
  // heading, pitch and roll.
  glMultMatrixf(Bulloriri::s_Bbmat);
  glBegin(GL_LINE_STRIP);
  glVertex3f(start[0], start[1], z);
  glVertex3f(foot[0], foot[1], z);
  glVertex3f(tip[0], tip[1], z);
  glEnd();
  glBegin(GL_LINE_STRIP);
  glVertex3f(barbs[0][0], barbs[0][1], z);
  glVertex3f(tip[0], tip[1], z);
  glVertex3f(barbs[1][0], barbs[1][1], z);
  glEnd();
  glPopMatrix();
  glPopAttrib();
}

// GL multiplies each turn on the right, so a vertex is rolled first, then pitched, then turned by
// the heading. AddBodyToBatch builds the same product by hand; a change of order or sign here has
// to be made there too.
void RenderBillboard::Orient() {
  bool stopCulling = false;
  if (std::fabs(m_Heading) >= kAngleTolerance) {
    glRotatef(-m_Heading, 0, 1, 0);
    stopCulling = stopCulling || BillboardRightAngle(m_Heading);
  }
  if (std::fabs(m_Pitch) >= kAngleTolerance) {
    glRotatef(m_Pitch, 1, 0, 0);
    stopCulling = stopCulling || BillboardRightAngle(m_Pitch);
  }
  if (std::fabs(m_Roll) >= kAngleTolerance) {
    glRotatef(m_Roll, 0, 0, 1);
    stopCulling = stopCulling || BillboardRightAngle(m_Roll);
  }
  // Culling is set both ways, since the billboard drawn before may have left it either on or off.
  if (stopCulling)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
}

void RenderBillboard::ReadBatchFacts() {
  // Opacity and depth writing are refreshed at each call, while the texture below is looked up
  // only until m_BatchFactsRead is set.
  m_BatchAlpha = m_Alpha;
  m_BatchDepthWrite = static_cast<double>(m_Alpha) >= kOpaqueEnough;
  if (m_BatchFactsRead) return;
  const RenderMaterial& M = m_RenderMat;
  // glIsTexture needs a current GL context, and is false for 0 and for a name that was never
  // bound.
  const bool textured = glIsTexture(M.GetTexture()) == GL_TRUE;
  const bool marked = m_Selected && (m_SelectOutline || m_SelectOverlay);
  // A texture of 0 stands for a rectangle the batch cannot draw, and makes AddBodyToBatch decline
  // it.
  m_BatchTexture =
      textured && !M.GetTextureRepeat() && !m_Wireframe && M.HasSolidFill() && !marked ? M.GetTexture() : 0;
  m_BatchFactsRead = true;
}

// Only marks the list as out of date; RenderBody compiles it when next drawn, so a batched
// billboard compiles nothing for a change of opacity.
void RenderBillboard::TakeOpacity() {
  if (m_Alpha == m_ListsAlpha) return;
  m_ListsAlpha = m_Alpha;
  m_ValidDisplayList = false;
  OpacityChanged();
}

// The list draws a square from -0.5 to 0.5, and RenderBody scales it to width and height, so a new
// size needs no new list.
void RenderBillboard::MachenDisplayList() {
  const RenderMaterial& M = m_RenderMat;
  ReadBatchFacts();
  glNewList(m_DisplayList, GL_COMPILE);
  // Opacity and depth writing are compiled into the list, which is why TakeOpacity must invalidate
  // it.
  glDepthMask(static_cast<double>(m_Alpha) >= kOpaqueEnough ? GL_TRUE : GL_FALSE);
  const bool repeat = M.GetTextureRepeat();
  const bool textured = M.EnableTexture(true);
  float c1[3], c2[3];
  M.GetColor1RGB(&c1[0], &c1[1], &c1[2]);
  M.GetColor2RGB(&c2[0], &c2[1], &c2[2]);
  if (!m_Wireframe) {
    const bool stippled = !M.HasSolidFill();
    if (stippled) {
      // The stipple is set within a pushed polygon state and popped after the rectangle, so that
      // it does not reach the labels or the selection mark.
      glPushAttrib(GL_POLYGON_BIT);
      glEnable(GL_POLYGON_STIPPLE);
      glPolygonStipple(M.GetFillOption());
    }
    if (textured) {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glColor4f(1, 1, 1, m_Alpha);
      if (!repeat) {
        // A picture in an atlas cell shows its ink alone: the cell keeps no more of it.
        const TextureInk::Box ink = M.InCell() ? M.GetCellInk() : TextureInk::Box{};
        // Texture shares become places in the unit square by taking off a half: ink from 0.25 to
        // 0.75 is drawn from -0.25 to 0.25, where it lies in the full picture.
        BillboardStrip(ink.s0 - 0.5f, ink.s1 - 0.5f, ink.t0 - 0.5f, ink.t1 - 0.5f,
                       TextureAtlas::PartOf(M.GetTextureBox(), ink));
      } else {
        // Four quarter squares, each showing the picture once, repeat it without relying on the
        // texture's wrap mode.
        BillboardStrip(-0.5f, 0.0f, 0.0f, 0.5f);
        BillboardStrip(0.0f, 0.5f, 0.0f, 0.5f);
        BillboardStrip(-0.5f, 0.0f, -0.5f, 0.0f);
        BillboardStrip(0.0f, 0.5f, -0.5f, 0.0f);
      }
      // Texturing goes off before MachenLabels and the selection mark, which would otherwise begin
      // with this texture applied.
      glDisable(GL_TEXTURE_2D);
    } else {
      glBegin(GL_TRIANGLE_STRIP);
      glNormal3f(0, 0, 1);
      glColor4f(c1[0], c1[1], c1[2], m_Alpha);
      glVertex3f(-0.5f, 0.5f, 0);
      glColor4f(c2[0], c2[1], c2[2], m_Alpha);
      glVertex3f(-0.5f, -0.5f, 0);
      glColor4f(c1[0], c1[1], c1[2], m_Alpha);
      glVertex3f(0.5f, 0.5f, 0);
      glColor4f(c2[0], c2[1], c2[2], m_Alpha);
      glVertex3f(0.5f, -0.5f, 0);
      glEnd();
    }
    if (stippled) glPopAttrib();
  } else {
    // A pattern with all sixteen bits set is a solid line and needs no stipple.
    const bool stippled = M.GetLineOption() != 0xFFFF;
    if (stippled) {
      glPushAttrib(GL_LINE_BIT);
      glEnable(GL_LINE_STIPPLE);
      // GL raises the factor 0 to 1, so each bit of the pattern covers one pixel.
      glLineStipple(0, M.GetLineOption());
    }
    glBegin(GL_LINE_STRIP);
    glNormal3f(0, 0, 1);
    glColor4f(c1[0], c1[1], c1[2], m_Alpha);
    glVertex3f(-0.5f, 0.5f, 0);
    glColor4f(c2[0], c2[1], c2[2], m_Alpha);
    glVertex3f(-0.5f, -0.5f, 0);
    glVertex3f(0.5f, -0.5f, 0);
    glColor4f(c1[0], c1[1], c1[2], m_Alpha);
    glVertex3f(0.5f, 0.5f, 0);
    glEnd();
    if (textured) glDisable(GL_TEXTURE_2D);
    if (stippled) glPopAttrib();
  }
  MachenLabels();
  if (m_Selected && (m_SelectOutline || m_SelectOverlay)) {
    glColor4f(m_SelectR, m_SelectG, m_SelectB, 0.3f);
    // RenderBody scales z by 1, so this is in GL units: for a width of 50 the mark lies 0.5 in
    // front of the rectangle.
    const float z = 0.01f * m_Width;
    // When both marks are asked for, the outline wins and the overlay is not drawn.
    if (m_SelectOutline) {
      glLineWidth(2.0f);
      glBegin(GL_LINE_STRIP);
      glNormal3f(0, 0, 1);
      glVertex3f(-0.5f, 0.5f, z);
      glVertex3f(-0.5f, -0.5f, z);
      glVertex3f(0.5f, -0.5f, z);
      glVertex3f(0.5f, 0.5f, z);
      glVertex3f(-0.5f, 0.5f, z);
      glEnd();
    } else {
      glBegin(GL_TRIANGLE_STRIP);
      glNormal3f(0, 0, 1);
      glVertex3f(-0.5f, 0.5f, z);
      glVertex3f(-0.5f, -0.5f, z);
      glVertex3f(0.5f, 0.5f, z);
      glVertex3f(0.5f, -0.5f, z);
      glEnd();
    }
  }
  glEndList();
  m_ValidDisplayList = true;
}

// Drawn relative to the billboard's place, which keeps the precision of its distance from the eye.
void RenderBillboard::RenderBody(const ViewEye& eye) {
  // Behind the globe, standing out towards the eye would show it over the globe's face.
  if (GlobeHides(eye.Eye(), m_GlPlace)) {
    // The sensor is drawn even when the globe hides the billboard's place, as it is not subject to
    // this test.
    if (m_SensorEllipsoid) m_SensorEllipsoid->Render(eye);
    return;
  }
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  float origin[3] = {0, 0, 0}, scale = 1.0f;
  StandingPlace(eye, origin, &scale);
  // The inner matrix holds the rectangle's shift, turns and scale; it is popped before the callout
  // line and the vane, which work relative to the place alone.
  glPushMatrix();
  glTranslatef(origin[0], origin[1], origin[2]);
  glMultMatrixf(Bulloriri::s_Bbmat);
  Orient();
  glScalef(m_Width * scale, m_Height * scale, 1.0f);
  if (!m_ValidDisplayList) MachenDisplayList();
  // The name is what GL selection reports for a hit; outside selection mode GL ignores the call.
  if (!m_Nameless) glLoadName(m_GLName);
  glCallList(m_DisplayList);
  glPopMatrix();
  RenderCalloutLine(origin, m_GlPlace);
  RenderDirection(origin, scale);
  glPopMatrix();
  if (m_SensorEllipsoid) m_SensorEllipsoid->Render(eye);
}

// R = Ry(-heading) * Rx(pitch) * Rz(roll), as Orient turns the billboard in its own frame; the axes are R's
// first two columns scaled by the size.
bool RenderBillboard::AddBodyToBatch(BillboardBatch& batch, BillboardBatch::Axes* axes) {
  // Declines before the batch is touched, so the caller can draw the billboard on its own without
  // drawing any of it twice.
  if (m_BatchTexture == 0) return false;
  float r[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  bool cull = true;
  auto turn = [&](float degrees, int axis) {
    if (std::fabs(degrees) < kAngleTolerance) return;
    cull = cull && !BillboardRightAngle(degrees);
    const float a = degrees / 180.0f * Geopunctus::PI, c = std::cos(a), n = std::sin(a);
    // The rotation about the axis, right-handed, as glRotatef makes it.
    float q[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // The two axes turned into each other follow the rotation axis in cyclic order: for axis 1
    // they are 2 and 0, which gives the signs of a right-handed turn about y.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    q[i][i] = c;
    q[i][j] = -n;
    q[j][i] = n;
    q[j][j] = c;
    float product[3][3];
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 3; ++column)
        product[row][column] = r[row][0] * q[0][column] + r[row][1] * q[1][column] + r[row][2] * q[2][column];
    // The product is built apart and copied afterwards, because each of its entries still reads
    // the old r.
    std::copy(&product[0][0], &product[0][0] + 9, &r[0][0]);
  };
  turn(-m_Heading, 1);
  turn(m_Pitch, 0);
  turn(m_Roll, 2);
  for (int i = 0; i < 3; ++i) {
    axes->origin[i] = m_GlPlace[i];
    // Without turns the axes are (width, 0, 0) and (0, height, 0); a roll of 90 degrees makes the
    // first (0, width, 0). The facing is not part of them.
    axes->x[i] = r[i][0] * m_Width;
    axes->y[i] = r[i][1] * m_Height;
  }
  axes->standOut = StandOut();
  const RenderMaterial& material = m_RenderMat;
  // Ink known from an atlas cell is used as it is; a texture of its own is searched for it.
  const TextureInk::Box ink = material.InCell() ? material.GetCellInk() : TextureInk::Find(m_BatchTexture);
  batch.AddRectangle(m_BatchTexture, material.GetTextureBox(), ink, cull, m_BatchDepthWrite, m_BatchAlpha, *axes);
  if (m_EnableCallout) {
    const float colour[4] = {m_CalloutRed, m_CalloutGreen, m_CalloutBlue, m_Alpha};
    const double* corner = m_CalloutPlace;
    const double* ground = m_CalloutAnchor;
    // A segment from the place to itself shows nothing: the one from the billboard stands out along its line
    // of sight, which the view sees end on.
    if (!std::equal(m_GlPlace, m_GlPlace + 3, corner))
      batch.AddLine(m_CalloutWidth, m_CalloutStyle, m_BatchDepthWrite, colour, m_GlPlace, axes->standOut, corner);
    // Neither end of this segment is the billboard, so its start gets an empty stand-out.
    if (!std::equal(corner, corner + 3, ground))
      batch.AddLine(m_CalloutWidth, m_CalloutStyle, m_BatchDepthWrite, colour, corner, {}, ground);
  }
  // The wind vane's arrow turns with the view: drawn on its own after the batch.
  if (m_WindVaneSize > 0) batch.DeferStanding([this](const ViewEye& eye) { RenderDirectionStanding(eye); });
  // The deferred calls hold a pointer to this billboard, so it must outlive their use. The sensor
  // is read when they run, so one replaced meanwhile is not drawn after its deletion.
  if (m_SensorEllipsoid)
    batch.Defer([this](const ViewEye& eye) {
      if (m_SensorEllipsoid) m_SensorEllipsoid->Render(eye);
    });
  return true;
}

// Repeats RenderBody's set-up of view and standing place, as a batched billboard does not pass
// through RenderBody.
void RenderBillboard::RenderDirectionStanding(const ViewEye& eye) {
  if (GlobeHides(eye.Eye(), m_GlPlace)) return;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  float origin[3] = {0, 0, 0}, scale = 1.0f;
  StandingPlace(eye, origin, &scale);
  RenderDirection(origin, scale);
  glPopMatrix();
}

void RenderBillboard::ReadBatchState(BatchState* state, const ViewEye&) {
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  // Opacity and batch facts are brought up to date before the copying, since the texture and depth
  // writing below come from them.
  TakeOpacity();
  ReadBatchFacts();
  *state = BatchState{};
  state->visible = m_Visible;
  state->place = {m_GlPlace[0], m_GlPlace[1], m_GlPlace[2]};
  state->size = {m_Width, m_Height};
  state->turn = {m_Heading, m_Pitch, m_Roll};
  state->texture = m_BatchTexture;
  state->alpha = m_Alpha;
  state->depthWrite = m_BatchDepthWrite;
  state->callout = m_EnableCallout;
  // Only the vane's presence counts: its arrow is drawn outside the batch in each view, so a new
  // azimuth or size needs no rebuilding.
  state->windVane = m_WindVaneSize > 0;
  // With the callout off its fields keep their defaults, so moving a hidden callout does not make
  // the batch out of date.
  if (m_EnableCallout) {
    state->calloutColour = {m_CalloutRed, m_CalloutGreen, m_CalloutBlue};
    state->corner = {m_CalloutPlace[0], m_CalloutPlace[1], m_CalloutPlace[2]};
    state->ground = {m_CalloutAnchor[0], m_CalloutAnchor[1], m_CalloutAnchor[2]};
    state->calloutWidth = m_CalloutWidth;
    state->calloutStyle = m_CalloutStyle;
  }
  // Compared by address: another sensor counts as a change, a change within the same one does not.
  state->sensor = m_SensorEllipsoid;
  state->standsOver = m_StandsOver;
}

bool RenderBillboard::BatchedAsIs(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_InBatch) return false;
  BatchState now;
  ReadBatchState(&now, eye);
  // The comparison is exact, with no tolerance, and leaves m_Batched as the batch took it.
  return now == m_Batched;
  HALVO_RENDER_GUARD_END(kBillboardFile)
  return false;
}

bool RenderBillboard::AddToBatch(BillboardBatch& batch, const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  ReadBatchState(&m_Batched, eye);
  // Set for a hidden billboard too: it counts as taken with nothing to draw, and once shown its
  // state differs and the batch is built again.
  m_InBatch = true;
  if (!m_Visible) return true;
  BillboardBatch::Axes axes;
  // False tells the caller that the batch holds nothing of this billboard and that it has to be
  // drawn by Render.
  return AddBodyToBatch(batch, &axes);
  HALVO_RENDER_GUARD_END(kBillboardFile)
  return true;
}

void RenderBillboard::Render(const ViewEye& eye) {
  HALVO_RENDER_GUARD_BEGIN
  if (!m_Visible) return;
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  // Must come before RenderBody, which looks at m_ValidDisplayList to decide whether to compile
  // the list again.
  TakeOpacity();
  RenderBody(eye);
  HALVO_RENDER_GUARD_END(kBillboardFile)
}

}  // namespace halvo
