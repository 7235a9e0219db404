/*
 * Backs the record tests with a class identity check, a reader for the thread's error information
 * and three small COM objects. The objects count references without freeing themselves, so a test
 * keeps them as locals and reads their counters afterwards. Each QueryInterface accepts a short
 * list of interfaces, takes a reference through AddRef and otherwise clears the out-argument.
 */
#include "tests/core/records/RecordsTestSupport.h"

#include "host/base/HostBase.h"

namespace recordstest {

void CoreTest::SetUp() { testsupport::UseSharedRegistry({"hostdata.so", "hostgeodatabase.so", "quolcore2.so"}); }

// A failed ASSERT leaves this helper alone; the calling test runs on unless it checks for a fatal
// failure.
void ExpectClassIdentity(IUnknown* object, REFCLSID clsid, const wchar_t* progId, REFIID reportingIid,
                         REFIID otherIid) {
  CComQIPtr<IClassID> classId(object);
  ASSERT_TRUE(classId);
  CLSID answered = CLSID_NULL;
  ASSERT_EQ(S_OK, classId->GetCLSID(&answered));
  EXPECT_EQ(clsid, answered);
  CComBSTR answeredProgId;
  ASSERT_EQ(S_OK, classId->GetProgID(&answeredProgId));
  EXPECT_STREQ(progId, answeredProgId);
  EXPECT_EQ(E_POINTER, classId->GetCLSID(nullptr));
  EXPECT_EQ(E_POINTER, classId->GetProgID(nullptr));

  CLSID byProgId = CLSID_NULL;
  ASSERT_EQ(S_OK, CLSIDFromProgID(progId, &byProgId));
  EXPECT_EQ(clsid, byProgId);

  CComQIPtr<ISupportErrorInfo> errorInfo(object);
  ASSERT_TRUE(errorInfo);
  EXPECT_EQ(S_OK, errorInfo->InterfaceSupportsErrorInfo(reportingIid));
  // S_FALSE is a success code too, so the exact value is compared; SUCCEEDED would not tell the
  // two answers apart.
  EXPECT_EQ(S_FALSE, errorInfo->InterfaceSupportsErrorInfo(otherIid));
}

ErrorText TakeError() {
  ErrorText text;
  CComPtr<IErrorInfo> info;
  // With no error set, GetErrorInfo answers S_FALSE, and the result keeps present false and iid
  // IID_NULL.
  if (GetErrorInfo(0, &info) != S_OK || !info) return text;
  text.present = true;
  CComBSTR description;
  CComBSTR source;
  info->GetDescription(&description);
  info->GetSource(&source);
  info->GetGUID(&text.iid);
  text.description = description.View();
  text.source = source.View();
  return text;
}

STDMETHODIMP CountingSink::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // A dispatch event interface adds no methods to the vtable, so a query for it gets the same
  // IDispatch pointer.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_eventIid) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP CountingSink::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

STDMETHODIMP CountingSink::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CountingSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

STDMETHODIMP CountingSink::Invoke(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params,
                                  VARIANT* result, EXCEPINFO* exception, UINT* argError) {
  // params is tested before its fields, so a null params counts as malformed instead of being
  // read.
  bool wellFormed = dispid == 1 && iid == IID_NULL && lcid == 0x400 && flags == DISPATCH_METHOD && params &&
                    params->cArgs == 0 && params->cNamedArgs == 0 && !result && !exception && !argError;
  // The conditional picks one of the two counters, so their sum is the number of Invoke calls.
  ++(wellFormed ? calls : malformedCalls);
  // The element ignores what its sinks answer.
  return E_FAIL;
}

STDMETHODIMP TestGeometry::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IGeometry) {
    *object = static_cast<IGeometry*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP TestGeometry::get_GeometryType(vexoGeometryType* type) {
  if (!type) return E_POINTER;
  *type = m_type;
  return S_OK;
}

STDMETHODIMP CountedObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown) {
    *object = static_cast<IUnknown*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

}  // namespace recordstest
