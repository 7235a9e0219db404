/*
 * Draws a sector of an ellipsoid as a grid of longitude and latitude cells. Mesh walks the grid,
 * and each render method hands it a function that sends the vertices of one cell, so the drawing
 * styles cover the same ranges. Mesh opens and closes the GL primitive around those functions, so
 * they may send only what GL accepts between glBegin and glEnd.
 */
#include "scene3d/renderables/RenderPartialEllipsoid.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>

namespace halvo {

void RenderPartialEllipsoid::SetStartAzimuth(float Azimuth) {
  StoreIfNumber(Azimuth, m_SAzi);
}
void RenderPartialEllipsoid::SetEndAzimuth(float Azimuth) {
  StoreIfNumber(Azimuth, m_EAzi);
}
void RenderPartialEllipsoid::SetStartInclination(float Inclination) {
  StoreIfNumber(Inclination, m_SInc);
}
void RenderPartialEllipsoid::SetEndInclination(float Inclination) {
  StoreIfNumber(Inclination, m_EInc);
}

void RenderPartialEllipsoid::SetShowCaps(bool ShowCaps) {
  if (ShowCaps == m_ShowCaps) return;
  m_ShowCaps = ShowCaps;
  m_ValidDisplayList = false;
}

void RenderPartialEllipsoid::Mesh(GLenum primitive, const std::function<void(float, float)>& cell) {
  // Mesh longitude 180 is north and 90 east: mesh longitude = 180 - azimuth.
  const float lonMin = (360.0f - m_EAzi) + -180.0f;
  // For azimuths 0 to 90 the columns start at longitude 90 (east) and go up while below 179
  // (nearly north).
  const float lonMax = 179.0f - m_SAzi;
  glPushMatrix();
  glScaled(0.5, 0.5, 0.5);
  // With caps, one primitive spans all columns and the centre is sent before and after each.
  // Without them each column is a primitive of its own, as glBegin cannot be nested.
  if (m_ShowCaps) glBegin(primitive);
  if (lonMin < lonMax) {
    for (float lon = lonMin; lon < lonMax; lon += kMeshStep) {
      if (m_ShowCaps)
        glVertex3f(0, 0, 0);
      else
        glBegin(primitive);
      if (m_SInc < m_EInc)
        for (float lat = m_SInc; lat < m_EInc; lat += kMeshStep) cell(lat, lon);
      if (m_ShowCaps)
        glVertex3f(0, 0, 0);
      else
        glEnd();
    }
  }
  if (m_ShowCaps) glEnd();
  glPopMatrix();
}

void RenderPartialEllipsoid::RenderNonTextured() {
  const bool stippled = PushFillStipple();
  float c1[3], c2[3];
  m_RenderMat.GetColor1RGB(&c1[0], &c1[1], &c1[2]);
  m_RenderMat.GetColor2RGB(&c2[0], &c2[1], &c2[2]);
  // Colour 1 goes to two opposite corners of a cell and colour 2 to the other two, so GL blends
  // them across it. Colour 1 is set last, so the centre vertex that follows a column has it too.
  Mesh(GL_TRIANGLE_STRIP, [&](float lat, float lon) {
    glColor4f(c1[0], c1[1], c1[2], m_Alpha);
    Corner(lat, lon);
    glColor4f(c2[0], c2[1], c2[2], m_Alpha);
    Corner(lat, lon + kMeshStep);
    Corner(lat + kMeshStep, lon);
    glColor4f(c1[0], c1[1], c1[2], m_Alpha);
    Corner(lat + kMeshStep, lon + kMeshStep);
  });
  if (stippled) glPopAttrib();
}

void RenderPartialEllipsoid::RenderTextured() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glColor4f(1, 1, 1, m_Alpha);
  // With generation on, GL would ignore the coordinates given for the corners.
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  const bool repeat = m_RenderMat.GetTextureRepeat();
  const bool stippled = PushFillStipple();
  Mesh(GL_TRIANGLE_STRIP, [&](float lat, float lon) {
    TexturedCorner(lat, lon, 0, 0, repeat);
    TexturedCorner(lat, lon + kMeshStep, 1, 0, repeat);
    TexturedCorner(lat + kMeshStep, lon, 0, 1, repeat);
    TexturedCorner(lat + kMeshStep, lon + kMeshStep, 1, 1, repeat);
  });
  if (stippled) glPopAttrib();
}

void RenderPartialEllipsoid::RenderOutline() {
  PushOutlineState();
  // The last vertex retraces the top edge to where the next cell up starts, so the strip runs on
  // without a diagonal.
  Mesh(GL_LINE_STRIP, [&](float lat, float lon) {
    Corner(lat, lon);
    Corner(lat + kMeshStep, lon);
    Corner(lat + kMeshStep, lon + kMeshStep);
    Corner(lat + kMeshStep, lon);
  });
}

void RenderPartialEllipsoid::RenderSelection() {
  GLenum primitive;
  // Outline wins over overlay when both are set; with neither, no GL state is touched.
  if (m_SelectOutline)
    primitive = GL_LINE_STRIP;
  else if (m_SelectOverlay)
    primitive = GL_TRIANGLE_STRIP;
  else
    return;
  glColor4f(m_SelectR, m_SelectG, m_SelectB, 0.3f);
  Mesh(primitive, [&](float lat, float lon) {
    Corner(lat, lon);
    Corner(lat, lon + kMeshStep);
    Corner(lat + kMeshStep, lon);
    Corner(lat + kMeshStep, lon + kMeshStep);
  });
}

}  // namespace halvo
