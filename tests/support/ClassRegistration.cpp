/*
 * Registers a reference-counted class factory with COM for as long as a ClassRegistration lives.
 * CoCreateInstance on the class identifier reaches CreateInstance, which hands the request to the
 * creator function and returns its result unchanged.
 */
#include "tests/support/ClassRegistration.h"

#include <gtest/gtest.h>

#include "platform/atl/ComModule.h"

namespace testsupport {

namespace {

class TestClassFactory final : public IClassFactory {
 public:
  explicit TestClassFactory(ClassRegistration::Creator creator) : m_creator(std::move(creator)) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = --m_refs;
    if (count == 0) delete this;
    return count;
  }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return m_creator(iid, object);
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }

 private:
  // Starts at one: the reference that ClassRegistration holds until its destructor.
  ULONG m_refs = 1;
  ClassRegistration::Creator m_creator;
};

}  // namespace

ClassRegistration::ClassRegistration(REFCLSID clsid, Creator creator)
    : m_factory(new TestClassFactory(std::move(creator))) {
  EXPECT_EQ(S_OK, CoRegisterClassObject(clsid, m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
}

ClassRegistration::~ClassRegistration() {
  // Revoked first, so that no new creation finds the factory. Release then gives up the
  // constructor's reference, and the factory deletes itself once no other holder remains.
  CoRevokeClassObject(m_cookie);
  m_factory->Release();
}

}  // namespace testsupport
