/*
 * Draws an ellipsoid from a latitude and longitude mesh that is compiled into a display list and
 * replayed. Render sets the GL state and matrices, rebuilds whichever list is marked invalid, then
 * calls the main list, whose passes are virtual and take their mesh points from Corner. Colours,
 * opacity and line style are fixed when the list is compiled; place, orientation and size come
 * from the matrices around it. The attribute pop at the end of Render undoes the state the passes
 * change.
 */
#include "scene3d/renderables/RenderEllipsoid.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>

#include "scene3d/view/ViewEye.h"

namespace halvo {

namespace {

// The loops stop a little short of 180 and 90, so the last column starts at 174.375 and the last
// row at 84.375; the next values, 180 and 90, fail the test.
constexpr float kLastColumn = 179.0f;
constexpr float kLastRow = 89.0f;


}  // namespace

RenderEllipsoid::RenderEllipsoid(GLuint glName) : CalloutBase(glName) {}

void RenderEllipsoid::SetWireframe(bool Wireframe) {
  if (Wireframe && m_Option == kFillOnly) m_Option = kFrameOnly;
}

void RenderEllipsoid::GetOutlineRGB(float* R, float* G, float* B) const {
  *R = m_OutlineRed;
  *G = m_OutlineGreen;
  *B = m_OutlineBlue;
}

void RenderEllipsoid::SetOutlineRGB(float R, float G, float B) {
  if (InUnitRange(R)) m_OutlineRed = R;
  if (InUnitRange(G)) m_OutlineGreen = G;
  if (InUnitRange(B)) m_OutlineBlue = B;
}

void RenderEllipsoid::SetOutlineWidth(float Width) {
  StoreIfNumber(Width, m_OutlineWidth);
}

void RenderEllipsoid::SetXSize(float Size) {
  StoreIfNumber(Size, m_XSize);
}
void RenderEllipsoid::SetYSize(float Size) {
  StoreIfNumber(Size, m_YSize);
}
void RenderEllipsoid::SetZSize(float Size) {
  StoreIfNumber(Size, m_ZSize);
}

void RenderEllipsoid::GetSize(float* X, float* Y, float* Z) const {
  if (!X || !Y || !Z) return;
  *X = m_XSize;
  *Y = m_YSize;
  *Z = m_ZSize;
}

void RenderEllipsoid::SetSize(float X, float Y, float Z) {
  if (std::isnan(X) || std::isnan(Y) || std::isnan(Z)) return;
  m_XSize = X;
  m_YSize = Y;
  m_ZSize = Z;
}

void RenderEllipsoid::Corner(float lat, float lon) {
  float x, y, z;
  Geopunctus(lat, lon, 0).ConvertToGLLocation(&x, &y, &z, m_ThresholdElevation, m_Zex);
  glVertex3f(x, y, z);
}

void RenderEllipsoid::TexturedCorner(float lat, float lon, float s, float t, bool repeat) {
  // With repeat, each cell shows the whole texture through s and t of 0 or 1. Otherwise s and t
  // are ignored and one texture spans the mesh: longitude 0 and latitude 45 give (0.5, 0.75).
  if (repeat)
    glTexCoord2i(static_cast<GLint>(s), static_cast<GLint>(t));
  else
    glTexCoord2f((lon + 180) / 360, (lat + 90) / 180);
  Corner(lat, lon);
}

// Returns whether it pushed attributes; the caller must then pop them after its glEnd, or the push
// stays unmatched in the list.
bool RenderEllipsoid::PushFillStipple() {
  if (m_RenderMat.HasSolidFill()) return false;
  glPushAttrib(GL_POLYGON_BIT);
  glEnable(GL_POLYGON_STIPPLE);
  glPolygonStipple(m_RenderMat.GetFillOption());
  return true;
}

// Pushes nothing itself: the line state lasts until Render pops its attributes, so a selection
// drawn as lines after the frame inherits it. A dash shows only where both patterns have a bit:
// 0xFF00 and 0xF0F0 leave 0xF000.
void RenderEllipsoid::PushOutlineState() {
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, m_OutlineStyle & m_RenderMat.GetLineOption());
  glLineWidth(m_OutlineWidth);
  glColor4f(m_OutlineRed, m_OutlineGreen, m_OutlineBlue, m_Alpha);
}

void RenderEllipsoid::RenderNonTextured() {
  const bool stippled = PushFillStipple();
  float c1[3], c2[3];
  m_RenderMat.GetColor1RGB(&c1[0], &c1[1], &c1[2]);
  m_RenderMat.GetColor2RGB(&c2[0], &c2[1], &c2[2]);
  glPushMatrix();
  glScaled(0.5, 0.5, 0.5);
  glBegin(GL_TRIANGLE_STRIP);
  for (float lon = -180; lon < kLastColumn; lon += kMeshStep) {
    for (float lat = -90; lat < kLastRow; lat += kMeshStep) {
      // Diagonally opposite corners share a colour, so the two blend across the cell. Each cell
      // sends its four corners anew because a shared corner changes colour: the first cell's upper
      // left is colour 2, and the same point opens the next cell as colour 1.
      glColor4f(c1[0], c1[1], c1[2], m_Alpha);
      Corner(lat, lon);
      glColor4f(c2[0], c2[1], c2[2], m_Alpha);
      Corner(lat, lon + kMeshStep);
      Corner(lat + kMeshStep, lon);
      glColor4f(c1[0], c1[1], c1[2], m_Alpha);
      Corner(lat + kMeshStep, lon + kMeshStep);
    }
  }
  glEnd();
  glPopMatrix();
  if (stippled) glPopAttrib();
}

void RenderEllipsoid::RenderTextured() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glColor4f(1, 1, 1, m_Alpha);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  const bool repeat = m_RenderMat.GetTextureRepeat();
  const bool stippled = PushFillStipple();
  glPushMatrix();
  glScaled(0.5, 0.5, 0.5);
  glBegin(GL_TRIANGLE_STRIP);
  for (float lon = -180; lon < kLastColumn; lon += kMeshStep) {
    glVertex3f(0, 0, 0);
    for (float lat = -90; lat < kLastRow; lat += kMeshStep) {
      TexturedCorner(lat, lon, 0, 0, repeat);
      TexturedCorner(lat, lon + kMeshStep, 1, 0, repeat);
      TexturedCorner(lat + kMeshStep, lon, 0, 1, repeat);
      TexturedCorner(lat + kMeshStep, lon + kMeshStep, 1, 1, repeat);
    }
    glVertex3f(0, 0, 0);
  }
  glEnd();
  glPopMatrix();
  if (stippled) glPopAttrib();
}

void RenderEllipsoid::RenderOutline() {
  PushOutlineState();
  glPushMatrix();
  glScaled(0.5, 0.5, 0.5);
  glBegin(GL_LINE_STRIP);
  for (float lon = -180; lon < kLastColumn; lon += kMeshStep) {
    glVertex3f(0, 0, 0);
    for (float lat = -90; lat < kLastRow; lat += kMeshStep) {
      // Draws a cell's west and north edges, then steps back to where the next cell starts. The
      // east edge is the next column's west edge; for the last column, 180 degrees meets the first
      // one at -180.
      Corner(lat, lon);
      Corner(lat + kMeshStep, lon);
      Corner(lat + kMeshStep, lon + kMeshStep);
      Corner(lat + kMeshStep, lon);
    }
    glVertex3f(0, 0, 0);
  }
  glEnd();
  glPopMatrix();
}

void RenderEllipsoid::RenderSelection() {
  GLenum primitive;
  // The outline wins when both flags are set, and with neither nothing is drawn. The opacity is a
  // fixed 0.3, whatever m_Alpha is.
  if (m_SelectOutline)
    primitive = GL_LINE_STRIP;
  else if (m_SelectOverlay)
    primitive = GL_TRIANGLE_STRIP;
  else
    return;
  glColor4f(m_SelectR, m_SelectG, m_SelectB, 0.3f);
  glPushMatrix();
  glScaled(0.5, 0.5, 0.5);
  glBegin(primitive);
  for (float lon = -180; lon < kLastColumn; lon += kMeshStep) {
    glVertex3f(0, 0, 0);
    for (float lat = -90; lat < kLastRow; lat += kMeshStep) {
      Corner(lat, lon);
      Corner(lat, lon + kMeshStep);
      Corner(lat + kMeshStep, lon);
      Corner(lat + kMeshStep, lon + kMeshStep);
    }
    glVertex3f(0, 0, 0);
  }
  glEnd();
  glPopMatrix();
}

void RenderEllipsoid::MachenDisplayList() {
  glNewList(m_DisplayList, GL_COMPILE);
  glDepthMask(static_cast<double>(m_Alpha) >= kOpaqueEnough ? GL_TRUE : GL_FALSE);
  const bool textured = m_RenderMat.EnableTexture();
  if (m_Option == kFrameOnly || m_Option == kFrameAndFill) RenderOutline();
  if (m_Option == kFillOnly || m_Option == kFrameAndFill) {
    if (textured) {
      RenderTextured();
      glDisable(GL_TEXTURE_2D);
    } else {
      RenderNonTextured();
    }
  }
  if (m_Selected) RenderSelection();
  glEndList();
  m_ValidDisplayList = true;
}

void RenderEllipsoid::MachenLoxDisplayList() {
  if (m_WindVaneSize > 0) MakeWindVaneList(m_YSize);
  m_ValidLoxDisplayList = true;
}

void RenderEllipsoid::Orient() {
  // GL applies the last rotation to a vertex first: roll, then pitch, then heading. The heading is
  // negated because a positive turn about the upward z axis is counterclockwise: a heading of 90
  // takes the x axis from south to west.
  if (std::fabs(m_Heading) >= kAngleTolerance) glRotatef(-m_Heading, 0, 0, 1);
  if (std::fabs(m_Pitch) >= kAngleTolerance) glRotatef(m_Pitch, 0, 1, 0);
  if (std::fabs(m_Roll) >= kAngleTolerance) glRotatef(m_Roll, 1, 0, 0);
}

void RenderEllipsoid::Render(const ViewEye& eye) {
  if (!m_Visible) return;
  glPushAttrib(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT |
               GL_CURRENT_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_ALPHA_TEST);
  glAlphaFunc(GL_GREATER, 0);
  if (!m_ValidLoxDisplayList) MachenLoxDisplayList();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  eye.LoadViewAt(m_GlPlace);
  glRotatef(m_CentroidLocation.GetLon(), 0, 0, 1);
  // Tilts the local z axis from the globe's axis to the surface normal: by 0 degrees at the north
  // pole, by 90 at the equator.
  glRotatef(90 - m_CentroidLocation.GetLat(), 0, 1, 0);
  Orient();
  glScalef(m_XSize, m_YSize, m_ZSize);
  if (!m_ValidDisplayList) MachenDisplayList();
  if (!m_Nameless) glLoadName(m_GLName);
  glCallList(m_DisplayList);
  glPopMatrix();
  RenderCallout();
  glPopAttrib();
}

}  // namespace halvo
