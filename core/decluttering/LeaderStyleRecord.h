// The persisted items of a leader style, in order: its line symbol, its fill symbol (the second dog-leg
// styles) and its custom property set (the dog-leg and horizontal-bar styles), each an object item. A style
// writes no version of its own; the property set is read only when the layer stream loaded last is newer
// than 9001, and only where the writer's data goes on.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"

struct LeaderStyleRecord {
  // Streams of this version and older end before the custom property set.
  static constexpr LONG kPropertiesVersion = 9001;

  // The items the class has.
  bool withFill = false;
  bool withProperties = false;

  CComPtr<ILineSymbol> line;
  CComPtr<IFillSymbol> fill;
  CComPtr<IPropertySet> properties;
  // Which items a load took: an object item (a variant item holding no object empties its member), or an
  // object record holding an object.
  bool hasLine = false, hasFill = false, hasProperties = false;

  // Raise the first failure of the stream.
  void Save(IVariantStream* stream) const;
  void Save(IStream* stream) const;
  // Raise the first failure of the stream, and the code of a query that fails otherwise than E_NOINTERFACE.
  void Load(IVariantStream* stream, LONG version);
  void Load(IStream* stream, LONG version);
};
