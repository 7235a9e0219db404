// A failure told to the user in words: what was being done, what it concerned, the HRESULT and the error
// information of the failing call, further facts, and what to do about it.
#pragma once

#include <string>
#include <vector>

#include "apps/common/PrintableText.h"
#include "platform/Guid.h"
#include "platform/HResult.h"

namespace quolapp {

struct ErrorReport {
  std::string step;                  // "cannot create the graphic factory of the core library"
  std::string subject;               // "class FEGraphicFactory of quolcore2.so"; may be empty
  HRESULT hr = S_OK;                 // S_OK when no HRESULT is concerned
  std::string description;           // error information of the failing call; may be empty
  std::vector<std::string> details;  // one fact a line
  std::string remedy;                // what to do; may be empty

  // "program: step (subject)" and an indented line for each part present; a description of several lines
  // (a server's message) as its lines, indented further.
  std::string Text(const std::string& program) const;
};

// The text safe to print (see Printable) and cut to a readable length for a message: a text longer than
// kReadableLength characters keeps its start and end around a note of how much was left out (whole UTF-8
// characters).
inline constexpr size_t kReadableLength = 300;
std::string Readable(const std::string& text);

// The description of the calling thread's error information, which is cleared; "" when there is none. `guid`
// is given the GUID it names (GUID_NULL for none).
std::string TakeErrorDescription(GUID* guid = nullptr);

// The report of a failed call: the step, its HRESULT and the thread's error information.
ErrorReport FailedCall(const std::string& step, HRESULT hr);

}  // namespace quolapp
