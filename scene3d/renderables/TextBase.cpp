/*
 * Stores a text renderable's settings and prepares glyphs only for the font of the mode set at
 * that moment, so with a font or mode set later the preparation is left to drawing.
 */
#include "scene3d/renderables/TextBase.h"
#include "scene3d/renderables/RenderConstants.h"

#include <cmath>

#include "scene3d/renderables/BillboardFont.h"
#include "scene3d/renderables/FlatGlobeFont.h"

namespace halvo {

void TextBase::SetText(const CComBSTR& Text) {
  m_Text = Text;
  FontBase* font = m_Mode == BILLBOARD ? static_cast<FontBase*>(m_BBFont) : static_cast<FontBase*>(m_FEFont);
  if (font) font->InitializeForText(m_Text);
}

void TextBase::SetBillboardFont(BillboardFont* pBF) {
  if (pBF) m_BBFont = pBF;
}

void TextBase::SetFlatExtrusionFont(FlatGlobeFont* pFF) {
  if (pFF) m_FEFont = pFF;
}

void TextBase::SetTextScale(float TextScale) {
  StoreIfNumber(TextScale, m_TextScale);
}

}  // namespace halvo
