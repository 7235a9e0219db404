/*
 * Builds the helpers with which display list tests steer and inspect a list. A TestRule hands both
 * grouping overloads to one verdict function, which Within and PlacesWithin supply as distance
 * checks, and RecordingCallBack turns notifications into log strings kept in the order they
 * arrive. The fixture creates lists and graphics, puts rules into the list's sets and copies its
 * result sets into vectors. Rules and callbacks are reference counted and come from their Make
 * functions, while the list and sender pointers they note down hold no reference.
 */
#include "tests/core/displaylist/DisplayListTestSupport.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"

namespace displaylisttest {

// CreateInstance returns an object with a reference count of zero; the CComPtr takes the first
// reference, and from then on the rule lives as long as someone holds one.
CComPtr<TestRule> TestRule::Make(Decide decide, VARIANT_BOOL isOn) {
  CComObject<TestRule>* made = nullptr;
  CComObject<TestRule>::CreateInstance(&made);
  CComPtr<TestRule> rule(made);
  rule->decide = std::move(decide);
  rule->isOn = isOn;
  return rule;
}

// Both Evaluate overloads end here, so `asked` counts stacking and leadering questions together.
VARIANT_BOOL TestRule::Verdict(IDisplayList* list, IUnknown* candidate, IUnknown* other) {
  ++asked;
  lastList = list;
  return decide ? decide(candidate, other) : VARIANT_TRUE;
}

STDMETHODIMP TestRule::Evaluate(IDisplayList* list, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) {
  *accept = Verdict(list, candidate, other);
  return S_OK;
}

STDMETHODIMP TestRule::Evaluate(IDisplayList* list, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) {
  *accept = Verdict(list, candidate, other);
  return S_OK;
}

STDMETHODIMP TestRule::get_IsOn(VARIANT_BOOL* value) {
  *value = isOn;
  return S_OK;
}

STDMETHODIMP TestRule::put_IsOn(VARIANT_BOOL value) {
  isOn = value;
  return S_OK;
}

STDMETHODIMP TestRule::get_Reach(double* value) {
  if (!value) return E_POINTER;
  *value = reach;
  return S_OK;
}

STDMETHODIMP TestRule::get_PlaceReach(double* value) {
  if (!value) return E_POINTER;
  *value = placeReach;
  return S_OK;
}

decluttertest::Pt LocationOf(IUnknown* item) {
  IGeometryPtr geometry;
  ICachedGraphicPtr(item)->get_Geometry(&geometry);
  // Building the ILinePtr queries the interface and leaves null when the geometry is no line, so a
  // leader yields its start point and a point falls through to the last return.
  if (ILinePtr line = geometry) {
    IPointPtr start;
    line->get_FromPoint(&start);
    return decluttertest::PointOf(start);
  }
  return decluttertest::PointOf(IPointPtr(geometry));
}

TestRule::Decide Within(double distance) {
  return [distance](IUnknown* candidate, IUnknown* other) {
    const decluttertest::Pt a = LocationOf(candidate), b = LocationOf(other);
    // The limit itself is accepted: with Within(5), (0, 0) and (3, 4) are exactly 5 apart and
    // pass.
    return std::hypot(a.x - b.x, a.y - b.y) <= distance ? VARIANT_TRUE : VARIANT_FALSE;
  };
}

TestRule::Decide PlacesWithin(double distance) {
  return [distance](IUnknown* candidate, IUnknown* other) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    // Anything but S_OK, S_FALSE included, means there is no place to compare, and the pair is
    // refused rather than measured from (0, 0).
    if (IGroupLocationPtr(candidate)->QueryPlace(&ax, &ay) != S_OK || IGroupLocationPtr(other)->QueryPlace(&bx, &by) != S_OK)
      return VARIANT_FALSE;
    return std::hypot(ax - bx, ay - by) <= distance ? VARIANT_TRUE : VARIANT_FALSE;
  };
}

std::string NameOf(IUnknown* item) {
  CComBSTR name;
  ICachedGraphicPtr(item)->get_Name(&name);
  std::wstring text(name.m_str ? name.m_str : L"");
  // Each wide character is cut to a char, which keeps ASCII names whole but not others.
  return std::string(text.begin(), text.end());
}

CComPtr<RecordingCallBack> RecordingCallBack::Make() {
  CComObject<RecordingCallBack>* made = nullptr;
  CComObject<RecordingCallBack>::CreateInstance(&made);
  return CComPtr<RecordingCallBack>(made);
}

STDMETHODIMP RecordingCallBack::AfterDrawGraphic(IDisplay*, ICachedGraphic* graphic) {
  log.push_back("after " + NameOf(graphic));
  return S_OK;
}

STDMETHODIMP RecordingCallBack::BeforeDrawGraphic(IDisplay*, ICachedGraphic* graphic, VARIANT_BOOL* cancel) {
  log.push_back("before " + NameOf(graphic));
  CComBSTR name;
  graphic->get_Name(&name);
  // The log entry is already written, so a cancelled graphic still shows its "before" line. An
  // empty cancelGraphic cancels nothing, and *cancel is left untouched unless the name matches.
  if (!cancelGraphic.empty() && name.m_str && cancelGraphic == name.m_str) *cancel = VARIANT_TRUE;
  return S_OK;
}

void RecordingCallBack::RememberSender(const VARIANT& sender) {
  lastSenderType = sender.vt;
  // punkVal and pdispVal share storage in the VARIANT, so one read serves both types; any other
  // type gives null.
  lastSender = sender.vt == VT_UNKNOWN || sender.vt == VT_DISPATCH ? sender.punkVal : nullptr;
}

STDMETHODIMP RecordingCallBack::OnAfterDraw(IDisplay*, VARIANT sender) {
  log.push_back("after draw");
  RememberSender(sender);
  return afterDrawResult;
}

STDMETHODIMP RecordingCallBack::OnBeforeDraw(IDisplay*, VARIANT sender, VARIANT_BOOL* cancel) {
  log.push_back("before draw");
  RememberSender(sender);
  if (cancelDraw) *cancel = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP RecordingCallBack::OnGraphicAdded(IDisplayList* list, ICachedGraphic* graphic) {
  LONG count = -1;
  list->get_Count(&count);
  log.push_back("added " + NameOf(graphic) + " " + std::to_string(count));
  if (onAdded) onAdded(graphic);
  return S_OK;
}

STDMETHODIMP RecordingCallBack::OnLeaderModified(IDisplayList*, IGraphicLeader* leader) {
  LONG count = 0;
  leader->get_Count(&count);
  log.push_back("leader " + std::to_string(count));
  return S_OK;
}

IForceElementDisplayListPtr DisplayListTest::NewList() {
  return IForceElementDisplayListPtr(Create<IForceElementDisplayList>(CLSID_ForceElementDisplayList));
}

IFEGraphicPtr DisplayListTest::Unit(double x, double y, const wchar_t* identifier, double size) {
  return Make(identifier, x, y, size);
}

IFeaturePtr DisplayListTest::PointFeature(LONG oid, double x, double y, const wchar_t* identifier) {
  return graphictest::ShapedFeature::Make(Point(x, y), oid, {{L"Symbol_ID", L"", CComVariant(identifier)}});
}

IFEGraphicPtr DisplayListTest::FeatureUnit(LONG oid, double x, double y, const wchar_t* identifier) {
  IFEGraphicPtr graphic = Unit(x, y, identifier);
  IFeatureGraphicPtr(graphic)->putref_Feature(PointFeature(oid, x, y, identifier));
  return graphic;
}

void DisplayListTest::AddStackingRule(IUnknown* list, TestRule* rule) {
  ISetPtr rules;
  IStackingPropertiesPtr(list)->get_StackRuleSet(&rules);
  // No put follows, so this works only if the getter hands out the list's own set and not a copy.
  rules->Add(rule->GetUnknown());
}

void DisplayListTest::AddLeaderingRule(IUnknown* list, TestRule* rule) {
  ISetPtr rules;
  ILeaderingPropertiesPtr(list)->get_LeaderRuleSet(&rules);
  rules->Add(rule->GetUnknown());
}

void DisplayListTest::SwitchOn(IUnknown* list, bool stacking, bool leadering) {
  IStackingPropertiesPtr(list)->put_IsStackingEnabled(stacking ? VARIANT_TRUE : VARIANT_FALSE);
  ILeaderingPropertiesPtr(list)->put_IsLeaderingEnabled(leadering ? VARIANT_TRUE : VARIANT_FALSE);
}

std::vector<IUnknownPtr> DisplayListTest::Members(ISet* set) {
  std::vector<IUnknownPtr> members;
  // The set carries its own read position, so it is rewound first; otherwise a set already read to
  // its end would come back empty. The vector holds references, which keeps the members alive
  // after the set is released.
  set->Reset();
  IUnknownPtr member;
  while (set->Next(&member) == S_OK) members.push_back(member);
  return members;
}

std::vector<IUnknownPtr> DisplayListTest::Singletons(IUnknown* list) {
  ISetPtr set;
  IForceElementDisplayListPtr(list)->get_Graphics(&set);
  return Members(set);
}

std::vector<IUnknownPtr> DisplayListTest::Stacks(IUnknown* list) {
  ISetPtr set;
  IForceElementDisplayListPtr(list)->get_Stacks(&set);
  return Members(set);
}

std::vector<IUnknownPtr> DisplayListTest::Leaders(IUnknown* list) {
  ISetPtr set;
  IForceElementDisplayListPtr(list)->get_Leaders(&set);
  return Members(set);
}

std::vector<IUnknownPtr> DisplayListTest::AllGraphics(IUnknown* list) {
  ISetPtr set;
  IForceElementDisplayListPtr(list)->get_AllForceElements(&set);
  return Members(set);
}

LONG DisplayListTest::CountOf(IUnknown* list) {
  // A result of -1 in a failed check means that the getter wrote nothing, which a start at 0 would
  // pass off as an empty list.
  LONG count = -1;
  IDisplayListPtr(list)->get_Count(&count);
  return count;
}

}  // namespace displaylisttest
