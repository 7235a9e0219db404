/*
 * Turns lookups and removals on an object dictionary into variant indexes, an integer for a
 * position and a string for a key, and unwraps the variants that come back into counted pointers.
 * Removal goes from the cheapest identification to the dearest, trying two keys before scanning
 * the positions. Where a dictionary also offers the core's internal interface, emptying it and
 * finding by key go through that instead. The set builder is layered on the count and position
 * helpers, so their errors pass through it.
 */
#include "core/drawing/GraphicCollections.h"

#include <string>

#include "core/records/CObjectDictionary.h"
#include "core/style/HostObject.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace {

CComVariant PositionIndex(LONG position) { return CComVariant(static_cast<int>(position), VT_I4); }

// A null key is looked up as the empty string. A failed removal is reported as false, which lets
// the caller go on to its next way of finding the entry.
bool RemoveByKey(IObjectDictionary* collection, BSTR key) {
  CComVariant index(key ? key : L"");
  return SUCCEEDED(collection->Remove(index));
}

}  // namespace

HRESULT GraphicCollections::EmptyCollection(IObjectDictionary* pCollection) {
  IObjectDictionaryPtr collection(pCollection);
  // The core's dictionaries empty themselves at once; any other loses its first item as often as it has items.
  if (CComQIPtr<IObjectDictionaryInternal> clear{collection.GetInterfacePtr()}) return clear->RemoveAll(), S_OK;
  LONG count = 0;
  collection->get_Count(&count);
  // Positions close up after each removal, so the index stays 1: counting upwards through three
  // items would remove the first and third, then miss the second.
  for (LONG i = 0; i < count; ++i) collection->Remove(PositionIndex(1));
  return S_OK;
}

void GraphicCollections::RemoveFromCollection(IObjectDictionary* pCollection, IUnknown* pObject) {
  IObjectDictionaryPtr collection(pCollection);
  if (ICachedGraphicPtr graphic = pObject) {
    CComBSTR name;
    graphic->get_Name(&name);
    if (RemoveByKey(collection, name)) return;
  }
  if (IFEGraphicPtr feGraphic = pObject) {
    CComBSTR uid;
    feGraphic->get_UID(&uid);
    if (RemoveByKey(collection, uid)) return;
  }
  // Reached when neither key removed anything. The count can be read once because the loop ends at
  // the first removal.
  LONG count = 0;
  collection->get_Count(&count);
  for (LONG position = 1; position <= count; ++position) {
    CComVariant item;
    if (FAILED(collection->Item(PositionIndex(position), &item))) continue;
    // Pointers are compared as they are, without asking for identity; the last test keeps a null
    // object from matching an item that holds null.
    if ((item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH) && item.punkVal == pObject && pObject) {
      collection->Remove(PositionIndex(position));
      return;
    }
  }
}

HRESULT GraphicCollections::FindFeatureInCollection(VARIANT vFeature, IObjectDictionary* pCollection,
                                                    IFeatureGraphic** ppGraphic) {
  if (!ppGraphic) return E_POINTER;
  *ppGraphic = nullptr;
  IObjectDictionaryPtr collection(pCollection);

  LONG oid = 0;
  CComVariant object;
  if (SUCCEEDED(VariantChangeType(&object, &vFeature, 0, VT_UNKNOWN))) {
    IFeaturePtr feature(object.punkVal);
    platform::ThrowIfFailed(feature->get_OID(&oid));
  } else {
    CComVariant number;
    if (FAILED(VariantChangeType(&number, &vFeature, 0, VT_I4))) return S_OK;
    oid = number.lVal;
  }

  // The identifier goes in as text so that it is taken as a key: 42 becomes "42", whereas an
  // integer variant would ask for position 42.
  CComVariant key(std::to_wstring(oid).c_str());
  CComVariant item;
  if (FAILED(collection->Item(key, &item)) || item.vt != VT_UNKNOWN || !item.punkVal) return S_OK;
  HRESULT hr = item.punkVal->QueryInterface(IID_IFeatureGraphic, reinterpret_cast<void**>(ppGraphic));
  // An object that is no feature graphic counts as nothing found; other failures are passed on.
  return hr == E_NOINTERFACE ? S_OK : hr;
}

LONG GraphicCollections::CollectionCount(IObjectDictionary* pCollection) {
  if (!pCollection) platform::ThrowComError(E_POINTER);
  LONG count = 0;
  pCollection->get_Count(&count);
  return count;
}

CComPtr<IUnknown> GraphicCollections::CollectionItem(IObjectDictionary* pCollection, LONG position) {
  if (!pCollection) platform::ThrowComError(E_POINTER);
  CComVariant item;
  platform::ThrowIfFailed(pCollection->Item(PositionIndex(position), &item));
  // The returned pointer takes its own reference before the variant releases its one.
  return item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH ? CComPtr<IUnknown>(item.punkVal) : nullptr;
}

CComPtr<IUnknown> GraphicCollections::CollectionItemByKey(IObjectDictionary* pCollection, BSTR key) {
  if (!pCollection) platform::ThrowComError(E_POINTER);
  if (!key) return nullptr;
  // The core's dictionaries answer without raising an error for a key they do not hold.
  if (CComQIPtr<IObjectDictionaryInternal> dictionary{pCollection}) {
    CComPtr<IUnknown> found;
    return dictionary->Find(key, &found) == S_OK ? found : nullptr;
  }
  CComVariant item;
  // Unlike a bad position, a failed key lookup is an ordinary answer and raises nothing.
  if (FAILED(pCollection->Item(CComVariant(key), &item))) return nullptr;
  return item.vt == VT_UNKNOWN || item.vt == VT_DISPATCH ? CComPtr<IUnknown>(item.punkVal) : nullptr;
}

CComPtr<ISet> GraphicCollections::CollectionSet(IObjectDictionary* pCollection) {
  CComPtr<ISet> set = NewHostObject<ISet>(CLSID_Set);
  const LONG count = CollectionCount(pCollection);
  for (LONG position = 1; position <= count; ++position) set->Add(CollectionItem(pCollection, position));
  set->Reset();
  return set;
}
