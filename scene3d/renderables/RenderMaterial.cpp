/*
 * Holds a fill's settings and keeps texture and gradient apart: setting either resets the other,
 * along with the cell fields, which describe the current texture only. Only EnableTexture touches
 * GL state.
 */
#include "scene3d/renderables/RenderMaterial.h"
#include "scene3d/renderables/RenderConstants.h"

#include "scene3d/helpers/FillStipples.h"

namespace halvo {

namespace {


// Each component is judged alone: (0.5, 2, 0.1) stores red and blue and keeps the old green.
void StoreUnits(float R, float G, float B, float* r, float* g, float* b) {
  if (InUnitRange(R)) *r = R;
  if (InUnitRange(G)) *g = G;
  if (InUnitRange(B)) *b = B;
}

}  // namespace

RenderMaterial::RenderMaterial() : m_Foption(FillStipples::SOLID) {}

void RenderMaterial::SetTexture(GLuint Texture) {
  m_Texture = Texture;
  m_Gradient = false;
  m_Box = m_CellInk = TextureInk::Box{};
  m_InCell = false;
}

void RenderMaterial::SetTextureCell(const TextureAtlas::Cell& cell) {
  // This has to come first, since it resets the cell fields filled in below.
  SetTexture(cell.page);
  m_Box = cell.box;
  m_CellInk = cell.ink;
  // A cell on page 0 counts as no cell, 0 being no texture in GL.
  m_InCell = cell.page != 0;
}

void RenderMaterial::GetColor1RGB(float* R, float* G, float* B) const {
  *R = m_Color1R;
  *G = m_Color1G;
  *B = m_Color1B;
}

void RenderMaterial::GetColor2RGB(float* R, float* G, float* B) const {
  *R = m_Color2R;
  *G = m_Color2G;
  *B = m_Color2B;
}

void RenderMaterial::SetColor1RGB(float R, float G, float B) { StoreUnits(R, G, B, &m_Color1R, &m_Color1G, &m_Color1B); }

void RenderMaterial::SetColor2RGB(float R, float G, float B) { StoreUnits(R, G, B, &m_Color2R, &m_Color2G, &m_Color2B); }

void RenderMaterial::SetGradient(bool Gradient) {
  m_Gradient = Gradient;
  m_Texture = 0;
  m_Box = m_CellInk = TextureInk::Box{};
  m_InCell = false;
}

void RenderMaterial::SetFillOption(const GLubyte* Foption) {
  if (Foption) m_Foption = Foption;
}

bool RenderMaterial::EnableTexture(bool OwnCoordinates) const {
  // False for 0 and for a name never yet bound; GL state is then left as it was.
  if (!glIsTexture(m_Texture)) return false;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, m_Texture);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (OwnCoordinates) {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }
  return true;
}

bool RenderMaterial::HasSolidFill() const { return m_Foption == FillStipples::SOLID; }

}  // namespace halvo
