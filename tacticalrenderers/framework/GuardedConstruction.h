// The steps round the construction of every graphic: the projected shape refused when a vertex has no finite
// place in the map, the figures bounded by the display's view (DecorationWindow), and a failed allocation
// turned into a refusal with error information, so that the graphic fails alone and the process goes on.
#pragma once

#include <new>

#include "tacticalrenderers/framework/DecorationWindow.h"
#include "tacticalrenderers/framework/FiniteShape.h"

struct IDisplay;

// Raises E_OUTOFMEMORY with the reason as error information.
[[noreturn]] void RefuseForWantOfMemory();

template <class Body>
void GuardedConstruction(IDisplay* display, IGeometry* projected, Body&& body) {
  FiniteShape::Require(projected, true);
  DecorationWindow::Scope window(display);
  try {
    body();
  } catch (const std::bad_alloc&) {
    RefuseForWantOfMemory();
  }
}
