// Dual interfaces: IDispatch answered from a static table of the interface's members, so that a dual is
// callable both through its vtable and through Invoke without a registered type library.
//
//   QUOL_DISPATCH_TABLE(IFoo,
//     DISP_PROPGET(1, L"Name", &IFoo::get_Name),
//     DISP_PROPPUT(1, L"Name", &IFoo::put_Name),
//     DISP_METHOD(2, L"Refresh", &IFoo::Refresh));
//   class CFoo : …, public IDispatchImpl<IFoo> { … };
//
// Arguments are converted with VariantChangeType to the parameter types; a final pointer to a value type
// (number, enumeration, BSTR, VARIANT or interface pointer) is the [out, retval] result.
#pragma once

#include <tuple>
#include <type_traits>

#include "platform/Automation.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace platform {

// One callable entry of a dual interface. A readable and writable property takes two entries with
// the same dispid, told apart by kind.
struct DispatchMember {
  DISPID dispid;
  const wchar_t* name;
  WORD kind;  // DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF
  // itf must be the interface pointer converted to void*, as IDispatchImpl::Invoke passes it.
  HRESULT (*invoke)(void* itf, DISPPARAMS* params, VARIANT* result, UINT* argError);
};

// A view that owns nothing; the member array must live as long as the table, which the static
// locals in QUOL_DISPATCH_TABLE ensure.
struct DispatchTable {
  const DispatchMember* members;
  size_t count;
};

PLATFORM_API HRESULT DispatchIdsOfNames(const DispatchTable& table, LPOLESTR* names, UINT count, DISPID* ids);
PLATFORM_API HRESULT DispatchInvoke(const DispatchTable& table, void* itf, DISPID dispid, WORD flags,
                                    DISPPARAMS* params, VARIANT* result, UINT* argError);

// Any pointer to a class type passes this test; no check is made that the class derives from
// IUnknown. A BSTR fails it because it points to characters.
template <class T>
inline constexpr bool kIsInterfacePointer =
    std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>;

// Types a VARIANT can carry by value.
template <class T>
inline constexpr bool kIsVariantValue = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, BSTR> ||
                                        std::is_same_v<T, VARIANT> || kIsInterfacePointer<T>;

// A BSTR is itself a pointer (to wide characters): as a last parameter it is an input, not a result.
template <class T>
inline constexpr bool kIsRetval =
    std::is_pointer_v<T> && !std::is_same_v<T, BSTR> && kIsVariantValue<std::remove_pointer_t<T>>;

// The tag chosen here must agree with the union field that DispArgument::Value reads and
// StoreResult writes, so a new type has to be added in all three places. IDispatch* is tested
// before the general interface case, which would otherwise tag it VT_UNKNOWN.
template <class T>
constexpr VARTYPE VarTypeOf() {
  if constexpr (std::is_same_v<T, double>) return VT_R8;
  else if constexpr (std::is_same_v<T, float>) return VT_R4;
  else if constexpr (std::is_same_v<T, bool>) return VT_BOOL;
  else if constexpr (std::is_same_v<T, int16_t>) return VT_I2;
  else if constexpr (std::is_same_v<T, uint16_t>) return VT_UI2;
  else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, char>) return VT_I1;
  else if constexpr (std::is_same_v<T, uint8_t>) return VT_UI1;
  else if constexpr (std::is_same_v<T, uint32_t>) return VT_UI4;
  else if constexpr (std::is_same_v<T, int64_t>) return VT_I8;
  else if constexpr (std::is_same_v<T, uint64_t>) return VT_UI8;
  else if constexpr (std::is_same_v<T, BSTR>) return VT_BSTR;
  else if constexpr (std::is_same_v<T, IDispatch*>) return VT_DISPATCH;
  else if constexpr (kIsInterfacePointer<T>) return VT_UNKNOWN;
  else return VT_I4;  // 32-bit integers and enumerations
}

// One input argument converted from its VARIANT; owns whatever the conversion allocated.
template <class T>
class DispArgument {
 public:
  // Fills m_holder, and m_interface for interface parameters. It is meant to run once per object,
  // as Call does, because a second run would overwrite m_interface without releasing it.
  HRESULT From(const VARIANT& source) {
    if constexpr (std::is_same_v<T, VARIANT>) {
      return m_holder.Copy(&source);
    } else if constexpr (kIsInterfacePointer<T>) {
      using I = std::remove_pointer_t<T>;
      // An empty or null VARIANT becomes a null interface pointer, and the call still goes ahead.
      if (source.vt == VT_EMPTY || source.vt == VT_NULL) return S_OK;
      HRESULT hr = m_holder.ChangeType(VT_UNKNOWN, &source);
      if (FAILED(hr)) return hr;
      if (!m_holder.punkVal) return S_OK;
      // For IUnknown the pointer is borrowed from m_holder. Other interfaces come from
      // QueryInterface with a reference of their own, which is why the destructor releases only
      // those.
      if constexpr (std::is_same_v<I, IUnknown>) {
        m_interface = m_holder.punkVal;
        return S_OK;
      } else {
        hr = m_holder.punkVal->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&m_interface));
        return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
      }
    } else {
      return m_holder.ChangeType(VarTypeOf<T>(), &source);
    }
  }
  ~DispArgument() {
    if constexpr (kIsInterfacePointer<T> && !std::is_same_v<std::remove_pointer_t<T>, IUnknown>)
      if (m_interface) m_interface->Release();
  }
  // The result is borrowed: strings, interfaces and VARIANT contents still belong to this object.
  // A method that keeps one past the call must copy it or add a reference.
  T Value() const {
    if constexpr (std::is_same_v<T, VARIANT>) return m_holder;
    else if constexpr (kIsInterfacePointer<T>) return m_interface;
    else if constexpr (std::is_same_v<T, BSTR>) return m_holder.bstrVal;
    else if constexpr (std::is_same_v<T, double>) return m_holder.dblVal;
    else if constexpr (std::is_same_v<T, float>) return m_holder.fltVal;
    else if constexpr (std::is_same_v<T, bool>) return m_holder.boolVal != 0;
    else if constexpr (std::is_same_v<T, int16_t>) return m_holder.iVal;
    else if constexpr (std::is_same_v<T, uint16_t>) return m_holder.uiVal;
    else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, char>) return static_cast<T>(m_holder.cVal);
    else if constexpr (std::is_same_v<T, uint8_t>) return m_holder.bVal;
    else if constexpr (std::is_same_v<T, uint32_t>) return m_holder.ulVal;
    else if constexpr (std::is_same_v<T, int64_t>) return m_holder.llVal;
    else if constexpr (std::is_same_v<T, uint64_t>) return m_holder.ullVal;
    else return static_cast<T>(m_holder.lVal);
  }

 private:
  CComVariant m_holder;
  T m_interface{};
};

// Moves an [out, retval] value into the result VARIANT (or releases it when there is none).
template <class T>
void StoreResult(T& value, VARIANT* result) {
  // The holder takes over the value's ownership, without allocating a string or adding a
  // reference. If result is null, its destructor frees the value.
  CComVariant holder;
  if constexpr (std::is_same_v<T, VARIANT>) {
    holder.Attach(&value);
  } else if constexpr (std::is_same_v<T, BSTR>) {
    holder.vt = VT_BSTR;
    holder.bstrVal = value;
  } else if constexpr (std::is_same_v<T, IDispatch*>) {
    holder.vt = VT_DISPATCH;
    holder.pdispVal = value;
  } else if constexpr (kIsInterfacePointer<T>) {
    holder.vt = VT_UNKNOWN;
    holder.punkVal = value;  // the interface's vtable begins with IUnknown
  } else if constexpr (std::is_same_v<T, bool>) {
    holder = CComVariant(value);
  } else {
    // Starts from a number, which owns nothing, so the tag can simply be replaced. An int32_t 7
    // ends up as VT_I4 with lVal 7.
    CComVariant typed(static_cast<double>(0));
    typed.vt = VarTypeOf<T>();
    if constexpr (std::is_same_v<T, double>) typed.dblVal = value;
    else if constexpr (std::is_same_v<T, float>) typed.fltVal = value;
    else if constexpr (std::is_same_v<T, int16_t>) typed.iVal = value;
    else if constexpr (std::is_same_v<T, uint16_t>) typed.uiVal = value;
    else if constexpr (std::is_same_v<T, int8_t> || std::is_same_v<T, char>) typed.cVal = static_cast<CHAR>(value);
    else if constexpr (std::is_same_v<T, uint8_t>) typed.bVal = value;
    else if constexpr (std::is_same_v<T, uint32_t>) typed.ulVal = value;
    else if constexpr (std::is_same_v<T, int64_t>) typed.llVal = value;
    else if constexpr (std::is_same_v<T, uint64_t>) typed.ullVal = value;
    else typed.lVal = static_cast<LONG>(value);
    holder = typed;
  }
  if (result) {
    // Clears what the caller's VARIANT held, then moves the content over, leaving the holder
    // nothing to free.
    VariantClear(result);
    holder.Detach(result);
  }
}

// Peels types off the front until one is left: LastOf<LONG, BSTR*> yields BSTR*. An empty list
// yields void, so methods without parameters still compile.
template <class... T>
struct LastOf {
  using type = void;
};
template <class T>
struct LastOf<T> {
  using type = T;
};
template <class T, class U, class... Rest>
struct LastOf<T, U, Rest...> : LastOf<U, Rest...> {};

// Only the specialization below has a body, so a table entry must name a member function that
// returns HRESULT.
template <auto Method>
struct DispInvoker;

template <class C, class... Args, HRESULT (C::*Method)(Args...)>
struct DispInvoker<Method> {
  static constexpr size_t kCount = sizeof...(Args);
  using Last = typename LastOf<Args...>::type;
  // For a method taking (LONG, BSTR*), kCount is 2, the last type counts as a result and kInputs
  // is 1. For (BSTR) there is no result and kInputs is 1. A final IFoo* is an input, while IFoo**
  // is a result.
  static constexpr bool kHasRetval = kCount > 0 && kIsRetval<Last>;
  static constexpr size_t kInputs = kCount - (kHasRetval ? 1 : 0);

  static HRESULT Invoke(void* itf, DISPPARAMS* params, VARIANT* result, UINT* argError) {
    UINT given = params ? params->cArgs : 0;
    // The count must match exactly, so there are no optional arguments, and null params works only
    // for a method without inputs.
    if (given != kInputs) return DISP_E_BADPARAMCOUNT;
    // A cast from void* adjusts no address. C is the class that declares the method, so if that is
    // a base of the table's interface, it must start at the same address.
    return Call(static_cast<C*>(itf), params, result, argError, std::make_index_sequence<kInputs>());
  }

 private:
  template <size_t... I>
  static HRESULT Call(C* self, DISPPARAMS* params, VARIANT* result, UINT* argError, std::index_sequence<I...>) {
    using Inputs = std::tuple<Args...>;
    // The converted arguments live until Call returns, which keeps the borrowed values valid
    // during the method call.
    std::tuple<DispArgument<std::remove_cv_t<std::tuple_element_t<I, Inputs>>>...> arguments;
    HRESULT hr = S_OK;
    // rgvarg holds the arguments in reverse order.
    auto convert = [&](auto& argument, size_t index) {
      // The fold below runs from left to right; after the first failure the remaining arguments
      // are left unconverted.
      if (FAILED(hr)) return;
      // With three inputs, index 0 reads rgvarg[2] and index 2 reads rgvarg[0].
      hr = argument.From(params->rgvarg[kInputs - 1 - index]);
      if (FAILED(hr) && argError) *argError = static_cast<UINT>(index);
    };
    (convert(std::get<I>(arguments), I), ...);
    (void)convert;  // unused when there are no inputs
    // The method is not called if any conversion failed. Apart from lack of memory, each cause is
    // reported as a type mismatch.
    if (FAILED(hr)) return hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
    if constexpr (kHasRetval) {
      using Out = std::remove_pointer_t<Last>;
      // Value-initialised, so a method that succeeds without writing its result yields zero, null
      // or an empty VARIANT instead of garbage.
      Out out{};
      hr = (self->*Method)(std::get<I>(arguments).Value()..., &out);
      // Runs only on success; after a failure, out is neither stored nor released.
      if (SUCCEEDED(hr)) StoreResult(out, result);
      return hr;
    } else {
      // Leaves result untouched, so it stays the VT_EMPTY set by DispatchInvoke.
      return (self->*Method)(std::get<I>(arguments).Value()...);
    }
  }
};

// A VARIANT_BOOL result is a 16-bit integer in C++; this invoker hands it out as VT_BOOL.
template <auto Method>
struct DispBoolInvoker {
  static HRESULT Invoke(void* itf, DISPPARAMS* params, VARIANT* result, UINT* argError) {
    HRESULT hr = DispInvoker<Method>::Invoke(itf, params, result, argError);
    // Only a stored 16-bit result is retagged. iVal and boolVal share storage, so a method result
    // of 1 arrives here as boolVal 1 and leaves as VARIANT_TRUE, which is -1.
    if (SUCCEEDED(hr) && result && result->vt == VT_I2) {
      result->vt = VT_BOOL;
      result->boolVal = result->boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return hr;
  }
};

}  // namespace platform

// Members whose [out, retval] result is a VARIANT_BOOL.
#define DISP_PROPGET_BOOL(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_PROPERTYGET, &::platform::DispBoolInvoker<method>::Invoke }
#define DISP_METHOD_BOOL(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_METHOD, &::platform::DispBoolInvoker<method>::Invoke }

#define DISP_METHOD(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_METHOD, &::platform::DispInvoker<method>::Invoke }
#define DISP_PROPGET(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_PROPERTYGET, &::platform::DispInvoker<method>::Invoke }
#define DISP_PROPPUT(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_PROPERTYPUT, &::platform::DispInvoker<method>::Invoke }
#define DISP_PROPPUTREF(id, name, method) \
  ::platform::DispatchMember { id, name, DISPATCH_PROPERTYPUTREF, &::platform::DispInvoker<method>::Invoke }

// The dispatch table of an interface; an interface without one answers every Invoke with
// DISP_E_MEMBERNOTFOUND.
template <class Itf>
struct DispatchTraits {
  // With a count of 0 the table searches end at once, so GetIDsOfNames also finds no name.
  static const platform::DispatchTable& Table() {
    static const platform::DispatchTable empty{nullptr, 0};
    return empty;
  }
};

// Use it at global scope, where DispatchTraits lives, and before anything instantiates
// DispatchTraits<Itf>; a later specialization would be ill-formed. At least one member is
// required, since the array cannot be empty.
#define QUOL_DISPATCH_TABLE(Itf, ...)                                              \
  template <>                                                                      \
  struct DispatchTraits<Itf> {                                                     \
    static const ::platform::DispatchTable& Table() {                              \
      static const ::platform::DispatchMember members[] = {__VA_ARGS__};           \
      static const ::platform::DispatchTable table{members, std::size(members)};   \
      return table;                                                                \
    }                                                                              \
  }

// Supplies the four IDispatch methods for a dual interface derived from IDispatch. IUnknown and
// the interface's own members are left to the deriving class.
template <class Itf>
class IDispatchImpl : public Itf {
 public:
  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    // A count of 0 tells clients that there is no type information, which agrees with GetTypeInfo
    // rejecting every index.
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
  }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return platform::DispatchIdsOfNames(DispatchTraits<Itf>::Table(), names, count, ids);
  }
  STDMETHOD(Invoke)(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                    UINT* argError) override {
    // The cast to Itf* must come before the conversion to void*, because DispInvoker casts back
    // from that address and the object may have other bases.
    return platform::DispatchInvoke(DispatchTraits<Itf>::Table(), static_cast<Itf*>(this), dispid, flags, params,
                                    result, argError);
  }
};
