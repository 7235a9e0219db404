// The way the bridge's option objects move their items through a host stream: one call per item, each
// checked. A failed call logs "COM Error: %X File: %s Line: %d\n" with its own result; a call that moves
// another number of bytes than asked logs "Values not equal: %g != %g File: %s Line: %d\n" (asked, then
// moved). Neither stops the items that follow; the first failure is kept (a short transfer counts as
// STG_E_READFAULT or STG_E_WRITEFAULT), so that a truncated stream is refused.
#pragma once

#include <functional>

#include "bridge3d/com/BridgeSupport.h"
#include "host/data/StreamInterfaces.h"
#include "platform/Persist.h"

namespace quolddd {

class OptionStream {
 public:
  // `file` names the source in the log lines.
  OptionStream(ISequentialStream* stream, const wchar_t* file) : m_stream(stream), m_file(file) {}

  void Write(const void* data, ULONG size, int line);
  void Read(void* data, ULONG size, int line);
  template <class T>
  void Write(const T& value, int line) {
    Write(&value, sizeof value, line);
  }
  template <class T>
  void Read(T* value, int line) {
    Read(value, sizeof *value, line);
  }
  HRESULT Result() const { return m_result; }

 private:
  void Check(HRESULT hr, ULONG asked, ULONG moved, HRESULT shortResult, int line);

  ISequentialStream* m_stream;
  const wchar_t* m_file;
  HRESULT m_result = S_OK;
};

// The same for variant items: a failed Write or Read logs "COM Error: %X File: %s Line: %d\n".
class OptionItems {
 public:
  OptionItems(IVariantStream* stream, const wchar_t* file) : m_stream(stream), m_file(file) {}
  void Write(const VARIANT& item, int line);
  // Reads the next item; false (with the item empty) when the read failed.
  bool Read(VARIANT* item, int line);
  HRESULT Result() const { return m_result; }

 private:
  void Failed(HRESULT hr, int line);

  IVariantStream* m_stream;
  const wchar_t* m_file;
  HRESULT m_result = S_OK;
};

// Runs the body of a persistence method ("Save", "Load", "GetSizeMax") between the trace lines "Entering
// <method> method..." and "Exiting <method> method..."; an exception is logged as one and gives E_FAIL.
HRESULT TracedPersistence(const wchar_t* method, const wchar_t* file, int line, const std::function<HRESULT()>& body);

// A new host UID object whose value is the braced text of the class identifier, for IPersistVariant's
// get_ID. A UID object that cannot be made is logged as an exception (E_FAIL); a value it refuses gives
// that failure.
HRESULT ClassUid(const CLSID& clsid, const wchar_t* file, int line, IUID** id);

}  // namespace quolddd
