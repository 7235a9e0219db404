#include "core/decluttering/LeaderStyleRecord.h"

#include "core/records/StreamItems.h"
#include "core/style/HostObject.h"
#include "platform/atl/ComVariant.h"

namespace {

CComPtr<IObjectStream> ObjectStreamOver(IStream* stream) {
  CComPtr<IObjectStream> objects = NewHostObject<IObjectStream>(CLSID_ObjectStream);
  platform::ThrowIfFailed(objects->putref_Stream(stream));
  return objects;
}

// Takes an object item's object as I; an item of another type leaves the member as it is.
template <class I>
void TakeItem(IVariantStream* stream, CComPtr<I>& member, bool& taken) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  if (item.vt != VT_UNKNOWN) return;
  taken = true;
  member.Release();
  if (!item.punkVal) return;
  ComSmartPtr<I> object(item.punkVal);
  member = object.GetInterfacePtr();
}

// Takes the next record's object as I; a record holding no object leaves the member as it is.
template <class I>
void TakeRecord(IObjectStream* objects, CComPtr<I>& member, bool& taken) {
  CComPtr<IUnknown> object;
  platform::ThrowIfFailed(objects->LoadObject(uuidof<I>(), nullptr, &object));
  if (!object) return;
  taken = true;
  ComSmartPtr<I> typed(object.p);
  member = typed.GetInterfacePtr();
}

}  // namespace

void LeaderStyleRecord::Save(IVariantStream* stream) const {
  records::WriteItem(stream, records::ObjectItem(line));
  if (withFill) records::WriteItem(stream, records::ObjectItem(fill));
  if (withProperties) records::WriteItem(stream, records::ObjectItem(properties));
}

void LeaderStyleRecord::Save(IStream* stream) const {
  CComPtr<IObjectStream> objects = ObjectStreamOver(stream);
  platform::ThrowIfFailed(objects->SaveObject(line));
  if (withFill) platform::ThrowIfFailed(objects->SaveObject(fill));
  if (withProperties) platform::ThrowIfFailed(objects->SaveObject(properties));
}

void LeaderStyleRecord::Load(IVariantStream* stream, LONG version) {
  TakeItem(stream, line, hasLine);
  if (withFill) TakeItem(stream, fill, hasFill);
  if (withProperties && version > kPropertiesVersion && records::HasMoreToRead(stream))
    TakeItem(stream, properties, hasProperties);
}

void LeaderStyleRecord::Load(IStream* stream, LONG version) {
  CComPtr<IObjectStream> objects = ObjectStreamOver(stream);
  TakeRecord(objects, line, hasLine);
  if (withFill) TakeRecord(objects, fill, hasFill);
  if (withProperties && version > kPropertiesVersion && records::HasMoreToRead(stream))
    TakeRecord(objects, properties, hasProperties);
}
