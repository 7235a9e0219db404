/*
 * Resolves the class and fetches its class factory on the first Create, then makes later objects
 * from the kept factory; a failed fetch keeps nothing, so the next call tries again.
 */
#include "core/assembly/RowObjectFactory.h"

#include "platform/ComRuntime.h"

namespace assembly {

IUnknownPtr RowObjectFactory::Create() {
  if (!m_factory) {
    if (!m_byClassId)
      platform::ThrowIfFailed(platform::ClassIdFromText(m_classText ? m_classText.m_str : L"", &m_clsid));
    platform::ThrowIfFailed(
        CoGetClassObject(m_clsid, CLSCTX_ALL, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&m_factory)));
  }
  IUnknownPtr object;
  platform::ThrowIfFailed(m_factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)));
  platform::ThrowIfFailed(OleRun(object));
  return object;
}

}  // namespace assembly
