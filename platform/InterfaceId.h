// Interface identifiers attached to interface types, in place of a compiler's __uuidof.
#pragma once

#include "platform/Guid.h"

template <class Interface>
struct InterfaceTraits;  // specialised by QUOL_INTERFACE for every interface

template <class Interface>
constexpr const IID& uuidof() {
  return InterfaceTraits<Interface>::iid;
}

// Declares the interface type and its identifier IID_<name>. The interface body follows separately:
//   QUOL_INTERFACE(IFoo, "…guid…");
//   struct IFoo : IUnknown { … };
#define QUOL_INTERFACE(Name, guidText)                   \
  struct Name;                                           \
  inline constexpr IID IID_##Name = ::platform::MakeGuid(guidText); \
  template <>                                            \
  struct InterfaceTraits<Name> {                         \
    static constexpr const IID& iid = IID_##Name;        \
  }

// A class identifier CLSID_<name>.
#define QUOL_CLASS_ID(Name, guidText) inline constexpr CLSID CLSID_##Name = ::platform::MakeGuid(guidText)

// A dispatch-only (event) interface identifier DIID_<name>.
#define QUOL_DISPINTERFACE_ID(Name, guidText) inline constexpr IID DIID_##Name = ::platform::MakeGuid(guidText)
