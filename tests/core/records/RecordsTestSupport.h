// Shared ground of the record tests: the core library and the host data library registered in a private
// registry, objects created by class identifier, the thread's error information, and small test-only
// objects (an event sink that counts its calls, a geometry that counts its references).
#pragma once

#include <string>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/support/TestEnvironment.h"

namespace recordstest {

// The host data and geodatabase libraries and the core library, registered once for the program.
class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // CoCreateInstance for IUnknown, run, then the interface; fails the test when any step fails.
  template <class I>
  CComPtr<I> Create(REFCLSID clsid) {
    CComPtr<I> object;
    EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
    return object;
  }
};

// IClassID gives `clsid` and `progId` (E_POINTER for null out-arguments), the ProgID names the class in the
// registry, and ISupportErrorInfo answers S_OK for `reportingIid` only (S_FALSE for `otherIid`).
void ExpectClassIdentity(IUnknown* object, REFCLSID clsid, const wchar_t* progId, REFIID reportingIid,
                         REFIID otherIid);

// The description, source and interface of the thread's error information (taken and cleared).
struct ErrorText {
  std::wstring description;
  std::wstring source;
  IID iid = IID_NULL;
  bool present = false;
};
ErrorText TakeError();

// Counts the calls of a change event: dispatch identifier 1 with no arguments as a method call.
class CountingSink : public IDispatch {
 public:
  explicit CountingSink(REFIID eventIid) : m_eventIid(eventIid) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override { return --m_refs; }
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo** info) override;
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

  int calls = 0;           // calls that had the expected form
  int malformedCalls = 0;  // any other call
  ULONG m_refs = 0;

 private:
  IID m_eventIid;
};

// A geometry of a given type whose reference count can be read; every other operation is not implemented.
class TestGeometry : public IGeometry {
 public:
  explicit TestGeometry(vexoGeometryType type) : m_type(type) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override { return --m_refs; }
  STDMETHOD(get_GeometryType)(vexoGeometryType* type) override;
  STDMETHOD(get_Dimension)(vexoGeometryDimension*) override { return E_NOTIMPL; }
  STDMETHOD(get_SpatialReference)(ISpatialReference**) override { return E_NOTIMPL; }
  STDMETHOD(putref_SpatialReference)(ISpatialReference*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsEmpty)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(SetEmpty)() override { return E_NOTIMPL; }
  STDMETHOD(QueryEnvelope)(IEnvelope*) override { return E_NOTIMPL; }
  STDMETHOD(get_Envelope)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(Project)(ISpatialReference*) override { return E_NOTIMPL; }
  STDMETHOD(SnapToSpatialReference)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalize)() override { return E_NOTIMPL; }
  STDMETHOD(GeoNormalizeFromLongitude)(double) override { return E_NOTIMPL; }

  ULONG m_refs = 0;

 private:
  vexoGeometryType m_type;
};

// A plain object whose reference count can be read.
class CountedObject : public IUnknown {
 public:
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++m_refs; }
  STDMETHOD_(ULONG, Release)() override { return --m_refs; }
  ULONG m_refs = 0;
};

}  // namespace recordstest
