#include "core/drawing/EchelonOrdering.h"

#include <optional>
#include <string>

#include "core/decluttering/GroupMembership.h"
#include "core/records/CloneHelpers.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/CurveInterfaces.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"

namespace {

struct Key {
  bool headquarters = false;
  int echelon = 0;
};

// The names of a unit: its own and its parent's.
struct Names {
  std::wstring name;
  std::wstring parent;
};

std::wstring Text(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }


// What an entry sorts by: its own force-element graphic, or the current graphic of a stack.
Key KeyOf(ICachedGraphic* entry) {
  IFEGraphicPtr graphic;
  if (IGraphicStackPtr stack = entry) {
    CComPtr<IStackable> current;
    stack->get_CurrentGraphic(&current);
    graphic = current.p;
  } else {
    graphic = entry;
  }
  if (!graphic) return Key{};
  return Key{InternalHelper::IsHQ(graphic), InternalHelper::EchelonType(graphic)};
}

// Whether an entry with key `entry` goes before a listed entry with key `listed`.
bool GoesBefore(const Key& entry, const Key& listed) {
  if (entry.headquarters != listed.headquarters) return entry.headquarters;
  return entry.echelon >= listed.echelon;
}

// A property of the force element as text; the empty text when it holds anything else.
std::wstring PropertyText(IPropertySet* properties, BSTR key) {
  CComVariant value;
  if (!properties || FAILED(properties->GetProperty(key, &value)) || value.vt != VT_BSTR) return std::wstring();
  return Text(value.bstrVal);
}

// The names of a graphic: from its feature when it has one, else from its force element's properties; none
// without either.
std::optional<Names> NamesOf(IFeatureGraphic* graphic) {
  if (!graphic) return std::nullopt;
  CComBSTR nameKey = LoadResourceString(quolcore2_strings::kPropertyName);
  CComBSTR parentKey = LoadResourceString(quolcore2_strings::kPropertyParent);
  CComPtr<IPropertySet> fieldNames;
  CComPtr<IFeature> feature;
  graphic->get_FieldNameSet(&fieldNames);
  graphic->get_Feature(&feature);
  if (feature) {
    return Names{Text(InternalHelper::ReturnAttributeValue(fieldNames, feature, nameKey)),
                 Text(InternalHelper::ReturnAttributeValue(fieldNames, feature, parentKey))};
  }
  IFEGraphicPtr feGraphic(graphic);
  CComPtr<IForceElement> element;
  if (feGraphic) feGraphic->get_ForceElement(&element);
  if (!element) return std::nullopt;
  CComPtr<IPropertySet> properties;
  element->get_PropertySet(&properties);
  return Names{PropertyText(properties, nameKey), PropertyText(properties, parentKey)};
}

bool IsHeadquarters(IUnknown* entry) {
  IFEGraphicPtr graphic(entry);
  return InternalHelper::IsHQ(graphic);
}

}  // namespace

bool EchelonOrdering::IsHQ(IFEGraphic* pGraphic) {
  if (!pGraphic) return false;
  quolMessageStringType record{};
  if (FAILED(pGraphic->get_MessageString(&record))) return false;
  return InternalHelper::IsHeadquartersModifier(record.strModifierA11);
}

int EchelonOrdering::EchelonType(IFEGraphic* pGraphic) {
  if (!pGraphic) return 0;
  // The graphic keeps the record's strings.
  quolMessageStringType record{};
  if (FAILED(pGraphic->get_MessageString(&record)) || SysStringLen(record.strModifierB12) == 0) return 0;
  return static_cast<int>(record.strModifierB12[0]);
}

GRAPHIC_LIST EchelonOrdering::OrderByEchelons(IGraphicGroup* group) {
  GRAPHIC_LIST ordered;
  std::list<Key> keys;  // beside `ordered`, entry for entry
  LONG count = 0;
  group->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<ICachedGraphic> entry;
    group->get_Item(i, &entry);
    const Key key = KeyOf(entry);
    auto place = ordered.begin();
    auto placeKey = keys.begin();
    while (place != ordered.end() && !GoesBefore(key, *placeKey)) {
      ++place;
      ++placeKey;
    }
    ordered.insert(place, entry);
    keys.insert(placeKey, key);
  }
  return ordered;
}

void EchelonOrdering::Refill(IUnknown* pLeader, GRAPHIC_LIST& finished, bool bAscending) {
  IGraphicGroupPtr group(pLeader);
  ICachedGraphicPtr leader(pLeader);
  CComPtr<IGeometry> geometry;
  leader->get_Geometry(&geometry);
  ICurvePtr line(GetClonedPtr<IGeometry>(geometry));
  CComPtr<IPoint> end;
  platform::ThrowIfFailed(line->get_ToPoint(&end));

  if (!bAscending) finished.reverse();
  std::vector<IUnknown*> order;
  for (const CComPtr<ICachedGraphic>& entry : finished) order.push_back(entry);
  // The core's leader takes the order in one step; any other group is emptied and given its entries again.
  IGroupMembershipPtr members(pLeader);
  if (!members || members->Reorder(order) != S_OK) {
    group->Clear();
    for (const CComPtr<ICachedGraphic>& entry : finished) group->Add(entry);
  }
  finished.clear();
  leader->putref_Geometry(end);
}

void EchelonOrdering::SortGroupByEchelons(IUnknown* pLeader, bool bAscending) {
  IGraphicGroupPtr group(pLeader);
  if (!group || !ICachedGraphicPtr(pLeader)) platform::ThrowComError(E_POINTER);
  GRAPHIC_LIST ordered = OrderByEchelons(group);
  Refill(pLeader, ordered, bAscending);
}

void EchelonOrdering::SortGroupByParentEchelons(IUnknown* pLeader, bool bAscending) {
  IGraphicGroupPtr group(pLeader);
  if (!group || !ICachedGraphicPtr(pLeader)) platform::ThrowComError(E_POINTER);
  GRAPHIC_LIST ordered = OrderByEchelons(group);
  GRAPHIC_LIST regrouped;
  AddUnits(ordered, regrouped);
  ordered.clear();
  Refill(pLeader, regrouped, bAscending);
}

void EchelonOrdering::AddUnits(GRAPHIC_LIST& Master, GRAPHIC_LIST& Working) {
  std::vector<bool> handled(Master.size(), false);
  LONG position = 0;
  for (auto entry = Master.begin(); entry != Master.end(); ++entry, ++position) {
    if (handled[position]) continue;
    Working.push_back(*entry);
    handled[position] = true;
    if (IsHeadquarters(*entry)) {
      IFeatureGraphicPtr parent(entry->p);
      AddChildren(parent, Master, position + 1, std::next(entry), Working, handled);
    }
  }
}

void EchelonOrdering::AddChildren(IFeatureGraphic* pParent, GRAPHIC_LIST& Master, LONG Index,
                                  GRAPHIC_LIST::iterator iter, GRAPHIC_LIST& Working, std::vector<bool>& Handled) {
  const std::optional<Names> parent = NamesOf(pParent);
  if (!parent) return;
  GRAPHIC_LIST childHQs;
  LONG position = Index;
  for (auto entry = iter; entry != Master.end(); ++entry, ++position) {
    // An entry whose names cannot be read (a stack) is never a child.
    IFeatureGraphicPtr candidate(entry->p);
    if (!candidate) continue;
    const std::optional<Names> names = NamesOf(candidate);
    if (!names) return;
    if (names->parent.empty() || names->parent != parent->name) continue;
    if (IsHeadquarters(*entry) && names->name != parent->name) {
      // A headquarters placed already is not followed again: repeated names must not loop.
      if (Handled[position]) continue;
      childHQs.push_back(*entry);
    } else {
      Working.push_back(*entry);
    }
    Handled[position] = true;
  }
  for (const CComPtr<ICachedGraphic>& headquarters : childHQs) {
    Working.push_back(headquarters);
    IFeatureGraphicPtr child(headquarters.p);
    AddChildren(child, Master, Index, iter, Working, Handled);
  }
}
