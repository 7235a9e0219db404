/*
 * Looks up names and dispatch identifiers in a static member table by linear search, and passes a
 * call on to the invoker of the matching member.
 */
#include "platform/atl/DispatchImpl.h"

#include "platform/Kernel.h"

namespace platform {

HRESULT DispatchIdsOfNames(const DispatchTable& table, LPOLESTR* names, UINT count, DISPID* ids) {
  if (!names || !ids) return E_POINTER;
  if (count == 0) return S_OK;
  HRESULT hr = S_OK;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  for (size_t m = 0; m < table.count; ++m) {
    // Names compare without regard to case, and the first match wins.
    if (lstrcmpiW(table.members[m].name, names[0]) == 0) {
      ids[0] = table.members[m].dispid;
      break;
    }
  }
  if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  if (count > 1) hr = DISP_E_UNKNOWNNAME;  // named arguments are not supported
  return hr;
}

HRESULT DispatchInvoke(const DispatchTable& table, void* itf, DISPID dispid, WORD flags, DISPPARAMS* params,
                       VARIANT* result, UINT* argError) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  if (!params) params = &none;
  for (size_t m = 0; m < table.count; ++m) {
    const DispatchMember& member = table.members[m];
    if (member.dispid != dispid) continue;
    // A property get may also be called as a method, as automation clients do.
    WORD accepted = member.kind == DISPATCH_PROPERTYGET ? (DISPATCH_PROPERTYGET | DISPATCH_METHOD) : member.kind;
    // A property's get and put share one dispid, so a kind that does not fit the flags moves on to
    // the next entry instead of failing.
    if (!(flags & accepted)) continue;
    bool isPut = member.kind == DISPATCH_PROPERTYPUT || member.kind == DISPATCH_PROPERTYPUTREF;
    if (params->cNamedArgs > (isPut ? 1u : 0u)) return DISP_E_NONAMEDARGS;
    if (isPut && params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
    // Sets VT_EMPTY without freeing earlier content. StoreResult later clears this VARIANT, so it
    // must be initialised by then.
    if (result) VariantInit(result);
    return member.invoke(itf, params, result, argError);
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace platform
