/*
 * Writes and reads a leader's items strictly one after another, as variant items in one form and
 * as raw values in the other. No item is labelled, so each Load must follow the order of its Save
 * exactly. Loading fills the record as it goes, so a failure midway leaves it partly filled.
 */
#include "core/decluttering/LeaderRecord.h"

#include "core/records/StreamItems.h"
#include "core/style/HostObject.h"
#include "core/style/ObjectStreams.h"
#include "platform/atl/ComVariant.h"

void LeaderRecord::Save(IVariantStream* stream) const {
  for (double coordinate : {startX, startY, elbowX, elbowY}) records::WriteItem(stream, records::DoubleItem(coordinate));
  for (LONG identifier : identifiers) records::WriteItem(stream, records::LongItem(identifier));
  // The list has no count, so the reader relies on this value to stop, and no member may have it
  // as its identifier.
  records::WriteItem(stream, records::LongItem(kEndOfIdentifiers));
  records::WriteItem(stream, records::ObjectItem(properties));
  records::WriteItem(stream, records::DoubleItem(angle));
}

void LeaderRecord::Save(IStream* stream) const {
  for (double coordinate : {startX, startY, elbowX, elbowY}) records::WriteRaw(stream, coordinate);
  for (LONG identifier : identifiers) records::WriteRaw(stream, identifier);
  records::WriteRaw(stream, kEndOfIdentifiers);
  platform::ThrowIfFailed(NewObjectStream(stream)->SaveObject(properties));
  records::WriteRaw(stream, angle);
}

void LeaderRecord::Load(IVariantStream* stream, LONG version) {
  startX = records::ReadDoubleItem(stream);
  startY = records::ReadDoubleItem(stream);
  elbowX = records::ReadDoubleItem(stream);
  elbowY = records::ReadDoubleItem(stream);
  // Identifiers are appended, so the record has to start out empty.
  for (LONG identifier = records::ReadLongItem(stream); identifier != kEndOfIdentifiers;
       identifier = records::ReadLongItem(stream))
    identifiers.push_back(identifier);
  CComVariant item;
  platform::ThrowIfFailed(stream->Read(&item));
  // An object item counts as present even when its pointer is null; an item of another type is
  // used up and leaves both fields as they were.
  if (item.vt == VT_UNKNOWN) {
    hasProperties = true;
    properties = CComQIPtr<IPropertySet>(item.punkVal);
  }
  if (version > kAngleVersion && records::HasMoreToRead(stream)) {
    angle = records::ReadDoubleItem(stream);
    hasAngle = true;
  }
}

void LeaderRecord::Load(IStream* stream, LONG version) {
  records::ReadRaw(stream, startX);
  records::ReadRaw(stream, startY);
  records::ReadRaw(stream, elbowX);
  records::ReadRaw(stream, elbowY);
  LONG identifier = 0;
  for (records::ReadRaw(stream, identifier); identifier != kEndOfIdentifiers; records::ReadRaw(stream, identifier))
    identifiers.push_back(identifier);
  CComPtr<IUnknown> object;
  platform::ThrowIfFailed(NewObjectStream(stream)->LoadObject(IID_IPropertySet, nullptr, &object));
  // In this form a null object leaves hasProperties false, unlike a null object item in the
  // variant form.
  if (object) {
    hasProperties = true;
    properties = CComQIPtr<IPropertySet>(object.p);
  }
  // Version 9003 itself still ends before the angle; 9004 is the first that can hold it.
  if (version > kAngleVersion && records::HasMoreToRead(stream)) {
    records::ReadRaw(stream, angle);
    hasAngle = true;
  }
}
