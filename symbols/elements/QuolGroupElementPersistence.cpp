// QuolGroupElement: moving, copying, comparing, and the stream and XML forms. A load or an XML read that
// fails changes nothing.
#include <vector>

#include "platform/atl/ComError.h"
#include "symbols/elements/QuolGroupElement.h"
#include "symbols/elements/ReplacingLoad.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"


namespace {

// The terms add up to 20 and follow the order of Save: the header, the option, the enable flag,
// the two quadrants and the visible flag. A plain value added to Save needs a term here too, or
// GetSizeMax reports too little.
constexpr ULONGLONG kGroupElementFixedBytes = 4 + 4 + 2 + 4 + 4 + 2;

// These texts are part of the XML form and must stay matched with DeclutterOptionFromText. A value
// outside the enumeration is written as "None".
const wchar_t* DeclutterOptionText(quolDeclutterOptionEnum option) {
  switch (option) {
    case quolDeclutterLeader: return L"Leader";
    case quolDeclutterManual: return L"Manual";
    case quolDeclutterStack: return L"Stack";
    default: return L"None";
  }
}

// The match is exact and case-sensitive: "Stack" gives the stack option, while "stack" or an
// unknown word gives quolDeclutterNone and no error.
quolDeclutterOptionEnum DeclutterOptionFromText(const std::wstring& text) {
  if (text == L"Leader") return quolDeclutterLeader;
  if (text == L"Manual") return quolDeclutterManual;
  if (text == L"Stack") return quolDeclutterStack;
  return quolDeclutterNone;
}

// The quadrant texts of the XML form ("UppertLeft" as the form has always spelled it); values outside the
// four are written as the fallback's text.
const wchar_t* QuadrantText(quolQuadrantEnum quadrant, quolQuadrantEnum fallback) {
  switch (quadrant) {
    case quolQuadrantLR: return L"LowerRight";
    case quolQuadrantLL: return L"LowerLeft";
    case quolQuadrantUR: return L"UpperRight";
    case quolQuadrantUL: return L"UppertLeft";
    // Just two fallbacks are told apart: quolQuadrantLR gives "LowerRight" and any other gives
    // "UpperRight". An out-of-range stack quadrant, written with the LR fallback, therefore
    // becomes "LowerRight".
    default: return fallback == quolQuadrantLR ? L"LowerRight" : L"UpperRight";
  }
}

quolQuadrantEnum QuadrantFromText(const std::wstring& text, quolQuadrantEnum fallback) {
  if (text == L"LowerRight") return quolQuadrantLR;
  if (text == L"LowerLeft") return quolQuadrantLL;
  if (text == L"UpperRight") return quolQuadrantUR;
  // Must keep the same spelling as QuadrantText, or a saved upper left quadrant would come back as
  // the fallback.
  if (text == L"UppertLeft") return quolQuadrantUL;
  return fallback;
}

// The null test is needed because a std::wstring must not be built from a null pointer. Passing
// the length keeps any embedded null characters.
std::wstring TextOfBstr(const CComBSTR& text) { return text ? std::wstring(text, text.Length()) : std::wstring(); }

// A copy of the object through the interface the member holds.
template <class I>
ComSmartPtr<I> CopyOfPart(IUnknown* part) {
  ComSmartPtr<I> copy(HelperBot::CloneIt(IClonePtr(part)));
  // Assign makes its copies before it touches a member, so throwing here leaves the target as it
  // was.
  if (!copy) platform::ThrowComError(E_FAIL);
  return copy;
}

// The object of a present element, which must answer I (E_INVALIDARG with error information otherwise).
template <class I>
ComSmartPtr<I> ReadGroupObject(IXMLSerializeData* data, BSTR name, const wchar_t* typeName) {
  const LONG index = symbolxml::Find(data, name);
  // An absent element gives null and no error. Deserialize relies on this to keep the object it
  // already has, so a null from here means "not given".
  if (index < 0) return nullptr;
  IUnknown* object = nullptr;
  platform::ThrowIfFailed(data->GetObject(index, BSTR_XML_NS_VEXO, CComBSTR(typeName), &object));
  // The false argument makes the pointer take over the reference that GetObject returned; adding
  // another would leak the object.
  IUnknownPtr held(object, false);
  if (!held) return nullptr;
  ComSmartPtr<I> typed(held);
  if (!typed) {
    std::wstring message = L"The element \"" + std::wstring(name) + L"\" holds no object of the kind it needs.";
    // The error text is set before the throw, so the caller gets the name of the offending element
    // along with E_INVALIDARG.
    platform::ReportErrorText(L"QuolGroupElement", IID_IXMLSerialize, E_INVALIDARG, message.c_str());
    platform::ThrowComError(E_INVALIDARG);
  }
  return typed;
}

}  // namespace

// --- ITransform2D -------------------------------------------------------------------------------------------

template <class Call>
HRESULT QuolGroupElement::TransformAll(Call call) {
  // Applies one transformation to both key bags, the leader's anchor and base, and the inner
  // group, so that the remembered places keep their position relative to the members. After
  // Move(2, 0), an anchor key at (1,1) is at (3,1) and a declutter key at (5,5) is at (7,5).
  // Without the bags, the next declutter refresh would pull members back to where they were before
  // the move.
  return symbolstream::Guarded(this, [&] {
    for (IUnknown* part : {static_cast<IUnknown*>(m_AnchorKeys), static_cast<IUnknown*>(m_DeclutterKeys),
                           static_cast<IUnknown*>(m_LeaderAnchor), static_cast<IUnknown*>(m_LeaderBase)}) {
      ITransform2DPtr transform(part);
      // These four parts are optional: one that is null or does not answer ITransform2D is
      // skipped, and its HRESULT is not looked at. The inner group below must take part, and its
      // failure becomes the result.
      if (transform) call(transform.GetInterfacePtr());
    }
    ITransform2DPtr group(m_Group.GetInterfacePtr());
    if (!group) platform::ThrowComError(E_NOINTERFACE);
    platform::ThrowIfFailed(call(group.GetInterfacePtr()));
  });
}

STDMETHODIMP QuolGroupElement::Move(double dx, double dy) {
  return TransformAll([&](ITransform2D* t) { return t->Move(dx, dy); });
}
STDMETHODIMP QuolGroupElement::MoveVector(ILine* vector) {
  return TransformAll([&](ITransform2D* t) { return t->MoveVector(vector); });
}
STDMETHODIMP QuolGroupElement::Scale(IPoint* origin, double sx, double sy) {
  return TransformAll([&](ITransform2D* t) { return t->Scale(origin, sx, sy); });
}
STDMETHODIMP QuolGroupElement::Rotate(IPoint* origin, double angle) {
  return TransformAll([&](ITransform2D* t) { return t->Rotate(origin, angle); });
}
STDMETHODIMP QuolGroupElement::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  return TransformAll([&](ITransform2D* t) { return t->Transform(direction, transformation); });
}

// --- IClone -------------------------------------------------------------------------------------------------

STDMETHODIMP QuolGroupElement::Clone(IClone** clone) {
  return symbolstream::Guarded(clone, [&] {
    *clone = nullptr;
    IClonePtr copy(CLSID_QuolGroupElement);
    // Clone leaves all copying to Assign, so a new member has to be added there alone for both to
    // carry it. If Assign throws, the smart pointer releases the half-made copy and the caller's
    // pointer stays null.
    platform::ThrowIfFailed(copy->Assign(this));
    *clone = copy.Detach();
  });
}

// Works in three stages: read everything from the source through its public interfaces, clone the
// parts, then store them. An error while reading or cloning thus leaves this element unchanged.
STDMETHODIMP QuolGroupElement::Assign(IClone* source) {
  IQuolGroupElementPtr group(source);
  IQuolDeclutterElementPtr declutter(source);
  IQuolStackElementPtr stack(source);
  IQuolLeaderElementPtr leader(source);
  // The source must answer all four interfaces; a null or foreign source ends here with
  // E_INVALIDARG.
  if (!group || !declutter || !stack || !leader) return E_INVALIDARG;
  return symbolstream::Guarded(this, [&] {
    // The getters overwrite these starting values, and a getter that fails throws, so the defaults
    // do not reach the members.
    quolDeclutterOptionEnum option = quolDeclutterNone;
    VARIANT_BOOL enable = VARIANT_FALSE, visible = VARIANT_TRUE;
    quolQuadrantEnum stackQuadrant = quolQuadrantLR, leaderQuadrant = quolQuadrantUR;
    platform::ThrowIfFailed(group->get_DeclutterOption(&option));
    platform::ThrowIfFailed(group->get_EnableDeclutter(&enable));
    platform::ThrowIfFailed(stack->get_StackQuadrant(&stackQuadrant));
    platform::ThrowIfFailed(leader->get_LeaderQuadrant(&leaderQuadrant));
    platform::ThrowIfFailed(leader->get_LeaderVisible(&visible));
    ISimpleLineSymbolPtr declutterSymbol, leaderLine;
    IGeometryBagPtr anchorKeys, declutterKeys;
    IPointPtr anchor, base;
    ISimpleMarkerSymbolPtr anchorSymbol;
    platform::ThrowIfFailed(declutter->get_DeclutterLineSymbol(&declutterSymbol));
    platform::ThrowIfFailed(declutter->get_AnchorKeys(&anchorKeys));
    platform::ThrowIfFailed(declutter->get_DeclutterKeys(&declutterKeys));
    platform::ThrowIfFailed(leader->get_LineSymbol(&leaderLine));
    platform::ThrowIfFailed(leader->get_Anchor(&anchor));
    platform::ThrowIfFailed(leader->get_AnchorSymbol(&anchorSymbol));
    platform::ThrowIfFailed(leader->get_Base(&base));
    // Copies of everything: a copy that shared the bags, points or symbols would move and change with its
    // source.
    auto declutterSymbolCopy = CopyOfPart<ISimpleLineSymbol>(declutterSymbol);
    auto anchorKeysCopy = CopyOfPart<IGeometryBag>(anchorKeys);
    auto declutterKeysCopy = CopyOfPart<IGeometryBag>(declutterKeys);
    auto leaderLineCopy = CopyOfPart<ISimpleLineSymbol>(leaderLine);
    auto anchorCopy = CopyOfPart<IPoint>(anchor);
    auto anchorSymbolCopy = CopyOfPart<ISimpleMarkerSymbol>(anchorSymbol);
    auto baseCopy = CopyOfPart<IPoint>(base);
    IClonePtr members(CLSID_GroupElement);
    // The new group is filled from the source element itself, not from its inner group. m_Group is
    // not touched until this has succeeded.
    platform::ThrowIfFailed(members->Assign(source));

    // The reading and cloning that can fail lies above this line; keep new steps of that kind
    // there, so that a failure cannot leave a mix of old and new parts.
    m_DeclutterOption = option;
    m_EnableDeclutter = enable;
    m_DeclutterSymbol = declutterSymbolCopy;
    m_AnchorKeys = anchorKeysCopy;
    m_DeclutterKeys = declutterKeysCopy;
    m_StackQuadrant = stackQuadrant;
    m_LeaderQuadrant = leaderQuadrant;
    m_LeaderVisible = visible;
    m_LeaderLineSymbol = leaderLineCopy;
    m_LeaderAnchor = anchorCopy;
    m_LeaderAnchorSymbol = anchorSymbolCopy;
    m_LeaderBase = baseCopy;
    m_Group = IGroupElementPtr(members);
    m_ElementsChanged = true;
    // The height is worked out from the members, so this must follow the assignment of m_Group;
    // run earlier, it would sum the old group.
    RefreshLeaderHeight();
  });
}

// The answer starts as VARIANT_FALSE, so each early return below means "not equal" with S_OK.
// Plain settings are compared first, then the symbols, bags and points, and the members last. The
// leader height and the change flags take no part.
STDMETHODIMP QuolGroupElement::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return symbolstream::Guarded(this, [&] {
    IQuolGroupElementPtr group(other);
    // A null or an object of another class is simply unequal, not an error.
    if (!group) return;
    quolDeclutterOptionEnum option = quolDeclutterNone;
    VARIANT_BOOL enable = VARIANT_FALSE;
    platform::ThrowIfFailed(group->get_DeclutterOption(&option));
    platform::ThrowIfFailed(group->get_EnableDeclutter(&enable));
    if (option != m_DeclutterOption || enable != m_EnableDeclutter) return;

    IQuolDeclutterElementPtr declutter(other);
    if (!declutter) return;
    ISimpleLineSymbolPtr declutterSymbol;
    IGeometryBagPtr anchorKeys, declutterKeys;
    platform::ThrowIfFailed(declutter->get_DeclutterLineSymbol(&declutterSymbol));
    platform::ThrowIfFailed(declutter->get_AnchorKeys(&anchorKeys));
    platform::ThrowIfFailed(declutter->get_DeclutterKeys(&declutterKeys));
    // The key bags count as well: two groups that look alike but remember different declutter
    // places are not equal.
    if (!HelperBot::CompareClone(IClonePtr(m_DeclutterSymbol), IClonePtr(declutterSymbol)) ||
        !HelperBot::CompareClone(IClonePtr(m_AnchorKeys), IClonePtr(anchorKeys)) ||
        !HelperBot::CompareClone(IClonePtr(m_DeclutterKeys), IClonePtr(declutterKeys)))
      return;

    IQuolStackElementPtr stack(other);
    quolQuadrantEnum stackQuadrant = quolQuadrantLR;
    if (!stack || FAILED(stack->get_StackQuadrant(&stackQuadrant)) || stackQuadrant != m_StackQuadrant) return;

    IQuolLeaderElementPtr leader(other);
    if (!leader) return;
    quolQuadrantEnum leaderQuadrant = quolQuadrantUR;
    VARIANT_BOOL visible = VARIANT_TRUE;
    platform::ThrowIfFailed(leader->get_LeaderQuadrant(&leaderQuadrant));
    platform::ThrowIfFailed(leader->get_LeaderVisible(&visible));
    if (leaderQuadrant != m_LeaderQuadrant || visible != m_LeaderVisible) return;
    ISimpleLineSymbolPtr leaderLine;
    IPointPtr anchor, base;
    ISimpleMarkerSymbolPtr anchorSymbol;
    platform::ThrowIfFailed(leader->get_LineSymbol(&leaderLine));
    platform::ThrowIfFailed(leader->get_Anchor(&anchor));
    platform::ThrowIfFailed(leader->get_AnchorSymbol(&anchorSymbol));
    platform::ThrowIfFailed(leader->get_Base(&base));
    if (!HelperBot::CompareClone(IClonePtr(m_LeaderLineSymbol), IClonePtr(leaderLine)) ||
        !HelperBot::CompareClone(IClonePtr(m_LeaderAnchor), IClonePtr(anchor)) ||
        !HelperBot::CompareClone(IClonePtr(m_LeaderAnchorSymbol), IClonePtr(anchorSymbol)) ||
        !HelperBot::CompareClone(IClonePtr(m_LeaderBase), IClonePtr(base)))
      return;

    IClonePtr members(m_Group.GetInterfacePtr());
    if (!members) return;
    // Reached when all else matches. The inner group writes its verdict straight into the caller's
    // variable, so its answer is the final one.
    platform::ThrowIfFailed(members->IsEqual(other, equal));
  });
}

STDMETHODIMP QuolGroupElement::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  // COM decides identity on IUnknown, so both sides are brought to that interface before they are
  // compared. The cast names one interface because the class inherits IUnknown by several paths. A
  // null argument gives VARIANT_FALSE.
  IUnknownPtr mine(static_cast<IQuolGroupElement*>(this));
  IUnknownPtr theirs(other);
  *identical = other && mine.GetInterfacePtr() == theirs.GetInterfacePtr() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

// --- IPersistStream -----------------------------------------------------------------------------------------

STDMETHODIMP QuolGroupElement::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_QuolGroupElement;
  return S_OK;
}

// The order and width of these writes are the stream format. Load reads them back in the same
// order with no names or tags at this level, so a value added, dropped or moved here must change
// there too. All settings are written whatever the option is, unlike in the XML form.
STDMETHODIMP QuolGroupElement::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    symbolstream::WriteHeader(stream);
    // The enumerations go out as LONG, which fixes them at 4 bytes; Load reads a LONG and casts it
    // back.
    symbolstream::Write<LONG>(stream, m_DeclutterOption);
    symbolstream::Write<VARIANT_BOOL>(stream, m_EnableDeclutter);
    symbolstream::WriteObject(stream, m_DeclutterSymbol, clearDirty);
    symbolstream::Write<LONG>(stream, m_StackQuadrant);
    symbolstream::Write<LONG>(stream, m_LeaderQuadrant);
    symbolstream::Write<VARIANT_BOOL>(stream, m_LeaderVisible);
    symbolstream::WriteObject(stream, m_LeaderLineSymbol, clearDirty);
    symbolstream::WriteObject(stream, m_LeaderAnchor, clearDirty);
    symbolstream::WriteObject(stream, m_LeaderAnchorSymbol, clearDirty);
    symbolstream::WriteObject(stream, m_LeaderBase, clearDirty);
    symbolstream::WriteObject(stream, m_Group, clearDirty);
    symbolstream::WriteObject(stream, m_AnchorKeys, clearDirty);
    symbolstream::WriteObject(stream, m_DeclutterKeys, clearDirty);
    // Cleared last: a write that fails throws before this line, and the element still counts as
    // changed.
    if (clearDirty == TRUE) m_IsDirty = false;
  });
}

STDMETHODIMP QuolGroupElement::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    symbolstream::ReadHeader(stream);
    const auto option = static_cast<quolDeclutterOptionEnum>(symbolstream::Read<LONG>(stream));
    const auto enable = symbolstream::Read<VARIANT_BOOL>(stream);
    // Each object is read into a local and not into the member, because a later read may still
    // fail and the current parts must then remain.
    auto declutterSymbol = LoadReplacement<ISimpleLineSymbol>(stream, m_DeclutterSymbol);
    const auto stackQuadrant = static_cast<quolQuadrantEnum>(symbolstream::Read<LONG>(stream));
    const auto leaderQuadrant = static_cast<quolQuadrantEnum>(symbolstream::Read<LONG>(stream));
    const auto visible = symbolstream::Read<VARIANT_BOOL>(stream);
    auto leaderLine = LoadReplacement<ISimpleLineSymbol>(stream, m_LeaderLineSymbol);
    auto anchor = LoadReplacement<IPoint>(stream, m_LeaderAnchor);
    auto anchorSymbol = LoadReplacement<ISimpleMarkerSymbol>(stream, m_LeaderAnchorSymbol);
    auto base = LoadReplacement<IPoint>(stream, m_LeaderBase);
    // The members come back with the inner group, and the two key bags follow it as in Save. The
    // keys need no relinking, since they are matched to members by UID.
    auto group = LoadReplacement<IGroupElement>(stream, m_Group);
    auto anchorKeys = LoadReplacement<IGeometryBag>(stream, m_AnchorKeys);
    auto declutterKeys = LoadReplacement<IGeometryBag>(stream, m_DeclutterKeys);

    // The whole stream has been read at this point, so the new values can replace the old ones
    // together.
    m_DeclutterOption = option;
    m_EnableDeclutter = enable;
    m_DeclutterSymbol = declutterSymbol;
    m_StackQuadrant = stackQuadrant;
    m_LeaderQuadrant = leaderQuadrant;
    m_LeaderVisible = visible;
    m_LeaderLineSymbol = leaderLine;
    m_LeaderAnchor = anchor;
    m_LeaderAnchorSymbol = anchorSymbol;
    m_LeaderBase = base;
    m_Group = group;
    m_AnchorKeys = anchorKeys;
    m_DeclutterKeys = declutterKeys;
    // The leader height is not in the stream; it is summed from the members of the group just
    // loaded.
    RefreshLeaderHeight();
  });
}

STDMETHODIMP QuolGroupElement::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    ULONGLONG bytes = kGroupElementFixedBytes;
    // These are the same eight objects that Save writes. An object added to Save has to be listed
    // here as well, or the size reported is too small.
    for (IUnknown* part : {static_cast<IUnknown*>(m_DeclutterSymbol), static_cast<IUnknown*>(m_LeaderLineSymbol),
                           static_cast<IUnknown*>(m_LeaderAnchor), static_cast<IUnknown*>(m_LeaderAnchorSymbol),
                           static_cast<IUnknown*>(m_LeaderBase), static_cast<IUnknown*>(m_Group),
                           static_cast<IUnknown*>(m_AnchorKeys), static_cast<IUnknown*>(m_DeclutterKeys)})
      bytes += symbolstream::ObjectBytes(part);
    size->QuadPart = bytes;
  });
}

// --- IXMLSerialize ------------------------------------------------------------------------------------------

namespace {

// A missing bag counts as 0, which lets Serialize leave the element out.
LONG GeometryCountOf(IGeometryBag* bag) {
  IGeometryCollectionPtr collection(bag);
  LONG count = 0;
  if (collection) platform::ThrowIfFailed(collection->get_GeometryCount(&count));
  return count;
}

}  // namespace

// Writes the option and the flag, then just the settings that the current option uses, then the
// members and keys. A group set to stack, for instance, writes its stack quadrant but no leader
// parts and no declutter symbol. Settings of the other options are therefore not carried by the
// XML form.
STDMETHODIMP QuolGroupElement::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    symbolxml::Write(data->put_TypeName(BSTR_XML_TYPE_QUOLGROUPELEMENT));
    symbolxml::Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
    symbolxml::Write(data->AddString(BSTR_XML_ELEMENT_OPTION, CComBSTR(DeclutterOptionText(m_DeclutterOption))));
    symbolxml::Write(data->AddBoolean(BSTR_XML_ELEMENT_ENABLEDECLUTTER, m_EnableDeclutter));
    if (m_DeclutterOption == quolDeclutterManual) {
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_DECLUTTERSYMBOL, m_DeclutterSymbol));
    } else if (m_DeclutterOption == quolDeclutterStack) {
      symbolxml::Write(
          data->AddString(BSTR_XML_ELEMENT_STACKQUAD, CComBSTR(QuadrantText(m_StackQuadrant, quolQuadrantLR))));
    } else if (m_DeclutterOption == quolDeclutterLeader) {
      // Deserialize takes the presence of this element as the sign that the leader settings
      // follow, so it must be written whenever any of them is.
      symbolxml::Write(
          data->AddString(BSTR_XML_ELEMENT_LEADERQUAD, CComBSTR(QuadrantText(m_LeaderQuadrant, quolQuadrantUR))));
      symbolxml::Write(data->AddBoolean(BSTR_XML_ELEMENT_VISIBLE, m_LeaderVisible));
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LEADERLINE, m_LeaderLineSymbol));
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LEADERANCHOR, m_LeaderAnchor));
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LEADERMARKER, m_LeaderAnchorSymbol));
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_LEADERBASE, m_LeaderBase));
    }
    symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_GROUP, m_Group));
    // An empty bag is left out altogether, and Deserialize accepts that the element is missing.
    if (GeometryCountOf(m_AnchorKeys) > 0) symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_ANCHORKEYS, m_AnchorKeys));
    if (GeometryCountOf(m_DeclutterKeys) > 0)
      symbolxml::Write(data->AddObject(BSTR_XML_ELEMENT_DECLUTTERKEYS, m_DeclutterKeys));
  });
}

// Collects everything in locals and stores it at the end. Missing elements are normal, because
// Serialize leaves out whatever the option does not use: a missing quadrant takes its default, and
// a missing object leaves the one already held.
STDMETHODIMP QuolGroupElement::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    CComBSTR text;
    quolDeclutterOptionEnum option = quolDeclutterNone;
    symbolxml::ReadString(data, BSTR_XML_ELEMENT_OPTION, text);
    if (text) option = DeclutterOptionFromText(TextOfBstr(text));
    // Starts from the present flag, so the element keeps it when ReadBoolean finds nothing to
    // store.
    VARIANT_BOOL enable = m_EnableDeclutter;
    symbolxml::ReadBoolean(data, BSTR_XML_ELEMENT_ENABLEDECLUTTER, enable);
    auto declutterSymbol = ReadGroupObject<ISimpleLineSymbol>(data, BSTR_XML_ELEMENT_DECLUTTERSYMBOL, L"SimpleLineSymbol");

    // Lower right is the default for the stack and upper right for the leader, the same pair that
    // Serialize passes as fallbacks.
    quolQuadrantEnum stackQuadrant = quolQuadrantLR;
    CComBSTR stackText;
    symbolxml::ReadString(data, BSTR_XML_ELEMENT_STACKQUAD, stackText);
    if (stackText) stackQuadrant = QuadrantFromText(TextOfBstr(stackText), quolQuadrantLR);

    quolQuadrantEnum leaderQuadrant = quolQuadrantUR;
    VARIANT_BOOL visible = m_LeaderVisible;
    ISimpleLineSymbolPtr leaderLine;
    IPointPtr anchor, base;
    ISimpleMarkerSymbolPtr anchorSymbol;
    CComBSTR leaderText;
    symbolxml::ReadString(data, BSTR_XML_ELEMENT_LEADERQUAD, leaderText);
    // Without a leader quadrant, the other leader elements are not looked at: the quadrant becomes
    // upper right, while the visibility and the leader's parts stay as they are.
    if (symbolxml::Find(data, BSTR_XML_ELEMENT_LEADERQUAD) >= 0) {
      leaderQuadrant = QuadrantFromText(TextOfBstr(leaderText), quolQuadrantUR);
      symbolxml::ReadBoolean(data, BSTR_XML_ELEMENT_VISIBLE, visible);
      leaderLine = ReadGroupObject<ISimpleLineSymbol>(data, BSTR_XML_ELEMENT_LEADERLINE, L"SimpleLineSymbol");
      anchor = ReadGroupObject<IPoint>(data, BSTR_XML_ELEMENT_LEADERANCHOR, L"Point");
      anchorSymbol = ReadGroupObject<ISimpleMarkerSymbol>(data, BSTR_XML_ELEMENT_LEADERMARKER, L"SimpleMarkerSymbol");
      base = ReadGroupObject<IPoint>(data, BSTR_XML_ELEMENT_LEADERBASE, L"Point");
    }

    // The members: the inner group as written, or a list of graphic elements under "QuolElements".
    auto group = ReadGroupObject<IGroupElement>(data, BSTR_XML_ELEMENT_GROUP, L"GroupElement");
    // The list is tried only when no inner group was written. If neither is there, group stays
    // null and the present members are kept.
    if (!group) {
      auto elements = ReadGroupObject<IGraphicElements>(data, BSTR_XML_TYPE_QUOLELEMENTS, L"ArrayOfGraphicElement");
      if (elements) {
        group = IGroupElementPtr(CLSID_GroupElement);
        LONG count = 0;
        platform::ThrowIfFailed(elements->get_Count(&count));
        for (LONG i = 0; i < count; ++i) {
          IGraphicElementPtr element;
          platform::ThrowIfFailed(elements->get_Element(i, &element));
          IElementPtr member(element);
          // Entries that do not answer IElement are left out. The call goes to the plain inner
          // group, not to this class's AddElement, so no anchor keys are made here; they come from
          // the key bags read below.
          if (member) platform::ThrowIfFailed(group->AddElement(member));
        }
      }
    }
    auto anchorKeys = ReadGroupObject<IGeometryBag>(data, BSTR_XML_ELEMENT_ANCHORKEYS, L"GeometryBag");
    auto declutterKeys = ReadGroupObject<IGeometryBag>(data, BSTR_XML_ELEMENT_DECLUTTERKEYS, L"GeometryBag");

    // All reading is done, so from here on the values are only stored.
    m_DeclutterOption = option;
    m_EnableDeclutter = enable;
    // Null means that the element was absent. The test keeps the current object, as the getters,
    // Save and the leader code expect a part to be there.
    if (declutterSymbol) m_DeclutterSymbol = declutterSymbol;
    m_StackQuadrant = stackQuadrant;
    m_LeaderQuadrant = leaderQuadrant;
    m_LeaderVisible = visible;
    if (leaderLine) m_LeaderLineSymbol = leaderLine;
    if (anchor) m_LeaderAnchor = anchor;
    if (anchorSymbol) m_LeaderAnchorSymbol = anchorSymbol;
    if (base) m_LeaderBase = base;
    if (group) m_Group = group;
    if (anchorKeys) m_AnchorKeys = anchorKeys;
    if (declutterKeys) m_DeclutterKeys = declutterKeys;
    // Set after the new group and settings are in place, as Assign does, because the members may
    // now be different ones.
    m_ElementsChanged = true;
  });
}
