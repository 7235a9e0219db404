// Declaration helpers of the type library's interface headers.
#pragma once

#include "platform/InterfaceId.h"
#include "platform/atl/SmartPtr.h"

// An identity interface: no operations of its own; answering it tells what kind of object this is.
#define QUOL_IDENTITY_INTERFACE(Name, guidText) \
  QUOL_INTERFACE(Name, guidText);               \
  struct Name : IUnknown {};                    \
  QUOL_SMARTPTR(Name)

// Dual interfaces. The interface header declares that the interface has a dispatch table; the table itself is
// defined with QUOL_DUAL_DISPATCH_TABLE in a *Dispatch.h header, because converting its arguments needs the
// complete host interfaces. A class deriving from IDispatchImpl<Itf> includes that header; without it the build
// fails at link time instead of answering every Invoke with DISP_E_MEMBERNOTFOUND.
namespace platform {
struct DispatchTable;
}
template <class Itf>
struct DispatchTraits;

#define QUOL_DUAL_DISPATCH(Itf)                      \
  template <>                                        \
  struct DispatchTraits<Itf> {                       \
    static const ::platform::DispatchTable& Table(); \
  }

// Defines the table declared by QUOL_DUAL_DISPATCH; the entries are those of QUOL_DISPATCH_TABLE
// (platform/atl/DispatchImpl.h).
#define QUOL_DUAL_DISPATCH_TABLE(Itf, ...)                                     \
  inline const ::platform::DispatchTable& DispatchTraits<Itf>::Table() {       \
    static const ::platform::DispatchMember members[] = {__VA_ARGS__};         \
    static const ::platform::DispatchTable table{members, std::size(members)}; \
    return table;                                                              \
  }                                                                            \
  static_assert(true)
