/*
 * Writes and reads a display list's leaders and rotation, as variant items or as raw values around
 * object records. The count goes first because a load needs it to know where the leaders end and
 * the rotation begins. Loading appends to leaders without clearing it, so it expects a fresh
 * record.
 */
#include "core/displaylist/DisplayListRecord.h"

#include "core/records/StreamItems.h"
#include "core/style/ObjectStreams.h"
#include "platform/atl/ComVariant.h"

namespace {

// A loaded object as a leader; raises E_POINTER for an object that is no leader.
CComPtr<IGraphicLeader> LoadedLeader(IUnknown* object) {
  IGraphicLeaderPtr leader(object);
  if (!leader) platform::ThrowComError(E_POINTER);
  return CComPtr<IGraphicLeader>(leader.GetInterfacePtr());
}

}  // namespace

void DisplayListRecord::Save(IVariantStream* stream) const {
  records::WriteItem(stream, records::LongItem(static_cast<LONG>(leaders.size())));
  for (const CComPtr<IGraphicLeader>& leader : leaders) records::WriteItem(stream, records::ObjectItem(leader));
  records::WriteItem(stream, records::DoubleItem(rotation));
}

void DisplayListRecord::Save(IStream* stream) const {
  records::WriteRaw(stream, static_cast<LONG>(leaders.size()));
  CComPtr<IObjectStream> objects = NewObjectStream(stream);
  for (const CComPtr<IGraphicLeader>& leader : leaders) platform::ThrowIfFailed(objects->SaveObject(leader));
  records::WriteRaw(stream, rotation);
}

void DisplayListRecord::Load(IVariantStream* stream, LONG version) {
  CComVariant counted;
  platform::ThrowIfFailed(stream->Read(&counted));
  // With a count of 0 or less the loop reads nothing, and the next item is tried as the rotation.
  count = counted.vt == VT_I4 ? counted.lVal : 0;
  // Each leader is an item of its own: a count beyond what the stream holds ends at the stream's end.
  for (LONG j = 0; j < count; ++j) {
    CComVariant item;
    platform::ThrowIfFailed(stream->Read(&item));
    // A skipped item still uses up one turn: a count of 3 with one null object gives two leaders,
    // while count stays 3.
    if (item.vt == VT_UNKNOWN && item.punkVal) leaders.push_back(LoadedLeader(item.punkVal));
  }
  if (version > kRotationVersion && records::HasMoreToRead(stream)) {
    rotation = records::ReadDoubleItem(stream);
    // Set only after the read succeeds; at version 9003 or older rotation keeps its earlier value.
    hasRotation = true;
  }
}

void DisplayListRecord::Load(IStream* stream, LONG version) {
  // The count is read from the stream itself before the object stream is made, in the order Save
  // writes them.
  records::ReadRaw(stream, count);
  CComPtr<IObjectStream> objects = NewObjectStream(stream);
  for (LONG j = 0; j < count; ++j) {
    CComPtr<IUnknown> object;
    platform::ThrowIfFailed(objects->LoadObject(IID_IGraphicLeader, nullptr, &object));
    if (object) leaders.push_back(LoadedLeader(object));
  }
  if (version > kRotationVersion && records::HasMoreToRead(stream)) {
    records::ReadRaw(stream, rotation);
    hasRotation = true;
  }
}
