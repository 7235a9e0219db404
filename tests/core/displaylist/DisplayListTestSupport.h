// Shared ground of the display list, renderer and filter tests: a grouping rule whose verdict the test
// chooses, a client callback that records what it is told, and a fixture over the built core library with
// force-element graphics of the shipped system database, bound to test features where needed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "tests/core/decluttering/DeclutterTestSupport.h"

namespace displaylisttest {

// A stacking and leadering rule: on unless switched off; its verdict for a pair comes from `decide` (accept
// every pair when none is given). It counts how often it is asked, and promises the reaches of locations and
// of places it is given (none while negative).
class TestRule : public CComObjectRootEx<CComSingleThreadModel>,
                 public IStackingRule,
                 public ILeaderingRule,
                 public IAutoGroupRule,
                 public IAutoGroupRuleReach,
                 public IAutoGroupRulePlaceReach {
 public:
  DECLARE_NOT_AGGREGATABLE(TestRule)
  BEGIN_COM_MAP(TestRule)
    COM_INTERFACE_ENTRY(IStackingRule)
    COM_INTERFACE_ENTRY(ILeaderingRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
    COM_INTERFACE_ENTRY(IAutoGroupRuleReach)
    COM_INTERFACE_ENTRY(IAutoGroupRulePlaceReach)
  END_COM_MAP()

  using Decide = std::function<VARIANT_BOOL(IUnknown* candidate, IUnknown* other)>;
  static CComPtr<TestRule> Make(Decide decide = {}, VARIANT_BOOL isOn = VARIANT_TRUE);

  STDMETHOD(Evaluate)(IDisplayList* list, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(Evaluate)(IDisplayList* list, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) override;
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_IsOn)(VARIANT_BOOL* value) override;
  STDMETHOD(put_IsOn)(VARIANT_BOOL value) override;
  STDMETHOD(get_Reach)(double* value) override;
  STDMETHOD(get_PlaceReach)(double* value) override;

  Decide decide;
  double reach = -1, placeReach = -1;
  VARIANT_BOOL isOn = VARIANT_TRUE;
  int asked = 0;
  IDisplayList* lastList = nullptr;

 private:
  VARIANT_BOOL Verdict(IDisplayList* list, IUnknown* candidate, IUnknown* other);
};

// A verdict that accepts pairs whose locations lie within `distance` (a leader by its start point).
TestRule::Decide Within(double distance);
// A verdict that accepts pairs whose places (IGroupLocation::QueryPlace) lie within `distance`.
TestRule::Decide PlacesWithin(double distance);
// The location of a graphic, stack (its point) or leader (its start point).
decluttertest::Pt LocationOf(IUnknown* item);

// A client callback: records every notification in `log` ("before draw", "after draw", "before <name>",
// "after <name>", "added <name> <count of the list then>", "leader <member count>"), cancels the whole draw
// when `cancelDraw`, and one graphic whose name is `cancelGraphic`.
class RecordingCallBack : public CComObjectRootEx<CComSingleThreadModel>, public ICallBack, public ICallBack2 {
 public:
  DECLARE_NOT_AGGREGATABLE(RecordingCallBack)
  BEGIN_COM_MAP(RecordingCallBack)
    COM_INTERFACE_ENTRY(ICallBack)
    COM_INTERFACE_ENTRY(ICallBack2)
  END_COM_MAP()

  static CComPtr<RecordingCallBack> Make();

  STDMETHOD(AfterDrawGraphic)(IDisplay* display, ICachedGraphic* graphic) override;
  STDMETHOD(BeforeDrawGraphic)(IDisplay* display, ICachedGraphic* graphic, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnAfterDraw)(IDisplay* display, VARIANT sender) override;
  STDMETHOD(OnBeforeDraw)(IDisplay* display, VARIANT sender, VARIANT_BOOL* cancel) override;
  STDMETHOD(OnGraphicAdded)(IDisplayList* list, ICachedGraphic* graphic) override;
  STDMETHOD(OnLeaderModified)(IDisplayList* list, IGraphicLeader* leader) override;
  STDMETHOD(OnGraphicChanged)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(OnGraphicCreated)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(OnGraphicDeleted)(ICachedGraphicLayer*, ICachedGraphic*, VARIANT_BOOL*) override { return E_NOTIMPL; }

  std::vector<std::string> log;
  // Run when told of an added graphic, after the log entry.
  std::function<void(ICachedGraphic*)> onAdded;
  bool cancelDraw = false;
  std::wstring cancelGraphic;
  HRESULT afterDrawResult = S_OK;
  // The sender's type and identity only: holding the sender would tie the list and its callback in a cycle.
  VARTYPE lastSenderType = VT_EMPTY;
  IUnknown* lastSender = nullptr;

 private:
  void RememberSender(const VARIANT& sender);
};

// The text of a graphic's name (its UID), a stack's or a leader's.
std::string NameOf(IUnknown* item);

class DisplayListTest : public decluttertest::DeclutterTest {
 protected:
  IForceElementDisplayListPtr NewList();
  // A unit of the shipped database at (x, y) of the size.
  IFEGraphicPtr Unit(double x, double y, const wchar_t* identifier = L"SFGPUCI----D---", double size = 1);
  // A unit bound to a test feature with the object identifier, standing at (x, y).
  IFEGraphicPtr FeatureUnit(LONG oid, double x, double y, const wchar_t* identifier = L"SFGPUCI----D---");
  IFeaturePtr PointFeature(LONG oid, double x, double y, const wchar_t* identifier = L"SFGPUCI----D---");
  // Adds a rule to the list's stacking or leadering rule set.
  static void AddStackingRule(IUnknown* list, TestRule* rule);
  static void AddLeaderingRule(IUnknown* list, TestRule* rule);
  static void SwitchOn(IUnknown* list, bool stacking, bool leadering);
  // The members of one of the list's sets, in order.
  static std::vector<IUnknownPtr> Members(ISet* set);
  static std::vector<IUnknownPtr> Singletons(IUnknown* list);
  static std::vector<IUnknownPtr> Stacks(IUnknown* list);
  static std::vector<IUnknownPtr> Leaders(IUnknown* list);
  static std::vector<IUnknownPtr> AllGraphics(IUnknown* list);
  static LONG CountOf(IUnknown* list);
};

}  // namespace displaylisttest
