// CComPtr and CComQIPtr: reference-holding interface pointers that never raise on QueryInterface failures.
// Dereferencing a null one raises ComError(E_POINTER) instead of crashing.
#pragma once

#include <memory>
#include <utility>

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"

template <class T>
class CComPtr {
 public:
  CComPtr() = default;
  CComPtr(std::nullptr_t) {}
  CComPtr(T* p) : p(p) {
    if (p) p->AddRef();
  }
  CComPtr(const CComPtr& other) : CComPtr(other.p) {}
  CComPtr(CComPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
  ~CComPtr() { Release(); }

  CComPtr& operator=(T* other) {
    if (other) other->AddRef();
    Release();
    p = other;
    return *this;
  }
  CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
  CComPtr& operator=(CComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      Release();
      p = std::exchange(other.p, nullptr);
    }
    return *this;
  }
  CComPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }

  operator T*() const { return p; }
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  // The address for an out-argument; the pointer must be empty (it is released first).
  T** operator&() {
    Release();
    return &p;
  }
  bool operator!() const { return p == nullptr; }
  explicit operator bool() const { return p != nullptr; }

  void Release() {
    if (T* old = std::exchange(p, nullptr)) old->Release();
  }
  void Attach(T* other) {
    Release();
    p = other;
  }
  T* Detach() { return std::exchange(p, nullptr); }
  HRESULT CopyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p;
    if (p) p->AddRef();
    return S_OK;
  }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!p) return E_POINTER;
    return p->QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(out));
  }
  HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    Release();
    return ::CoCreateInstance(clsid, outer, context, uuidof<T>(), reinterpret_cast<void**>(&p));
  }
  // True when both pointers lead to the same object (IUnknown identity).
  bool IsEqualObject(IUnknown* other) const;

  T* p = nullptr;

 private:
  T* Checked() const {
    if (!p) platform::ThrowComError(E_POINTER);
    return p;
  }
};

namespace platform {
PLATFORM_API bool IsSameObject(IUnknown* a, IUnknown* b);
}

template <class T>
bool CComPtr<T>::IsEqualObject(IUnknown* other) const {
  return platform::IsSameObject(p, other);
}

template <class T, const IID* piid = &uuidof<T>()>
class CComQIPtr : public CComPtr<T> {
 public:
  CComQIPtr() = default;
  CComQIPtr(std::nullptr_t) {}
  CComQIPtr(T* p) : CComPtr<T>(p) {}
  CComQIPtr(const CComQIPtr& other) : CComPtr<T>(other.p) {}
  // Asks `unknown` for the interface; stays null when it has none.
  template <class Q>
  CComQIPtr(Q* unknown) {
    if (unknown) unknown->QueryInterface(*piid, reinterpret_cast<void**>(&this->p));
  }
  template <class Q>
  CComQIPtr(const CComPtr<Q>& other) : CComQIPtr(other.p) {}

  CComQIPtr& operator=(T* other) {
    CComPtr<T>::operator=(other);
    return *this;
  }
  CComQIPtr& operator=(const CComQIPtr& other) {
    CComPtr<T>::operator=(other.p);
    return *this;
  }
  template <class Q>
  CComQIPtr& operator=(Q* unknown) {
    T* found = nullptr;
    if (unknown) unknown->QueryInterface(*piid, reinterpret_cast<void**>(&found));
    this->Attach(found);
    return *this;
  }
};
