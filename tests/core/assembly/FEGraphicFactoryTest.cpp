// The force-element graphic factory on a fixture database: which components an identifier gets, the
// fall-backs and engine status numbers, preload versus loads on demand, safe key quoting, the symbology
// standards, making graphics, the attribute labels and the identifier operations.
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "tests/core/assembly/AssemblyTestSupport.h"
#include "tests/support/DamagedDatabase.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace assemblytest {
namespace {

constexpr bool kPreload = true;
constexpr bool kOnDemand = false;

// Frames, icons, echelons and mobility indicators under the keys the tests ask for; every component links
// one small square. Standard values: 2 hidden under MIL-STD-2525B, 1 under APP-6A, 6 with an APP-6A variant.
sysdb::Database FactoryDatabase(bool withDefaultIcon = true) {
  sysdb::Database db = EmptyDatabase();
  AddPrimitive(db, "P.DOT", Rectangle(-0.1, -0.1, 0.1, 0.1, -1));
  auto frame = [&](const char* key, bool preload, int64_t standard = 0) {
    AddComponent(db, "FrameComponents", "FrameLinks", key, preload, {"P.DOT"}, standard);
  };
  auto icon = [&](const char* key, bool preload, int64_t standard = 0) {
    AddComponent(db, "IconComponents", "IconLinks", key, preload, {"P.DOT"}, standard);
  };
  frame("*UG*******-****", kPreload);
  frame("*FG*******-****", kPreload);
  frame("*HG*******-****", kPreload);
  frame("*FG*******A****", kPreload);
  frame("*FG*******M****", kPreload);
  frame("*FF*******-****", kPreload);
  frame("*PG*******-****", kPreload);
  frame("*NG*******-****", kOnDemand);
  frame("*FG*******H****", kOnDemand, 2);
  frame("*HG*******A****", kPreload, 1);
  if (withDefaultIcon) icon("S***??????*****", kPreload);
  icon("S*G*UCI---*****", kPreload);
  icon("S*G*UH----*****", kPreload);
  icon("S*F*------*****", kPreload);
  icon("S*F*A-----*****", kPreload);
  icon("SFG*UCR---*****", kOnDemand);
  icon("S*G*UCA---*****", kOnDemand, 2);
  icon("S*G*UCB---*****", kPreload, 1);
  icon("S*G*UCF---*****", kPreload, 6);
  icon("S*G*UCF---****6", kOnDemand);
  icon("S*G*UCE---*****", kPreload, 6);
  icon("S*G*USA---*****", kOnDemand);
  icon("S*G*' OR '*****", kOnDemand);
  for (const char* key : {"*F*********D***", "*H*********D***", "*U*********D***"})
    AddComponent(db, "EchelonComponents", "EchelonLinks", key, kPreload, {"P.DOT"});
  AddComponent(db, "EchelonComponents", "EchelonLinks", "*F*********E***", kOnDemand, {"P.DOT"});
  for (const char* key : {"*F********MO***", "*F********M'***"})
    AddComponent(db, "MobilityComponents", "MobilityLinks", key, kOnDemand, {"P.DOT"});
  // Suspects are drawn as hostiles; the second "h" row repeats "H" and does not count.
  for (auto [from, to] : {std::pair{"F", "F"},
                          {"A", "F"},
                          {"J", "F"},
                          {"K", "F"},
                          {"H", "H"},
                          {"S", "H"},
                          {"N", "N"},
                          {"U", "U"},
                          {"P", "U"},
                          {"h", "N"}})
    db.Append("AffiliationMap", {{"FromAffil", from}, {"ToAffil", to}});
  for (const char* name : {"Name", "Info", "Quantity", "Speed"})
    db.Append("AttributeLabels", {{"LabelName", name}, {"LabelField", name}, {"Justify", int64_t{0}}},
              Line({{0, 0, 0}, {0, 0.2, 0}}));
  return db;
}

// The description of the thread's error information, taken; "(none)" when there is none.
std::wstring TakeFactoryError() {
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK || !info) return L"(none)";
  CComBSTR description;
  info->GetDescription(&description);
  info->Release();
  return Text(description);
}

// One row of a table of the database, added or removed through the factory's own workspace.
void InsertComponent(IWorkspace* workspace, const wchar_t* table, const wchar_t* key) {
  ITablePtr components;
  IFeatureWorkspacePtr(workspace)->OpenTable(CComBSTR(table), &components);
  IRowPtr row;
  ASSERT_EQ(S_OK, components->CreateRow(&row));
  LONG field = -1;
  components->FindField(CComBSTR(L"SymbolID"), &field);
  ASSERT_EQ(S_OK, row->put_Value(field, CComVariant(key)));
  ASSERT_EQ(S_OK, row->Store());
}

void DeleteComponent(IWorkspace* workspace, const wchar_t* table, const wchar_t* key) {
  ITablePtr components;
  IFeatureWorkspacePtr(workspace)->OpenTable(CComBSTR(table), &components);
  IQueryFilterPtr filter(CLSID_QueryFilter);
  std::wstring where = L"SymbolID = '" + std::wstring(key) + L"'";
  filter->put_WhereClause(CComBSTR(where.c_str()));
  ICursorPtr cursor;
  ASSERT_EQ(S_OK, components->Search(filter, VARIANT_FALSE, &cursor));
  IRowPtr row;
  int deleted = 0;
  while (cursor->NextRow(&row) == S_OK) {
    ASSERT_EQ(S_OK, row->Delete());
    ++deleted;
  }
  ASSERT_EQ(deleted, 1);
}

class FEGraphicFactoryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sysdb::Database db = FactoryDatabase();
    s_home = new FixtureHome(&db);
  }
  static void TearDownTestSuite() {
    delete s_home;
    s_home = nullptr;
  }
  void SetUp() override { Use(*s_home); }

  void Use(const FixtureHome& home) {
    home.Activate();
    m_factory = IFEGraphicFactoryPtr(CLSID_FEGraphicFactory);
    m_status = IEngineStatusPtr(CLSID_QuolCoreHelper);
    m_status->Clear();
  }
  LONG Status() {
    LONG number = -1;
    m_status->get_Number(&number);
    return number;
  }

  // What Attach gave a fresh graphic: the result and the graphic.
  struct Attached {
    HRESULT hr;
    IFEGraphicPtr graphic;
    RecordingGraphic* record;
  };
  Attached Attach(const wchar_t* identifier) {
    Attached a{};
    a.graphic = RecordingGraphic::Create(&a.record);
    IFEGraphic* argument = a.graphic;
    a.hr = m_factory->Attach(&argument, CComBSTR(identifier));
    return a;
  }
  void Standard(quolSymbologyStandardEnum standard) { IFactoryToolingPtr(m_factory)->put_SymbologyStandard(standard); }

  IFEGraphicFactoryPtr m_factory;
  IEngineStatusPtr m_status;
  static FixtureHome* s_home;
};

FixtureHome* FEGraphicFactoryTest::s_home = nullptr;

struct AttachCase {
  const wchar_t* identifier;
  const wchar_t* echelon;
  const wchar_t* mobility;
  const wchar_t* icon;
  const wchar_t* frame;
  LONG status;
};

TEST_F(FEGraphicFactoryTest, IdentifiersGetTheirComponentsAndStatus) {
  const AttachCase cases[] = {
      {L"SFGPUCI----D---", L"*F*********D***", L"", L"S*G*UCI---*****", L"*FG*******-****", 0},
      // Echelon letters outside A to M give none.
      {L"SFGPUCI----N---", L"", L"", L"S*G*UCI---*****", L"*FG*******-****", 0},
      {L"SFGPUCI--------", L"", L"", L"S*G*UCI---*****", L"*FG*******-****", 0},
      // No function: no icon; the frame of the pending ground unit.
      {L"SPGP-----------", L"", L"", L"", L"*PG*******-****", 0},
      // Special operations forces without function still get an icon; their modifier letter is dropped.
      {L"SFFP------B----", L"", L"", L"S*F*------*****", L"*FF*******-****", 10004},
      {L"SFFPA-----B----", L"", L"", L"S*F*A-----*****", L"*FF*******-****", 10004},
      // Equipment: mobility, no echelon; its friend frame takes "M". Installations keep "H" only on ground
      // installations; a unit's letter is dropped.
      {L"SFGPUCI---MO---", L"", L"*F********MO***", L"S*G*UCI---*****", L"*FG*******-****", 10002},
      {L"SFGPUCI---H----", L"", L"", L"S*G*UCI---*****", L"*FG*******-****", 10001},
      // The icon found under the affiliation key (loaded on demand).
      {L"SFGPUCR--------", L"", L"", L"SFG*UCR---*****", L"*FG*******-****", 0},
      // No icon anywhere: the default icon.
      {L"SFGPEVAT--MO---", L"", L"*F********MO***", L"S***??????*****", L"*FG*******M****", 10003},
      // A frame loaded on demand; a missing frame replaced by the default frame.
      {L"SNGPUCI--------", L"", L"", L"S*G*UCI---*****", L"*NG*******-****", 0},
      {L"SFGPUCI---E----", L"", L"", L"S*G*UCI---*****", L"*UG*******-****", 10005},
      // A frame hidden under MIL-STD-2525B (standard 2) is replaced too.
      {L"SFGPIB----H----", L"", L"", L"S***??????*****", L"*UG*******-****", 10005},
      // Affiliation letters map without regard to case; one the map lacks is stored as unknown.
      {L"SSGPUCI----D---", L"*H*********D***", L"", L"S*G*UCI---*****", L"*UG*******-****", 10005},
      {L"ShGPUCI----D---", L"*H*********D***", L"", L"S*G*UCI---*****", L"*UG*******-****", 10005},
      {L"SQGPUCI----D---", L"*U*********D***", L"", L"S*G*UCI---*****", L"*UG*******-****", 10005},
  };
  // Three times over (the first round loads components, the second finds them all cached): the later rounds
  // find what the first found (the very components) and set the same status.
  std::map<std::wstring, std::vector<IGraphicComponent*>> first;
  for (int round = 0; round < 3; ++round) {
    for (const AttachCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "identifier " << std::wstring(c.identifier) << ", round " << round);
      m_status->Clear();
      Attached a = Attach(c.identifier);
      EXPECT_EQ(a.hr, S_OK);
      EXPECT_EQ(SymbolIdOf(a.record->echelon), c.echelon);
      EXPECT_EQ(SymbolIdOf(a.record->mobility), c.mobility);
      EXPECT_EQ(SymbolIdOf(a.record->icon), c.icon);
      EXPECT_EQ(SymbolIdOf(a.record->frame), c.frame);
      EXPECT_EQ(Status(), c.status);
      EXPECT_EQ(a.record->Identifier(), c.identifier);
      const std::vector<IGraphicComponent*> components = {
          a.record->echelon.GetInterfacePtr(), a.record->mobility.GetInterfacePtr(), a.record->icon.GetInterfacePtr(),
          a.record->frame.GetInterfacePtr()};
      if (round == 0)
        first[c.identifier] = components;
      else
        EXPECT_EQ(first[c.identifier], components);
    }
  }
  // Identifiers whose frame key drops a modifier set that status again when their components are remembered.
  const std::pair<const wchar_t*, LONG> dropped[] = {
      {L"SFFP------B----", 10004}, {L"SFGPUCI---MO---", 10002}, {L"SFGPUCI---H----", 10001}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& [identifier, status] : dropped) {
      SCOPED_TRACE(::testing::Message() << "identifier " << std::wstring(identifier) << ", again " << round);
      m_status->Clear();
      EXPECT_EQ(S_OK, Attach(identifier).hr);
      EXPECT_EQ(Status(), status);
    }
  }
}

TEST_F(FEGraphicFactoryTest, HeadquartersAreMarkedInTheRecordAndTheFrame) {
  Attached a = Attach(L"SFGPUH---------");
  ASSERT_EQ(a.hr, S_OK);
  EXPECT_EQ(a.record->Identifier(), L"SFGPUH----A----");
  EXPECT_EQ(SymbolIdOf(a.record->frame), L"*FG*******A****");
  EXPECT_EQ(SymbolIdOf(a.record->icon), L"S*G*UH----*****");
  EXPECT_EQ(a.record->messageStringWrites, 1);
}

TEST_F(FEGraphicFactoryTest, WrongLengthFailsAfterWhatItAttached) {
  // A headquarters identifier attaches nothing; any other attaches its echelon and mobility only.
  RecordingGraphic* record = nullptr;
  IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
  IFEGraphic* argument = graphic;
  IGraphicComponentPtr sentinel(CLSID_FrameGraphicComponent);
  record->echelon = record->icon = record->frame = sentinel;
  EXPECT_EQ(E_FAIL, m_factory->Attach(&argument, CComBSTR(L"SFGPUH-----")));
  EXPECT_EQ(TakeFactoryError(), L"A symbol identifier has 15 characters.");
  EXPECT_EQ(record->echelon.GetInterfacePtr(), sentinel.GetInterfacePtr());
  EXPECT_EQ(record->messageStringWrites, 0);

  EXPECT_EQ(E_FAIL, m_factory->Attach(&argument, CComBSTR(L"SFGPUCI----D--")));
  EXPECT_EQ(SymbolIdOf(record->echelon), L"*F*********D***");
  EXPECT_EQ(record->icon.GetInterfacePtr(), sentinel.GetInterfacePtr());
  EXPECT_EQ(record->frame.GetInterfacePtr(), sentinel.GetInterfacePtr());
  EXPECT_EQ(record->messageStringWrites, 0);
  EXPECT_EQ(record->Identifier(), L"***************");

  IFEGraphic* none = nullptr;
  EXPECT_EQ(E_POINTER, m_factory->Attach(&none, CComBSTR(L"SFGPUCI----D---")));
  EXPECT_EQ(E_POINTER, m_factory->Attach(nullptr, CComBSTR(L"SFGPUCI----D---")));
}

// Characters that would be cut or mangled on the way to a query: refused before anything is looked up, so
// the echelon that the rest of the identifier names is not attached either.
TEST_F(FEGraphicFactoryTest, IdentifiersWithCharactersNoIdentifierHoldsAreRefusedBeforeAnyLookup) {
  struct CharacterCase {
    const char* label;
    wchar_t character;
    bool held;
  };
  const CharacterCase cases[] = {
      {"NUL", L'\0', false},           {"tab", L'\t', false},
      {"DEL", L'\x7F', false},         {"C1 next line", L'\x85', false},
      {"lone surrogate", static_cast<wchar_t>(0xD800), false},
      {"beyond U+10FFFF", static_cast<wchar_t>(0x110000), false},
      {"accented letter", L'\xE9', true}, {"quote", L'\'', true},
  };
  for (const CharacterCase& c : cases) {
    for (size_t position : {size_t{6}, size_t{14}}) {
      SCOPED_TRACE(::testing::Message() << c.label << " at " << position);
      std::wstring identifier = L"SFGPUCI----D---";
      identifier[position] = c.character;
      const CComBSTR argument{std::wstring_view(identifier)};
      ASSERT_EQ(identifier.size(), argument.Length());
      RecordingGraphic* record = nullptr;
      IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
      IFEGraphic* target = graphic;
      const HRESULT attached = m_factory->Attach(&target, argument);
      IFEGraphicPtr made;
      const HRESULT madeResult = m_factory->Make(argument, &made);
      if (c.held) {
        EXPECT_EQ(attached, S_OK);
        EXPECT_EQ(SymbolIdOf(record->echelon), L"*F*********D***");
        EXPECT_EQ(madeResult, S_OK);
        continue;
      }
      EXPECT_EQ(attached, E_INVALIDARG);
      EXPECT_FALSE(record->echelon);
      EXPECT_EQ(record->messageStringWrites, 0);
      EXPECT_EQ(madeResult, E_INVALIDARG);
      EXPECT_FALSE(made);
      const std::wstring error = TakeFactoryError();
      EXPECT_NE(error.find(L"no identifier can hold"), std::wstring::npos) << error;
    }
  }
}

TEST_F(FEGraphicFactoryTest, LowerCaseIdentifiersMatchNothing) {
  Attached a = Attach(L"sfgpuci----d---");
  ASSERT_EQ(a.hr, S_OK);
  EXPECT_FALSE(a.record->echelon);
  EXPECT_EQ(SymbolIdOf(a.record->icon), L"S***??????*****");
  EXPECT_EQ(SymbolIdOf(a.record->frame), L"*UG*******-****");
  EXPECT_EQ(a.record->Identifier(), L"sfgpuci----d---");
}

TEST_F(FEGraphicFactoryTest, StandardsReplaceTheirHiddenIconsAndFindVariants) {
  struct StandardCase {
    quolSymbologyStandardEnum standard;
    const wchar_t* identifier;
    const wchar_t* icon;
    LONG status;
  };
  const StandardCase cases[] = {
      {quolSymbologyStandard2525B, L"SFGPUCA--------", L"S***??????*****", 10005},
      {quolSymbologyStandardAPP6A, L"SFGPUCA--------", L"S*G*UCA---*****", 0},
      {quolSymbologyStandard2525B, L"SFGPUCB--------", L"S*G*UCB---*****", 0},
      {quolSymbologyStandardAPP6A, L"SFGPUCB--------", L"S***??????*****", 10005},
      {quolSymbologyStandard2525B, L"SFGPUCF--------", L"S*G*UCF---*****", 0},
      {quolSymbologyStandardAPP6A, L"SFGPUCF--------", L"S*G*UCF---****6", 0},
  };
  // Three times over, the standard changing between identifiers that the factory has seen already.
  for (int round = 0; round < 3; ++round) {
    for (const StandardCase& c : cases) {
      SCOPED_TRACE(::testing::Message() << "standard " << c.standard << " " << std::wstring(c.identifier) << ", round "
                                        << round);
      Standard(c.standard);
      m_status->Clear();
      Attached a = Attach(c.identifier);
      EXPECT_EQ(a.hr, S_OK);
      EXPECT_EQ(SymbolIdOf(a.record->icon), c.icon);
      EXPECT_EQ(Status(), c.status);
    }
  }
  // A hidden frame under APP-6A; a variant that does not exist leaves no icon, which fails the attach.
  Standard(quolSymbologyStandardAPP6A);
  Attached hq = Attach(L"SHGPUCI---A----");
  EXPECT_EQ(SymbolIdOf(hq.record->frame), L"*UG*******-****");
  Attached missing = Attach(L"SFGPUCE----D---");
  EXPECT_EQ(missing.hr, E_POINTER);
  EXPECT_EQ(SymbolIdOf(missing.record->echelon), L"*F*********D***");
  EXPECT_FALSE(missing.record->frame);
}

TEST_F(FEGraphicFactoryTest, MakeGivesUpperCasedGraphicsWithFactoryStandardAndSharedStyle) {
  Attach(L"SFGPUCI---H----");
  ASSERT_EQ(Status(), 10001);
  IFEGraphicPtr made;
  ASSERT_EQ(S_OK, m_factory->Make(CComBSTR(L"sfgpuci----d---"), &made));
  EXPECT_EQ(Status(), 0);
  CComBSTR id;
  made->get_SymbolID(&id);
  EXPECT_EQ(Text(id), L"SFGPUCI----D---");
  IFEGraphicFactoryPtr owner;
  made->get_FEGraphicFactory(&owner);
  EXPECT_EQ(IUnknownPtr(owner).GetInterfacePtr(), IUnknownPtr(m_factory).GetInterfacePtr());

  Standard(quolSymbologyStandardAPP6A);
  IFEGraphicPtr empty;
  ASSERT_EQ(S_OK, m_factory->Make(nullptr, &empty));
  empty->get_SymbolID(&id);
  EXPECT_EQ(Text(id), L"SPGP-----------");
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  empty->get_SymbologyStandard(&standard);
  EXPECT_EQ(standard, quolSymbologyStandardAPP6A);
  IFEGraphicStylePtr first, second;
  made->get_Style(&first);
  empty->get_Style(&second);
  ASSERT_TRUE(first);
  EXPECT_EQ(first.GetInterfacePtr(), second.GetInterfacePtr());

  // The wrong length fails the attach, not the making.
  IFEGraphicPtr shortOne;
  EXPECT_EQ(S_OK, m_factory->Make(CComBSTR(L"SFGPUH-----"), &shortOne));
  EXPECT_TRUE(shortOne);
  EXPECT_EQ(E_POINTER, m_factory->Make(CComBSTR(L"SFGPUCI----D---"), nullptr));
}

TEST_F(FEGraphicFactoryTest, IdentifierRecordsDecodeAndEncode) {
  quolMessageStringType record{};
  ASSERT_EQ(S_OK, m_factory->DecodeMessageString(CComBSTR(L"SFGPUCI----D-X6"), &record));
  EXPECT_EQ(Text(record.strFunction5), L"UCI---");
  EXPECT_EQ(Text(record.strCountry13), L"-X");
  EXPECT_EQ(Text(record.strOOB15), L"6");
  CComBSTR joined;
  ASSERT_EQ(S_OK, m_factory->EncodeMessageString(&record, &joined));
  EXPECT_EQ(Text(joined), L"SFGPUCI----D-X6");
  // Fields are taken whole; an absent one adds nothing.
  SysFreeString(record.strFunction5);
  record.strFunction5 = SysAllocString(L"AB");
  SysFreeString(record.strOOB15);
  record.strOOB15 = nullptr;
  m_factory->EncodeMessageString(&record, &joined);
  EXPECT_EQ(Text(joined), L"SFGPAB-D-X");
  BSTR* fields = &record.strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) SysFreeString(fields[i]);
  EXPECT_EQ(E_POINTER, m_factory->DecodeMessageString(CComBSTR(L"S"), nullptr));
  EXPECT_EQ(E_POINTER, m_factory->EncodeMessageString(nullptr, &joined));
}

TEST_F(FEGraphicFactoryTest, PropertiesScaleAndIdentity) {
  VARIANT_BOOL valid = VARIANT_FALSE;
  m_factory->get_IsValid(&valid);
  EXPECT_EQ(valid, VARIANT_TRUE);
  double scale = 0;
  ASSERT_EQ(S_OK, m_factory->CalculateScale(2.5, &scale));
  EXPECT_EQ(scale, 2.5);
  EXPECT_EQ(E_POINTER, m_factory->CalculateScale(1, nullptr));
  IFactoryToolingPtr tooling(m_factory);
  quolSymbologyStandardEnum standard = quolSymbologyStandardAPP6A;
  tooling->get_SymbologyStandard(&standard);
  EXPECT_EQ(standard, quolSymbologyStandard2525B);
  CLSID clsid = GUID_NULL;
  IClassIDPtr(m_factory)->GetCLSID(&clsid);
  EXPECT_EQ(clsid, CLSID_FEGraphicFactory);
  ComSmartPtr<ISupportErrorInfo> info(m_factory);
  EXPECT_EQ(S_OK, info->InterfaceSupportsErrorInfo(IID_IFEGraphicFactory));
  EXPECT_EQ(S_FALSE, info->InterfaceSupportsErrorInfo(IID_IEnumAttributeLabel));
  EXPECT_TRUE(IGraphicTextFactoryPtr(m_factory));
}

TEST_F(FEGraphicFactoryTest, AttributeLabelsEnumerateFindAndShareTheirObjects) {
  IEnumAttributeLabelPtr labels(m_factory);
  LONG count = 0;
  labels->get_Count(&count);
  EXPECT_EQ(count, 4);
  IAttributeLabelPtr found;
  ASSERT_EQ(S_OK, labels->FindLabel(CComBSTR(L"Quantity"), &found));
  ASSERT_TRUE(found);
  IAttributeLabelPtr next;
  labels->NextLabel(&next);
  CComBSTR name;
  next->get_Name(&name);
  EXPECT_EQ(Text(name), L"Speed");
  EXPECT_EQ(S_FALSE, labels->NextLabel(&next));
  EXPECT_FALSE(next);

  IAttributeLabelPtr none;
  EXPECT_EQ(S_OK, labels->FindLabel(CComBSTR(L"quantity"), &none));
  EXPECT_FALSE(none);

  // The set handed out holds the very labels: a change through one shows in the other.
  found->put_IsVisible(VARIANT_TRUE);
  ISetPtr set;
  ILabellingPropertiesPtr(m_factory)->get_AttributeLabels(&set);
  set->Reset();
  IUnknownPtr member;
  bool seen = false;
  while (set->Next(&member) == S_OK) {
    if (member.GetInterfacePtr() != IUnknownPtr(found).GetInterfacePtr()) continue;
    VARIANT_BOOL visible = VARIANT_FALSE;
    IAttributeLabelPtr(member)->get_IsVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE);
    seen = true;
  }
  EXPECT_TRUE(seen);
  EXPECT_EQ(E_POINTER, ILabellingPropertiesPtr(m_factory)->get_AttributeLabels(nullptr));
}

// Homes of their own: these tests change the database under a factory.
TEST_F(FEGraphicFactoryTest, PreloadedComponentsAreReadAtCreationOthersOnFirstUse) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  Use(home);
  IWorkspacePtr workspace = home.Workspace();
  DeleteComponent(workspace, L"IconComponents", L"S*G*UCI---*****");
  DeleteComponent(workspace, L"IconComponents", L"S*G*USA---*****");
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUCI--------").record->icon), L"S*G*UCI---*****");
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUSA--------").record->icon), L"S***??????*****");
}

TEST_F(FEGraphicFactoryTest, AMissIsQueriedAgainAndAHitNever) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  Use(home);
  IWorkspacePtr workspace = home.Workspace();
  EXPECT_FALSE(Attach(L"SFGPUCI----G---").record->echelon);
  InsertComponent(workspace, L"EchelonComponents", L"*F*********G***");
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUCI----G---").record->echelon), L"*F*********G***");

  IGraphicComponentPtr loaded = Attach(L"SFGPUSA--------").record->icon;
  ASSERT_EQ(SymbolIdOf(loaded), L"S*G*USA---*****");
  DeleteComponent(workspace, L"IconComponents", L"S*G*USA---*****");
  EXPECT_EQ(Attach(L"SFGPUSA--------").record->icon.GetInterfacePtr(), loaded.GetInterfacePtr());
}

// An icon found under its affiliation key gives way to one under its own key once another identifier loads
// that: what an identifier found is remembered only while the cache would still give it.
TEST_F(FEGraphicFactoryTest, AnIconFoundByAffiliationGivesWayToOneLoadedLaterUnderItsOwnKey) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  Use(home);
  IWorkspacePtr workspace = home.Workspace();
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUCR--------").record->icon), L"SFG*UCR---*****");
  InsertComponent(workspace, L"IconComponents", L"S*G*UCR---*****");
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUCR--------").record->icon), L"SFG*UCR---*****") << "found without a query";
  EXPECT_EQ(SymbolIdOf(Attach(L"SNGPUCR--------").record->icon), L"S*G*UCR---*****") << "loaded for another";
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUCR--------").record->icon), L"S*G*UCR---*****");
}

TEST_F(FEGraphicFactoryTest, ALaterFactoryTakesThePreloadedComponentsOfTheFirstAndLoadsTheRestForItself) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  Use(home);
  IWorkspacePtr workspace = home.Workspace();
  IFEGraphicFactoryPtr first = m_factory;
  IGraphicComponentPtr preloaded = Attach(L"SFGPUCI--------").record->icon;
  ASSERT_EQ(SymbolIdOf(preloaded), L"S*G*UCI---*****");

  // Gone from the database, the preloaded component still comes to a new factory: it is not read again.
  DeleteComponent(workspace, L"IconComponents", L"S*G*UCI---*****");
  m_factory = IFEGraphicFactoryPtr(CLSID_FEGraphicFactory);
  EXPECT_EQ(Attach(L"SFGPUCI--------").record->icon.GetInterfacePtr(), preloaded.GetInterfacePtr());

  // What the new factory loads on first use stays its own: the first factory asks the database itself.
  ASSERT_EQ(SymbolIdOf(Attach(L"SFGPUSA--------").record->icon), L"S*G*USA---*****");
  DeleteComponent(workspace, L"IconComponents", L"S*G*USA---*****");
  m_factory = first;
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUSA--------").record->icon), L"S***??????*****");
}

TEST_F(FEGraphicFactoryTest, KeysWithQuotesAreLiteralsOfTheQuery) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  Use(home);
  IGraphicComponentPtr quoted = Attach(L"SFGPUCI---M'---").record->mobility;
  EXPECT_EQ(SymbolIdOf(quoted), L"*F********M'***");
  // Its link rows were found by the same key.
  IGeometryCollectionPtr placed(CLSID_GeometryBag);
  IGeometryCollection* target = placed;
  IPointPtr origin = MakePoint(0, 0);
  ASSERT_EQ(S_OK, quoted->Transform(origin, origin, 1, &target));
  LONG parts = 0;
  placed->get_GeometryCount(&parts);
  EXPECT_EQ(parts, 1);
  // A function that would close the literal and add a condition finds exactly its own row ...
  Attached injected = Attach(L"SFGP' OR '-----");
  EXPECT_EQ(SymbolIdOf(injected.record->icon), L"S*G*' OR '*****");
  // ... and loaded nothing else: a row removed afterwards is not in the cache.
  DeleteComponent(home.Workspace(), L"IconComponents", L"S*G*USA---*****");
  EXPECT_EQ(SymbolIdOf(Attach(L"SFGPUSA--------").record->icon), L"S***??????*****");
}

// A damaged table of symbol content is the damage of the database, named with the table and the database
// and logged, and no factory is made that would stand default components in for what it cannot read.
TEST(FEGraphicFactoryDamageTest, ADamagedSymbolTableFailsTheFactoryWithItsName) {
  struct DamageCase {
    const char* table;
    testsupport::Damage damage;
  };
  const DamageCase cases[] = {{"IconComponents", testsupport::Damage::Empty},
                              {"IconLinks", testsupport::Damage::Truncate},
                              {"SymbolPrimitives", testsupport::Damage::Empty},
                              {"SymbolAreas", testsupport::Damage::Truncate}};
  sysdb::Database db = FactoryDatabase();
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.table);
    FixtureHome home(&db);
    const std::filesystem::path database = home.Path() / "quolCore.gdb";
    const std::filesystem::path file = testsupport::TableFile(database, c.table);
    ASSERT_FALSE(file.empty());
    testsupport::DamageFile(file, c.damage, std::filesystem::file_size(file) / 2);
    home.Activate();
    IFEGraphicFactory* factory = nullptr;
    EXPECT_EQ(kDamagedDatabase, platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory,
                                                       reinterpret_cast<void**>(&factory)));
    EXPECT_FALSE(factory);
    const std::string said = "The system database \"" + database.string() + "\" is damaged: the table \"" + c.table + "\"";
    const std::string error = platform::NarrowUtf8(TakeFactoryError());
    EXPECT_EQ(0u, error.rfind(said, 0)) << error;
    std::ifstream log(home.Path() / "QUOL.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(said), std::string::npos) << logged;
  }
}

// Factories made while the system database stays open share the primitives the first one read; once the
// process-wide services shut down, the next factory reads the database again (here a damaged one).
TEST(FEGraphicFactoryDamageTest, PrimitivesAreReadOncePerOpenDatabase) {
  sysdb::Database db = FactoryDatabase();
  FixtureHome home(&db);
  home.Activate();
  IFEGraphicFactoryPtr first(CLSID_FEGraphicFactory);
  ASSERT_TRUE(first);
  const std::filesystem::path file = testsupport::TableFile(home.Path() / "quolCore.gdb", "SymbolPrimitives");
  ASSERT_FALSE(file.empty());
  testsupport::DamageFile(file, testsupport::Damage::Empty, 0);
  IFEGraphicFactory* factory = nullptr;
  EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory,
                                         reinterpret_cast<void**>(&factory)));
  ASSERT_TRUE(factory);
  RecordingGraphic* record = nullptr;
  IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
  IFEGraphic* argument = graphic;
  EXPECT_EQ(S_OK, factory->Attach(&argument, CComBSTR(L"SFGPUCI----D---")));
  factory->Release();
  factory = nullptr;
  first = nullptr;
  IQuolCoreHelperPtr(CLSID_QuolCoreHelper)->ReleaseForceElementRenderer();
  EXPECT_EQ(kDamagedDatabase, platform::CreateAndRun(CLSID_FEGraphicFactory, IID_IFEGraphicFactory,
                                                     reinterpret_cast<void**>(&factory)));
  EXPECT_FALSE(factory);
  TakeFactoryError();
}

TEST(FEGraphicFactoryFallbackTest, WithoutDefaultIconAMissingIconFailsTheAttach) {
  sysdb::Database db = FactoryDatabase(false);
  FixtureHome home(&db);
  home.Activate();
  IFEGraphicFactoryPtr factory(CLSID_FEGraphicFactory);
  IEngineStatusPtr status(CLSID_QuolCoreHelper);
  status->Clear();
  RecordingGraphic* record = nullptr;
  IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
  IFEGraphic* argument = graphic;
  EXPECT_EQ(E_POINTER, factory->Attach(&argument, CComBSTR(L"SFGPEVAT--MO---")));
  EXPECT_EQ(SymbolIdOf(record->mobility), L"*F********MO***");
  EXPECT_FALSE(record->icon);
  EXPECT_FALSE(record->frame);
  LONG number = 0;
  status->get_Number(&number);
  EXPECT_EQ(number, 10003);
}

TEST(FEGraphicFactoryFallbackTest, WithoutSystemDatabaseTheFactoryIsNotValid) {
  FixtureHome home(nullptr);
  home.Activate();
  IFEGraphicFactoryPtr factory(CLSID_FEGraphicFactory);
  VARIANT_BOOL valid = VARIANT_TRUE;
  factory->get_IsValid(&valid);
  EXPECT_EQ(valid, VARIANT_FALSE);
  LONG count = -1;
  IEnumAttributeLabelPtr(factory)->get_Count(&count);
  EXPECT_EQ(count, 0);
  double scale = 0;
  factory->CalculateScale(3, &scale);
  EXPECT_EQ(scale, 3);
  // Any component needs a load, and a load needs the database.
  RecordingGraphic* record = nullptr;
  IFEGraphicPtr graphic = RecordingGraphic::Create(&record);
  IFEGraphic* argument = graphic;
  EXPECT_EQ(E_POINTER, factory->Attach(&argument, CComBSTR(L"SFGPUCI----D---")));
}

}  // namespace
}  // namespace assemblytest
