// What the core alone asks of its graphic factory: a graphic made with a style of the caller's instead of the
// factory's default style, so that a renderer that gives every graphic its own style does not have the
// default one put first (for a frameless identifier that put copies the whole style).
#pragma once

#include "platform/Unknown.h"
#include "typelib/GraphicInterfaces.h"

QUOL_INTERFACE(IFEGraphicFactoryInternal, "812267FE-F9DF-4ADE-8035-CBD900A49559");
struct IFEGraphicFactoryInternal : IUnknown {
  // As IFEGraphicFactory::Make, with `style` (not null) put instead of the default style.
  STDMETHOD(MakeWithStyle)(BSTR symbolId, IFEGraphicStyle* style, IFEGraphic** graphic) PURE;
};
