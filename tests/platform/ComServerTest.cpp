/*
 * Drives the platform's COM runtime as a client would, against a small server library,
 * testserver.so, that is registered before each test. A creation goes from a class id through the
 * registry to the library, then to its class object and at last to an object, and the tests check
 * what comes back along that way, failures included. Other tests use a created object further,
 * through late-bound calls, events, error information, aggregation and localized strings. The
 * order of calls matters in many places, because loaded libraries, remembered registry answers and
 * a pending error object outlast the call that made them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <sstream>

#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComCall.h"
#include "platform/Registry.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "platform/atl/DispEventImpl.h"
#include "platform/atl/SmartPtr.h"
#include "tests/platform/server/TestServerInterfaces.h"
#include "tests/support/TestEnvironment.h"

namespace {

class ComServerTest : public testsupport::RegistryTest {
 protected:
  // The base class sets up first, since the registration goes into the registry that the tests
  // then read. A failed ASSERT here is a fatal failure in SetUp, so the test body is not run
  // against a missing server.
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::TestLibraryPath("testserver.so")));
  }
  // Asks the server's own export whether it could be unloaded: S_OK for yes, S_FALSE for no. The
  // look-up finds a library already loaded and does not load one, so asking leaves the state as it
  // was. A missing export gives E_FAIL, which no test can mistake for either answer.
  static HRESULT CanUnloadNow() {
    HMODULE module = GetModuleHandleW(L"testserver.so");
    if (!module) return S_OK;  // not loaded at all
    auto canUnload = reinterpret_cast<HRESULT (*)()>(GetProcAddress(module, "DllCanUnloadNow"));
    return canUnload ? canUnload() : E_FAIL;
  }
};

TEST_F(ComServerTest, CreatesByClassIdAndByProgIdWithOneIdentity) {
  CComPtr<ICalculator> byId;
  ASSERT_EQ(S_OK, CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_ALL, IID_ICalculator, reinterpret_cast<void**>(&byId)));
  CLSID clsid{};
  ASSERT_EQ(S_OK, platform::ClassIdFromText(L"quoltest.Calculator", &clsid));
  // The text form accepts a ProgID and must resolve to the same class id that was used directly
  // above.
  EXPECT_EQ(CLSID_Calculator, clsid);
  ICalculatorPtr byProgId;
  ASSERT_EQ(S_OK, byProgId.CreateInstance(clsid));

  // COM identity: a query for IUnknown must give the same pointer whichever interface of the
  // object is asked. Other interfaces give no such promise, so the two IUnknown pointers are
  // compared, not the ICalculator and IDispatch ones.
  CComPtr<IUnknown> fromCalculator, fromDispatch;
  CComQIPtr<IDispatch> dispatch(byId.p);
  ASSERT_TRUE(dispatch);
  byId->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromCalculator));
  dispatch->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&fromDispatch));
  EXPECT_EQ(fromCalculator.p, fromDispatch.p);
  // Two creations give two objects, even though they came from one class.
  EXPECT_FALSE(platform::IsSameObject(byId, byProgId));
  CComPtr<IInner> none;
  EXPECT_EQ(E_NOINTERFACE, byId.QueryInterface(&none));
  EXPECT_EQ(nullptr, none.p);
}

TEST_F(ComServerTest, CreationFailuresAreStandardCodes) {
  // Starts as a non-null marker, so that the null check after the first failed creation proves
  // that the call cleared the pointer.
  void* object = reinterpret_cast<void*>(1);
  const CLSID unknown = platform::MakeGuid("0BADC0DE-0000-0000-0000-000000000000");
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IUnknown, &object));
  EXPECT_EQ(nullptr, object);
  EXPECT_EQ(E_POINTER, CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_ALL, IID_IUnknown, nullptr));
  // The class is registered as an in-process server, so a request for a local server alone finds
  // nothing and reads as an unregistered class.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object));
  // The error of the object's own construction reaches the caller as it is, not replaced by a
  // general creation error.
  EXPECT_EQ(E_ACCESSDENIED, CoCreateInstance(CLSID_FailingObject, nullptr, CLSCTX_ALL, IID_IUnknown, &object));
  EXPECT_EQ(S_OK, CanUnloadNow());  // the failed object left no lock behind

  CLSID clsid{};
  EXPECT_EQ(CO_E_CLASSSTRING, CLSIDFromProgID(L"quoltest.Nothing", &clsid));
  EXPECT_EQ(CO_E_CLASSSTRING, platform::ClassIdFromText(L"{not-a-guid}", &clsid));

  // A class whose library has gone.
  const wchar_t missing[] = L"/nonexistent/lib.so";
  HKEY key = nullptr;
  // The class id that was unknown above now gets a registration. The look-up succeeds this time
  // and the failure moves on to loading the library, which has its own code.
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{0BADC0DE-0000-0000-0000-000000000000}\\InprocServer32",
                                           0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  // Registry sizes are in bytes, and sizeof of the array includes the terminating null that a
  // REG_SZ value should carry.
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(missing), sizeof(missing));
  RegCloseKey(key);
  EXPECT_EQ(CO_E_DLLNOTFOUND, CoCreateInstance(unknown, nullptr, CLSCTX_ALL, IID_IUnknown, &object));
}

// Calls the calculator by name and number alone, as a script would. The steps build on each other:
// the value put as 40 gives 42 after adding 2, and the later calls work on the same object.
TEST_F(ComServerTest, DualIsCallableThroughInvoke) {
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_Calculator, IID_IDispatch, reinterpret_cast<void**>(&dispatch)));
  LPOLESTR names[] = {const_cast<LPOLESTR>(L"add")};
  DISPID id = 0;
  ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
  // The name is looked up in lower case. The id it gives, 3, is the one used for the method calls
  // below.
  EXPECT_EQ(3, id);

  CComVariant value(L"40");  // text converted to the LONG parameter
  // A property put passes its new value as a named argument with the id DISPID_PROPERTYPUT, hence
  // one argument in total and one of them named.
  DISPID namedPut = DISPID_PROPERTYPUT;
  DISPPARAMS put{&value, &namedPut, 1, 1};
  ASSERT_EQ(S_OK, dispatch->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));

  CComVariant amount(2);
  DISPPARAMS args{&amount, nullptr, 1, 0};
  CComVariant result;
  ASSERT_EQ(S_OK, dispatch->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &args, &result, nullptr, nullptr));
  EXPECT_EQ(VT_I4, result.vt);
  EXPECT_EQ(42, result.lVal);
  // A property get needs no arguments, so a null parameter block is accepted here.
  ASSERT_EQ(S_OK, dispatch->Invoke(5, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &result, nullptr, nullptr));
  EXPECT_EQ(VT_BOOL, result.vt);
  EXPECT_EQ(VARIANT_TRUE, result.boolVal);

  // Two arguments arrive in reverse order: rgvarg[0] is the last one.
  CComVariant scaleArgs[2] = {CComVariant(L"abc"), CComVariant(0.5)};
  // In call order the arguments are 0.5 and then "abc", since the array is read from its end.
  DISPPARAMS scale{scaleArgs, nullptr, 2, 0};
  ASSERT_EQ(S_OK, dispatch->Invoke(4, IID_NULL, 0, DISPATCH_METHOD, &scale, &result, nullptr, nullptr));
  EXPECT_EQ(VT_R8, result.vt);
  EXPECT_DOUBLE_EQ(24.0, result.dblVal);

  CComVariant bad(L"many");
  DISPPARAMS badArgs{&bad, nullptr, 1, 0};
  // Starts at 99 so that the 0 expected below shows that Invoke wrote it. The index counts in
  // rgvarg, where the single argument is number 0.
  UINT argError = 99;
  EXPECT_EQ(DISP_E_TYPEMISMATCH, dispatch->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &badArgs, &result, nullptr, &argError));
  EXPECT_EQ(0u, argError);
  // A null parameter block counts as no arguments. The method with id 3 needs one, so the count is
  // reported as wrong.
  EXPECT_EQ(DISP_E_BADPARAMCOUNT, dispatch->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, dispatch->Invoke(77, IID_NULL, 0, DISPATCH_METHOD, nullptr, &result, nullptr, nullptr));
}

// A sink that counts the calculator's change events; it holds no reference on anything.
class ChangeCounter : public IDispEventImpl<1, ChangeCounter, &DIID_ICalculatorEvents> {
 public:
  // The number 1 and the event interface must match those given to the base template, because the
  // pair ties an entry of the map to its source.
  BEGIN_SINK_MAP(ChangeCounter)
    SINK_ENTRY_EX(1, DIID_ICalculatorEvents, kCalculatorChanged, OnChanged)
  END_SINK_MAP()
  void OnChanged() { ++changes; }
  int changes = 0;
};

// Follows connections through their whole life. The cookies show which slot each sink took, and
// the counters show which sinks an event reached.
TEST_F(ComServerTest, ConnectionPointFiresIntoDispatchSinks) {
  ICalculatorPtr calculator(CLSID_Calculator);
  ChangeCounter first, second;
  EXPECT_EQ(platform::kUnconnectedCookie, first.m_dwEventCookie);
  ASSERT_EQ(S_OK, first.DispEventAdvise(calculator));
  ASSERT_EQ(S_OK, second.DispEventAdvise(calculator));
  // Cookies count from 1 in the order of connection on this new calculator.
  EXPECT_EQ(1u, first.m_dwEventCookie);
  EXPECT_EQ(2u, second.m_dwEventCookie);

  calculator->put_Value(3);
  EXPECT_EQ(1, first.changes);
  EXPECT_EQ(1, second.changes);

  // After this the first sink stays at 1 while the second goes on to 2, so removing one connection
  // neither ends nor repeats the others.
  ASSERT_EQ(S_OK, first.DispEventUnadvise(calculator));
  calculator->put_Value(4);
  EXPECT_EQ(1, first.changes);
  EXPECT_EQ(2, second.changes);

  ChangeCounter third;  // takes the first free slot
  ASSERT_EQ(S_OK, third.DispEventAdvise(calculator));
  EXPECT_EQ(1u, third.m_dwEventCookie);

  CComQIPtr<IConnectionPointContainer> container(calculator.GetInterfacePtr());
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(S_OK, container->FindConnectionPoint(DIID_ICalculatorEvents, &point));
  // A cookie that was never given out is refused, and the two live connections stay, as the
  // enumeration below confirms.
  EXPECT_EQ(CONNECT_E_NOCONNECTION, point->Unadvise(99));
  CComPtr<IEnumConnections> connections;
  ASSERT_EQ(S_OK, point->EnumConnections(&connections));
  // There is room for four, but two sinks are connected by now, the second and the third. The
  // fetched count therefore bounds the loop, as the remaining entries are not filled.
  CONNECTDATA data[4];
  ULONG fetched = 0;
  connections->Next(4, data, &fetched);
  EXPECT_EQ(2u, fetched);
  // Each entry comes with a reference that belongs to the caller. CONNECTDATA is a plain struct
  // and releases nothing by itself.
  for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();
  CComPtr<IConnectionPoint> other;
  EXPECT_EQ(CONNECT_E_NOCONNECTION, container->FindConnectionPoint(IID_IDispatch, &other));
  // The sinks are local and are destroyed before the calculator, so they are disconnected while
  // both sides still exist.
  second.DispEventUnadvise(calculator);
  third.DispEventUnadvise(calculator);
}

TEST_F(ComServerTest, ErrorInformationDescribesTheFailure) {
  ICalculatorPtr calculator(CLSID_Calculator);
  LONG result = 0;
  // A negative amount is refused, and the failing call leaves an error object behind for the
  // thread. The queries that follow must not disturb it, as it is fetched after them.
  EXPECT_EQ(E_INVALIDARG, calculator->Add(-1, &result));
  CComQIPtr<ISupportErrorInfo> support(calculator.GetInterfacePtr());
  ASSERT_TRUE(support);
  EXPECT_EQ(S_OK, support->InterfaceSupportsErrorInfo(IID_ICalculator));
  // S_FALSE is the regular "no" and passes SUCCEEDED, so a caller has to compare with S_OK.
  EXPECT_EQ(S_FALSE, support->InterfaceSupportsErrorInfo(IID_IDispatch));
  CComPtr<IErrorInfo> info;
  ASSERT_EQ(S_OK, GetErrorInfo(0, &info));
  CComBSTR description, source;
  info->GetDescription(&description);
  info->GetSource(&source);
  EXPECT_TRUE(description == L"The amount must not be negative.");
  EXPECT_TRUE(source == L"quoltest.Calculator");
  CComPtr<IErrorInfo> again;
  EXPECT_EQ(S_FALSE, GetErrorInfo(0, &again));  // taken once
}

// An allocation that fails behind an interface gives E_OUTOFMEMORY with a reason for the caller to show.
TEST_F(ComServerTest, AFailedAllocationIsReportedWithItsReason) {
  // ComInvoke runs the function and turns an exception that leaves it into a result code, since
  // none may cross a COM interface. The same step sets the error object read below.
  EXPECT_EQ(E_OUTOFMEMORY, platform::ComInvoke([]() -> HRESULT { throw std::bad_alloc(); }));
  CComPtr<IErrorInfo> info;
  ASSERT_EQ(S_OK, GetErrorInfo(0, &info));
  CComBSTR description;
  info->GetDescription(&description);
  EXPECT_TRUE(description == L"There is not enough memory to finish the operation.");
}

TEST_F(ComServerTest, SmartPointersRaiseOnNullAndFailedCreation) {
  ICalculatorPtr empty;
  try {
    // The arrow operator raises the error before any method is called, so a null pointer is never
    // followed.
    empty->put_Value(1);
    // Without this line the test would also pass if nothing was thrown.
    FAIL() << "no exception";
  } catch (const ComError& e) {
    EXPECT_EQ(E_POINTER, e.Error());
  }
  try {
    // The constructor creates the object itself and has no result to return, so the server's
    // E_ACCESSDENIED arrives as an exception.
    ComSmartPtr<IInner> failing(CLSID_FailingObject);
    FAIL() << "no exception";
  } catch (const ComError& e) {
    EXPECT_EQ(E_ACCESSDENIED, e.Error());
  }
  ICalculatorPtr calculator(CLSID_Calculator);
  ComSmartPtr<IInner> notThere(calculator.GetInterfacePtr());  // E_NOINTERFACE only leaves it null
  EXPECT_FALSE(notThere);
}

// A library the runtime frees as unused is loaded again for the next creation, with the class object it gives
// then: the runtime keeps no class object of a library it let go, also when another holder of the library
// keeps it loaded meanwhile.
TEST_F(ComServerTest, ALibraryFreedAsUnusedIsLoadedAgainWithItsNewClassObject) {
  // The calculator is released when the lambda returns, and just the result code comes out. No
  // object is left that would keep the library from being freed.
  auto create = [] {
    CComPtr<ICalculator> calculator;
    return CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_ALL, IID_ICalculator, reinterpret_cast<void**>(&calculator));
  };
  auto loaded = [] { return GetModuleHandleW(L"testserver.so") != nullptr; };
  // Frees what is still loaded from before, so that the test starts from a known state.
  CoFreeUnusedLibraries();
  ASSERT_FALSE(loaded());

  // Another holder keeps the library loaded while the runtime lets go of it.
  HMODULE holder = LoadLibraryW(testsupport::TestLibraryPath("testserver.so").wstring().c_str());
  ASSERT_TRUE(holder);
  ASSERT_EQ(S_OK, create());
  CoFreeUnusedLibraries();
  // The library was never unloaded, yet the runtime gave up its own hold on it. This creation has
  // to take a new hold, or the library would go with the holder in the next line.
  ASSERT_EQ(S_OK, create());
  FreeLibrary(holder);
  ASSERT_TRUE(loaded()) << "the runtime loaded the library again for itself";

  // Unloaded, then loaded again: its class object is the one the library gives now.
  CoFreeUnusedLibraries();
  ASSERT_FALSE(loaded());
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(S_OK, CoGetClassObject(CLSID_Calculator, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
  ASSERT_TRUE(loaded());
  // Asks the library's export directly, past the runtime, to learn which class object it hands out
  // at present.
  auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(
      GetProcAddress(GetModuleHandleW(L"testserver.so"), "DllGetClassObject"));
  ASSERT_TRUE(getClassObject);
  CComPtr<IClassFactory> given;
  ASSERT_EQ(S_OK, getClassObject(CLSID_Calculator, IID_IClassFactory, reinterpret_cast<void**>(&given)));
  // Equal pointers show that the runtime passed on the present class object and not one remembered
  // from before the unload.
  EXPECT_EQ(given.p, factory.p);
  CComPtr<ICalculator> calculator;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ICalculator, reinterpret_cast<void**>(&calculator)));
  // A new calculator starts from zero, so 0 + 2 gives 2. The call also proves that the class
  // object leads to working code.
  LONG sum = 0;
  EXPECT_EQ(S_OK, calculator->Add(2, &sum));
  EXPECT_EQ(2, sum);
}

// The server a class is registered with is remembered while the registry stays as it was: a change of the
// registration, by this process or by another in the file, is seen at the next creation, and a library freed
// as unused is loaded again.
TEST_F(ComServerTest, ClassServersFollowTheRegistryAndTheLoadedLibraries) {
  auto create = [] {
    CComPtr<ICalculator> calculator;
    return CoCreateInstance(CLSID_Calculator, nullptr, CLSCTX_ALL, IID_ICalculator, reinterpret_cast<void**>(&calculator));
  };
  // The text of a GUID with its braces has 38 characters, and with the terminating null it needs
  // 39 of these 40.
  wchar_t clsid[40];
  StringFromGUID2(CLSID_Calculator, clsid, 40);
  const std::wstring path = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
  std::wstring server;
  // The path registered by SetUp is kept, so that the true server can be put back after each
  // change.
  ASSERT_TRUE(platform::ReadRegistryText(HKEY_CLASSES_ROOT, path.c_str(), nullptr, &server));
  // Writes the default value of the class's server key through the registry calls, as a change
  // made within this process. The size is in bytes and counts the terminating null. ASSERT_EQ
  // needs a function without a result, so the lambda returns nothing.
  auto registerServer = [&](const std::wstring& library) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key));
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(library.c_str()),
                   static_cast<DWORD>((library.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  };
  // This first creation lets the runtime remember the server. Without it the changes below would
  // not test whether a remembered answer is dropped.
  ASSERT_EQ(S_OK, create());
  registerServer(L"/nonexistent/lib.so");
  EXPECT_EQ(CO_E_DLLNOTFOUND, create());
  registerServer(server);
  EXPECT_EQ(S_OK, create());

  // Reads the registry file past the registry calls, to be able to change it as another process
  // would.
  auto fileText = [&] {
    std::ifstream in(RegistryFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto writeFile = [&](const std::string& text) { std::ofstream(RegistryFile(), std::ios::trunc) << text; };
  const std::string original = fileText();
  std::string moved = original;
  // The path is looked for in the file as UTF-8. The check that follows makes sure that there is
  // something to replace, so the edit cannot silently do nothing.
  const std::string narrow = platform::NarrowUtf8(server);
  ASSERT_NE(std::string::npos, moved.find(narrow));
  moved.replace(moved.find(narrow), narrow.size(), "/nonexistent/other/lib.so");
  writeFile(moved);  // another process registers the class elsewhere
  EXPECT_EQ(CO_E_DLLNOTFOUND, create());
  writeFile(original);
  EXPECT_EQ(S_OK, create());

  // Now the registry stays the same and the library goes instead: a remembered server must not be
  // taken for a loaded one.
  CoFreeUnusedLibraries();
  EXPECT_EQ(S_OK, create());
}

// ProgIDs of classes and classes of ProgIDs follow the registry: a name this process gives, changes or takes
// away, and one another process changes in the file, is seen at the next look-up.
TEST_F(ComServerTest, ClassNamesFollowTheRegistry) {
  // Gives the ProgID or, on failure, an empty string. The text belongs to the caller and is freed
  // after the copy; freeing null is allowed, so the failed case needs no branch.
  auto progIdOf = [](REFCLSID clsid) {
    LPOLESTR text = nullptr;
    std::wstring name;
    if (SUCCEEDED(ProgIDFromCLSID(clsid, &text)) && text) name = text;
    CoTaskMemFree(text);
    return name;
  };
  // Gives CLSID_NULL for an unknown name, so one comparison checks both the failure and the class.
  auto classOf = [](const wchar_t* progId) {
    CLSID clsid = CLSID_NULL;
    return SUCCEEDED(CLSIDFromProgID(progId, &clsid)) ? clsid : CLSID_NULL;
  };
  // Sets the default value of a key under HKEY_CLASSES_ROOT and creates the key if needed, which
  // serves both the renaming and the new name below.
  auto setText = [](const std::wstring& path, const std::wstring& text) {
    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                             &key, nullptr));
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  };
  wchar_t clsid[40];
  StringFromGUID2(CLSID_Calculator, clsid, 40);
  const std::wstring registered = progIdOf(CLSID_Calculator);
  ASSERT_FALSE(registered.empty());
  EXPECT_EQ(CLSID_Calculator, classOf(registered.c_str()));
  // Looked up before the name exists on purpose: a remembered "not found" has to be dropped as
  // well once the name is registered.
  EXPECT_EQ(CLSID_NULL, classOf(L"quoltest.Later"));

  setText(std::wstring(L"CLSID\\") + clsid + L"\\ProgID", L"quoltest.Renamed");
  setText(L"quoltest.Later\\CLSID", clsid);
  EXPECT_EQ(L"quoltest.Renamed", progIdOf(CLSID_Calculator));
  EXPECT_EQ(CLSID_Calculator, classOf(L"quoltest.Later"));
  // Without its CLSID key the name leads to no class, and the answer given a moment ago must not
  // be repeated.
  ASSERT_EQ(ERROR_SUCCESS, RegDeleteKeyW(HKEY_CLASSES_ROOT, L"quoltest.Later\\CLSID"));
  EXPECT_EQ(CLSID_NULL, classOf(L"quoltest.Later"));

  std::ifstream in(RegistryFile());
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  std::string changed = text.str();
  // 16 is the length of "quoltest.Renamed". The search starts from the front each time and comes
  // to an end because the new text does not contain the old one.
  for (size_t at = changed.find("quoltest.Renamed"); at != std::string::npos; at = changed.find("quoltest.Renamed"))
    changed.replace(at, 16, "quoltest.Elsewhere");
  std::ofstream(RegistryFile(), std::ios::trunc) << changed;  // another process renames the class
  EXPECT_EQ(L"quoltest.Elsewhere", progIdOf(CLSID_Calculator));
}

TEST_F(ComServerTest, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
  {
    ICalculatorPtr calculator(CLSID_Calculator);
    // The live calculator keeps the library in use. The inner scope releases it before the next
    // question.
    EXPECT_EQ(S_FALSE, CanUnloadNow());
  }
  EXPECT_EQ(S_OK, CanUnloadNow());
  CComPtr<IClassFactory> factory;
  // The factory is held to the end of the test, yet the answer after unlocking is S_OK: a
  // reference to the class object does not count as use, while a lock does.
  ASSERT_EQ(S_OK, CoGetClassObject(CLSID_Calculator, CLSCTX_ALL, nullptr, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
  factory->LockServer(TRUE);
  EXPECT_EQ(S_FALSE, CanUnloadNow());
  factory->LockServer(FALSE);
  EXPECT_EQ(S_OK, CanUnloadNow());
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_POINTER, factory->CreateInstance(nullptr, IID_ICalculator, nullptr));
  HMODULE module = GetModuleHandleW(L"testserver.so");
  auto getClassObject = reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(GetProcAddress(module, "DllGetClassObject"));
  // An interface id stands where a class id belongs, which gives the export a valid GUID that
  // names none of its classes.
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(IID_IInner, IID_IClassFactory, &object));
  EXPECT_EQ(E_POINTER, getClassObject(CLSID_Calculator, IID_IClassFactory, nullptr));
}

// An outer object that aggregates the test server's Inner.
class Outer : public CComObjectRootEx<CComSingleThreadModel>, public ISupportErrorInfo {
 public:
  // Outer objects of this class cannot be part of a further aggregate themselves.
  static constexpr bool kAggregatable = false;
  BEGIN_COM_MAP(Outer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY_AGGREGATE(IID_IInner, m_inner.p)
  END_COM_MAP()
  HRESULT FinalConstruct() {
    // Passes this object's controlling unknown, so that the inner object sends its reference
    // counts and queries there. An aggregated creation must ask for IUnknown, as this is the one
    // pointer through which the outer object controls the inner one's own life and interfaces.
    return CoCreateInstance(CLSID_Inner, GetControllingUnknown(), CLSCTX_ALL, IID_IUnknown,
                            reinterpret_cast<void**>(&m_inner));
  }
  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID) override { return S_FALSE; }
  // The inner object's own IUnknown. The interface map forwards queries for IInner to it, so it
  // has to be set before the first such query.
  CComPtr<IUnknown> m_inner;
};

TEST_F(ComServerTest, AggregatedObjectDelegatesToItsOuterObject) {
  CComPtr<ISupportErrorInfo> outer;
  ASSERT_EQ(S_OK, platform::CreateComObject<Outer>(nullptr, IID_ISupportErrorInfo, reinterpret_cast<void**>(&outer)));
  CComPtr<IInner> inner;
  // The outer class does not implement IInner; its map hands the query on to the inner object.
  ASSERT_EQ(S_OK, outer.QueryInterface(&inner));
  CComPtr<IUnknown> identityOfInner, identityOfOuter, reported;
  inner->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identityOfInner));
  outer->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identityOfOuter));
  // To a client the two are one object, so the identity found through the inner interface is the
  // outer's.
  EXPECT_EQ(identityOfOuter.p, identityOfInner.p);
  ASSERT_EQ(S_OK, inner->get_Outer(&reported));
  EXPECT_EQ(identityOfOuter.p, reported.p);
  CComPtr<ISupportErrorInfo> back;
  EXPECT_EQ(S_OK, inner.QueryInterface(&back));  // QI through the inner face reaches the outer

  void* object = reinterpret_cast<void*>(1);
  // The outer unknown is valid, but the request is for IID_IInner instead of IUnknown, and that is
  // refused for an aggregate.
  EXPECT_EQ(CLASS_E_NOAGGREGATION, CoCreateInstance(CLSID_Inner, identityOfOuter, CLSCTX_ALL, IID_IInner, &object));
}

TEST_F(ComServerTest, StringsComeFromTheLocalizedResourceLibrary) {
  ICalculatorPtr calculator(CLSID_Calculator);
  CComBSTR text;
  ASSERT_EQ(S_OK, calculator->LoadText(1, &text));
  EXPECT_TRUE(text == L"Hello");
  HMODULE localized = LoadLibraryW(platform::WidenUtf8(testsupport::TestLibraryPath("restestserver.dll").string()).c_str());
  ASSERT_NE(nullptr, localized);
  HMODULE server = GetModuleHandleW(L"testserver.so");
  auto setInstance = reinterpret_cast<void (*)(HINSTANCE)>(GetProcAddress(server, "TestServerSetResourceInstance"));
  ASSERT_NE(nullptr, setInstance);
  // From here the server takes its strings from the library loaded above. The same id 1 then gives
  // "Bonjour" on the same calculator, so the text is looked up at each call.
  setInstance(localized);
  // Frees "Hello" first, as the next call writes a new string into the same place.
  text.Empty();
  ASSERT_EQ(S_OK, calculator->LoadText(1, &text));
  EXPECT_TRUE(text == L"Bonjour");
  EXPECT_EQ(E_FAIL, calculator->LoadText(2, &text));
  // The server must let go of the handle before the library is freed, or it would go on using one
  // that is no longer loaded.
  setInstance(nullptr);
  FreeLibrary(localized);
}

}  // namespace
