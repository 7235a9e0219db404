// The pieces the persisted forms of the core library are written with: raw little-endian fields of the byte
// streams, VARIANT items of the variant streams (objects held without a reference of their own), items read
// back converted to the type expected, and whether a stream holds anything more to read.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "platform/StreamText.h"
#include "platform/Variant.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComError.h"

namespace records {

// A raw field; a short transfer raises STG_E_WRITEFAULT or STG_E_READFAULT.
template <class T>
void WriteRaw(IStream* stream, const T& value) {
  platform::ThrowIfFailed(platform::WriteExact(stream, &value, sizeof(value)));
}

template <class T>
void ReadRaw(IStream* stream, T& value) {
  platform::ThrowIfFailed(platform::ReadExact(stream, &value, sizeof(value)));
}

// The body of a save or a load: E_POINTER without a stream, else S_OK or what `body` raises.
template <class Stream, class Body>
HRESULT WithStream(Stream* stream, Body&& body) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    body(stream);
    return S_OK;
  });
}

VARIANT ObjectItem(IUnknown* object);
VARIANT BoolItem(VARIANT_BOOL value);
VARIANT LongItem(LONG value);
VARIANT DoubleItem(double value);

// A new host class identity (IUID) naming the class identifier in its braced registry form, in *id (whatever
// it held is released). The failure of setting the value is returned and nothing handed out.
HRESULT ClassIdentity(REFCLSID clsid, IUID** id);

// Writes one item; raises the stream's failure.
void WriteItem(IVariantStream* stream, const VARIANT& item);

// The next item converted to `type` (VT_R8, VT_I4, VT_BOOL ...). Raises the read's failure, and
// DISP_E_TYPEMISMATCH (or the conversion's own code) for an item that is no such value.
void ReadItemAs(IVariantStream* stream, VARTYPE type, VARIANT* value);
double ReadDoubleItem(IVariantStream* stream);
LONG ReadLongItem(IVariantStream* stream);

// False when the stream is known to end at its current position: a byte stream whose position has reached
// its size, or a variant stream over such a byte stream. True when more follows or the stream cannot tell.
bool HasMoreToRead(IStream* stream);
bool HasMoreToRead(IVariantStream* stream);

}  // namespace records
