// FieldNumber: a number a graphic is drawn from (a size, range, limit, direction, speed or depth), read the one
// way every such field and text is read, whether it comes as a number or as a text: by the platform's strict
// conversion of a text to a double (blanks around it aside; no unit, thousands separator, hexadecimal form or
// trailing text, so "500m", "1,500" and "0x1F4" are no numbers). A missing or NULL value and an empty text are
// empty; a text that does not convert and a value that is not finite (NaN, infinite) are no number.
#pragma once

#include <string>

#include "platform/WinTypes.h"

struct VARIANT;

struct FieldNumber {
  enum class Reading { kNumber, kEmpty, kNotANumber };

  static FieldNumber Of(const VARIANT& value);
  static FieldNumber Of(BSTR text);

  bool IsNumber() const { return reading == Reading::kNumber; }
  // Why the value is no number for `what` (a sentence naming it: "The radius in metres (Direction) is
  // empty."); "" for a number.
  std::wstring Fault(const std::wstring& what) const;

  Reading reading = Reading::kEmpty;
  double value = 0;
};
