/*
 * Pairs a UID text with one host geometry and passes geometric calls on to that geometry. The
 * transforms run through TransformInner, which also marks the key dirty. Clone is built on Assign,
 * which reads its source through IGeometryKey and stores through the key's own setters. Save and
 * Load mirror each other, as do Serialize and Deserialize: the geometry's type is written ahead of
 * its content, since reading needs it to have CreateGeometryType make an empty geometry that then
 * reads itself.
 */
#include "symbols/elements/GeometryKey.h"

#include "platform/ComRuntime.h"
#include "symbols/module/XmlNames.h"
#include "symbols/symbols/HelperBot.h"
#include "symbols/symbols/SymbolStream.h"
#include "symbols/symbols/SymbolXml.h"

QUOL_SMARTPTR(IPersistStream);

namespace {

// The inner geometry's own stream form.
IPersistStreamPtr GeometryKeyPersistOf(IGeometry* geometry) {
  // The smart pointer queries for IPersistStream and stays null when the geometry does not offer
  // it. As this throws, it belongs inside symbolstream::Guarded, where Save and Load call it.
  IPersistStreamPtr persist(geometry);
  if (!persist) platform::ThrowComError(E_NOINTERFACE);
  return persist;
}

}  // namespace

GeometryKey::GeometryKey() : m_UID(L"") {}

// A null m_UID is handed out as an empty string, which IsEqual allows for. The caller owns the
// string and frees it.
STDMETHODIMP GeometryKey::get_UID(BSTR* uid) {
  if (!uid) return E_POINTER;
  *uid = SysAllocString(m_UID ? static_cast<const wchar_t*>(m_UID) : L"");
  return *uid ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP GeometryKey::put_UID(BSTR uid) {
  // An equal UID returns before the dirty flag is set, so writing the same text again does not
  // make the key look changed.
  if (HelperBot::CompareBSTR(m_UID, uid)) return S_OK;
  CComBSTR copy(uid);
  // A null copy of a non-null text means that memory ran out; the old UID is still in place then.
  if (uid && !copy) return E_OUTOFMEMORY;
  // Detach gives up the copy's string and Attach takes it over, so the text is neither copied
  // again nor freed twice.
  m_UID.Attach(copy.Detach());
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP GeometryKey::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  *geometry = m_Geometry.GetInterfacePtr();
  // The caller gets a reference of its own to release. It is to the held geometry itself, so a
  // change made through it shows in the key.
  if (*geometry) (*geometry)->AddRef();
  return S_OK;
}

STDMETHODIMP GeometryKey::put_Geometry(IGeometry* geometry) {
  if (!geometry) return E_POINTER;
  m_Geometry = geometry;
  m_IsDirty = true;
  return S_OK;
}

// Runs the call on the inner geometry's ITransform2D. A key with no geometry, or with one that
// does not offer that interface, stays as it was and is not marked dirty. What the call itself
// returns is not passed on.
template <class Call>
HRESULT GeometryKey::TransformInner(Call call) {
  ITransform2D* transform = nullptr;
  if (!m_Geometry || FAILED(m_Geometry->QueryInterface(IID_ITransform2D, reinterpret_cast<void**>(&transform))))
    return S_OK;
  call(transform);
  // QueryInterface added a reference to this raw pointer, so it has to be given back by hand.
  transform->Release();
  m_IsDirty = true;
  return S_OK;
}

STDMETHODIMP GeometryKey::Move(double dx, double dy) {
  return TransformInner([&](ITransform2D* t) { t->Move(dx, dy); });
}
STDMETHODIMP GeometryKey::MoveVector(ILine* vector) {
  return TransformInner([&](ITransform2D* t) { t->MoveVector(vector); });
}
STDMETHODIMP GeometryKey::Scale(IPoint* origin, double sx, double sy) {
  return TransformInner([&](ITransform2D* t) { t->Scale(origin, sx, sy); });
}
STDMETHODIMP GeometryKey::Rotate(IPoint* origin, double angle) {
  return TransformInner([&](ITransform2D* t) { t->Rotate(origin, angle); });
}
STDMETHODIMP GeometryKey::Transform(vexoTransformDirection direction, ITransformation* transformation) {
  return TransformInner([&](ITransform2D* t) { t->Transform(direction, transformation); });
}

// S_OK does not tell whether there is an inner geometry, so callers of these getters should set
// their outputs beforehand.
STDMETHODIMP GeometryKey::get_GeometryType(vexoGeometryType* type) {
  return m_Geometry ? m_Geometry->get_GeometryType(type) : S_OK;
}
STDMETHODIMP GeometryKey::get_Dimension(vexoGeometryDimension* dimension) {
  return m_Geometry ? m_Geometry->get_Dimension(dimension) : S_OK;
}
STDMETHODIMP GeometryKey::get_SpatialReference(ISpatialReference** reference) {
  return m_Geometry ? m_Geometry->get_SpatialReference(reference) : S_OK;
}
STDMETHODIMP GeometryKey::putref_SpatialReference(ISpatialReference* reference) {
  return m_Geometry ? m_Geometry->putref_SpatialReference(reference) : S_OK;
}
STDMETHODIMP GeometryKey::get_IsEmpty(VARIANT_BOOL* isEmpty) {
  return m_Geometry ? m_Geometry->get_IsEmpty(isEmpty) : S_OK;
}
STDMETHODIMP GeometryKey::SetEmpty() { return m_Geometry ? m_Geometry->SetEmpty() : S_OK; }
STDMETHODIMP GeometryKey::QueryEnvelope(IEnvelope* envelope) {
  return m_Geometry ? m_Geometry->QueryEnvelope(envelope) : S_OK;
}
STDMETHODIMP GeometryKey::get_Envelope(IEnvelope** envelope) {
  return m_Geometry ? m_Geometry->get_Envelope(envelope) : S_OK;
}
STDMETHODIMP GeometryKey::Project(ISpatialReference* target) { return m_Geometry ? m_Geometry->Project(target) : S_OK; }
STDMETHODIMP GeometryKey::SnapToSpatialReference() { return m_Geometry ? m_Geometry->SnapToSpatialReference() : S_OK; }
STDMETHODIMP GeometryKey::GeoNormalize() { return m_Geometry ? m_Geometry->GeoNormalize() : S_OK; }
STDMETHODIMP GeometryKey::GeoNormalizeFromLongitude(double longitude) {
  return m_Geometry ? m_Geometry->GeoNormalizeFromLongitude(longitude) : S_OK;
}

STDMETHODIMP GeometryKey::Clone(IClone** clone) {
  return symbolstream::Guarded(clone, [&] {
    *clone = nullptr;
    IClonePtr copy(CLSID_GeometryKey);
    // Until Detach the smart pointer owns the new key, so a failing Assign releases it and the
    // caller's pointer stays null.
    platform::ThrowIfFailed(copy->Assign(this));
    *clone = copy.Detach();
  });
}

STDMETHODIMP GeometryKey::Assign(IClone* source) {
  IGeometryKeyPtr key(source);
  if (!key) return E_INVALIDARG;
  return symbolstream::Guarded(this, [&] {
    CComBSTR uid;
    platform::ThrowIfFailed(key->get_UID(&uid));
    IGeometryPtr geometry;
    platform::ThrowIfFailed(key->get_Geometry(&geometry));
    // The copy's own geometry: keys that share one would move together.
    IGeometryPtr copy;
    if (geometry) {
      copy = IGeometryPtr(HelperBot::CloneIt(IClonePtr(geometry)));
      if (!copy) platform::ThrowComError(E_FAIL);
    }
    // The setters run only after reading and cloning have succeeded, so an error before this point
    // leaves the key unchanged. They also set the dirty flag, put_UID only when the text differs.
    platform::ThrowIfFailed(put_UID(uid));
    if (copy) platform::ThrowIfFailed(put_Geometry(copy));
  });
}

STDMETHODIMP GeometryKey::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  return symbolstream::Guarded(this, [&] {
    IGeometryKeyPtr key(other);
    // Something other than a geometry key is simply not equal, with no error.
    if (!key) return;
    CComBSTR uid;
    platform::ThrowIfFailed(key->get_UID(&uid));
    // The other key's get_UID turns a null UID into an empty string. The same is done on this
    // side, so that two keys without a UID are compared as empty text with empty text.
    CComBSTR mine(m_UID ? static_cast<const wchar_t*>(m_UID) : L"");
    if (!HelperBot::CompareBSTR(mine, uid)) return;
    IGeometryPtr geometry;
    platform::ThrowIfFailed(key->get_Geometry(&geometry));
    if (HelperBot::CompareClone(IClonePtr(m_Geometry), IClonePtr(geometry))) *equal = VARIANT_TRUE;
  });
}

STDMETHODIMP GeometryKey::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  if (!identical) return E_POINTER;
  // One object has a different address for each interface it inherits. COM promises a single
  // pointer only for IUnknown, so both sides are queried for it before they are compared.
  IUnknownPtr mine(static_cast<IGeometryKey*>(this));
  IUnknownPtr theirs(other);
  *identical = other && mine.GetInterfacePtr() == theirs.GetInterfacePtr() ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP GeometryKey::GetClassID(CLSID* clsid) { return GetCLSID(clsid); }

// Without a geometry the type stays vexoGeometryNull, which Save and GetSizeMax take to mean that
// no geometry content follows.
vexoGeometryType GeometryKey::GetGeometryType() const {
  vexoGeometryType type = vexoGeometryNull;
  if (m_Geometry) m_Geometry->get_GeometryType(&type);
  return type;
}

IGeometryPtr GeometryKey::CreateGeometryType(vexoGeometryType type) {
  if (type == vexoGeometryNull) return nullptr;
  IGeometryFactoryPtr factory(CLSID_GeometryEnvironment);
  IGeometryPtr geometry;
  // A type the factory refuses throws here, before Load or Deserialize has changed the key.
  platform::ThrowIfFailed(factory->CreateEmptyGeometryByType(type, &geometry));
  return geometry;
}

STDMETHODIMP GeometryKey::Save(IStream* stream, BOOL clearDirty) {
  return symbolstream::Guarded(stream, [&] {
    const vexoGeometryType type = GetGeometryType();
    IPersistStreamPtr inner;
    // The interface is asked for before the first write, so a geometry that cannot be streamed
    // fails with nothing of the key in the stream.
    if (type != vexoGeometryNull) inner = GeometryKeyPersistOf(m_Geometry);
    symbolstream::WriteHeader(stream);
    symbolstream::WriteString(stream, m_UID);
    symbolstream::Write<LONG>(stream, type);
    if (inner) platform::ThrowIfFailed(inner->Save(stream, clearDirty));
    // Reached only when every write before it has succeeded; after a failure the key still counts
    // as changed.
    if (clearDirty == TRUE) m_IsDirty = false;
  });
}

STDMETHODIMP GeometryKey::Load(IStream* stream) {
  return symbolstream::Guarded(stream, [&] {
    symbolstream::ReadHeader(stream);
    // The fields are read in the order Save wrote them, into locals. The members are replaced only
    // at the end, so a broken stream leaves the old UID and geometry.
    CComBSTR uid = symbolstream::ReadString(stream);
    const auto type = static_cast<vexoGeometryType>(symbolstream::Read<LONG>(stream));
    IGeometryPtr geometry = CreateGeometryType(type);
    if (geometry) platform::ThrowIfFailed(GeometryKeyPersistOf(geometry)->Load(stream));
    m_UID.Attach(uid.Detach());
    if (geometry) m_Geometry = geometry;
  });
}

STDMETHODIMP GeometryKey::GetSizeMax(ULARGE_INTEGER* size) {
  return symbolstream::Guarded(size, [&] {
    // The sum follows Save field by field: header, UID, type, then the geometry when there is one.
    // A field added to Save has to be added here too.
    ULONGLONG bytes = symbolstream::kHeaderBytes + symbolstream::StringBytes(m_UID) + sizeof(LONG);
    if (GetGeometryType() != vexoGeometryNull) bytes += symbolstream::ObjectBytes(m_Geometry);
    size->QuadPart = bytes;
  });
}

STDMETHODIMP GeometryKey::Serialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    symbolxml::Write(data->put_TypeName(BSTR_XML_TYPE_GEOMETRYKEY));
    symbolxml::Write(data->put_TypeNamespaceURI(BSTR_XML_NS_VEXO));
    if (m_UID && m_UID.Length() > 0) symbolxml::Write(data->AddString(BSTR_XML_ELEMENT_UID, m_UID));
    const vexoGeometryType type = GetGeometryType();
    // Without a geometry no type element is written, and Deserialize reads its absence as "no
    // geometry".
    if (!m_Geometry) return;
    IXMLSerializePtr inner(m_Geometry);
    if (!inner) platform::ThrowComError(E_NOINTERFACE);
    symbolxml::Write(data->AddInteger(BSTR_XML_ELEMENT_GEOTYPE, type));
    symbolxml::Write(inner->Serialize(data));
  });
}

STDMETHODIMP GeometryKey::Deserialize(IXMLSerializeData* data) {
  return symbolstream::Guarded(data, [&] {
    CComBSTR uid;
    symbolxml::ReadString(data, BSTR_XML_ELEMENT_UID, uid);
    IGeometryPtr geometry;
    const LONG typeIndex = symbolxml::Find(data, BSTR_XML_ELEMENT_GEOTYPE);
    if (typeIndex >= 0) {
      LONG type = 0;
      platform::ThrowIfFailed(data->GetInteger(typeIndex, &type));
      geometry = CreateGeometryType(static_cast<vexoGeometryType>(type));
      IXMLSerializePtr inner(geometry);
      // A null geometry (type 0) also gives a null inner, which is no error; only a real geometry
      // without XML support is refused.
      if (geometry && !inner) platform::ThrowComError(E_NOINTERFACE);
      if (inner) platform::ThrowIfFailed(inner->Deserialize(data));
    }
    m_UID.Attach(uid.Detach());
    if (geometry) m_Geometry = geometry;
  });
}
