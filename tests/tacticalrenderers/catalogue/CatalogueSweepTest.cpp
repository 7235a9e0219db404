// The sweep of the whole catalogue: every entry of the all-graphics renderer's catalogue, as the sample element
// of the family that lists it in each basic affiliation (each category for the meteorological and
// oceanographic graphics, with a wind speed and direction), present and anticipated, is accepted by the
// all-graphics renderer and drawn, with bounds, by that family and never by the default renderer. Codes that
// more than one family accepts are listed with the family that draws them (the first in asking order).
#include <cstdio>
#include <map>
#include <set>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {
namespace {

std::string Narrow(BSTR text) { return std::string(text, text + SysStringLen(text)); }

std::string ClassOf(IUnknown* renderer) {
  CComBSTR progId;
  IProgIDPtr(renderer)->get_ProgID(&progId);
  const std::string name = Narrow(progId);
  return name.substr(name.rfind('.') + 1);
}

class CatalogueSweepTest : public C2GeneralTest {
 protected:
  // The lookup identifier of an entry: its scheme and function code.
  static CComBSTR Lookup(IGraphicDef* entry) {
    CComBSTR scheme, code;
    IGraphicDef2Ptr(entry)->get_CodingScheme(&scheme);
    entry->get_FunctionCode(&code);
    return CComBSTR((std::wstring(scheme.m_str, 1) + L"***" + code.m_str + L"*****").c_str());
  }
  static std::vector<IGraphicDefPtr> Entries(IUnknown* renderer) {
    std::vector<IGraphicDefPtr> entries;
    ISetPtr rows;
    IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
    rows->Reset();
    IUnknownPtr member;
    while (rows->Next(&member) == S_OK) entries.emplace_back(member);
    return entries;
  }
  static std::wstring SchemeOf(IGraphicDef* entry) {
    CComBSTR scheme;
    IGraphicDef2Ptr(entry)->get_CodingScheme(&scheme);
    return std::wstring(scheme.m_str ? scheme.m_str : L"", scheme.Length());
  }
  // The family's own row of the entry's scheme and function code (null when it has none).
  static IGraphicDefPtr RowOf(IUnknown* family, IGraphicDef* entry) {
    CComBSTR code;
    entry->get_FunctionCode(&code);
    for (const IGraphicDefPtr& row : Entries(family)) {
      CComBSTR rowCode;
      row->get_FunctionCode(&rowCode);
      if (rowCode == code && SchemeOf(row) == SchemeOf(entry)) return row;
    }
    return nullptr;
  }
};

TEST_F(CatalogueSweepTest, EveryEntryIsDrawnByItsFamily) {
  ICacheRendererPtr all = Renderer(CLSID_TacticalGraphic2525BRenderer);
  const std::vector<IGraphicDefPtr> entries = Entries(all);
  ASSERT_FALSE(entries.empty());
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  // The families the entries lead to, in the order they are first reached.
  std::vector<std::pair<std::string, ITacticalGraphicRendererPtr>> families;
  struct Asked {
    IGraphicDefPtr entry;
    ITacticalGraphicRendererPtr family;
  };
  std::vector<Asked> asked;
  for (const IGraphicDefPtr& entry : entries) {
    SHORT type = 0;
    ITacticalGraphicRendererPtr child;
    IGraphicDefPtr found;
    VARIANT_BOOL known = VARIANT_FALSE;
    ASSERT_EQ(S_OK, ITacticalGraphic2525BRendererPtr(all)->CanRenderSymbolID(Lookup(entry), &type, &child, &found,
                                                                              &known));
    CComBSTR code;
    entry->get_FunctionCode(&code);
    ASSERT_EQ(VARIANT_TRUE, known) << Narrow(code);
    ASSERT_TRUE(child);
    // The lookup goes by function code alone: a code that two coding schemes share (the task line "WP----" and
    // the wind plot) leads to the first family holding it, which need not be the entry's own.
    if (SchemeOf(found) != SchemeOf(entry)) {
      asked.push_back({entry, nullptr});
      continue;
    }
    const std::string name = ClassOf(child);
    if (std::none_of(families.begin(), families.end(), [&](const auto& f) { return f.first == name; }))
      families.emplace_back(name, child);
    asked.push_back({entry, child});
  }
  for (Asked& one : asked) {
    if (one.family) continue;
    for (const auto& [name, renderer] : families)
      if (RowOf(renderer, one.entry)) one.family = renderer;
    ASSERT_TRUE(one.family);
  }

  std::map<std::string, std::set<std::string>> shared;  // code -> families accepting it, and who draws it
  size_t drawn = 0;
  for (const Asked& one : asked) {
    CComBSTR code;
    one.entry->get_FunctionCode(&code);
    const std::string family = ClassOf(one.family);
    // The meteorological and oceanographic graphics take their category in place of an affiliation.
    const bool metoc = SchemeOf(one.entry) == L"W";
    const std::vector<quol2525BAffiliationsEnum> affiliations =
        metoc ? std::vector<quol2525BAffiliationsEnum>{quolAffiliationAtmospheric, quolAffiliationOceanic}
              : std::vector<quol2525BAffiliationsEnum>{quolAffiliationFriend, quolAffiliationHostile,
                                                       quolAffiliationNeutral, quolAffiliationUnknown};
    for (quol2525BAffiliationsEnum affiliation : affiliations) {
      ITacticalElementPtr sample;
      // The entry's own family makes its sample; the catalogue entry of the union may be another object.
      IGraphicDefPtr own = RowOf(one.family, one.entry);
      ASSERT_EQ(S_OK, IConstructTacticalElementPtr(one.family)
                          ->ReturnSampleElement(affiliation, quolEchelonBattalion, own ? own : one.entry, bounds,
                                                Point(0, 0), VARIANT_FALSE, &sample))
          << family << " " << Narrow(code);
      ASSERT_TRUE(sample);
      if (metoc) {
        // A wind plot needs its speed and direction.
        IPropertySetPtr properties;
        sample->get_PropertySet(&properties);
        properties->SetProperty(CComBSTR(L"Speed"), CComVariant(L"25"));
        properties->SetProperty(CComBSTR(L"Direction"), CComVariant(L"270"));
      }
      for (wchar_t status : {L'P', L'A'}) {
        CComBSTR id;
        sample->get_MessageString(&id);
        std::wstring text(id.m_str, id.Length());
        text[3] = status;
        sample->put_MessageString(CComBSTR(text.c_str()));
        SCOPED_TRACE(family + " " + Narrow(CComBSTR(text.c_str())));
        // Which families accept it, in asking order.
        std::vector<std::string> accepting;
        for (const auto& [name, renderer] : families)
          if (Accepts(renderer, sample)) accepting.push_back(name);
        if (accepting.size() > 1)
          for (const std::string& name : accepting) shared[Narrow(code)].insert(name);
        ASSERT_TRUE(Accepts(all, sample));
        const Built built = Build(all, sample, 2, 1.5);
        ASSERT_EQ(S_OK, built.result);
        ASSERT_TRUE(built.graphic);
        ITacticalGraphicRendererPtr drawer;
        ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
        ASSERT_TRUE(drawer);
        const std::string by = ClassOf(drawer);
        EXPECT_NE("DefaultRenderer", by);
        EXPECT_FALSE(accepting.empty());
        if (!accepting.empty()) EXPECT_EQ(accepting.front(), by);
        EXPECT_GT(built.set.GeometryCount(), 0);
        IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope).p;
        IEnvelope* filled = extent.GetInterfacePtr();
        EXPECT_EQ(S_OK, built.graphic->QueryBounds(screen->Display(), &filled));
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
        EXPECT_GT((xMax - xMin) + (yMax - yMin), 0);
        ++drawn;
      }
    }
  }
  std::printf("%zu catalogue entries of %zu families drawn %zu times\n", asked.size(), families.size(), drawn);
  for (const auto& [code, names] : shared) {
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    std::printf("code %s is accepted by %s\n", code.c_str(), list.c_str());
  }
}

}  // namespace
}  // namespace c2generaltest
