/*
 * Builds a VARIANT enumerator by giving SnapshotEnumerator the calls that copy and free one item.
 */
#include "platform/atl/EnumVariant.h"

#include "platform/atl/SnapshotEnumerator.h"

namespace platform {

namespace {

struct VariantItem {
  static HRESULT Hold(VARIANT& target, const VARIANT& source) {
    // VariantCopy clears its target first, so a raw output slot must become VT_EMPTY before it.
    VariantInit(&target);
    return VariantCopy(&target, &source);
  }
  static void Release(VARIANT& item) { VariantClear(&item); }
};

}  // namespace

HRESULT CreateVariantEnumerator(const VARIANT* items, size_t count, IEnumVARIANT** enumerator) {
  return SnapshotEnumerator<IEnumVARIANT, VARIANT, VariantItem>::Create(items, count, 0, enumerator);
}

}  // namespace platform
