#include "core/assembly/DictionaryLookup.h"

#include "core/records/CObjectDictionary.h"
#include "platform/atl/ComVariant.h"

namespace assembly {

namespace {

IUnknownPtr ItemOf(IObjectDictionary* dictionary, const CComVariant& index) {
  if (!dictionary) platform::ThrowComError(E_POINTER);
  CComVariant item;
  if (FAILED(dictionary->Item(index, &item))) {
    SetErrorInfo(0, nullptr);  // a miss is no failure of the caller's
    return nullptr;
  }
  if (item.vt != VT_UNKNOWN && item.vt != VT_DISPATCH) return nullptr;
  return IUnknownPtr(item.punkVal);
}

}  // namespace

IUnknownPtr DictionaryItem(IObjectDictionary* dictionary, BSTR key) {
  // The core's own dictionaries tell a missing key without making error information for it.
  if (CComQIPtr<IObjectDictionaryInternal> internal{dictionary}) {
    CComBSTR empty;
    if (!key) empty = L"";
    IUnknownPtr item;
    if (FAILED(internal->Find(key ? key : empty.m_str, &item))) return nullptr;
    return item;
  }
  CComVariant index(key ? key : L"");
  return ItemOf(dictionary, index);
}

IUnknownPtr DictionaryItemAt(IObjectDictionary* dictionary, LONG position) {
  CComVariant index(position);
  return ItemOf(dictionary, index);
}

LONG DictionaryCount(IObjectDictionary* dictionary) {
  if (!dictionary) platform::ThrowComError(E_POINTER);
  LONG count = 0;
  dictionary->get_Count(&count);
  return count;
}

}  // namespace assembly
