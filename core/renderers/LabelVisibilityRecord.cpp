/*
 * Takes a snapshot of label visibility from a factory's enumeration, carries it through a byte or
 * variant stream, and puts it back by label name. Of and the loads fill the list; ApplyTo and the
 * saves only read it. Each Save writes its items in the order in which the Load for the same
 * stream type reads them, so such a pair must change together. Both loads append, so they expect a
 * fresh record.
 */
#include "core/renderers/LabelVisibilityRecord.h"

#include "core/records/StreamItems.h"
#include "platform/StreamText.h"
#include "platform/atl/ComVariant.h"
#include "typelib/ElementInterfaces.h"

LabelVisibilityRecord LabelVisibilityRecord::Of(IEnumAttributeLabel* factoryLabels) {
  LabelVisibilityRecord record;
  platform::ThrowIfFailed(factoryLabels->Reset());
  IAttributeLabelPtr label;
  while (factoryLabels->NextLabel(&label) == S_OK && label) {
    Label item;
    label->get_Name(&item.name);
    label->get_IsVisible(&item.visible);
    record.labels.push_back(std::move(item));
    // Starts the next call with an empty pointer, so the loop's null test sees only what that call
    // delivered.
    label = nullptr;
  }
  return record;
}

void LabelVisibilityRecord::ApplyTo(IEnumAttributeLabel* factoryLabels) const {
  for (const Label& item : labels) {
    if (!item.hasVisibility) continue;
    IAttributeLabelPtr label;
    // Null and empty names both search with null, because the variant form stores a null name as
    // empty text and loading cannot tell them apart.
    factoryLabels->FindLabel(item.name.Length() > 0 ? item.name.m_str : nullptr, &label);
    if (label) label->put_IsVisible(item.visible);
  }
}

void LabelVisibilityRecord::Save(IStream* stream) const {
  records::WriteRaw(stream, static_cast<LONG>(labels.size()));
  for (const Label& item : labels) {
    platform::ThrowIfFailed(platform::WriteStreamText(stream, item.name));
    records::WriteRaw(stream, item.visible);
  }
}

void LabelVisibilityRecord::Save(IVariantStream* stream) const {
  records::WriteItem(stream, records::LongItem(static_cast<LONG>(labels.size())));
  for (const Label& item : labels) {
    CComVariant name(item.name.m_str ? item.name.m_str : L"");
    records::WriteItem(stream, name);
    records::WriteItem(stream, records::BoolItem(item.visible));
  }
}

void LabelVisibilityRecord::Load(IStream* stream) {
  LONG count = 0;
  records::ReadRaw(stream, count);
  if (count < 0) platform::ThrowComError(STG_E_READFAULT);
  // Every label takes at least six bytes, so a count beyond the stream's end fails at the end.
  for (LONG i = 0; i < count; ++i) {
    Label item;
    platform::ThrowIfFailed(platform::ReadStreamText(stream, &item.name));
    records::ReadRaw(stream, item.visible);
    // The list grows per label actually read, so a huge count reserves no memory up front.
    labels.push_back(std::move(item));
  }
}

void LabelVisibilityRecord::Load(IVariantStream* stream) {
  CComVariant counted;
  platform::ThrowIfFailed(stream->Read(&counted));
  const LONG count = counted.vt == VT_I4 ? counted.lVal : 0;
  for (LONG i = 0; i < count; ++i) {
    CComVariant name;
    platform::ThrowIfFailed(stream->Read(&name));
    // An item that is no name uses up the label's turn.
    if (name.vt != VT_BSTR) continue;
    Label item;
    item.name = name.bstrVal;
    CComVariant visible;
    platform::ThrowIfFailed(stream->Read(&visible));
    // The item is consumed whatever its type, which keeps the next read on a name; ApplyTo skips a
    // label without a boolean.
    item.hasVisibility = visible.vt == VT_BOOL;
    if (item.hasVisibility) item.visible = visible.boolVal;
    labels.push_back(std::move(item));
  }
}
