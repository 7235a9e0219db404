// The steps round the construction of every graphic: the projected shape refused when a vertex has no finite
// place in the map, nothing built on a line of no length, the figures bounded by the display's view
// (DecorationWindow), a failed allocation turned into a refusal with error information, so that the graphic
// fails alone and the process goes on, and a construction that refuses its shape without a reason (a part it
// needs that the shape lacks) given one, never the reason an earlier call left behind; and what a construction
// that succeeds left out of the graphic (GraphicShortfall) left on the thread for the caller.
#pragma once

#include <new>

#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/DecorationWindow.h"
#include "tacticalrenderers/framework/FiniteShape.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"

struct IDisplay;

// Whether the shape is a line of no length (its vertices on one point): nothing is drawn along it, neither
// figures nor labels, whatever the graphic.
bool LineOfNoLength(IGeometry* shape);
// Raises E_OUTOFMEMORY with the reason as error information.
[[noreturn]] void RefuseForWantOfMemory();
// Raises the construction's error again; without error information of its own or of what it called, with
// the reason that the shape lacks what the graphic needs.
[[noreturn]] void RefuseWithReason(const ComError& error);

template <class Body>
void GuardedConstruction(IDisplay* display, IGeometry* projected, Body&& body) {
  FiniteShape::Require(projected, true);
  if (LineOfNoLength(projected)) return;
  DecorationWindow::Scope window(display);
  SetErrorInfo(0, nullptr);  // what an earlier call left is no reason of this construction
  GraphicShortfall::Scope shortfall;
  try {
    body();
    shortfall.Report();
  } catch (const std::bad_alloc&) {
    RefuseForWantOfMemory();
  } catch (const ComError& error) {
    RefuseWithReason(error);
  }
}
