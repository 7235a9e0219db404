// The host object stream that carries host objects inside the system's own byte streams.
#pragma once

#include "core/style/HostObject.h"
#include "host/data/StreamInterfaces.h"

// A new object stream bound to `stream`; raises the binding's failure as a ComError.
inline CComPtr<IObjectStream> NewObjectStream(IStream* stream) {
  CComPtr<IObjectStream> objects = NewHostObject<IObjectStream>(CLSID_ObjectStream);
  platform::ThrowIfFailed(objects->putref_Stream(stream));
  return objects;
}
