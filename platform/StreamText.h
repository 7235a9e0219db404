// The stream form of text: a 4-byte little-endian byte count that includes one terminating 16-bit unit, then
// that many bytes of 16-bit little-endian units. A null string is the count 0 with no units; an empty string
// is the count 2 and one 0 unit. A character above U+FFFF keeps only its low 16 bits; units are widened back
// with zero high bits.
#pragma once

#include <string>
#include <vector>

#include "platform/HResult.h"

struct ISequentialStream;

namespace platform {

// Appends the stream form of `length` characters (null text: the null form) to `bytes`.
PLATFORM_API void AppendStreamText(std::vector<uint8_t>& bytes, const wchar_t* text, size_t length, bool isNull);

// Writes the stream form of a BSTR (null stays null).
PLATFORM_API HRESULT WriteStreamText(ISequentialStream* stream, BSTR text);
PLATFORM_API HRESULT WriteStreamText(ISequentialStream* stream, const wchar_t* text, size_t length);

// Reads one counted text. The count 0 gives a null BSTR. A count that the stream cannot satisfy fails with
// STG_E_READFAULT and leaves *text null; an odd count keeps count / 2 units.
PLATFORM_API HRESULT ReadStreamText(ISequentialStream* stream, BSTR* text);

// Reads or writes exactly `size` bytes; a short transfer is STG_E_READFAULT / STG_E_WRITEFAULT.
PLATFORM_API HRESULT ReadExact(ISequentialStream* stream, void* data, ULONG size);
PLATFORM_API HRESULT WriteExact(ISequentialStream* stream, const void* data, ULONG size);

}  // namespace platform
