/*
 * Moves renderer settings through two kinds of stream: raw bytes in an IStream and whole variants
 * in an IVariantStream. Failed stream calls become exceptions, so callers receive plain values.
 * The raw form carries no tags for its flags and numbers, so reads must follow the order of the
 * writes.
 */
#include "tacticalrenderers/framework/RendererStreams.h"

#include "platform/StreamText.h"
#include "platform/atl/ComError.h"
#include "tacticalrenderers/framework/HostObjects.h"

namespace rendererstream {

void WriteBool(IStream* stream, VARIANT_BOOL value) { platform::ThrowIfFailed(platform::WriteExact(stream, &value, sizeof(value))); }

void WriteDouble(IStream* stream, double value) { platform::ThrowIfFailed(platform::WriteExact(stream, &value, sizeof(value))); }

VARIANT_BOOL ReadBool(IStream* stream) {
  VARIANT_BOOL value = VARIANT_FALSE;
  platform::ThrowIfFailed(platform::ReadExact(stream, &value, sizeof(value)));
  return value;
}

double ReadDouble(IStream* stream) {
  double value = 0;
  platform::ThrowIfFailed(platform::ReadExact(stream, &value, sizeof(value)));
  return value;
}

void WriteStyle(IStream* stream, ITacticalGraphicStyle* style) {
  CComPtr<IObjectStream> objects = NewObject<IObjectStream>(CLSID_ObjectStream);
  platform::ThrowIfFailed(objects->putref_Stream(stream));
  platform::ThrowIfFailed(objects->SaveObject(style));
}

CComPtr<ITacticalGraphicStyle> ReadStyle(IStream* stream, bool* loaded) {
  CComPtr<IObjectStream> objects = NewObject<IObjectStream>(CLSID_ObjectStream);
  platform::ThrowIfFailed(objects->putref_Stream(stream));
  CComPtr<IUnknown> object;
  // The call can succeed without giving an object, so the caller must look at the flag as well as
  // the style.
  platform::ThrowIfFailed(objects->LoadObject(IID_ITacticalGraphicStyle, nullptr, &object));
  *loaded = static_cast<bool>(object);
  return CComPtr<ITacticalGraphicStyle>(ITacticalGraphicStylePtr(object.p).GetInterfacePtr());
}

CComVariant ReadItem(IVariantStream* stream) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  return item;
}

void WriteItem(IVariantStream* stream, const VARIANT& item) { platform::ThrowIfFailed(stream->Write(item)); }

// The type is set by hand because VARIANT_BOOL is a short, and constructing the variant from it
// would give VT_I2.
CComVariant BoolItem(VARIANT_BOOL value) {
  CComVariant item;
  item.vt = VT_BOOL;
  item.boolVal = value;
  return item;
}

CComPtr<ITacticalGraphicStyle> StyleOfItem(const VARIANT& item) {
  // An item of any other type, VT_DISPATCH included, gives no style rather than an error.
  if (item.vt != VT_UNKNOWN || !item.punkVal) return nullptr;
  return CComPtr<ITacticalGraphicStyle>(ITacticalGraphicStylePtr(item.punkVal).GetInterfacePtr());
}

}  // namespace rendererstream
