// What the globe's 3D scene libraries tell of what they drew or left out, as the error information of their
// own that a call which succeeds leaves on the thread: the GL display of the graphics a layer's 3D pass built,
// the scene manager of the frame (the units' labels that gave way to others they would print over).
#pragma once

#include <string>

#include "platform/Guid.h"

namespace quolmap {

// The description of the error information left on the thread by the interface `source`, taken ("" for none,
// or another's, which is taken too).
std::string TakeSceneNote(REFIID source);

// Clears what the thread holds, so that a frame drawn next leaves only its own note.
void ClearSceneNotes();

}  // namespace quolmap
