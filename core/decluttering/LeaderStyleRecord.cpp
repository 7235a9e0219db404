/*
 * Writes and reads a style's symbols and property set in two forms, as variant items and as object
 * records. Both forms keep the same order and write no tag to name an item, so withFill and
 * withProperties must be set alike for saving and loading. Each load passes a member and its flag
 * to a helper, which raises the flag when it takes something from the stream.
 */
#include "core/decluttering/LeaderStyleRecord.h"

#include "core/records/StreamItems.h"
#include "core/style/HostObject.h"
#include "core/style/ObjectStreams.h"
#include "platform/atl/ComVariant.h"

namespace {

// Takes an object item's object as I; an item of another type leaves the member as it is.
template <class I>
void TakeStyleItem(IVariantStream* stream, CComPtr<I>& member, bool& taken) {
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  // The item is already consumed here, so the next read stays in step.
  if (item.vt != VT_UNKNOWN) return;
  taken = true;
  member.Release();
  // A null object still counts as taken: the member ends empty and its flag is true.
  if (!item.punkVal) return;
  ComSmartPtr<I> object(item.punkVal);
  member = object.GetInterfacePtr();
}

// Takes the next record's object as I; a record holding no object leaves the member as it is.
template <class I>
void TakeStyleRecord(IObjectStream* objects, CComPtr<I>& member, bool& taken) {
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
  CComPtr<IObjectStream> objects = NewObjectStream(stream);
  platform::ThrowIfFailed(objects->SaveObject(line));
  if (withFill) platform::ThrowIfFailed(objects->SaveObject(fill));
  if (withProperties) platform::ThrowIfFailed(objects->SaveObject(properties));
}

void LeaderStyleRecord::Load(IVariantStream* stream, LONG version) {
  TakeStyleItem(stream, line, hasLine);
  if (withFill) TakeStyleItem(stream, fill, hasFill);
  // The comparison is strict: 9001 stops after the symbols, 9002 goes on to the property set.
  if (withProperties && version > kPropertiesVersion && records::HasMoreToRead(stream))
    TakeStyleItem(stream, properties, hasProperties);
}

void LeaderStyleRecord::Load(IStream* stream, LONG version) {
  CComPtr<IObjectStream> objects = NewObjectStream(stream);
  TakeStyleRecord(objects, line, hasLine);
  if (withFill) TakeStyleRecord(objects, fill, hasFill);
  if (withProperties && version > kPropertiesVersion && records::HasMoreToRead(stream))
    TakeStyleRecord(objects, properties, hasProperties);
}
