// The tactical graphic of an element by the first renderer of the core library's renderer list that accepts
// it: entries without ITacticalGraphicRenderer2 are passed over, and so, for 2525B, is the APP-6A renderer and,
// for APP-6A, every other one (any other standard asks them all). The accepting renderer makes the graphic
// with the given size and text size; the settings it had before are given back to it afterwards, since every
// user of the process shares it. A graphic the renderer refuses to build from the element (E_INVALIDARG) is
// none; raises the other failures of the calls.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/QuolTypes.h"

struct TacticalRendererChoice {
  // Whether a renderer accepted the element, and the graphic it made (null when it made none).
  bool accepted = false;
  ICachedGraphicPtr graphic;
};

TacticalRendererChoice MakeGraphicByFirstRenderer(ITacticalElementPtr element, quolSymbologyStyleEnum style,
                                                  double size, double textSize, IDisplayPtr display);
