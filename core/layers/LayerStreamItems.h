// The pieces the layers' persisted forms are read with: checked items of the variant stream, counts held to
// a sane bound, objects given as an object item or as the name of their class followed by their own items
// (old library prefixes rewritten), and a byte-stream position to come back to.
#pragma once

#include <string>

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"

QUOL_SMARTPTR(IStream);
QUOL_SMARTPTR(IPersistStream);

namespace layerstream {

// The largest number of renderers, styles, filters, extensions, rules or labels a layer stream may list.
inline constexpr LONG kMaxListedItems = 100000;

// The count, or E_INVALIDARG (with error information) for a negative or implausibly large one.
LONG CheckedCount(LONG count);

// The next item; raises the read's failure.
CComVariant ReadItem(IVariantStream* stream);
// The next item's value when it has the type, else `fallback` (the item is used up either way).
LONG ReadLong(IVariantStream* stream, LONG fallback = 0);

enum class NameKind { LayerMember, Rule };

// A class name of an older release with its library prefix replaced by the current one ("quolCore." and
// "QuolCore2." for the layer's members, "quolCoreRules." and "QuolCoreRules2." for rules), where it stands.
std::wstring RewriteClassName(std::wstring name, NameKind kind);

// The object of an object item, or of a class-name item: the class is created and reads its own items from
// the stream (E_POINTER when it cannot be found, created or lacks IPersistVariant). Any other item: none.
IUnknownPtr ReadObjectOrNamed(IVariantStream* stream, NameKind kind);
IUnknownPtr ObjectOf(IVariantStream* stream, const CComVariant& item, NameKind kind);

// A byte stream's position, to return to (when the stream can seek).
class StreamPosition {
 public:
  explicit StreamPosition(IStream* stream);
  bool CanReturn() const { return m_valid; }
  void Return() const;

 private:
  IStream* m_stream;
  ULARGE_INTEGER m_position{};
  bool m_valid = false;
};

}  // namespace layerstream
