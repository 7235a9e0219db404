// ComSmartPtr<I> (spelled IFooPtr through QUOL_SMARTPTR): an interface pointer that raises ComError.
//  - `->` and `*` on a null pointer raise E_POINTER;
//  - construction or assignment from another interface asks for I; E_NOINTERFACE leaves the pointer null,
//    any other failure is raised;
//  - construction from a class identifier creates the object and raises when that fails.
#pragma once

#include <type_traits>
#include <utility>

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"

// Owns one reference on m_p whenever m_p is not null. Copies add a reference, moves and Detach
// hand the existing one over, and the destructor gives it back.
template <class I>
class ComSmartPtr {
 public:
  using Interface = I;

  ComSmartPtr() = default;
  ComSmartPtr(std::nullptr_t) {}
  ComSmartPtr(I* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  // With addRef false the pointer adopts a reference the caller already owns and must no longer
  // release.
  ComSmartPtr(I* p, bool addRef) : m_p(p) {
    if (m_p && addRef) m_p->AddRef();
  }
  ComSmartPtr(const ComSmartPtr& other) : ComSmartPtr(other.m_p) {}
  ComSmartPtr(ComSmartPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  template <class Q>
    requires(!std::is_same_v<Q, I>)
  ComSmartPtr(Q* other) {
    QueryFrom(other);
  }
  template <class Q>
    requires(!std::is_same_v<Q, I>)
  ComSmartPtr(const ComSmartPtr<Q>& other) {
    QueryFrom(other.GetInterfacePtr());
  }
  template <class Q>
  ComSmartPtr(const CComPtr<Q>& other) {
    // The same interface needs only a reference; another one goes through QueryInterface and may
    // end up null.
    if constexpr (std::is_same_v<Q, I>) {
      m_p = other.p;
      if (m_p) m_p->AddRef();
    } else {
      QueryFrom(other.p);
    }
  }
  explicit ComSmartPtr(REFCLSID clsid) { platform::ThrowIfFailed(CreateInstance(clsid)); }
  ~ComSmartPtr() { Release(); }

  ComSmartPtr& operator=(const ComSmartPtr& other) { return Assign(other.m_p); }
  ComSmartPtr& operator=(ComSmartPtr&& other) noexcept {
    // The overloaded operator& would release what `other` holds, so its address has to come from
    // std::addressof.
    if (this != std::addressof(other)) {
      Release();
      m_p = std::exchange(other.m_p, nullptr);
    }
    return *this;
  }
  ComSmartPtr& operator=(I* other) { return Assign(other); }
  ComSmartPtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }
  template <class Q>
    requires(!std::is_same_v<Q, I>)
  ComSmartPtr& operator=(Q* other) {
    // The query finishes before the old pointer is let go: if it raises, this object is unchanged,
    // and on E_NOINTERFACE it becomes null.
    ComSmartPtr found(other);
    return *this = std::move(found);
  }
  template <class Q>
    requires(!std::is_same_v<Q, I>)
  ComSmartPtr& operator=(const ComSmartPtr<Q>& other) {
    return *this = other.GetInterfacePtr();
  }

  // The creation idiom: CoCreateInstance for IUnknown, OleRun, then QueryInterface. Returns the failure.
  HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer = nullptr, DWORD context = CLSCTX_ALL) {
    // The old object goes first, so it is lost even when creation then fails.
    Release();
    IUnknown* unknown = nullptr;
    HRESULT hr = ::CoCreateInstance(clsid, outer, context, IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (SUCCEEDED(hr)) hr = OleRun(unknown);
    if (SUCCEEDED(hr)) hr = unknown->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&m_p));
    // Drops only the creation reference; the query has given m_p its own.
    if (unknown) unknown->Release();
    return hr;
  }

  I* operator->() const { return Checked(); }
  I& operator*() const { return *Checked(); }
  operator I*() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  bool operator!() const { return m_p == nullptr; }
  // The address for an out-argument; whatever was held is released first.
  I** operator&() {
    // The callee overwrites the address without releasing, so a pointer still held here would
    // leak.
    Release();
    return &m_p;
  }

  I* GetInterfacePtr() const { return m_p; }
  void Release() {
    // m_p is null before the old object is released, so code run by that release cannot reach the
    // dying object through this pointer.
    if (I* old = std::exchange(m_p, nullptr)) old->Release();
  }
  void Attach(I* p, bool addRef = false) {
    if (p && addRef) p->AddRef();
    Release();
    m_p = p;
  }
  I* Detach() { return std::exchange(m_p, nullptr); }
  template <class Q>
  HRESULT QueryInterface(Q** out) const {
    if (!out) return E_POINTER;
    *out = nullptr;
    // A null `out` is returned as E_POINTER, but a null held pointer is raised as an error by
    // Checked.
    return Checked()->QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(out));
  }

 private:
  ComSmartPtr& Assign(I* other) {
    // Adding the reference before releasing keeps the object alive when the same pointer is
    // assigned to itself and holds the last reference.
    if (other) other->AddRef();
    Release();
    m_p = other;
    return *this;
  }
  template <class Q>
  void QueryFrom(Q* other) {
    // A null source is no error and simply leaves m_p null.
    if (!other) return;
    HRESULT hr = other->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&m_p));
    if (FAILED(hr)) {
      m_p = nullptr;
      if (hr != E_NOINTERFACE) platform::ThrowComError(hr);
    }
  }
  I* Checked() const {
    if (!m_p) platform::ThrowComError(E_POINTER);
    return m_p;
  }

  I* m_p = nullptr;
};

#define QUOL_SMARTPTR(Name) using Name##Ptr = ComSmartPtr<Name>

QUOL_SMARTPTR(IUnknown);
