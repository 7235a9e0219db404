// The tactical-graphic target's drawing of one input (TacticalInput.h), for the corpus replay's check that
// every catalogue entry's sample is drawn through it.
#pragma once

#include <cstddef>
#include <string>

#include "platform/HResult.h"
#include "platform/WinTypes.h"
#include "tests/fuzz/TacticalInput.h"

namespace fuzztactical {

struct TacticalDrawing {
  HRESULT built = E_FAIL;      // of the graphic: S_FALSE when the renderer does not accept the element
  bool drawn = false;          // a graphic with an extent was drawn
  std::wstring drawer;         // the class of the renderer that drew it
};

TacticalDrawing DrawTactical(const TacticalInput& input);

// The number of entries of the MIL-STD-2525B or APP-6A all-graphics renderer's catalogue, and the first entry
// of a function code (the count when none has it).
size_t TacticalEntryCount(bool app6a);
size_t TacticalEntryOf(bool app6a, const std::wstring& functionCode);

}  // namespace fuzztactical
