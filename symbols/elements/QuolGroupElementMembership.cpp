// QuolGroupElement: defaults, the declutter and leader settings, membership and its keys, and the element
// and group interfaces handed to the inner group.
#include "platform/atl/ComError.h"
#include "symbols/elements/QuolGroupElement.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolStream.h"

namespace {

// A host object of the class, made the way the library makes every object.
template <class I>
ComSmartPtr<I> MakeGroupPart(REFCLSID clsid) {
  return ComSmartPtr<I>(clsid);
}

// Both pointers must name one object. A null first pointer gives false, so two nulls do not count
// as a match, and a set pointer never equals a null one.
bool SameGroupMember(IUnknown* a, IUnknown* b) {
  IUnknownPtr first(a), second(b);
  return first && first.GetInterfacePtr() == second.GetInterfacePtr();
}

// Builds a new line symbol on each call, so the declutter line and the leader line made in
// FinalConstruct are separate objects and a change to one does not show in the other.
ISimpleLineSymbolPtr BlackLine(double width) {
  auto line = MakeGroupPart<ISimpleLineSymbol>(CLSID_SimpleLineSymbol);
  platform::ThrowIfFailed(line->put_Color(HelperBot::GetRGBColor(0, 0, 0)));
  platform::ThrowIfFailed(line->put_Width(width));
  return line;
}

// A copy of the object the setter was given, through the interface the member holds.
template <class I>
ComSmartPtr<I> CopyForMember(IUnknown* given) {
  ComSmartPtr<I> copy(HelperBot::CloneIt(IClonePtr(given)));
  // The result is null when the clone does not answer I. Throwing here keeps a null out of the
  // member, and since the caller assigns after this returns, the old value survives a failure.
  if (!copy) platform::ThrowComError(E_FAIL);
  return copy;
}

}  // namespace

// Gives the element a full set of parts before its first use. MemberCount, AddElement,
// ClearElements and others use m_Group without a null test, so it has to exist from here on; ATL
// does not hand out an object whose FinalConstruct fails.
HRESULT QuolGroupElement::FinalConstruct() {
  return symbolstream::Guarded(this, [&] {
    m_DeclutterSymbol = BlackLine(2.0);
    m_LeaderLineSymbol = BlackLine(2.0);
    m_LeaderAnchor = MakeGroupPart<IPoint>(CLSID_Point);
    m_LeaderAnchorSymbol = MakeGroupPart<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
    platform::ThrowIfFailed(m_LeaderAnchorSymbol->put_Color(HelperBot::GetRGBColor(0, 0, 0)));
    platform::ThrowIfFailed(m_LeaderAnchorSymbol->put_Size(10.0));
    m_LeaderBase = MakeGroupPart<IPoint>(CLSID_Point);
    // The members live in this inner group and nowhere else in the class. The two bags made below
    // hold keyed geometries for them: where a member was when it joined, and where declutter puts
    // it.
    m_Group = MakeGroupPart<IGroupElement>(CLSID_GroupElement);
    m_AnchorKeys = MakeGroupPart<IGeometryBag>(CLSID_GeometryBag);
    m_DeclutterKeys = MakeGroupPart<IGeometryBag>(CLSID_GeometryBag);
  });
}

void QuolGroupElement::FinalRelease() {
  // ATL also runs FinalRelease when FinalConstruct has failed, so the group may still be null
  // here, and ClearKeys tests the bags for the same reason.
  if (m_Group) m_Group->ClearElements();
  ClearKeys();
}

STDMETHODIMP QuolGroupElement::get_DeclutterOption(quolDeclutterOptionEnum* option) {
  if (!option) return E_POINTER;
  *option = m_DeclutterOption;
  return S_OK;
}

// Changing the option first takes the members out of their decluttered places. The new option is
// stored before put_EnableDeclutter runs because RefreshDeclutterLists reads it to decide whether
// marker offsets are kept. Setting the option already held does nothing.
STDMETHODIMP QuolGroupElement::put_DeclutterOption(quolDeclutterOptionEnum option) {
  if (option == m_DeclutterOption) return S_OK;
  m_DeclutterOption = option;
  m_IsDirty = true;
  // Declutter is switched off for one pass and the flag is then put back. With the flag at
  // VARIANT_TRUE, the call refreshes the members towards their anchors; with VARIANT_FALSE it
  // returns at once and no member moves.
  const VARIANT_BOOL previous = m_EnableDeclutter;
  HRESULT hr = put_EnableDeclutter(VARIANT_FALSE);
  m_EnableDeclutter = previous;
  if (option == quolDeclutterStack || option == quolDeclutterLeader) m_ElementsChanged = true;
  return hr;
}

STDMETHODIMP QuolGroupElement::get_EnableDeclutter(VARIANT_BOOL* enable) {
  if (!enable) return E_POINTER;
  *enable = m_EnableDeclutter;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::put_EnableDeclutter(VARIANT_BOOL enable) {
  if (enable == m_EnableDeclutter) return S_OK;
  // The flag has to be stored before the refresh, which picks the declutter key or the anchor key
  // by its value.
  m_EnableDeclutter = enable;
  m_IsDirty = true;
  return symbolstream::Guarded(this, [&] { RefreshDeclutterLists(); });
}

STDMETHODIMP QuolGroupElement::get_StackQuadrant(quolQuadrantEnum* quadrant) {
  if (!quadrant) return E_POINTER;
  *quadrant = m_StackQuadrant;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::put_StackQuadrant(quolQuadrantEnum quadrant) {
  // Setting the quadrant it already has leaves m_IsDirty alone, so a no-op set does not make the
  // element look changed. The leader quadrant and visibility setters work the same way.
  if (quadrant != m_StackQuadrant) m_IsDirty = true;
  m_StackQuadrant = quadrant;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::get_LeaderQuadrant(quolQuadrantEnum* quadrant) {
  if (!quadrant) return E_POINTER;
  *quadrant = m_LeaderQuadrant;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::put_LeaderQuadrant(quolQuadrantEnum quadrant) {
  if (quadrant != m_LeaderQuadrant) m_IsDirty = true;
  m_LeaderQuadrant = quadrant;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::get_LeaderVisible(VARIANT_BOOL* visible) {
  if (!visible) return E_POINTER;
  *visible = m_LeaderVisible;
  return S_OK;
}

STDMETHODIMP QuolGroupElement::put_LeaderVisible(VARIANT_BOOL visible) {
  if (visible != m_LeaderVisible) m_IsDirty = true;
  m_LeaderVisible = visible;
  return S_OK;
}

namespace {

// Hands out the held object itself with a reference the caller must release. It is not a copy: a
// caller that edits it edits the member, and neither m_IsDirty nor m_ElementsChanged is set by
// that. The setters below, in contrast, store a clone. An empty member gives null with S_OK.
template <class I>
HRESULT GiveGroupPart(const ComSmartPtr<I>& held, I** out) {
  if (!out) return E_POINTER;
  *out = held.GetInterfacePtr();
  if (*out) (*out)->AddRef();
  return S_OK;
}

}  // namespace

STDMETHODIMP QuolGroupElement::get_DeclutterLineSymbol(ISimpleLineSymbol** symbol) {
  return GiveGroupPart(m_DeclutterSymbol, symbol);
}
STDMETHODIMP QuolGroupElement::get_LineSymbol(ISimpleLineSymbol** symbol) { return GiveGroupPart(m_LeaderLineSymbol, symbol); }
STDMETHODIMP QuolGroupElement::get_Anchor(IPoint** anchor) { return GiveGroupPart(m_LeaderAnchor, anchor); }
STDMETHODIMP QuolGroupElement::get_AnchorSymbol(ISimpleMarkerSymbol** symbol) {
  return GiveGroupPart(m_LeaderAnchorSymbol, symbol);
}
STDMETHODIMP QuolGroupElement::get_Base(IPoint** base) { return GiveGroupPart(m_LeaderBase, base); }
STDMETHODIMP QuolGroupElement::get_AnchorKeys(IGeometryBag** keys) { return GiveGroupPart(m_AnchorKeys, keys); }
STDMETHODIMP QuolGroupElement::get_DeclutterKeys(IGeometryBag** keys) { return GiveGroupPart(m_DeclutterKeys, keys); }

STDMETHODIMP QuolGroupElement::put_DeclutterLineSymbol(ISimpleLineSymbol* symbol) {
  if (!symbol) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    // The clone cuts the tie to the caller's object, so later edits to that object do not reach
    // the element.
    m_DeclutterSymbol = CopyForMember<ISimpleLineSymbol>(symbol);
    m_IsDirty = true;
  });
}

STDMETHODIMP QuolGroupElement::put_LineSymbol(ISimpleLineSymbol* symbol) {
  if (!symbol) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    m_LeaderLineSymbol = CopyForMember<ISimpleLineSymbol>(symbol);
    m_IsDirty = true;
  });
}

STDMETHODIMP QuolGroupElement::put_AnchorSymbol(ISimpleMarkerSymbol* symbol) {
  if (!symbol) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    m_LeaderAnchorSymbol = CopyForMember<ISimpleMarkerSymbol>(symbol);
    m_IsDirty = true;
  });
}

STDMETHODIMP QuolGroupElement::put_Anchor(IPoint* anchor) {
  if (!anchor) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    // An equal point ends the call with S_OK before either flag is set. The return leaves the
    // lambda, not the method itself.
    if (HelperBot::ComparePoints(anchor, m_LeaderAnchor)) return;
    m_LeaderAnchor = CopyForMember<IPoint>(anchor);
    // Unlike the symbol setters, moving the anchor or the base also sets m_ElementsChanged.
    m_ElementsChanged = true;
    m_IsDirty = true;
  });
}

STDMETHODIMP QuolGroupElement::put_Base(IPoint* base) {
  if (!base) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    if (HelperBot::ComparePoints(base, m_LeaderBase)) return;
    m_LeaderBase = CopyForMember<IPoint>(base);
    m_ElementsChanged = true;
    m_IsDirty = true;
  });
}

// --- Members and keys ---------------------------------------------------------------------------------------

CComBSTR QuolGroupElement::GetQuolSymbolUID(IElement* element) {
  // The UID comes from the marker's symbol, not from the element. An element that is no marker, a
  // symbol that cannot be read and a symbol without IQuolSymbol all end in a null string, which
  // the key methods treat as "no key" and not as an error.
  IMarkerElementPtr marker(element);
  if (!marker) return CComBSTR();
  IMarkerSymbolPtr symbol;
  if (FAILED(marker->get_Symbol(&symbol))) return CComBSTR();
  IQuolSymbolPtr quol(symbol);
  CComBSTR uid;
  if (quol) quol->get_UID(&uid);
  return uid;
}

bool QuolGroupElement::IsValidQuolElement(IElement* element) {
  IMarkerElementPtr marker(element);
  if (!marker) return false;
  IMarkerSymbolPtr symbol;
  // The symbol must answer IQuolMarkerSymbol; a marker element with another kind of symbol is
  // refused. AddElement uses this test to decide what may join.
  return SUCCEEDED(marker->get_Symbol(&symbol)) && IQuolMarkerSymbolPtr(symbol);
}

// Pairs the element's UID with a clone of its present geometry. Null means that there is no UID or
// no geometry to remember, and AddKey then leaves the bag as it is.
IGeometryPtr QuolGroupElement::GetElementKey(IElement* element) {
  CComBSTR uid = GetQuolSymbolUID(element);
  if (!uid || uid.Length() == 0) return nullptr;
  IGeometryPtr geometry;
  platform::ThrowIfFailed(element->get_Geometry(&geometry));
  if (!geometry) return nullptr;
  auto key = MakeGroupPart<IGeometryKey>(CLSID_GeometryKey);
  platform::ThrowIfFailed(key->put_UID(uid));
  // The key needs its own geometry, since a shared one would follow the element when it is moved
  // and the remembered place would be lost.
  platform::ThrowIfFailed(key->put_Geometry(CopyForMember<IGeometry>(geometry)));
  return IGeometryPtr(key);
}

// Walks the bag and matches by UID, not by object, so a cloned member still finds its key in a
// cloned bag. If symbols share a UID, the first matching key answers for all of them. The result
// is -1 for no match, no UID or no usable bag.
LONG QuolGroupElement::FindElementIndex(IGeometryBag* keys, IElement* element) {
  IGeometryCollectionPtr collection(keys);
  CComBSTR uid = GetQuolSymbolUID(element);
  LONG count = 0;
  if (!collection || !uid || uid.Length() == 0 || FAILED(collection->get_GeometryCount(&count))) return -1;
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr geometry;
    // An entry that cannot be read is passed over, so it does not hide a match further on.
    if (FAILED(collection->get_Geometry(i, &geometry))) continue;
    IGeometryKeyPtr key(geometry);
    CComBSTR keyUid;
    if (key && SUCCEEDED(key->get_UID(&keyUid)) && HelperBot::CompareBSTR(keyUid, uid)) return i;
  }
  return -1;
}

IGeometryPtr QuolGroupElement::LocateElementGeometry(IGeometryBag* keys, IElement* element) {
  const LONG index = FindElementIndex(keys, element);
  if (index < 0) return nullptr;
  IGeometryPtr geometry;
  // An index of 0 or more proves that the bag answered IGeometryCollection and that this entry is
  // a geometry key, so neither conversion needs a new test.
  platform::ThrowIfFailed(IGeometryCollectionPtr(keys)->get_Geometry(index, &geometry));
  IGeometryPtr located;
  platform::ThrowIfFailed(IGeometryKeyPtr(geometry)->get_Geometry(&located));
  return located;
}

// Keeps at most one key per UID in a bag: adding a UID that is present replaces its geometry.
// Adding one element twice, at (1,1) and then at (5,5), leaves one key, holding (5,5).
void QuolGroupElement::AddKey(IGeometryBag* keys, IElement* element) {
  IGeometryPtr key = GetElementKey(element);
  if (!key) return;
  // The old key goes after the new one has been built, so an element that yields no key does not
  // lose the one it has.
  RemoveKey(keys, element);
  platform::ThrowIfFailed(IGeometryCollectionPtr(keys)->AddGeometry(key, nullptr, nullptr));
}

void QuolGroupElement::RemoveKey(IGeometryBag* keys, IElement* element) {
  const LONG index = FindElementIndex(keys, element);
  if (index >= 0) platform::ThrowIfFailed(IGeometryCollectionPtr(keys)->RemoveGeometries(index, 1));
}

void QuolGroupElement::DeleteElementKeys(IElement* element) {
  RemoveKey(m_AnchorKeys, element);
  RemoveKey(m_DeclutterKeys, element);
}

void QuolGroupElement::ClearKeys() {
  if (m_AnchorKeys) m_AnchorKeys->SetEmpty();
  if (m_DeclutterKeys) m_DeclutterKeys->SetEmpty();
}

double QuolGroupElement::MarkerSize(IElement* element) {
  IMarkerElementPtr marker(element);
  IMarkerSymbolPtr symbol;
  double size = 0.0;
  if (marker && SUCCEEDED(marker->get_Symbol(&symbol)) && symbol) symbol->get_Size(&size);
  // Stays 0.0 for null, for elements that are no markers and for unreadable symbols, so they add
  // nothing to the leader height.
  return size;
}

LONG QuolGroupElement::MemberCount() const {
  LONG count = 0;
  platform::ThrowIfFailed(m_Group->get_ElementCount(&count));
  return count;
}

// Throws when the group cannot deliver the member, as MemberCount does, so both belong inside a
// Guarded call.
IElementPtr QuolGroupElement::Member(LONG index) const {
  IElementPtr element;
  platform::ThrowIfFailed(m_Group->get_Element(index, &element));
  return element;
}

// Null when there is no group or it does not answer IElement; the forwarding methods below turn
// that into E_NOINTERFACE.
IElementPtr QuolGroupElement::GroupAsElement() const {
  IElementPtr element;
  if (m_Group) m_Group->QueryInterface(IID_IElement, reinterpret_cast<void**>(&element));
  return element;
}

void QuolGroupElement::RefreshLeaderHeight() {
  const LONG count = MemberCount();
  if (count == 0) return;
  // The sum restarts from zero so that repeated calls do not pile up. Members of size 10, 12 and 8
  // give 30.
  m_LeaderHeight = 0.0;
  for (LONG i = 0; i < count; ++i) m_LeaderHeight += MarkerSize(Member(i));
}

// Puts the members where the option and the flag say. A member with declutter key (5,5) and anchor
// key (1,1) goes to (5,5) when declutter is on and to (1,1) when it is off. Callers set
// m_DeclutterOption and m_EnableDeclutter first.
void QuolGroupElement::RefreshDeclutterLists() {
  const LONG count = MemberCount();
  if (count == 0) return;
  for (LONG i = 0; i < count; ++i) {
    IElementPtr element = Member(i);
    IMarkerElementPtr marker(element);
    // Marker offsets are kept just for the stack option; under the others they are zeroed so that
    // a marker is drawn at its geometry.
    if (m_DeclutterOption != quolDeclutterStack && marker) {
      IMarkerSymbolPtr symbol;
      platform::ThrowIfFailed(marker->get_Symbol(&symbol));
      platform::ThrowIfFailed(symbol->put_XOffset(0.0));
      platform::ThrowIfFailed(symbol->put_YOffset(0.0));
      // Writing the symbol back makes the zeroed offsets reach the element whether get_Symbol gave
      // its own symbol or a copy.
      platform::ThrowIfFailed(marker->put_Symbol(symbol));
    }
    IGeometryPtr decluttered = LocateElementGeometry(m_DeclutterKeys, element);
    // A member without a declutter key was not given another place, so its geometry is left alone
    // in both states.
    if (!decluttered) continue;
    // A member that joined without an anchor stays where it is when declutter goes off.
    IGeometryPtr target = m_EnableDeclutter == VARIANT_TRUE ? decluttered : LocateElementGeometry(m_AnchorKeys, element);
    // The member gets a clone, so moving it later does not shift the stored key.
    if (target) platform::ThrowIfFailed(element->put_Geometry(CopyForMember<IGeometry>(target)));
  }
  platform::ThrowIfFailed(IGroupElement2Ptr(m_Group.GetInterfacePtr())->Refresh());
}

STDMETHODIMP QuolGroupElement::DeclutterElement(IElement* element, IGeometry* location) {
  // This test comes before the null checks, so under the other options the call is a harmless S_OK
  // even with null arguments.
  if (m_DeclutterOption != quolDeclutterManual) return S_OK;
  if (!element || !location) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    const LONG count = MemberCount();
    for (LONG i = 0; i < count; ++i) {
      IElementPtr member = Member(i);
      // An element that is not in the group matches nothing, and the call ends with S_OK and no
      // key added.
      if (!SameGroupMember(member, element)) continue;
      const bool off = m_EnableDeclutter == VARIANT_FALSE;
      IGeometryPtr remembered;
      // AddKey reads the place from the member itself, so the member has to stand at the new
      // location for a moment. With declutter off, a member at (1,1) sent to (5,5) gets the key
      // (5,5) and is put back at (1,1); with declutter on it stays at (5,5).
      if (off) platform::ThrowIfFailed(member->get_Geometry(&remembered));
      // Cloned before the move, so the remembered place cannot change along with the member's
      // geometry.
      if (off && remembered) remembered = CopyForMember<IGeometry>(remembered);
      platform::ThrowIfFailed(member->put_Geometry(location));
      AddKey(m_DeclutterKeys, member);
      if (off && remembered) platform::ThrowIfFailed(member->put_Geometry(remembered));
      return;
    }
  });
}

// Looks up the place the element had when it joined. The caller receives a clone and owns its
// reference, so editing it does not shift the stored anchor key.
STDMETHODIMP QuolGroupElement::LocateElementAnchor(IElement* element, IGeometry** location) {
  if (!element || !location) return E_POINTER;
  return symbolstream::Guarded(this, [&] {
    IGeometryPtr anchor = LocateElementGeometry(m_AnchorKeys, element);
    if (!anchor) return;
    *location = CopyForMember<IGeometry>(anchor).Detach();
  });
}

STDMETHODIMP QuolGroupElement::AddElement(IElement* element) {
  if (!element) return E_POINTER;
  // Elements of another kind are ignored with S_OK, so success does not prove that the element
  // joined.
  if (!IsValidQuolElement(element)) return S_OK;
  return symbolstream::Guarded(this, [&] {
    // The anchor key records the geometry the element has at this moment, which is where
    // RefreshDeclutterLists returns it when declutter goes off.
    AddKey(m_AnchorKeys, element);
    m_LeaderHeight += MarkerSize(element);
    m_ElementsChanged = true;
    platform::ThrowIfFailed(m_Group->AddElement(element));
  });
}

STDMETHODIMP QuolGroupElement::DeleteElement(IElement* element) {
  if (!element) return E_POINTER;
  // The group's own HRESULT is kept apart from the guard's, so the caller sees exactly what the
  // group answered unless an earlier step threw.
  HRESULT result = S_OK;
  HRESULT hr = symbolstream::Guarded(this, [&] {
    // The keys are found through the UID of the element passed in, so they can be removed before
    // the group lets go of it.
    DeleteElementKeys(element);
    if (m_LeaderHeight > 0.0) m_LeaderHeight -= MarkerSize(element);
    m_ElementsChanged = true;
    result = m_Group->DeleteElement(element);
  });
  return FAILED(hr) ? hr : result;
}

STDMETHODIMP QuolGroupElement::ClearElements() {
  ClearKeys();
  m_ElementsChanged = true;
  return m_Group->ClearElements();
}

STDMETHODIMP QuolGroupElement::putref_Elements(IEnumElement* elements) {
  m_ElementsChanged = true;
  HRESULT result = m_Group->putref_Elements(elements);
  // The whole member set may have changed, so the height is summed anew. If both steps fail, the
  // group's error is the one returned.
  HRESULT hr = symbolstream::Guarded(this, [&] { RefreshLeaderHeight(); });
  return FAILED(result) ? result : hr;
}

STDMETHODIMP QuolGroupElement::get_Elements(IEnumElement** elements) {
  return m_Group->get_Elements(elements);
}
STDMETHODIMP QuolGroupElement::get_ElementCount(LONG* count) { return m_Group->get_ElementCount(count); }
STDMETHODIMP QuolGroupElement::get_Element(LONG index, IElement** element) { return m_Group->get_Element(index, element); }
STDMETHODIMP QuolGroupElement::Refresh() {
  IGroupElement2Ptr group(m_Group.GetInterfacePtr());
  return group ? group->Refresh() : E_NOINTERFACE;
}

// --- The inner group's element interfaces --------------------------------------------------------------------

STDMETHODIMP QuolGroupElement::get_Geometry(IGeometry** geometry) {
  // The interface is asked for on each call and not cached, because Assign, Load and Deserialize
  // replace m_Group and a cached pointer would go on serving the old group. The methods down to
  // put_Locked follow the same pattern; the spatial reference pair does it with IGraphicElement.
  IElementPtr group = GroupAsElement();
  return group ? group->get_Geometry(geometry) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::put_Geometry(IGeometry* geometry) {
  IElementPtr group = GroupAsElement();
  return group ? group->put_Geometry(geometry) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::get_SelectionTracker(ISelectionTracker** tracker) {
  IElementPtr group = GroupAsElement();
  return group ? group->get_SelectionTracker(tracker) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::HitTest(double x, double y, double tolerance, VARIANT_BOOL* hit) {
  IElementPtr group = GroupAsElement();
  return group ? group->HitTest(x, y, tolerance, hit) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::Activate(IDisplay* display) {
  IElementPtr group = GroupAsElement();
  return group ? group->Activate(display) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::Deactivate() {
  IElementPtr group = GroupAsElement();
  return group ? group->Deactivate() : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::get_Locked(VARIANT_BOOL* locked) {
  IElementPtr group = GroupAsElement();
  return group ? group->get_Locked(locked) : E_NOINTERFACE;
}
STDMETHODIMP QuolGroupElement::put_Locked(VARIANT_BOOL locked) {
  IElementPtr group = GroupAsElement();
  return group ? group->put_Locked(locked) : E_NOINTERFACE;
}

STDMETHODIMP QuolGroupElement::get_SpatialReference(ISpatialReference** reference) {
  IGraphicElementPtr graphic(m_Group.GetInterfacePtr());
  return graphic ? graphic->get_SpatialReference(reference) : E_NOINTERFACE;
}

STDMETHODIMP QuolGroupElement::putref_SpatialReference(ISpatialReference* reference) {
  IGraphicElementPtr graphic(m_Group.GetInterfacePtr());
  return graphic ? graphic->putref_SpatialReference(reference) : E_NOINTERFACE;
}
