// Operations of the display lists on the object dictionaries that hold their graphics: emptying one,
// removing one graphic whatever key it was stored under (its name, its force-element UID, or any key found
// by scanning for its IUnknown), and finding the graphic of a feature stored under the feature's object
// identifier in decimal. Static operations of the process-wide helper (InternalHelper derives from this
// class).
#pragma once

#include "platform/atl/ComPtr.h"
#include "platform/atl/SmartPtr.h"
#include "typelib/Forward.h"

class GraphicCollections {
 public:
  GraphicCollections() = delete;

  // Removes position 1 as many times as the dictionary counted items at the start; S_OK. Raises E_POINTER
  // for a missing dictionary.
  static HRESULT EmptyCollection(IObjectDictionary* pCollection);

  // Removes the one entry that holds `pObject`: by its cached-graphic name, else by its force-element UID,
  // else the first position whose object is the very pointer `pObject` (pass the object's IUnknown).
  // Nothing is reported when no entry is removed.
  static void RemoveFromCollection(IObjectDictionary* pCollection, IUnknown* pObject);

  // The feature graphic stored under the object identifier that `vFeature` designates: a feature object
  // (its OID), or a value that converts to a 32-bit integer. S_OK with none when there is none; E_POINTER
  // for a missing out-argument; raises E_POINTER when `vFeature` holds an object that is no feature.
  static HRESULT FindFeatureInCollection(VARIANT vFeature, IObjectDictionary* pCollection,
                                         IFeatureGraphic** ppGraphic);

  // Walking a dictionary: its count, the object at a 1-based position (null when that item holds no object)
  // and the object under a key (null when absent). Raise E_POINTER for a missing dictionary, and the
  // dictionary's failure for a position out of range.
  static LONG CollectionCount(IObjectDictionary* pCollection);
  static CComPtr<IUnknown> CollectionItem(IObjectDictionary* pCollection, LONG position);
  static CComPtr<IUnknown> CollectionItemByKey(IObjectDictionary* pCollection, BSTR key);
  // A new host set of the objects in position order, its cursor at the start.
  static CComPtr<ISet> CollectionSet(IObjectDictionary* pCollection);

  // Runs `visit` on every object of the dictionary, in position order, as interface I; raises E_POINTER at an
  // object without I (objects visited before keep what they were given).
  template <class I, class Visit>
  static void ForEachInCollection(IObjectDictionary* pCollection, Visit&& visit) {
    const LONG count = CollectionCount(pCollection);
    for (LONG position = 1; position <= count; ++position) {
      ComSmartPtr<I> item(CollectionItem(pCollection, position).p);
      if (!item) platform::ThrowComError(E_POINTER);
      visit(item.GetInterfacePtr());
    }
  }
};
