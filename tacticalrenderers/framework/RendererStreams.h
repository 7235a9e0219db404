// Reading and writing renderer settings in the two persisted forms. Reads are staged by the callers: a
// failure raises the stream's error before anything is applied, so a damaged stream changes nothing.
#pragma once

#include "host/base/HostBase.h"
#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace rendererstream {

// Raw little-endian values; raise STG_E_READFAULT / STG_E_WRITEFAULT for a short transfer.
void WriteBool(IStream* stream, VARIANT_BOOL value);
void WriteDouble(IStream* stream, double value);
VARIANT_BOOL ReadBool(IStream* stream);
double ReadDouble(IStream* stream);

// The style through a host object stream bound to the same stream (none included).
void WriteStyle(IStream* stream, ITacticalGraphicStyle* style);
// The loaded style; `loaded` false when the object stream gave back no object (the style is then kept).
CComPtr<ITacticalGraphicStyle> ReadStyle(IStream* stream, bool* loaded);

// One item of a variant stream; raises the read's failure.
CComVariant ReadItem(IVariantStream* stream);
void WriteItem(IVariantStream* stream, const VARIANT& item);
CComVariant BoolItem(VARIANT_BOOL value);
// The style of an object item: its ITacticalGraphicStyle face, none when the object is null or lacks it.
CComPtr<ITacticalGraphicStyle> StyleOfItem(const VARIANT& item);

}  // namespace rendererstream
