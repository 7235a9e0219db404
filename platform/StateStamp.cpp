#include "platform/StateStamp.h"

#include <atomic>

namespace platform {

ULONGLONG NewStateStamp() {
  static std::atomic<ULONGLONG> last{0};
  return ++last;
}

}  // namespace platform
