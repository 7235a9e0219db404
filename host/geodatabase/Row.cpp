/*
 * Implements a row or feature as an editable copy of one record, written to the driver's layer
 * only by Store. Bind ties the row to its class and Load fills it from a record; both end in
 * Remember, which makes the present state the baseline for the change queries. The baseline is
 * copied lazily, just before the first edit of the values or the first time the live shape is
 * handed out or replaced. Store and Delete write through the class's layer, count the edit and
 * then fire the class's event.
 */
#include "host/geodatabase/Row.h"

#include <ogrsf_frmts.h>

#include "host/base/HostBase.h"
#include "host/data/VariantCompare.h"
#include "host/geodatabase/FieldValues.h"
#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/ShapeConversion.h"
#include "host/geodatabase/Workspace.h"

namespace hostgeodatabase {

namespace {

// A null shape, or one that fails to answer, counts as empty.
bool IsEmptyShape(IGeometry* shape) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  return !shape || FAILED(shape->get_IsEmpty(&empty)) || empty != VARIANT_FALSE;
}

// Shapes compare by content; a missing shape equals an empty one.
bool SameShape(IGeometry* a, IGeometry* b) {
  if (IsEmptyShape(a) || IsEmptyShape(b)) return IsEmptyShape(a) && IsEmptyShape(b);
  return hostdata::ObjectsEqual(a, b);
}

// A null shape copies to null with success; a geometry that does not support IClone fails with
// E_NOINTERFACE.
HRESULT CopyOf(IGeometry* shape, IGeometry** copy) {
  *copy = nullptr;
  if (!shape) return S_OK;
  CComQIPtr<IClone> clone(shape);
  if (!clone) return E_NOINTERFACE;
  CComPtr<IClone> duplicate;
  HRESULT hr = clone->Clone(&duplicate);
  if (FAILED(hr)) return hr;
  return duplicate->QueryInterface(IID_IGeometry, reinterpret_cast<void**>(copy));
}

}  // namespace

// Must run before the members that go through m_class. It gives m_values one entry per field slot,
// so that a field index serves for both.
void Row::Bind(ObjectClass* objectClass) {
  m_class = objectClass;
  m_classReference = static_cast<ITable*>(objectClass);
  m_values.assign(objectClass->Slots().size(), CComVariant());
  // A fresh CComVariant is VT_EMPTY; unset fields have to read as database nulls.
  for (CComVariant& value : m_values) value.vt = VT_NULL;
  // A negative identifier marks a row not yet in the table, which Store creates instead of
  // updating.
  m_oid = -1;
  Remember();
}

// `values` must hold one entry per slot of the class, in slot order, because the other methods
// index both alike.
void Row::Load(LONG oid, std::vector<CComVariant> values, IGeometry* shape) {
  m_oid = oid;
  m_deleted = false;
  m_values = std::move(values);
  m_shape = shape;
  Remember();
}

// Copies nothing: the two flags say that the current values and shape are themselves the
// originals, so rows that are only read cost no second copy.
void Row::Remember() {
  m_original.clear();
  m_originalValuesAreCurrent = true;
  m_originalShape = nullptr;
  m_originalIsCurrent = true;
}

// Has to be called before m_values is written. Only the first call after Remember copies: a value
// going from 5 to 7 to 9 keeps 5 as its original.
void Row::KeepOriginalValues() {
  if (!m_originalValuesAreCurrent) return;
  m_original = m_values;
  m_originalValuesAreCurrent = false;
}

const CComVariant& Row::OriginalValue(size_t index) const {
  return m_originalValuesAreCurrent ? m_values[index] : m_original[index];
}

void Row::KeepOriginalShape() {
  if (!m_originalIsCurrent) return;
  // A clone is needed because the holder of the live geometry can alter it in place, which would
  // alter a shared original as well.
  CopyOf(m_shape, &m_originalShape);
  m_originalIsCurrent = false;
}

HRESULT Row::QueryFeature(REFIID iid, void** object) {
  if (!m_class->HasShape()) return E_NOINTERFACE;
  if (iid == IID_IFeature) *object = static_cast<IFeature*>(this);
  else *object = static_cast<IFeatureChanges*>(this);
  static_cast<IUnknown*>(*object)->AddRef();
  return S_OK;
}

HRESULT Row::CheckIndex(LONG index) {
  if (index >= 0 && static_cast<size_t>(index) < m_values.size()) return S_OK;
  return m_class->Fail(E_INVALIDARG, L"There is no field at the index " + std::to_wstring(index) + L".", IID_IRowBuffer);
}

// Gives a feature without a shape an empty one of the class's type, made on first need. For a
// class without a shape field it succeeds and leaves m_shape null.
HRESULT Row::EnsureShape() {
  if (m_shape || !m_class->HasShape()) return S_OK;
  return EmptyHostShape(m_class->ShapeType(), m_class->HasZ(), m_class->Reference(), &m_shape);
}

STDMETHODIMP Row::get_Value(LONG index, VARIANT* value) {
  if (!value) return E_POINTER;
  // The caller must pass an initialised VARIANT, since its old content is released here.
  VariantClear(value);
  HRESULT hr = CheckIndex(index);
  if (FAILED(hr)) return hr;
  const FieldSlot& slot = m_class->Slots()[size_t(index)];
  if (slot.kind == FieldSlot::ObjectId) {
    value->vt = VT_I4;
    value->lVal = m_oid;
    return S_OK;
  }
  if (slot.kind == FieldSlot::Shape) {
    hr = EnsureShape();
    if (FAILED(hr)) return hr;
    // The caller receives the live shape and may edit it without calling back, so the original is
    // saved before it leaves.
    KeepOriginalShape();
    value->vt = VT_UNKNOWN;
    value->punkVal = m_shape;
    m_shape->AddRef();
    return S_OK;
  }
  return VariantCopy(value, &m_values[size_t(index)]);
}

STDMETHODIMP Row::put_Value(LONG index, VARIANT value) {
  HRESULT hr = CheckIndex(index);
  if (FAILED(hr)) return hr;
  const FieldSlot& slot = m_class->Slots()[size_t(index)];
  if (slot.kind == FieldSlot::ObjectId) return m_class->Fail(E_FAIL, L"The object identifier cannot be set.", IID_IRowBuffer);
  if (slot.kind == FieldSlot::Shape) {
    if (value.vt == VT_NULL || value.vt == VT_EMPTY) return putref_Shape(nullptr);
    CComQIPtr<IGeometry> shape(value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH ? value.punkVal : nullptr);
    if (!shape) return m_class->Fail(DISP_E_TYPEMISMATCH, L"A shape field takes a geometry.", IID_IRowBuffer);
    return putref_Shape(shape);
  }
  CComVariant converted;
  // Conversion comes before anything is changed, so a refused value leaves both the row and its
  // baseline as they were.
  hr = CoerceFieldValue(slot.type, slot.length, value, &converted);
  if (hr == E_INVALIDARG)
    return m_class->Fail(hr, L"The text is longer than the field's " + std::to_wstring(slot.length) + L" characters.", IID_IRowBuffer);
  if (FAILED(hr)) return m_class->Fail(hr, L"The value does not fit the field's type.", IID_IRowBuffer);
  KeepOriginalValues();
  m_values[size_t(index)] = converted;
  return S_OK;
}

STDMETHODIMP Row::get_Fields(IFields** fields) { return m_class->get_Fields(fields); }

STDMETHODIMP Row::get_HasOID(VARIANT_BOOL* hasOID) {
  if (!hasOID) return E_POINTER;
  *hasOID = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP Row::get_OID(LONG* oid) {
  if (!oid) return E_POINTER;
  *oid = m_oid;
  return S_OK;
}

STDMETHODIMP Row::get_Table(ITable** table) {
  if (!table) return E_POINTER;
  *table = m_class;
  (*table)->AddRef();
  return S_OK;
}

STDMETHODIMP Row::Store() {
  if (m_deleted) return m_class->Fail(E_FAIL, L"The row was deleted.", IID_IRow);
  HRESULT hr = m_class->OwnerWorkspace()->RequireWritable(L"Row", IID_IRow);
  if (FAILED(hr)) return hr;
  // Opened ahead of the driver calls, because its Message supplies the driver's words for the
  // failures below.
  GdalErrorScope errors;
  OGRLayer* layer = m_class->Layer();
  OGRFeature feature(layer->GetLayerDefn());
  bool isNew = m_oid < 0;
  if (!isNew) feature.SetFID(m_oid);
  const std::vector<FieldSlot>& slots = m_class->Slots();
  // Every attribute is written, changed or not; `i` is the host's field index, while driverIndex
  // is the position in the driver's feature.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].kind == FieldSlot::Attribute) WriteFieldValue(&feature, slots[i].driverIndex, m_values[i]);
  if (m_class->HasShape()) {
    OgrGeometryPtr geometry;
    hr = ToDriverShape(m_shape, m_class->DriverShapeTypeOf(m_shape), &geometry);
    if (FAILED(hr)) return m_class->Fail(hr, L"The shape is not of the kind the feature class holds.", IID_IRow);
    // SetGeometryDirectly takes ownership of the geometry, hence the release.
    feature.SetGeometryDirectly(geometry.release());
  }
  OGRErr error = isNew ? layer->CreateFeature(&feature) : layer->SetFeature(&feature);
  if (error == OGRERR_NON_EXISTING_FEATURE)
    return m_class->Fail(E_FAIL, L"The row " + std::to_wstring(m_oid) + L" is no longer in the table.", IID_IRow);
  if (error != OGRERR_NONE) return m_class->Fail(E_FAIL, L"The row cannot be stored: " + errors.Message(), IID_IRow);
  layer->SyncToDisk();
  m_class->NoteEdited();
  // For a new row this is the identifier the driver assigned. It is taken over before the event,
  // so that listeners can read it.
  m_oid = static_cast<LONG>(feature.GetFID());
  m_class->Fire(isNew ? ObjectEvent::Create : ObjectEvent::Change, this);
  // Comes after the event: while listeners run, the original values still differ from the stored
  // ones and can be queried.
  Remember();
  return S_OK;
}

STDMETHODIMP Row::Delete() {
  if (m_oid < 0 || m_deleted) return m_class->Fail(E_FAIL, L"The row is not in the table.", IID_IRow);
  HRESULT hr = m_class->OwnerWorkspace()->RequireWritable(L"Row", IID_IRow);
  if (FAILED(hr)) return hr;
  GdalErrorScope errors;
  OGRErr error = m_class->Layer()->DeleteFeature(m_oid);
  if (error == OGRERR_NON_EXISTING_FEATURE)
    return m_class->Fail(E_FAIL, L"The row " + std::to_wstring(m_oid) + L" is no longer in the table.", IID_IRow);
  if (error != OGRERR_NONE) return m_class->Fail(E_FAIL, L"The row cannot be deleted: " + errors.Message(), IID_IRow);
  m_class->Layer()->SyncToDisk();
  m_class->NoteEdited();
  // Set before the event, and m_oid is kept, so listeners can still tell which row went. From here
  // on Store and a second Delete are refused.
  m_deleted = true;
  m_class->Fire(ObjectEvent::Delete, this);
  return S_OK;
}

STDMETHODIMP Row::get_Class(IObjectClass** objectClass) {
  if (!objectClass) return E_POINTER;
  *objectClass = m_class;
  (*objectClass)->AddRef();
  return S_OK;
}

STDMETHODIMP Row::get_Shape(IGeometry** shape) {
  if (!shape) return E_POINTER;
  *shape = nullptr;
  HRESULT hr = EnsureShape();
  if (FAILED(hr)) return hr;
  KeepOriginalShape();
  return m_shape.CopyTo(shape);
}

STDMETHODIMP Row::putref_Shape(IGeometry* shape) {
  KeepOriginalShape();
  m_shape = shape;
  return S_OK;
}

STDMETHODIMP Row::get_ShapeCopy(IGeometry** shape) {
  if (!shape) return E_POINTER;
  *shape = nullptr;
  HRESULT hr = EnsureShape();
  if (FAILED(hr)) return hr;
  // The caller gets a clone it cannot use to alter the row, so the original need not be saved
  // here.
  return CopyOf(m_shape, shape);
}

STDMETHODIMP Row::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = nullptr;
  HRESULT hr = EnsureShape();
  if (FAILED(hr)) return hr;
  // m_shape is still null here only when the class has no shape field.
  return m_shape ? m_shape->get_Envelope(extent) : E_FAIL;
}

STDMETHODIMP Row::get_FeatureType(vexoFeatureType* type) {
  if (!type) return E_POINTER;
  *type = vexoFTSimple;
  return S_OK;
}

// Compares current content, unsaved edits included, for rows of the same class object. The object
// identifier is one of the fields compared, so two records with equal attributes still differ. A
// value that cannot be read gives "not equal" with S_OK.
STDMETHODIMP Row::IsEqual(IRow* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  if (!other) return S_OK;
  CComPtr<ITable> table;
  if (FAILED(other->get_Table(&table)) || !platform::IsSameObject(table, static_cast<ITable*>(m_class))) return S_OK;
  for (LONG i = 0; i < static_cast<LONG>(m_values.size()); ++i) {
    CComVariant mine, theirs;
    if (FAILED(get_Value(i, &mine)) || FAILED(other->get_Value(i, &theirs))) return S_OK;
    bool same = i == m_class->ShapeIndex()
                    ? SameShape(CComQIPtr<IGeometry>(mine.punkVal), CComQIPtr<IGeometry>(theirs.punkVal))
                    : hostdata::VariantsEqual(mine, theirs);
    if (!same) return S_OK;
  }
  *equal = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP Row::get_ValueChanged(LONG index, VARIANT_BOOL* changed) {
  if (!changed) return E_POINTER;
  *changed = VARIANT_FALSE;
  HRESULT hr = CheckIndex(index);
  if (FAILED(hr)) return hr;
  if (index == m_class->ShapeIndex()) return get_ShapeChanged(changed);
  if (!hostdata::VariantsEqual(OriginalValue(size_t(index)), m_values[size_t(index)])) *changed = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP Row::get_OriginalValue(LONG index, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantClear(value);
  HRESULT hr = CheckIndex(index);
  if (FAILED(hr)) return hr;
  if (index == m_class->ShapeIndex()) {
    CComPtr<IGeometry> shape;
    hr = get_OriginalShape(&shape);
    if (FAILED(hr)) return hr;
    value->vt = VT_UNKNOWN;
    // Detach hands the copy's reference over to the caller's variant.
    value->punkVal = shape.Detach();
    return S_OK;
  }
  // The identifier lives in m_oid, not in m_values, and has no separate original.
  if (m_class->Slots()[size_t(index)].kind == FieldSlot::ObjectId) return get_Value(index, value);
  return VariantCopy(value, &OriginalValue(size_t(index)));
}

STDMETHODIMP Row::get_ShapeChanged(VARIANT_BOOL* changed) {
  // While the flag is set, the shape was neither handed out nor replaced, so no comparison is
  // needed. Afterwards the content decides: a shape that was fetched but left alone is unchanged.
  if (!changed) return E_POINTER;
  *changed = !m_originalIsCurrent && !SameShape(m_originalShape, m_shape) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP Row::get_OriginalShape(IGeometry** shape) {
  if (!shape) return E_POINTER;
  *shape = nullptr;
  HRESULT hr = EnsureShape();
  if (FAILED(hr)) return hr;
  // Either way the caller gets a clone, so the baseline cannot be altered from outside.
  return CopyOf(m_originalIsCurrent ? m_shape : m_originalShape, shape);
}

}  // namespace hostgeodatabase
