/*
 * Draws stamps from an atomic counter and asks an object for its own through IStateStamp, taking a
 * failure or a stamp of 0 as no answer.
 */
#include "platform/StateStamp.h"

#include <atomic>

#include "platform/atl/ComPtr.h"

namespace platform {

ULONGLONG NewStateStamp() {
  static std::atomic<ULONGLONG> last{0};
  return ++last;
}

bool StateStampOf(IUnknown* object, ULONGLONG* stamp) {
  *stamp = 0;
  if (!object) return true;
  CComPtr<IStateStamp> stamped;
  if (FAILED(object->QueryInterface(IID_IStateStamp, reinterpret_cast<void**>(&stamped))) || !stamped) return false;
  return SUCCEEDED(stamped->get_StateStamp(stamp)) && *stamp != 0;
}

}  // namespace platform
