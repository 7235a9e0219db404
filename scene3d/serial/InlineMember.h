// Members saved inline (their own items in the owner's sequence, nothing naming their class) that may be
// missing. A missing member is written as one null object item; on loading, such an item leaves the owner
// without the member, and any other item starts the member's own items, read into the member held or, when
// there is none, into a new object of the default class. So an owner saves and loads with or without the
// member, and streams of owners that had one read as before.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "scene3d/serial/SerialHelper.h"

namespace halvo {

void SaveInline(SerialHelper& serial, IVariantStream* stream, IUnknown* member);
// The member after loading (null when the stream held none); raises E_POINTER for a member that cannot load.
// nullIsAbsent false: the member's own first item may be a null object, so it is always loaded.
CComPtr<IUnknown> LoadInline(SerialHelper& serial, IVariantStream* stream, IUnknown* member, REFCLSID defaultClass,
                             bool nullIsAbsent = true);

template <class I>
void LoadInlineInto(SerialHelper& serial, IVariantStream* stream, CComPtr<I>& member, REFCLSID defaultClass,
                    bool nullIsAbsent = true) {
  CComPtr<IUnknown> loaded = LoadInline(serial, stream, member, defaultClass, nullIsAbsent);
  CComPtr<I> result;
  if (loaded) loaded->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  member = result;
}

}  // namespace halvo
