// The cached rows of the rule tables turned into rule objects: a class named by ProgID or by class identifier
// in braces, switched by its row's on flag; rows that name no class or whose class cannot be made give no
// rule; a made object that cannot be switched fails.
#include <ostream>

#include "core/services/InternalHelper.h"
#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Registrar.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/RegistryScript.h"
#include "tests/core/services/RendererFakes.h"
#include "tests/core/services/ServicesTest.h"
#include "typelib/DisplayListInterfaces.h"

// The braced macros are texts for the rows and the registration script, and the QUOL_CLASS_ID
// lines below give the same identifiers to the registrations. The digits of a pair must stay
// equal, or a row would name a class that no creator here serves.
#define BRACED_RULE_ID "{4B1E2A6C-7D35-4F0B-9C61-2E8A5D03B7F4}"
#define PROGID_RULE_ID "{9D06C3E1-58A2-4B7F-A4D9-61F0C2B83E57}"
#define FAILING_RULE_ID "{E2C85B10-3A4F-4D6E-8B17-C9F05A62D3A8}"
#define NOT_A_RULE_ID "{71A3F0D2-C64B-4E95-B208-5D1E9A7C46B3}"
QUOL_CLASS_ID(BracedTestRule, "4B1E2A6C-7D35-4F0B-9C61-2E8A5D03B7F4");
QUOL_CLASS_ID(ProgIdTestRule, "9D06C3E1-58A2-4B7F-A4D9-61F0C2B83E57");
QUOL_CLASS_ID(FailingTestRule, "E2C85B10-3A4F-4D6E-8B17-C9F05A62D3A8");
QUOL_CLASS_ID(NotARule, "71A3F0D2-C64B-4E95-B208-5D1E9A7C46B3");

namespace {

using coretest::ClassRegistration;

// Ties the ProgID to PROGID_RULE_ID, so that rows with the ProgID lead to the creator held by
// m_progId.
constexpr char kRuleProgIdScript[] = QUOL_CLASS_SCRIPT("TestRule", PROGID_RULE_ID, "vexoMarvenn.TestRule");

// A rule that knows only its on flag and the class it was made as.
class SwitchableRule : public CComObjectRootEx<CComSingleThreadModel>, public IAutoGroupRule {
 public:
  DECLARE_NOT_AGGREGATABLE(SwitchableRule)
  BEGIN_COM_MAP(SwitchableRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
  END_COM_MAP()
  STDMETHOD(get_Name)(BSTR* name) override { return (*name = SysAllocString(madeAs)) ? S_OK : E_OUTOFMEMORY; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsOn)(VARIANT_BOOL* value) override {
    *value = isOn;
    return S_OK;
  }
  STDMETHOD(put_IsOn)(VARIANT_BOOL value) override {
    isOn = value;
    return S_OK;
  }
  // Neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a rule whose flag was never set cannot
  // pass for a switched one.
  static constexpr VARIANT_BOOL kUnset = 7;
  VARIANT_BOOL isOn = kUnset;
  const wchar_t* madeAs = L"";
};

// Gives a creator whose rules report `madeAs` as their name, which is how a test tells which class
// was made. Only the pointer is captured, so the text must outlive the registration, as string
// literals do.
ClassRegistration::Creator RuleCreator(const wchar_t* madeAs) {
  return [madeAs](REFIID iid, void** object) {
    CComObject<SwitchableRule>* rule = nullptr;
    HRESULT hr = CComObject<SwitchableRule>::CreateInstance(&rule);
    if (FAILED(hr)) return hr;
    rule->madeAs = madeAs;
    // A new object starts without references. This one keeps it alive through QueryInterface and
    // frees it on return if the interface is refused.
    CComPtr<IUnknown> held(rule->GetUnknown());
    return held->QueryInterface(iid, object);
  };
}

class RuleObjectsTest : public coretest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ASSERT_EQ(S_OK, platform::RunRegistryScript(kRuleProgIdScript, true, {{L"Module", L"unused.so"}, {L"OLEMISC", L"0"}}));
  }

  // The rules made from the rows, as (class made as, on flag).
  static std::vector<std::pair<std::wstring, VARIANT_BOOL>> Made(ISet* rules) {
    std::vector<std::pair<std::wstring, VARIANT_BOOL>> made;
    rules->Reset();
    CComPtr<IUnknown> member;
    while (rules->Next(&member) == S_OK && member) {
      IAutoGroupRulePtr rule(member.p);
      // Next writes straight into `member`, so the pointer is emptied before the next round;
      // otherwise the reference it holds could be lost.
      member.Release();
      CComBSTR name;
      VARIANT_BOOL isOn = VARIANT_FALSE;
      rule->get_Name(&name);
      rule->get_IsOn(&isOn);
      made.emplace_back(name.m_str ? name.m_str : L"", isOn);
    }
    return made;
  }
  static CComPtr<ISet> NewSet() {
    CComPtr<ISet> set;
    EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_Set, IID_ISet, reinterpret_cast<void**>(&set)));
    return set;
  }
  // CreateRules returns nothing, so a failure it raises reaches the test as the HRESULT of
  // ComInvoke, while a normal return gives S_OK.
  static HRESULT Create(const std::vector<CComBSTR>& classes, const std::vector<VARIANT_BOOL>& onFlags, ISet* set) {
    return platform::ComInvoke([&] {
      InternalHelper::CreateRules(classes, onFlags, set);
      return S_OK;
    });
  }

  ClassRegistration m_braced{CLSID_BracedTestRule, RuleCreator(L"braced")};
  ClassRegistration m_progId{CLSID_ProgIdTestRule, RuleCreator(L"by ProgID")};
  // Registered, but its creation fails for whatever interface is asked. The CreationFails row
  // expects this to give no rule, just as an unregistered class does.
  ClassRegistration m_failing{CLSID_FailingTestRule, [](REFIID, void**) { return E_OUTOFMEMORY; }};
  // Can be made, but as a renderer and not as a rule, which is the one case here where a row makes
  // the whole call fail.
  ClassRegistration m_notARule{CLSID_NotARule, ClassRegistration::Of<coretest::FakeRenderer>()};
};

// One cached row and the rule it gives.
struct RuleRow {
  const char* name;
  const wchar_t* classText;
  VARIANT_BOOL onFlag;
  const wchar_t* madeAs;  // null: no rule
};

// GoogleTest calls this to print a parameter, so a failing test shows the row's name instead of
// its bytes.
void PrintTo(const RuleRow& row, std::ostream* out) { *out << row.name; }

class RuleRowTest : public RuleObjectsTest, public ::testing::WithParamInterface<RuleRow> {};

TEST_P(RuleRowTest, GivesTheRuleItNamesSwitchedByItsFlag) {
  const RuleRow& row = GetParam();
  CComPtr<ISet> rules = NewSet();
  ASSERT_EQ(S_OK, Create({CComBSTR(row.classText)}, {row.onFlag}, rules));
  using Made = std::vector<std::pair<std::wstring, VARIANT_BOOL>>;
  // The local alias Made hides the member function of that name, hence the `this->`.
  EXPECT_EQ((row.madeAs ? Made{{row.madeAs, row.onFlag}} : Made{}), this->Made(rules));
}

// The empty wide literal before an identifier macro joins with the macro's narrow literal, which
// makes the whole text wide as classText needs.
INSTANTIATE_TEST_SUITE_P(
    Rows, RuleRowTest,
    ::testing::Values(RuleRow{"ProgIdOn", L"vexoMarvenn.TestRule", VARIANT_TRUE, L"by ProgID"},
                      RuleRow{"ProgIdOff", L"vexoMarvenn.TestRule", VARIANT_FALSE, L"by ProgID"},
                      RuleRow{"BracedOn", L"" BRACED_RULE_ID, VARIANT_TRUE, L"braced"},
                      RuleRow{"BracedOff", L"" BRACED_RULE_ID, VARIANT_FALSE, L"braced"},
                      RuleRow{"Empty", L"", VARIANT_TRUE, nullptr},
                      RuleRow{"UnknownProgId", L"vexoMarvenn.NoSuchRule", VARIANT_TRUE, nullptr},
                      RuleRow{"UnregisteredClassId", L"{00000000-1111-2222-3333-444444444444}", VARIANT_TRUE, nullptr},
                      RuleRow{"MalformedBraces", L"{not a class}", VARIANT_TRUE, nullptr},
                      RuleRow{"CreationFails", L"" FAILING_RULE_ID, VARIANT_TRUE, nullptr}),
    [](const ::testing::TestParamInfo<RuleRow>& info) { return std::string(info.param.name); });

TEST_F(RuleObjectsTest, RowsGiveRulesInTheirOrderAndARowWithoutAFlagStartsOff) {
  CComPtr<ISet> rules = NewSet();
  // Four classes but three flags. Flags go by row position: the unknown class in second place uses
  // up its own flag, so TestRule gets the third, VARIANT_TRUE, and the last row, which has none,
  // gets VARIANT_FALSE.
  ASSERT_EQ(S_OK, Create({CComBSTR(BRACED_RULE_ID), CComBSTR(L"vexoMarvenn.NoSuchRule"), CComBSTR(L"vexoMarvenn.TestRule"),
                          CComBSTR(BRACED_RULE_ID)},
                         {VARIANT_FALSE, VARIANT_TRUE, VARIANT_TRUE}, rules));
  using Made = std::vector<std::pair<std::wstring, VARIANT_BOOL>>;
  EXPECT_EQ((Made{{L"braced", VARIANT_FALSE}, {L"by ProgID", VARIANT_TRUE}, {L"braced", VARIANT_FALSE}}),
            this->Made(rules));
}

TEST_F(RuleObjectsTest, AMadeObjectThatCannotBeSwitchedFailsAndIsNotAdded) {
  CComPtr<ISet> rules = NewSet();
  EXPECT_EQ(E_POINTER, Create({CComBSTR(NOT_A_RULE_ID)}, {VARIANT_TRUE}, rules));
  // Starts at -1 so that the 0 checked below can only come from get_Count.
  LONG count = -1;
  rules->get_Count(&count);
  EXPECT_EQ(0, count);
  EXPECT_EQ(E_POINTER, Create({}, {}, nullptr)) << "no set to fill";
}

}  // namespace
