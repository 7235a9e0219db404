/*
 * Keeps tactical graphics in two dictionaries and passes sizing, rotation, drawing, bounds and hit
 * requests on to them. m_ipGraphics holds the graphics under their UID and is walked by position
 * from 1, while m_ipAllGraphicsByOID indexes those bound to a feature for the calls that take a
 * key. Add and Remove have to keep both in step. GraphicCount and GraphicAt throw when the main
 * dictionary is missing, so the methods call them inside platform::ComInvoke. Lookup by key is off
 * until put_FindEnabled turns it on. Both stream formats carry the rotation in degrees, but
 * graphics receive it in radians.
 */
#include "core/tactical/TacticalGraphicDisplayList.h"

#include <memory>
#include <numbers>
#include <string>

#include "core/records/RecordAccessors.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "typelib/Logger.h"
#include "core/style/HostObject.h"
#include "host/data/DataInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/StreamText.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/GraphicInterfaces.h"

namespace {

constexpr const wchar_t* kDisplayListProgId = L"vexoMarvenn.TacticalGraphicDisplayList";
constexpr LONG kRotationVersion = 9003;  // the rotation is read from later layer streams only
// Degrees times this give radians: 90 becomes about 1.5708.
constexpr double kRotationToRadians = 2 * std::numbers::pi / 360;

// The key is text, so that feature 12 is looked up as "12" and is not taken for the twelfth entry.
CComBSTR DecimalKey(LONG oid) { return CComBSTR(std::to_wstring(oid).c_str()); }

// The dictionary's Item takes a position or a key in the same argument; the integer type of the
// variant marks this one as a position.
CComVariant Position(LONG position) { return CComVariant(static_cast<int>(position), VT_I4); }

// The object id key of a graphic bound to a feature; false for a graphic without feature or IFeatureGraphic.
bool FeatureKey(IUnknown* graphic, CComBSTR* key, HRESULT* result) {
  // Querying for the interface yields null for a graphic that is not a feature graphic, and result
  // then keeps the caller's value.
  IFeatureGraphicPtr featureGraphic(graphic);
  if (!featureGraphic) return false;
  CComPtr<IFeature> feature;
  *result = featureGraphic->get_Feature(&feature);
  // A failure of get_Feature still reaches the caller through result although the answer is false;
  // Add returns it, while Remove ignores it.
  if (!feature) return false;
  LONG oid = 0;
  featureGraphic->get_OID(&oid);
  *key = DecimalKey(oid);
  return true;
}

}  // namespace

HRESULT TacticalGraphicDisplayList::FinalConstruct() {
  platform::CreateAndRun(CLSID_ObjectDictionary, IID_IObjectDictionary, reinterpret_cast<void**>(&m_ipGraphics));
  platform::CreateAndRun(CLSID_ObjectDictionary, IID_IObjectDictionary,
                         reinterpret_cast<void**>(&m_ipAllGraphicsByOID));
  return S_OK;
}

void TacticalGraphicDisplayList::FinalRelease() {
  // Has to come before the dictionaries are let go, because it walks m_ipGraphics to detach the
  // graphics.
  RemoveAll();
  m_ipGraphics = nullptr;
  m_ipAllGraphicsByOID = nullptr;
  m_ipCallBack = nullptr;
}

LONG TacticalGraphicDisplayList::GraphicCount() const {
  // Throws instead of returning 0, so a list without its dictionary is not mistaken for an empty
  // one.
  if (!m_ipGraphics) platform::ThrowComError(E_POINTER);
  LONG count = 0;
  m_ipGraphics->get_Count(&count);
  return count;
}

CComPtr<IUnknown> TacticalGraphicDisplayList::GraphicAt(LONG position) const {
  if (!m_ipGraphics) platform::ThrowComError(E_POINTER);
  CComVariant item;
  platform::ThrowIfFailed(m_ipGraphics->Item(Position(position), &item));
  // The returned pointer takes its own reference, since the variant gives up its reference on
  // leaving. An entry that is no object comes back as null.
  return item.vt == VT_UNKNOWN ? CComPtr<IUnknown>(item.punkVal) : nullptr;
}

// The graphics as a set, and the size.

STDMETHODIMP TacticalGraphicDisplayList::get_Graphics(ISet** graphics) {
  if (!graphics) return E_POINTER;
  return platform::ComInvoke([&] {
    // A new set is filled on each call, so a caller that changes it does not change the list.
    // Reset puts its enumeration back at the start after the filling.
    CComPtr<ISet> set = NewHostObject<ISet>(CLSID_Set);
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) set->Add(GraphicAt(i));
    set->Reset();
    return records::GetInterface(set.p, graphics);
  });
}

STDMETHODIMP TacticalGraphicDisplayList::get_Size(double* size) { return records::GetValue(m_dSize, size); }

STDMETHODIMP TacticalGraphicDisplayList::put_Size(double size) {
  // The size is stored before the walk and stays stored if the walk fails. It reaches the graphics
  // now in the list; Add passes on the rotation but not the size.
  m_dSize = size;
  return platform::ComInvoke([&] {
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) ICachedGraphicPtr(GraphicAt(i).p)->put_Size(m_dSize);
    return S_OK;
  });
}

// Adding, removing and finding.

STDMETHODIMP TacticalGraphicDisplayList::Add(ICachedGraphic* graphic) {
  if (!graphic) return E_POINTER;
  return platform::ComInvoke([&] {
    ITacticalGraphicPtr tactical(graphic);
    if (!tactical) return E_POINTER;  // not a tactical graphic: nothing is stored, nobody is told
    // Both dictionaries are checked before either is changed, so a list lacking one of them stores
    // nothing.
    if (!m_ipGraphics || !m_ipAllGraphicsByOID) return E_POINTER;
    // The angle is set before the graphic is stored and announced, so the callback already sees it
    // turned. With a rotation of 180 the graphic gets about 3.1416.
    graphic->put_Angle(m_dRotation * kRotationToRadians);
    CComBSTR uid;
    tactical->get_UID(&uid);
    HRESULT result = m_ipGraphics->Add(graphic, uid);
    if (FAILED(result)) return result;
    CComBSTR key;
    // A graphic without a feature skips the index and is still a full member of the list, but a
    // lookup by key cannot find it.
    if (FeatureKey(graphic, std::addressof(key), &result)) result = m_ipAllGraphicsByOID->Add(graphic, key);
    if (FAILED(result)) return result;
    // The notice is optional: a callback that lacks ICallBack2 gets none. It is sent after both
    // dictionaries are filled, so the receiver can already find the graphic.
    ICallBack2Ptr callBack2(m_ipCallBack.p);
    if (callBack2) callBack2->OnGraphicAdded(static_cast<IDisplayList*>(this), graphic);
    return result;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  return platform::ComInvoke([&] {
    *count = GraphicCount();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::Remove(ICachedGraphic* graphic) {
  if (!graphic) return E_POINTER;
  return platform::ComInvoke([&] {
    if (!m_ipGraphics) return E_POINTER;
    // Removal goes by the object itself and not by its UID, so a UID changed since Add does not
    // matter here.
    InternalHelper::RemoveFromCollection(m_ipGraphics, IUnknownPtr(graphic));
    CComBSTR key;
    HRESULT ignored = S_OK;
    if (m_ipAllGraphicsByOID && FeatureKey(graphic, std::addressof(key), &ignored)) {
      // Only the entry that holds this very graphic: a later graphic of the same feature keeps its key.
      CComVariant held;
      // If graphic B now holds key "7" and graphic A of the same feature is removed, the
      // comparison fails and B stays findable under "7".
      if (SUCCEEDED(m_ipAllGraphicsByOID->Item(CComVariant(key.m_str), &held)) && held.vt == VT_UNKNOWN &&
          platform::IsSameObject(held.punkVal, graphic))
        m_ipAllGraphicsByOID->Remove(CComVariant(key.m_str));
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::RemoveAll() {
  return platform::ComInvoke([&] {
    // The graphics let go of style, renderer, symbols, feature and field names, so one still held
    // elsewhere does not keep these alive. An exception ends this walk but is caught here, so that
    // the dictionaries below are emptied all the same.
    try {
      const LONG count = GraphicCount();
      for (LONG i = 1; i <= count; ++i) {
        CComPtr<IUnknown> graphic = GraphicAt(i);
        if (ITacticalGraphicPtr tactical{graphic.p}) {
          // The style goes first: a graphic that loses its style takes back the symbols it had before it.
          tactical->putref_Style(nullptr);
          tactical->putref_Renderer(nullptr);
          IArrayPtr symbols;
          tactical->get_Symbols(&symbols);
          symbols->RemoveAll();
        }
        IFeatureGraphicPtr featureGraphic(graphic.p);
        featureGraphic->putref_Feature(nullptr);
        featureGraphic->putref_FieldNameSet(nullptr);
      }
    } catch (...) {
      Logger::Warning(L"Handled Exception in ~RemoveAll()");
    }
    if (m_ipAllGraphicsByOID) InternalHelper::EmptyCollection(m_ipAllGraphicsByOID);
    return InternalHelper::EmptyCollection(m_ipGraphics);
  });
}

// Refreshing by extent empties the list and draws nothing; display and extent are not used, and
// the graphics have to be added again afterwards.
STDMETHODIMP TacticalGraphicDisplayList::Refresh(IDisplay*, IEnvelope*) { return RemoveAll(); }

STDMETHODIMP TacticalGraphicDisplayList::Find(VARIANT key, IFeatureGraphic** graphic) {
  // With lookup off this succeeds without writing to graphic, so a caller must set its pointer to
  // null beforehand to tell "not found" from a hit.
  if (!m_bFindEnabled) return S_OK;
  return platform::ComInvoke(
      [&] { return InternalHelper::FindFeatureInCollection(key, m_ipAllGraphicsByOID, graphic); });
}

STDMETHODIMP TacticalGraphicDisplayList::Refresh(IDisplay* display, VARIANT key) {
  if (!m_bFindEnabled) return S_OK;
  return platform::ComInvoke([&] {
    CComPtr<IFeatureGraphic> found;
    // The failure of the inner call is thrown so that the surrounding ComInvoke ends with it. A
    // key that finds nothing is no error and leaves the method with S_OK.
    platform::ThrowIfFailed(Find(key, &found));
    if (!found) return S_OK;
    return ICachedGraphicPtr(found.p)->Refresh(display);
  });
}

STDMETHODIMP TacticalGraphicDisplayList::Remove(VARIANT key) {
  if (!m_bFindEnabled) return S_OK;
  return platform::ComInvoke([&] {
    CComPtr<IFeatureGraphic> found;
    platform::ThrowIfFailed(Find(key, &found));
    if (!found) return S_OK;
    // Handing over to the removal by graphic clears the entries in both dictionaries; removing the
    // index entry alone would leave the graphic being drawn.
    return Remove(ICachedGraphicPtr(found.p).GetInterfacePtr());
  });
}

STDMETHODIMP TacticalGraphicDisplayList::get_FindEnabled(VARIANT_BOOL* findEnabled) {
  return records::GetValue(m_bFindEnabled, findEnabled);
}

STDMETHODIMP TacticalGraphicDisplayList::put_FindEnabled(VARIANT_BOOL findEnabled) {
  m_bFindEnabled = findEnabled;
  return S_OK;
}

STDMETHODIMP TacticalGraphicDisplayList::putref_FieldNameSet(IPropertySet* fieldNameSet) {
  return platform::ComInvoke([&] {
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) {
      IFeatureGraphicPtr graphic(GraphicAt(i).p);
      // The first graphic that is not a feature graphic stops the walk, and those before it
      // already have the new field names.
      if (!graphic) return E_POINTER;
      graphic->putref_FieldNameSet(fieldNameSet);
    }
    return S_OK;
  });
}

// Callback, rotation, drawing, bounds and hits.

STDMETHODIMP TacticalGraphicDisplayList::get_CallBack(ICallBack** callBack) {
  if (!callBack) return E_POINTER;
  return records::GetInterface(m_ipCallBack.p, callBack);
}

STDMETHODIMP TacticalGraphicDisplayList::putref_CallBack(ICallBack* callBack) {
  // The smart pointer releases the former callback and holds the new one. Null is accepted and
  // switches the notices off.
  m_ipCallBack = callBack;
  return S_OK;
}

STDMETHODIMP TacticalGraphicDisplayList::get_Rotation(double* rotation) { return records::GetValue(m_dRotation, rotation); }

STDMETHODIMP TacticalGraphicDisplayList::put_Rotation(double rotation) {
  // Degrees are kept here, for Add and for saving, even if the walk below fails.
  m_dRotation = rotation;
  return platform::ComInvoke([&] {
    const double radians = rotation * kRotationToRadians;
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) {
      ICachedGraphicPtr graphic(GraphicAt(i).p);
      CComPtr<IGeometry> geometry;
      graphic->get_Geometry(&geometry);
      // Graphics already in the list are turned only if their geometry is a point; lines and areas
      // keep their angle.
      if (IPointPtr(geometry.p)) graphic->put_Angle(radians);
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::Draw(IDisplay* display, ITrackCancel* trackCancel, IEnvelope* visibleExtent) {
  return platform::ComInvoke([&] {
    ICallBack2Ptr callBack2(m_ipCallBack.p);
    CComVariant sender(GetControllingUnknown());
    if (callBack2) {
      VARIANT_BOOL cancel = VARIANT_FALSE;
      callBack2->OnBeforeDraw(display, sender, &cancel);
      // A cancelled draw returns at once, so OnAfterDraw is not sent for it either.
      if (cancel == VARIANT_TRUE) return S_OK;
    }
    // One envelope serves as working space for the whole walk, which saves making a host object
    // for each graphic.
    CComPtr<IEnvelope> scratch = NewHostObject<IEnvelope>(CLSID_Envelope);
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) {
      ICachedGraphicPtr graphic(GraphicAt(i).p);
      InternalHelper::InternalDraw(display, trackCancel, visibleExtent, graphic, scratch, m_ipCallBack, nullptr);
    }
    if (callBack2) return callBack2->OnAfterDraw(display, sender);
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::QueryBounds(IDisplay* display, IEnvelope** bounds) {
  // The caller supplies the envelope and it is widened, not replaced: an extent of 0 to 10 joined
  // with a graphic from 5 to 20 becomes 0 to 20.
  if (!bounds || !*bounds) return E_POINTER;
  return platform::ComInvoke([&] {
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) {
      ICachedGraphicPtr graphic(GraphicAt(i).p);
      CComPtr<IEnvelope> envelope = NewHostObject<IEnvelope>(CLSID_Envelope);
      IEnvelope* target = envelope;
      graphic->QueryBounds(display, &target);
      VARIANT_BOOL empty = VARIANT_TRUE;
      envelope->get_IsEmpty(&empty);
      if (empty) {
        // An empty answer is asked for once more after a Refresh, which gives the graphic the
        // chance to build its shape for this display.
        graphic->Refresh(display);
        graphic->QueryBounds(display, &target);
        envelope->get_IsEmpty(&empty);
        if (empty) return S_OK;
      }
      (*bounds)->Union(envelope);
    }
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::Locate(IPoint* point, double tolerance, ISet** graphics) {
  if (!graphics) return E_POINTER;
  *graphics = nullptr;
  if (!point) return E_POINTER;
  return platform::ComInvoke([&] {
    CComPtr<ISet> hits = NewHostObject<ISet>(CLSID_Set);
    CComPtr<IEnvelope> scratch = NewHostObject<IEnvelope>(CLSID_Envelope);
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    bool any = false;
    const LONG count = GraphicCount();
    for (LONG i = 1; i <= count; ++i) {
      CComPtr<IUnknown> item = GraphicAt(i);
      ICachedGraphicPtr graphic(item.p);
      graphic->QueryEnvelope(nullptr, scratch);
      VARIANT_BOOL empty = VARIANT_TRUE;
      scratch->get_IsEmpty(&empty);
      if (empty) continue;
      double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
      scratch->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      // A point or a level line has a box without height, which would accept only a y exactly
      // equal to its own. Widening it by the tolerance lets a near miss through to HitTest.
      if (yMax - yMin == 0) {
        scratch->Expand(0, tolerance, VARIANT_FALSE);
        scratch->QueryCoords(&xMin, &yMin, &xMax, &yMax);
      }
      // The box test, borders included, spares the costlier HitTest for graphics that are plainly
      // elsewhere.
      if (x < xMin || x > xMax || y < yMin || y > yMax) continue;
      VARIANT_BOOL hit = VARIANT_FALSE;
      graphic->HitTest(x, y, tolerance, &hit);
      if (hit == VARIANT_TRUE) {
        hits->Add(item);
        any = true;
      }
    }
    hits->Reset();
    // Without a hit the caller gets null and not an empty set. Detach passes the set's reference
    // on to the caller.
    if (any) *graphics = hits.Detach();
    return S_OK;
  });
}

// Persistence and identity: the rotation alone.

STDMETHODIMP TacticalGraphicDisplayList::get_ID(IUID** id) {
  if (!id) return E_POINTER;
  return platform::ComInvoke([&] {
    // A GUID in text form takes 38 characters and a terminator, so 40 is enough.
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_TacticalGraphicDisplayList, text, 40);
    CComPtr<IUID> uid = NewHostObject<IUID>(CLSID_UID);
    HRESULT hr = uid->put_Value(CComVariant(text));
    if (FAILED(hr)) return hr;
    // An object already in *id is released before it is replaced, so the caller must pass either
    // null or a reference it owns.
    if (*id) (*id)->Release();
    *id = uid.Detach();
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphicDisplayList::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  // Written as a double variant, the type that Load tests for.
  return stream->Write(CComVariant(m_dRotation));
}

STDMETHODIMP TacticalGraphicDisplayList::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  // A stream of version 9003 or older holds no rotation, so nothing is read and the stream
  // position stays right for whatever follows; 9004 is the first version read.
  if (g_lVersionIn <= kRotationVersion) return S_OK;
  CComVariant value;
  HRESULT hr = stream->Read(&value);
  if (FAILED(hr)) return hr;
  // A value of another type is consumed but not used, and the rotation stays as it was.
  if (value.vt == VT_R8) m_dRotation = value.dblVal;
  return S_OK;
}

STDMETHODIMP TacticalGraphicDisplayList::GetClassID(CLSID* clsid) {
  return records::GetClassId(CLSID_TacticalGraphicDisplayList, clsid);
}

STDMETHODIMP TacticalGraphicDisplayList::IsDirty() { return E_NOTIMPL; }

STDMETHODIMP TacticalGraphicDisplayList::GetSizeMax(ULARGE_INTEGER* size) { return size ? E_NOTIMPL : E_POINTER; }

STDMETHODIMP TacticalGraphicDisplayList::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  // The raw bytes of the double are written without a type or length, so Load has to read the same
  // number of bytes.
  platform::WriteExact(stream, &m_dRotation, sizeof(m_dRotation));
  return S_OK;
}

STDMETHODIMP TacticalGraphicDisplayList::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  if (g_lVersionIn <= kRotationVersion) return S_OK;
  double rotation = 0;
  HRESULT hr = platform::ReadExact(stream, &rotation, sizeof(rotation));
  if (FAILED(hr)) return hr;  // a short stream leaves the rotation as it was
  m_dRotation = rotation;
  return S_OK;
}

STDMETHODIMP TacticalGraphicDisplayList::GetCLSID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP TacticalGraphicDisplayList::GetProgID(BSTR* progId) { return records::GetProgId(kDisplayListProgId, progId); }
