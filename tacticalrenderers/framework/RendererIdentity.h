// Identity answers shared by the renderers: a host UID holding a class identifier in its braced registry text or
// any text (an extension ProgID), and a feature cursor walked into a display list.
#pragma once

#include "host/base/HostBase.h"
#include "host/geodatabase/TableInterfaces.h"
#include "typelib/RendererInterfaces.h"

// A new host UID of the text; raises the creation's failure. Hands it out (releasing what `out` held).
HRESULT HandOutUid(const wchar_t* value, IUID** out);
HRESULT HandOutClassUid(REFCLSID clsid, IUID** out);
// Passes every feature of the cursor to the renderer's RenderFeature until the cursor answers other than S_OK.
HRESULT RenderEveryFeature(ICacheRenderer* renderer, IDisplay* display, IFeatureCursor* cursor,
                           IDisplayList* displayList);
