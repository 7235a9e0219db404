/*
 * Turns class names found in stored layers into live objects and judges stored counts.
 * CreateStoredClass first maps the name through PresentName, then resolves it to a class
 * identifier and makes the object, with one error for each way this can fail.
 */
#include "core/tacticallayer/StoredClasses.h"

#include <cwchar>
#include <string>

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"

namespace storedclasses {

namespace {

constexpr const wchar_t* kPresentPrefix = L"vexoMarvenn.";
// More nested objects than any layer holds: a count above it comes from a damaged stream.
constexpr LONG kMaxStoredObjects = 1 << 16;

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::wstring PresentName(const std::wstring& stored, Library library) {
  const wchar_t* const renderers[] = {L"quolTacticalRenderers.", L"QuolTacticalRenderers2."};
  const wchar_t* const core[] = {L"quolCore.", L"QuolCore2."};
  // The match is exact in case and only at the start: quolCore.Abc becomes vexoMarvenn.Abc for
  // Core but stays unchanged for Renderers.
  for (const wchar_t* prefix : library == Library::Renderers ? renderers : core)
    if (StartsWith(stored, prefix)) return kPresentPrefix + stored.substr(std::wcslen(prefix));
  return stored;
}

CComPtr<IUnknown> CreateStoredClass(BSTR stored, Library library) {
  // SysStringLen reads the BSTR's stored length; a null name becomes an empty one, which is
  // refused below.
  const std::wstring name = PresentName(stored ? std::wstring(stored, SysStringLen(stored)) : std::wstring(), library);
  CLSID clsid{};
  CComPtr<IUnknown> object;
  if (name.empty() || FAILED(platform::ClassIdFromText(name.c_str(), &clsid)) ||
      FAILED(platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&object))) || !object)
    platform::ThrowComError(E_POINTER);
  return object;
}

bool IsMissingClass(HRESULT hr) {
  return hr == REGDB_E_CLASSNOTREG || hr == CLASS_E_CLASSNOTAVAILABLE || hr == CO_E_DLLNOTFOUND ||
         hr == CO_E_ERRORINDLL;
}

LONG CheckedCount(LONG count) {
  // 0 and 65536 still pass; -1 and 65537 are refused.
  if (count < 0 || count > kMaxStoredObjects) {
    platform::ReportErrorText(L"vexoMarvenn.TacticalGraphicLayer", IID_NULL, E_FAIL,
                              L"The stored layer holds an impossible number of nested objects.");
    platform::ThrowComError(E_FAIL);
  }
  return count;
}

}  // namespace storedclasses
