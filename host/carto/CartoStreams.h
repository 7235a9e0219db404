// Stream helpers the persisted carto classes share: counted texts, object records on a caller's stream, and
// the size of an object's saved form.
#pragma once

#include <string>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComPtr.h"

namespace hostcarto {

HRESULT PutText(ISequentialStream* stream, const std::wstring& text);
HRESULT TakeText(ISequentialStream* stream, std::wstring* text);

// An object stream that writes and reads its records at the position of `stream`.
HRESULT MakeObjectStream(IStream* stream, CComPtr<IObjectStream>& objects);

// The number of bytes the object's Save writes (it saves into a memory stream, keeping its dirty state).
HRESULT SavedSize(IPersistStream* object, ULARGE_INTEGER* size);

}  // namespace hostcarto
