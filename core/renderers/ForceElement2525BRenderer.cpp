/*
 * Passes each call of the 2525B interface on to the ForceElementRenderer implementation, so calls
 * through either interface share one state. The class name before each inner call is essential:
 * without it the method would call itself without end. An operation added to the interface needs a
 * forwarder of this kind too.
 */
#include "core/renderers/ForceElement2525BRenderer.h"

namespace {

// Handed to the base class by the constructor, this is what sets the renderer apart from others
// built on the same base: its class identifier, its ProgID and two texts.
const ForceElementRendererIdentity k2525BRendererIdentity = {
    &CLSID_ForceElement2525BRenderer, L"vexoMarvenn.ForceElement2525BRenderer", L"2525B Force Elements",
    L"Default 2525B Force Element Renderer"};

}  // namespace

ForceElement2525BRenderer::ForceElement2525BRenderer() : ForceElementRenderer(k2525BRendererIdentity) {}

STDMETHODIMP ForceElement2525BRenderer::get_Style(IFEGraphicStyle** style) {
  return ForceElementRenderer::get_Style(style);
}

STDMETHODIMP ForceElement2525BRenderer::putref_Style(IFEGraphicStyle* style) {
  return ForceElementRenderer::putref_Style(style);
}

STDMETHODIMP ForceElement2525BRenderer::get_FrameOutlineSymbol(ILineSymbol** frameOutlineSymbol) {
  return ForceElementRenderer::get_FrameOutlineSymbol(frameOutlineSymbol);
}

STDMETHODIMP ForceElement2525BRenderer::putref_FrameOutlineSymbol(ILineSymbol* frameOutlineSymbol) {
  return ForceElementRenderer::putref_FrameOutlineSymbol(frameOutlineSymbol);
}

STDMETHODIMP ForceElement2525BRenderer::put_FrameOutlineColor(IColor* frameOutlineColor) {
  return ForceElementRenderer::put_FrameOutlineColor(frameOutlineColor);
}

STDMETHODIMP ForceElement2525BRenderer::put_FrameOutlineWidth(double frameOutlineWidth) {
  return ForceElementRenderer::put_FrameOutlineWidth(frameOutlineWidth);
}

// The result and the ownership of the graphic are those of the base class; nothing is added or
// kept here.
STDMETHODIMP ForceElement2525BRenderer::GraphicByForceElement(IForceElement* forceElement, ICachedGraphic** graphic) {
  return ForceElementRenderer::GraphicByForceElement(forceElement, graphic);
}

STDMETHODIMP ForceElement2525BRenderer::get_GraphicFactory(IFEGraphicFactory** graphicFactory) {
  return ForceElementRenderer::get_GraphicFactory(graphicFactory);
}

STDMETHODIMP ForceElement2525BRenderer::get_IsValid(VARIANT_BOOL* isValid) {
  return ForceElementRenderer::get_IsValid(isValid);
}

STDMETHODIMP ForceElement2525BRenderer::PreloadGraphics() { return ForceElementRenderer::PreloadGraphics(); }

STDMETHODIMP ForceElement2525BRenderer::SetGraphicsForReuse() { return ForceElementRenderer::SetGraphicsForReuse(); }
