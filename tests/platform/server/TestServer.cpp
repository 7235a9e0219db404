// A COM server used only by the platform tests: a dual with a connection point, an aggregatable inner
// object, and a class whose construction fails.
#include <cwchar>

#include "platform/Resources.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tests/platform/server/TestServerInterfaces.h"

namespace {

// Three COM classes and their registration data live here, and the last lines hand them to the
// export macros. Each class names a registry script by number, and g_resources holds the script
// under the same number. Calculator keeps a value and a name; put_Value and Add store the new
// value first and then fire the change event at connected sinks. LoadText reads from whichever
// resource instance the module currently has, which TestServerSetResourceInstance switches.
class Calculator : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<Calculator, &CLSID_Calculator>,
                   public IDispatchImpl<ICalculator>,
                   public ISupportErrorInfoImpl<&IID_ICalculator>,
                   public IConnectionPointContainerImpl<Calculator>,
                   public IConnectionPointImpl<Calculator, &DIID_ICalculatorEvents> {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(Calculator)
    COM_INTERFACE_ENTRY(ICalculator)
    COM_INTERFACE_ENTRY2(IDispatch, ICalculator)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(Calculator)
    CONNECTION_POINT_ENTRY(DIID_ICalculatorEvents)
  END_CONNECTION_POINT_MAP()

  STDMETHOD(get_Value)(LONG* value) override {
    if (!value) return E_POINTER;
    *value = m_value;
    return S_OK;
  }
  STDMETHOD(put_Value)(LONG value) override {
    m_value = value;
    // Fires after the store, so a sink that reads the value back sees the new one. Setting the
    // value it already has fires as well.
    FireDispatch(kCalculatorChanged);
    return S_OK;
  }
  STDMETHOD(get_Name)(BSTR* name) override { return m_name.CopyTo(name); }
  STDMETHOD(put_Name)(BSTR name) override {
    m_name = name;
    return S_OK;
  }
  STDMETHOD(Add)(LONG amount, LONG* result) override {
    if (!result) return E_POINTER;
    // Refused before anything is stored: the value and *result stay as they were and no event
    // fires. Zero is accepted.
    if (amount < 0) return Error(L"The amount must not be negative.", IID_ICalculator, E_INVALIDARG);
    m_value += amount;
    *result = m_value;
    // *result is filled before sinks run. With a value of 5, Add(3) stores 8 in both places and
    // only then notifies.
    FireDispatch(kCalculatorChanged);
    return S_OK;
  }
  // The label counts by its length: a value of 4, a factor of 2.5 and the label "abc" give 4 * 2.5
  // + 3 = 13. A null label is an empty BSTR and adds 0.
  STDMETHOD(Scale)(double factor, BSTR label, double* result) override {
    if (!result) return E_POINTER;
    *result = m_value * factor + SysStringLen(label);
    return S_OK;
  }
  STDMETHOD(get_IsPositive)(VARIANT_BOOL* positive) override {
    if (!positive) return E_POINTER;
    *positive = m_value > 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(LoadText)(LONG id, BSTR* text) override {
    if (!text) return E_POINTER;
    const wchar_t* resource = nullptr;
    // With a buffer size of 0, LoadStringW copies nothing: it stores a pointer to the resource's
    // own characters in `resource` and returns their count. Those characters need not end in a
    // null, so the copy for the caller is made by length.
    int n = LoadStringW(platform::ThisModule().GetResourceInstance(), static_cast<UINT>(id),
                        reinterpret_cast<LPWSTR>(&resource), 0);
    *text = n > 0 ? SysAllocStringLen(resource, static_cast<UINT>(n)) : nullptr;
    return n > 0 ? S_OK : E_FAIL;
  }

 private:
  LONG m_value = 0;
  CComBSTR m_name;
};

// FinalConstruct throws instead of returning a failure code. get_Outer is defined only because
// IInner declares it pure.
class FailingObject : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<FailingObject, &CLSID_FailingObject>,
                      public IInner {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(FailingObject)
    COM_INTERFACE_ENTRY(IInner)
  END_COM_MAP()
  HRESULT FinalConstruct() { platform::ThrowComError(E_ACCESSDENIED); }
  STDMETHOD(get_Outer)(IUnknown** outer) override { return E_NOTIMPL; }
};

// get_Outer reports the controlling unknown, with a reference the caller must release.
class Inner : public CComObjectRootEx<CComSingleThreadModel>, public CComCoClass<Inner, &CLSID_Inner>, public IInner {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(Inner)
    COM_INTERFACE_ENTRY(IInner)
  END_COM_MAP()
  STDMETHOD(get_Outer)(IUnknown** outer) override {
    if (!outer) return E_POINTER;
    *outer = GetControllingUnknown();
    (*outer)->AddRef();
    return S_OK;
  }
};

platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_Calculator, Calculator),
    OBJECT_ENTRY(CLSID_FailingObject, FailingObject),
    OBJECT_ENTRY(CLSID_Inner, Inner),
};

// The CLSIDs are plain text here and must match those declared in the interface header.
constexpr char kCalculatorScript[] = R"(
key   HKCR\quoltest.Calculator = 'Calculator'
key   HKCR\quoltest.Calculator\CLSID = '{6CC69C8C-9A05-410D-B3CF-283622C2057E}'
keep  HKCR\CLSID
key   HKCR\CLSID\{6CC69C8C-9A05-410D-B3CF-283622C2057E} = 'Calculator'
key   HKCR\CLSID\{6CC69C8C-9A05-410D-B3CF-283622C2057E}\ProgID = 'quoltest.Calculator'
key   HKCR\CLSID\{6CC69C8C-9A05-410D-B3CF-283622C2057E}\InprocServer32 = '%Module%'
value HKCR\CLSID\{6CC69C8C-9A05-410D-B3CF-283622C2057E}\InprocServer32 ThreadingModel = 'Apartment'
)";
constexpr char kFailingScript[] = R"(
keep  HKCR\CLSID
key   HKCR\CLSID\{74145437-358D-4303-9DC0-201987652B6C} = 'FailingObject'
key   HKCR\CLSID\{74145437-358D-4303-9DC0-201987652B6C}\InprocServer32 = '%Module%'
)";
constexpr char kInnerScript[] = R"(
keep  HKCR\CLSID
key   HKCR\CLSID\{CC476131-A0BA-470E-B910-E16D832D21B4} = 'Inner'
key   HKCR\CLSID\{CC476131-A0BA-470E-B910-E16D832D21B4}\InprocServer32 = '%Module%'
)";
constexpr wchar_t kGreeting[] = L"Hello";

// Script lengths leave out the terminating null; the string's length counts characters, not bytes.
const platform::ResourceEntry g_resources[] = {
    {platform::ResourceKind::Registry, 101, kCalculatorScript, sizeof(kCalculatorScript) - 1},
    {platform::ResourceKind::Registry, 102, kFailingScript, sizeof(kFailingScript) - 1},
    {platform::ResourceKind::Registry, 103, kInnerScript, sizeof(kInnerScript) - 1},
    {platform::ResourceKind::String, 1, kGreeting, 5},
};

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
QUOL_STANDARD_DLL_EXPORTS(g_classMap, &LIBID_QuolTest)

// Switches the resource instance, as a library does after loading its localized resources.
extern "C" PLATFORM_API void TestServerSetResourceInstance(HINSTANCE instance) {
  // Null goes back to the module's own strings, so LoadText(1) gives "Hello" again.
  platform::ThisModule().SetResourceInstance(instance ? instance : platform::ThisModule().GetModuleInstance());
}
