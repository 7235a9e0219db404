// The persisted items of an echelon scale filter, in order: name, enabled flag, maximum and minimum scale,
// maximum and minimum echelon value texts, size and size-is-ratio flag. Byte form: counted texts, 2-byte
// automation booleans and IEEE doubles, little-endian; variant form: one VARIANT per item (VT_BSTR, VT_BOOL,
// VT_R8). Neither form carries a version. An item of the variant form that has another type than its row's
// is absent from the record, and the filter keeps its own value for it.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"

struct EchelonFilterRecord {
  template <class T>
  struct Item {
    T value{};
    bool present = true;
  };
  Item<CComBSTR> name;
  Item<VARIANT_BOOL> isEnabled;
  Item<double> maxScale;
  Item<double> minScale;
  Item<CComBSTR> maxValue;
  Item<CComBSTR> minValue;
  Item<double> size;
  Item<VARIANT_BOOL> sizeIsRatio;

  // Raise the first failed write.
  void Save(IStream* stream) const;
  void Save(IVariantStream* stream) const;
  // Raise the first failed read: a stream that ends early holds no record.
  void Load(IStream* stream);
  void Load(IVariantStream* stream);
};
