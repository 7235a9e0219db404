// RenderMaterial: how a renderable fills a surface or draws a line: a GL texture (stretched once or repeated),
// the whole of it or a picture's cell of an atlas page, TextureAtlas), or a first and a second colour (the ends of a gradient), a line stipple and a polygon stipple, one of the
// shared fill patterns (never owned, recognised by identity). Components outside [0, 1] are not stored.
#pragma once

#include <GL/gl.h>

#include "scene3d/textures/TextureAtlas.h"

namespace halvo {

class RenderMaterial {
 public:
  RenderMaterial();

  GLuint GetTexture() const { return m_Texture; }
  // Turns the gradient off; the whole texture is the picture.
  void SetTexture(GLuint Texture);
  // The cell's page as the texture, the cell the picture (for a billboard).
  void SetTextureCell(const TextureAtlas::Cell& cell);
  // The picture's part of the texture, and of the picture the part its ink can show when it is a cell
  // (InCell); for a whole texture TextureInk has the ink.
  const TextureInk::Box& GetTextureBox() const { return m_Box; }
  bool InCell() const { return m_InCell; }
  const TextureInk::Box& GetCellInk() const { return m_CellInk; }
  bool GetTextureRepeat() const { return m_TextureRepeat; }
  void SetTextureRepeat(bool TextureRepeat) { m_TextureRepeat = TextureRepeat; }
  // When the texture is a GL texture: enables 2D texturing with it, modulated by the vertex colours, and with
  // OwnCoordinates (the vertices carry their texture coordinates) switches coordinate generation off.
  // Whether it did.
  bool EnableTexture(bool OwnCoordinates = false) const;
  void GetColor1RGB(float* R, float* G, float* B) const;
  void GetColor2RGB(float* R, float* G, float* B) const;
  void SetColor1RGB(float R, float G, float B);
  void SetColor2RGB(float R, float G, float B);
  bool GetGradient() const { return m_Gradient; }
  // Clears the texture, also for false.
  void SetGradient(bool Gradient);
  GLushort GetLineOption() const { return m_Loption; }
  void SetLineOption(GLushort Loption) { m_Loption = Loption; }
  const GLubyte* GetFillOption() const { return m_Foption; }
  // A null pattern is ignored.
  void SetFillOption(const GLubyte* Foption);
  // Whether the fill pattern is the solid one (the very pattern object).
  bool HasSolidFill() const;

 private:
  GLuint m_Texture = 0;
  bool m_TextureRepeat = false;
  TextureInk::Box m_Box, m_CellInk;
  bool m_InCell = false;
  float m_Color1R = 1, m_Color1G = 1, m_Color1B = 1;
  float m_Color2R = 1, m_Color2G = 1, m_Color2B = 1;
  bool m_Gradient = false;
  GLushort m_Loption = 0xFFFF;
  const GLubyte* m_Foption;
};

}  // namespace halvo
