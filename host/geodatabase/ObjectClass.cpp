/*
 * Presents one layer of a GDAL dataset, or just its rows of one kind of shape, as a table or
 * feature class. Init pairs each host field with a slot that tells where its value comes from, and
 * Fill later reads a feature slot by slot. Searches go through Collect, which gathers object
 * identifiers before any row is handed out; cursors, selections, counts and deletions work from
 * that finished list. The layer is shared state, so filters set for a pass over it are taken off
 * at its end. Shape kinds and text keys learned from the rows stay with the workspace until
 * NoteEdited drops them.
 */
#include "host/geodatabase/ObjectClass.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/ConnectionFile.h"
#include "host/geodatabase/Cursor.h"
#include "host/geodatabase/DatasetName.h"
#include "host/geodatabase/Field.h"
#include "host/geodatabase/FieldValues.h"
#include "host/geodatabase/Fields.h"
#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/KeyClause.h"
#include "host/geodatabase/ServerClause.h"
#include "host/geodatabase/QueryFilter.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/Row.h"
#include "host/geodatabase/SelectionSet.h"
#include "host/geodatabase/ShapeConversion.h"
#include "host/geodatabase/ShapeKinds.h"
#include "host/geodatabase/Workspace.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

namespace {

// Counts up over all classes: the first one initialised gets 1, and each later Init takes the next
// number, even for a layer that another class already reads.
LONG g_nextObjectClassId = 0;

std::wstring Wide(const char* text) { return platform::WidenUtf8(text ? text : ""); }

// Whether the attribute equals one of the upper-case keys, ASCII letters compared without regard to case.
bool HoldsKey(OGRFeature* feature, int index, const std::vector<std::string>& keys) {
  // A null or unset value equals no key, not even an empty one. The keys must come upper-cased, as
  // PlanSearch makes them, because just the value is upper-cased here.
  if (!feature->IsFieldSetAndNotNull(index)) return false;
  const std::string value = AsciiUpper(feature->GetFieldAsString(index));
  return std::find(keys.begin(), keys.end(), value) != keys.end();
}

// Restores a layer's filters when a search ends, whichever way it ends.
class LayerFilterReset {
 public:
  explicit LayerFilterReset(OGRLayer* layer) : m_layer(layer) {}
  // The attribute filter, the rectangle and the ignored fields belong to the layer and outlast the
  // search that set them. Left in place, they would hide rows or columns from the next reader of
  // the same layer, so this also has to run on the early returns after a refused filter.
  ~LayerFilterReset() {
    m_layer->SetAttributeFilter(nullptr);
    m_layer->SetSpatialFilter(nullptr);
    m_layer->SetIgnoredFields(nullptr);
  }
  // A copy would clear the filters a second time, possibly in the middle of a later search.
  LayerFilterReset(const LayerFilterReset&) = delete;
  LayerFilterReset& operator=(const LayerFilterReset&) = delete;

 private:
  // Not owned; the layer must outlive this object.
  OGRLayer* m_layer;
};

// The box of a shape that is an axis-parallel rectangle of some area (a polygon, alone or as the one member of
// a multipolygon, of one ring through its four corners), which a point intersects exactly when it lies in the
// box or on its edges; none for other shapes.
std::optional<OGREnvelope> RectangleOf(const OGRGeometry* shape) {
  if (shape && wkbFlatten(shape->getGeometryType()) == wkbMultiPolygon && shape->toMultiPolygon()->getNumGeometries() == 1)
    shape = shape->toMultiPolygon()->getGeometryRef(0);
  if (!shape || wkbFlatten(shape->getGeometryType()) != wkbPolygon) return std::nullopt;
  const OGRPolygon* polygon = shape->toPolygon();
  const OGRLinearRing* ring = polygon->getExteriorRing();
  // A closed ring through four corners has five points, the last repeating the first.
  if (!ring || polygon->getNumInteriorRings() != 0 || ring->getNumPoints() != 5) return std::nullopt;
  OGREnvelope box;
  ring->getEnvelope(&box);
  // A box without width or height has no inside. Written as a negation, the test turns away NaN
  // bounds too, as every comparison with NaN is false.
  if (!(box.MinX < box.MaxX && box.MinY < box.MaxY)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    const double x = ring->getX(i), y = ring->getY(i), nextX = ring->getX(i + 1), nextY = ring->getY(i + 1);
    const bool corner = (x == box.MinX || x == box.MaxX) && (y == box.MinY || y == box.MaxY);
    // Along a side exactly one coordinate may change. From (0,0) to (4,0) y stays and x changes,
    // so the two comparisons differ and the side passes. From (0,0) to (4,4) both change, and
    // between two equal points neither does: the comparisons agree and the shape is no rectangle.
    if (!corner || ((x == nextX) == (y == nextY))) return std::nullopt;  // each side along one axis
  }
  if (ring->getX(4) != ring->getX(0) || ring->getY(4) != ring->getY(0)) return std::nullopt;
  return box;
}

// Whether an area of no area (its rings of two distinct points, or all on one line) meets the shape along one
// of its rings taken as a line: the geometry engine finds no such area meeting anything. False for a shape
// of some area, or of another kind.
bool FlatAreaMeets(const OGRGeometry* filterShape, const OGRGeometry* shape) {
  std::vector<const OGRPolygon*> polygons;
  switch (wkbFlatten(shape->getGeometryType())) {
    case wkbPolygon: polygons.push_back(shape->toPolygon()); break;
    case wkbMultiPolygon: for (const OGRPolygon* member : *shape->toMultiPolygon()) polygons.push_back(member); break;
    default: return false;
  }
  // One member with an area is enough to answer false, as Relates has already put the whole shape
  // to the geometry engine before it asks here.
  for (const OGRPolygon* polygon : polygons)
    if (polygon->get_Area() != 0) return false;
  for (const OGRPolygon* polygon : polygons)
    for (const OGRLinearRing* ring : *polygon) {
      // The copy turns the ring into a line: (0,0), (5,0), (0,0) encloses nothing, but as a line
      // it is the segment from 0 to 5, which a filter shape lying across x = 3 meets.
      const OGRLineString line(*ring);
      if (filterShape->Intersects(&line)) return true;
    }
  return false;
}

}  // namespace

// The fields get a fixed order: the object identifier, the shape if there is one, then the
// attributes in the driver's order. A `kind` of 0 takes the whole layer, another value just the
// rows of that shape type. A failure returns with the class partly set up and without its field
// list, so such a class must not be used.
HRESULT ObjectClass::Init(Workspace* workspace, OGRLayer* layer, LONG kind) {
  m_workspace = workspace;
  m_workspaceReference = static_cast<IWorkspace*>(workspace);
  m_layer = layer;
  m_layerName = Wide(layer->GetName());
  m_kind = kind;
  m_name = kind ? KindClassName(m_layerName, kind) : m_layerName;
  m_objectClassId = ++g_nextObjectClassId;
  GdalErrorScope errors;
  // A driver may read the table's columns only when first asked for them, so a table that cannot
  // be read shows here as an error and not as a table without columns.
  OGRFeatureDefn* definition = layer->GetLayerDefn();
  if (errors.HasError()) return Fail(E_FAIL, L"The table \"" + m_name + L"\" cannot be read: " + errors.Message());
  std::vector<CComPtr<IField>> fields;
  auto add = [&](const std::wstring& name, const std::wstring& alias, FieldSlot slot, bool nullable, IGeometryDef* shape) {
    CComPtr<IField> field;
    HRESULT hr = Field::Create(name.c_str(), alias.c_str(), slot.type, slot.length, nullable, slot.editable, shape, &field);
    if (SUCCEEDED(hr)) {
      // Field and slot are added together, so position i means the same column in both lists; Fill
      // relies on it. A field that cannot be created adds neither.
      fields.push_back(field);
      m_slots.push_back(slot);
    }
    return hr;
  };

  const char* fid = layer->GetFIDColumn();
  m_oidFieldName = (fid && *fid) ? Wide(fid).c_str() : L"OBJECTID";
  // The identifier is not among the driver's attributes, hence the index -1: Fill takes its value
  // from the feature's FID. It can be neither null nor edited.
  HRESULT hr = add(std::wstring(m_oidFieldName.View()), std::wstring(m_oidFieldName.View()),
                   FieldSlot{FieldSlot::ObjectId, -1, vexoFieldTypeOID, 4, false}, false, nullptr);
  if (FAILED(hr)) return hr;

  int driverShapeType = definition->GetGeomFieldCount() > 0 ? layer->GetGeomType() : wkbNone;
  // For a class of one kind this branch is taken even when no row of the kind is left, since
  // Kind() then gives an empty kind and not null. The column's generic type is therefore never
  // consulted for such a class.
  if (const KindOfShapes* own = Kind()) {
    driverShapeType = own->driverType;
  } else if (definition->GetGeomFieldCount() > 0 && IsGenericDriverType(driverShapeType)) {
    // A generic geometry column: the features tell the kind, or the class stays without shapes and says why.
    const FeatureShapeKind& kinds = m_workspace->ShapeKindOf(layer);
    driverShapeType = kinds.driverType;
    m_shapeKindProblem = kinds.problem;
  }
  // A driver type that has no host counterpart adds no shape field, and the class is then read by
  // its attributes alone.
  if (definition->GetGeomFieldCount() > 0 && HostShapeType(driverShapeType) != vexoGeometryNull) {
    m_driverShapeType = driverShapeType;
    m_shapeType = HostShapeType(m_driverShapeType);
    m_hasZ = DriverTypeHasZ(m_driverShapeType);
    ToHostReference(layer->GetSpatialRef(), &m_reference);  // a reference the host cannot read stays unknown
    CComPtr<IGeometryDef> shape;
    hr = GeometryDef::Create(m_shapeType, m_hasZ, m_reference, &shape);
    if (FAILED(hr)) return hr;
    const char* column = layer->GetGeometryColumn();
    m_shapeFieldName = (column && *column) ? Wide(column).c_str() : L"SHAPE";
    // Taken before the shape's slot is added, so the current size is the position that slot is
    // about to get: 1, right behind the object identifier.
    m_shapeIndex = static_cast<LONG>(m_slots.size());
    hr = add(std::wstring(m_shapeFieldName.View()), std::wstring(m_shapeFieldName.View()),
             FieldSlot{FieldSlot::Shape, -1, vexoFieldTypeGeometry, 0, true}, true, shape);
    if (FAILED(hr)) return hr;
  }
  // The driver's index i is kept in the slot because host positions are shifted: in a class with
  // shapes, attribute 0 is host field 2, in a table without shapes it is field 1. The driver's
  // alternative name serves as alias where it has one, else the name is repeated.
  for (int i = 0; i < definition->GetFieldCount(); ++i) {
    OGRFieldDefn* field = definition->GetFieldDefn(i);
    vexoFieldType type = HostFieldType(*field);
    const char* alternative = field->GetAlternativeNameRef();
    std::wstring name = Wide(field->GetNameRef());
    hr = add(name, alternative && *alternative ? Wide(alternative) : name,
             FieldSlot{FieldSlot::Attribute, i, type, HostFieldLength(*field, type), true}, field->IsNullable() != 0, nullptr);
    if (FAILED(hr)) return hr;
  }
  return Fields::Create(std::move(fields), &m_fields);
}

// A multipoint keeps a type of its own only in a class of points over a generic column, where
// single points and multipoints can stand side by side. In any other case, a null shape included,
// the class's own driver type is the answer.
int ObjectClass::DriverShapeTypeOf(IGeometry* shape) const {
  vexoGeometryType type = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&type);
  if (m_shapeType != vexoGeometryPoint || type != vexoGeometryMultipoint || !IsGenericDriverType(m_layer->GetGeomType()))
    return m_driverShapeType;
  return DriverTypeFor(vexoGeometryMultipoint, m_hasZ);
}

// Null means that the class takes the whole layer, which is not the same as a kind without rows.
// The pointer leads into what the workspace keeps about the layer, and NoteEdited makes the
// workspace forget that, so ask again after an edit and do not hold on to it.
const KindOfShapes* ObjectClass::Kind() const {
  if (!m_kind) return nullptr;
  // Static, so that the pointer to it stays valid after the return. Its list of rows is empty,
  // which makes ReadFeature find no row and KeepKind drop all of them.
  static const KindOfShapes kNone;
  for (const KindOfShapes& kind : m_workspace->ShapeKindOf(m_layer).kinds)
    if (kind.shapeType == m_kind) return &kind;
  return &kNone;  // the layer's last row of the kind was edited away
}

// Must follow a change to the layer's rows. The text key tables and the shape kinds were read from
// the rows as they stood before, and a search answered from them would miss new rows or name
// deleted ones. Both are filed under the layer's name, so other classes over the same layer lose
// them as well.
void ObjectClass::NoteEdited() {
  m_workspace->TextKeyKnowledge(m_layerName).clear();
  m_workspace->ForgetShapeKind(m_layerName);
  ++m_editCount;
}

void ObjectClass::FinalRelease() {
  // A class released before Init has no workspace to tell.
  if (m_workspace) m_workspace->ForgetClass(this);
}

HRESULT ObjectClass::Fail(HRESULT hr, const std::wstring& message, REFIID iid) {
  return Report(HasShape() ? L"FeatureClass" : L"Table", iid, hr, message);
}

// Refusing these interfaces makes a class without shapes look like a plain table to its callers.
// Whatever is not IFeatureClass is handed out as IGeoDataset, so this may be called for those two
// identifiers only.
HRESULT ObjectClass::QueryFeatureClass(REFIID iid, void** object) {
  if (!HasShape()) return E_NOINTERFACE;
  if (iid == IID_IFeatureClass) *object = static_cast<IFeatureClass*>(this);
  else *object = static_cast<IGeoDataset*>(this);
  static_cast<IUnknown*>(*object)->AddRef();
  return S_OK;
}

// On success the caller owns the one reference taken here and must release it or pass it on. On
// failure `row` is left untouched, so callers set it to null beforehand.
HRESULT ObjectClass::NewRow(Row** row) {
  CComObject<Row>* created = nullptr;
  HRESULT hr = CComObject<Row>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->AddRef();
  created->Bind(this);
  *row = created;
  return S_OK;
}

HRESULT ObjectClass::Fill(Row* row, OGRFeature* feature) {
  // One value for each slot, in slot order. The shape's value stays empty, because the shape is
  // handed to the row separately.
  std::vector<CComVariant> values(m_slots.size());
  for (size_t i = 0; i < m_slots.size(); ++i) {
    const FieldSlot& slot = m_slots[i];
    if (slot.kind == FieldSlot::ObjectId) values[i] = CComVariant(static_cast<int>(feature->GetFID()));
    else if (slot.kind == FieldSlot::Attribute) ReadFieldValue(feature, slot.driverIndex, slot.type, &values[i]);
  }
  CComPtr<IGeometry> shape;
  if (HasShape()) {
    // A class of points reads a multipoint (of a column of any kind) as a multipoint, each of its points kept.
    const OGRGeometry* geometry = feature->GetGeometryRef();
    const LONG shapeType = m_shapeType == vexoGeometryPoint && geometry &&
                                   wkbFlatten(geometry->getGeometryType()) == wkbMultiPoint
                               ? vexoGeometryMultipoint
                               : m_shapeType;
    HRESULT hr = ToHostShape(geometry, shapeType, m_hasZ, m_reference, &shape);
    if (FAILED(hr)) return Fail(hr, L"A shape of \"" + m_name + L"\" cannot be made into a host geometry.");
  }
  row->Load(static_cast<LONG>(feature->GetFID()), std::move(values), shape);
  return S_OK;
}

const ServerConnections* ObjectClass::ServerWatched() const {
  return m_workspace ? m_workspace->ServerWatched() : nullptr;
}

// Picks the most telling cause, in this order: a trouble already noted, a wait that ran out, words
// that speak of a lost connection, and last the driver's words as they are. Just the second and
// third are noted for later calls; a refused query is not, since the connection still works after
// it.
HRESULT ObjectClass::FailReading(const std::wstring& rows, const std::wstring& words, const ServerWait& wait,
                                 REFIID iid) {
  const ServerConnections* server = ServerWatched();
  if (!server) return Fail(E_FAIL, rows + L" cannot be read: " + words, iid);
  // Lost, the connection fails every later call with words of its own; the first failure tells what happened.
  ServerTrouble& first = *server->trouble;
  if (FAILED(first.hr)) return Fail(first.hr, first.message, iid);
  // Cut by the wait, the connection reads as one the server closed.
  if (wait.Cut()) {
    first = {VEXO_E_SERVER_SILENT, rows + L" cannot be read: the server gave no answer within " +
                                       std::to_wstring(server->seconds) + L" seconds while they were read"};
    return Fail(first.hr, first.message, iid);
  }
  // Only the words of a connection lost: a refusal's ("column ... does not exist") are of the query.
  if (ServerFailureOf(words) == VEXO_E_SERVER_LOST) {
    first = {VEXO_E_SERVER_LOST,
             rows + L" cannot be read whole: the connection to the server was lost while they were read: " + words};
    return Fail(first.hr, first.message, iid);
  }
  return Fail(E_FAIL, rows + L" cannot be read: " + words, iid);
}

// The identifiers must be ascending, since the first and last bound the range and the rows are
// placed by binary search. On true, entry i holds the row oids[i], or null where there is none,
// and the caller must destroy the features. On false all entries are null and the caller has to
// read the rows some other way.
bool ObjectClass::ReadFeatureRange(const LONG* oids, size_t count, std::vector<OGRFeature*>* features) {
  features->assign(count, nullptr);
  // Only drivers that find a range of identifiers by their key read it in one pass; the file geodatabase's
  // would evaluate the range on every row of the table.
  if (m_workspace->Kind() == DatabaseKind::FileGeodatabase) return false;
  const char* fid = m_layer->GetFIDColumn();
  // An empty list has no first and last to bound a range with, and a quote within the column's
  // name would end the quoted name in the clause too early.
  if (count == 0 || !fid || !*fid || std::strchr(fid, '"')) return false;
  GdalErrorScope errors;
  const std::string clause = "\"" + std::string(fid) + "\" >= " + std::to_string(oids[0]) + " AND \"" + fid +
                             "\" <= " + std::to_string(oids[count - 1]);
  LayerFilterReset reset(m_layer);
  if (m_layer->SetAttributeFilter(clause.c_str()) != OGRERR_NONE || errors.HasError()) return false;
  m_layer->ResetReading();
  while (OGRFeature* feature = m_layer->GetNextFeature()) {
    const LONG oid = static_cast<LONG>(feature->GetFID());
    const LONG* at = std::lower_bound(oids, oids + count, oid);
    // The range also brings rows nobody asked for. With the identifiers 3, 5 and 9, the clause
    // asks for 3 to 9: row 5 goes to entry 1, while row 4 is found to lie before 5, does not equal
    // it and is destroyed. A second feature with the same identifier is destroyed too, so that the
    // first is not leaked.
    if (at != oids + count && *at == oid && !(*features)[static_cast<size_t>(at - oids)]) {
      (*features)[static_cast<size_t>(at - oids)] = feature;
    } else {
      OGRFeature::DestroyFeature(feature);
    }
  }
  if (!errors.HasError()) return true;
  // After an error the pass may have stopped anywhere, and a null entry could mean a row that is
  // missing or one not reached. The features read so far are given back, so that false comes with
  // nothing to free.
  for (OGRFeature*& feature : *features) {
    OGRFeature::DestroyFeature(feature);
    feature = nullptr;
  }
  return false;
}

HRESULT ObjectClass::ReadFeature(LONG oid, OGRFeature** feature) {
  GdalErrorScope errors;
  const KindOfShapes* kind = Kind();
  // A row of another kind counts as missing, just like a negative identifier, and the driver is
  // not asked for it. The kind's identifiers are ascending, as the binary search needs.
  const bool ofKind = !kind || std::binary_search(kind->oids.begin(), kind->oids.end(), oid);
  // Made before the driver is called, because FailReading asks it afterwards whether the server's
  // silence cut the read short.
  const ServerWait wait(ServerWatched());
  *feature = oid >= 0 && ofKind ? m_layer->GetFeature(oid) : nullptr;
  // The driver gives null both for a row that is not there and for a read that failed; the
  // recorded error alone tells them apart. On success the caller must destroy the feature.
  if (!*feature && errors.HasError())
    return FailReading(L"The row " + std::to_wstring(oid) + L" of \"" + m_name + L"\"", errors.Message(), wait);
  if (!*feature) return Fail(E_FAIL, L"\"" + m_name + L"\" holds no row with the object identifier " + std::to_wstring(oid) + L".");
  return S_OK;
}

HRESULT ObjectClass::ReadRow(LONG oid, Row** row) {
  *row = nullptr;
  OGRFeature* feature = nullptr;
  HRESULT hr = ReadFeature(oid, &feature);
  if (FAILED(hr)) return hr;
  Row* created = nullptr;
  hr = NewRow(&created);
  if (SUCCEEDED(hr)) hr = Fill(created, feature);
  // The row has been filled by now, and the feature is still owned here, so it is destroyed before
  // the outcome is looked at and neither path leaks it.
  OGRFeature::DestroyFeature(feature);
  if (FAILED(hr)) {
    // When Fill failed, the row exists and its only reference is held here; when NewRow failed,
    // there is none.
    if (created) created->Release();
    return hr;
  }
  *row = created;
  return S_OK;
}

bool ObjectClass::Relates(const OGRGeometry* filterShape, const OGREnvelope* rectangle, vexoSpatialRelEnum relation,
                          const OGRGeometry* shape) const {
  // A row without a shape, or with an empty one, meets no filter, whatever the relation.
  if (!shape || shape->IsEmpty()) return false;
  // Two comparisons on each axis replace a call of the geometry engine for every point row. The
  // edges count: in a box from 0 to 4, the point (4, 2) intersects. This holds for intersection
  // alone, so the other relations go on to the switch even for points.
  if (rectangle && relation == vexoSpatialRelIntersects && wkbFlatten(shape->getGeometryType()) == wkbPoint) {
    const OGRPoint* point = shape->toPoint();
    return rectangle->MinX <= point->getX() && point->getX() <= rectangle->MaxX && rectangle->MinY <= point->getY() &&
           point->getY() <= rectangle->MaxY;
  }
  // The relations are read from the filter's side: Within asks whether the filter shape lies
  // within the row's shape, Contains whether it holds the row's shape. Swapping the operands would
  // swap the two answers. A relation not named here is treated as an intersection.
  switch (relation) {
    case vexoSpatialRelEnvelopeIntersects: {
      OGREnvelope a, b;
      filterShape->getEnvelope(&a);
      shape->getEnvelope(&b);
      return a.Intersects(b);
    }
    case vexoSpatialRelTouches: return filterShape->Touches(shape);
    case vexoSpatialRelOverlaps: return filterShape->Overlaps(shape);
    case vexoSpatialRelCrosses: return filterShape->Crosses(shape);
    case vexoSpatialRelWithin: return filterShape->Within(shape);
    case vexoSpatialRelContains: return filterShape->Contains(shape);
    default: return filterShape->Intersects(shape) || FlatAreaMeets(filterShape, shape);
  }
}

// Gives the identifiers of the rows that pass the filter; a null filter passes all rows of the
// class. The list is emptied first and again after a failed read, so that a caller is not left
// with part of a result.
HRESULT ObjectClass::Collect(IQueryFilter* filter, std::vector<LONG>* oids) {
  oids->clear();
  CComBSTR where;
  if (filter) filter->get_WhereClause(&where);
  std::wstring clause(where.View());
  if (HasStatementSeparator(where))
    return Fail(E_INVALIDARG, L"The where clause \"" + clause + L"\" holds more than one statement.");
  OgrGeometryPtr filterShape;
  vexoSpatialRelEnum relation = vexoSpatialRelIntersects;
  if (CComQIPtr<ISpatialFilter> spatial = filter) {
    CComPtr<IGeometry> shape;
    spatial->get_Geometry(&shape);
    spatial->get_SpatialRel(&relation);
    // A spatial filter without a shape searches like a plain filter. From here on a null
    // filterShape, not the relation, says that there is nothing to test.
    if (shape) {
      if (!HasShape()) return Fail(E_INVALIDARG, L"A spatial filter needs a class with shapes.");
      HRESULT hr = ToDriverShapeOfItsKind(shape, &filterShape);
      if (FAILED(hr)) return Fail(hr, L"The spatial filter's shape cannot be used.");
    }
  }
  GdalErrorScope errors;
  // The kind's rows are read (once) before the layer is filtered.
  const KindOfShapes* kind = Kind();
  // Known text keys lead to identifiers but say nothing about shapes, so they may answer the
  // search outright only when there is no filter shape.
  SearchPlan plan = PlanSearch(clause, !filterShape);
  if (plan.answered) {
    *oids = std::move(plan.oids);
    // The key tables are built from the whole layer, so the rows of other kinds have to be taken
    // out of this answer as well.
    KeepKind(kind, oids);
    return S_OK;
  }
  const std::string& narrow = plan.driverClause;
  LayerFilterReset reset(m_layer);
  if (m_layer->SetAttributeFilter(narrow.empty() ? nullptr : narrow.c_str()) != OGRERR_NONE || errors.HasError()) {
    // The driver refuses a clause with a reason; it refuses any filter, silently, on a table it cannot read.
    if (narrow.empty() || !errors.HasError())
      return Fail(E_FAIL, L"The table \"" + m_name + L"\" cannot be read" + (errors.HasError() ? L": " + errors.Message() : L"."));
    return Fail(E_FAIL, L"The where clause \"" + clause + L"\" is not valid: " + errors.Message());
  }
  if (filterShape) {
    // The driver's filter tests shapes exactly against the rectangle: it narrows every relation but the
    // envelope test, which is left to Relates alone.
    OGREnvelope envelope;
    filterShape->getEnvelope(&envelope);
    if (relation != vexoSpatialRelEnvelopeIntersects)
      m_layer->SetSpatialFilterRect(envelope.MinX, envelope.MinY, envelope.MaxX, envelope.MaxY);
  } else {
    // Without a filter shape no geometry is looked at, so the driver is told to leave it out. The
    // attributes stay, because HoldsKey may need one of them.
    const char* ignored[] = {"OGR_GEOMETRY", nullptr};
    m_layer->SetIgnoredFields(ignored);
  }
  // Worked out once and used for each row; empty when there is no filter shape or when it is not a
  // plain rectangle.
  const std::optional<OGREnvelope> rectangle = RectangleOf(filterShape.get());
  const ServerWait wait(ServerWatched());
  m_layer->ResetReading();
  while (OGRFeature* feature = m_layer->GetNextFeature()) {
    // The driver's filters have already dropped some rows. The key is tested next, when the plan
    // left that to this loop, because comparing text costs less than relating two shapes: a row
    // with the wrong key never reaches Relates.
    const bool keyed = plan.keyIndex < 0 || HoldsKey(feature, plan.keyIndex, plan.keys);
    if (keyed && (!filterShape || Relates(filterShape.get(), rectangle ? &*rectangle : nullptr, relation,
                                          feature->GetGeometryRef())))
      oids->push_back(static_cast<LONG>(feature->GetFID()));
    OGRFeature::DestroyFeature(feature);
  }
  // The loop ends in the same way after the last row and after a failed read, and a list cut short
  // must not pass for a whole one.
  if (errors.HasError()) {
    // The filter was taken: what fails now is reading the rows.
    oids->clear();
    const std::wstring selected = clause.empty() ? L"" : L" that the where clause \"" + clause + L"\" selects";
    // Only a search that gave the driver a clause can have its reason asked for again; otherwise
    // the driver's own words are reported.
    const std::wstring reason = narrow.empty() ? std::wstring() : DatabaseReason(narrow);
    return FailReading(L"The rows of \"" + m_name + L"\"" + selected, reason.empty() ? errors.Message() : reason,
                       wait);
  }
  // Drivers answering from an index give the rows in the index's order.
  if (!std::is_sorted(oids->begin(), oids->end())) std::sort(oids->begin(), oids->end());
  KeepKind(kind, oids);
  return S_OK;
}

void ObjectClass::KeepKind(const KindOfShapes* kind, std::vector<LONG>* oids) {
  if (!kind) return;
  std::vector<LONG> kept;
  // Both lists must be ascending, or matches are missed. The rows 1, 2, 5, 8 against a kind's rows
  // 2, 3, 8 leave 2 and 8.
  std::set_intersection(oids->begin(), oids->end(), kind->oids.begin(), kind->oids.end(), std::back_inserter(kept));
  oids->swap(kept);
}

// Puts the clause to a GeoPackage once more to learn why it failed, which is worthwhile only after
// a failed read. For other formats the answer is empty, and the caller keeps the driver's message.
std::wstring ObjectClass::DatabaseReason(const std::string& clause) {
  GDALDataset* dataset = m_workspace ? m_workspace->Dataset() : nullptr;
  if (!dataset || !dataset->GetDriver() || !EQUAL(dataset->GetDriver()->GetDescription(), "GPKG")) return L"";
  std::string table;
  // A quote in the table's name is doubled, as a quoted SQL name needs: a"b becomes a""b.
  for (const char* c = m_layer->GetName(); *c; ++c) table += *c == '"' ? std::string("\"\"") : std::string(1, *c);
  // The database prepares the clause in a query of no rows, and says what it cannot prepare.
  GdalErrorScope errors;
  const std::string query = "SELECT 1 FROM (SELECT * FROM \"" + table + "\" LIMIT 0) WHERE " + clause;
  OGRLayer* rows = dataset->ExecuteSQL(query.c_str(), nullptr, nullptr);
  // A result set means that the database could prepare the clause. It must go back to the dataset
  // that made it, and no reason is found.
  if (rows) dataset->ReleaseResultSet(rows);
  std::wstring reason = errors.Message();
  // "In ExecuteSQL(): sqlite3_prepare_v2(SELECT ...):\n  no such column: Speed": the database's words last.
  if (const size_t line = reason.rfind(L'\n'); line != std::wstring::npos) reason = reason.substr(line + 1);
  // The indent goes too: "  no such column: Speed" becomes "no such column: Speed". A line of
  // blanks counts as no reason.
  const size_t start = reason.find_first_not_of(L' ');
  return start == std::wstring::npos ? std::wstring() : reason.substr(start);
}

// Settles who tests the clause. Either the driver does, with driverClause set and keyIndex
// negative; or Collect compares the keys itself while it scans, with driverClause empty and
// keyIndex and keys set; or nobody has to, because the identifiers are already known and
// `answered` is set.
ObjectClass::SearchPlan ObjectClass::PlanSearch(const std::wstring& clause, bool answerKnownKeys) {
  SearchPlan plan;
  plan.driverClause = platform::NarrowUtf8(clause);
  if (m_workspace->Kind() == DatabaseKind::Server) {
    std::vector<std::string> names;
    OGRFeatureDefn* definition = m_layer->GetLayerDefn();
    for (int i = 0; i < definition->GetFieldCount(); ++i) names.push_back(definition->GetFieldDefn(i)->GetNameRef());
    // The identifier column is not among the definition's fields, yet a clause may name it, so it
    // joins the names to be quoted.
    if (const char* fid = m_layer->GetFIDColumn(); fid && *fid) names.push_back(fid);
    plan.driverClause = QuoteFieldNames(plan.driverClause, names);
  }
  // The file geodatabase's driver answers "F IN (...)" from an index of a text field F but scans for an OR
  // of equalities. Its scans compare text without regard to case and its indexes with regard to it: text keys
  // go to the index upper-cased when no stored value has a lower-case letter (they then find the rows a scan
  // finds), and are otherwise compared here on a scan.
  std::optional<KeyClause> keys;
  if (m_workspace->Kind() == DatabaseKind::FileGeodatabase) keys = ParseKeyClause(clause);
  if (!keys) return plan;
  const int index = m_layer->GetLayerDefn()->GetFieldIndex(platform::NarrowUtf8(keys->field).c_str());
  // This return and the next leave the clause to the driver as it was written: the field is
  // unknown, the keys are numbers, or the column does not hold text.
  if (index < 0) return plan;
  if (!keys->text || m_layer->GetLayerDefn()->GetFieldDefn(index)->GetType() != OFTString) return plan;
  const TextKeyTable& known = TextKeys(index);
  // With only "A1" and "B2" stored, the clause F = 'a1' goes to the index as F IN ('A1') and finds
  // its row. Were "Ab" stored, the key 'AB' would miss it in the index, so the keys are then
  // compared here. A table that can answer by itself, where that is allowed, is preferred to both.
  if (known.HoldsNoLowerCase() && !(answerKnownKeys && known.Mapped())) {
    plan.driverClause = platform::NarrowUtf8(InClause(*keys, true));
    return plan;
  }
  // An empty clause makes Collect set no attribute filter; HoldsKey then decides on the rows that
  // are read. A clause left here would let the driver drop rows first.
  plan.driverClause.clear();
  plan.keyIndex = index;
  for (const std::wstring& key : keys->values) plan.keys.push_back(AsciiUpper(platform::NarrowUtf8(key)));
  if (answerKnownKeys && known.Mapped()) {
    plan.answered = true;
    plan.oids = known.Find(plan.keys);
  }
  return plan;
}

// Reads the column at most once between edits: the table stays with the workspace, under the
// layer's name and the column's index, until NoteEdited clears it. The reference leads into that
// store and must not be used after an edit. The scan resets the layer's filters, so it has to
// happen before Collect sets its own.
const TextKeyTable& ObjectClass::TextKeys(int driverIndex) {
  std::map<int, TextKeyTable>& knowledge = m_workspace->TextKeyKnowledge(m_layerName);
  auto known = knowledge.find(driverIndex);
  if (known != knowledge.end()) return known->second;
  OGRFeatureDefn* definition = m_layer->GetLayerDefn();
  std::vector<std::string> names;
  for (int i = 0; i < definition->GetFieldCount(); ++i)
    if (i != driverIndex) names.push_back(definition->GetFieldDefn(i)->GetNameRef());
  names.push_back("OGR_GEOMETRY");
  // The pointers are taken only after the last name is in place, since a growing vector would move
  // the strings they point into. The driver expects the list to end with a null.
  std::vector<const char*> ignored;
  for (const std::string& name : names) ignored.push_back(name.c_str());
  ignored.push_back(nullptr);
  TextKeyTable table;
  bool complete = true;
  {
    GdalErrorScope errors;
    LayerFilterReset reset(m_layer);
    m_layer->SetIgnoredFields(ignored.data());
    m_layer->ResetReading();
    while (OGRFeature* feature = m_layer->GetNextFeature()) {
      if (feature->IsFieldSetAndNotNull(driverIndex))
        table.Add(feature->GetFieldAsString(driverIndex), static_cast<LONG>(feature->GetFID()));
      OGRFeature::DestroyFeature(feature);
      // Once the table has given up its mapping and has met a lower-case letter, further rows can
      // change neither answer, and the rest of the layer is not read.
      if (!table.Mapped() && !table.HoldsNoLowerCase()) break;
    }
    // Breaking off early is no error, so this turns false only when the reading itself failed.
    complete = !errors.HasError();
  }
  table.End(complete);
  return knowledge.emplace(driverIndex, std::move(table)).first->second;
}

// The loop runs over a snapshot, so a sink that disconnects while it is being called does not
// disturb it. Each sink in the snapshot is released once after its call. What the handlers return
// is not looked at, so a sink cannot stop the others from being told.
void ObjectClass::Fire(ObjectEvent event, IObject* object) {
  for (IUnknown* sink : IConnectionPointImpl<ObjectClass, &IID_IObjectClassEvents>::GetConnectionPoint()->SnapshotSinks()) {
    auto* events = static_cast<IObjectClassEvents*>(sink);
    switch (event) {
      case ObjectEvent::Create: events->OnCreate(object); break;
      case ObjectEvent::Delete: events->OnDelete(object); break;
      case ObjectEvent::Change: events->OnChange(object); break;
    }
    sink->Release();
  }
}

STDMETHODIMP ObjectClass::get_Fields(IFields** fields) {
  if (!fields) return E_POINTER;
  return m_fields.CopyTo(fields);
}

STDMETHODIMP ObjectClass::FindField(BSTR name, LONG* index) { return m_fields->FindField(name, index); }

STDMETHODIMP ObjectClass::get_HasOID(VARIANT_BOOL* hasOID) {
  if (!hasOID) return E_POINTER;
  *hasOID = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP ObjectClass::get_OIDFieldName(BSTR* name) { return m_oidFieldName.CopyTo(name); }

STDMETHODIMP ObjectClass::get_EXTCLSID(IUID** extClsid) {
  if (!extClsid) return E_POINTER;
  *extClsid = nullptr;
  DatasetInfo info;
  HRESULT hr = m_workspace->ReadDatasetInfo(m_layerName, &info);
  // A class without an extension is no failure: the caller gets a success code and a null
  // identifier, and must test the pointer.
  if (FAILED(hr) || info.extension.empty()) return hr;
  CComPtr<IUID> uid;
  hr = platform::CreateAndRun(CLSID_UID, IID_IUID, reinterpret_cast<void**>(&uid));
  if (SUCCEEDED(hr)) hr = uid->put_Value(CComVariant(info.extension.c_str()));
  if (SUCCEEDED(hr)) *extClsid = uid.Detach();
  return hr;
}

STDMETHODIMP ObjectClass::CreateRow(IRow** row) {
  if (!row) return E_POINTER;
  *row = nullptr;
  Row* created = nullptr;
  HRESULT hr = NewRow(&created);
  // The reference taken by NewRow passes to the caller.
  if (SUCCEEDED(hr)) *row = created;
  return hr;
}

STDMETHODIMP ObjectClass::GetRow(LONG oid, IRow** row) {
  if (!row) return E_POINTER;
  *row = nullptr;
  Row* read = nullptr;
  HRESULT hr = ReadRow(oid, &read);
  if (SUCCEEDED(hr)) *row = read;
  return hr;
}

HRESULT ObjectClass::OpenCursor(IQueryFilter* filter, VARIANT_BOOL recycling, bool update, REFIID iid, void** cursor) {
  if (!cursor) return E_POINTER;
  *cursor = nullptr;
  // Asked before the search, so that a workspace that cannot be written to refuses at once and not
  // after a long scan.
  if (update) {
    HRESULT hr = m_workspace->RequireWritable(HasShape() ? L"FeatureClass" : L"Table", IID_ITable);
    if (FAILED(hr)) return hr;
  }
  std::vector<LONG> oids;
  // The search is finished before the cursor exists. A clause that is not valid therefore fails
  // here and not at the first row, and the layer's filters are off again when the cursor starts
  // reading.
  HRESULT hr = Collect(filter, &oids);
  if (FAILED(hr)) return hr;
  return Cursor::Create(this, std::move(oids), recycling != VARIANT_FALSE, update, iid, cursor);
}

STDMETHODIMP ObjectClass::Search(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return OpenCursor(filter, recycling, false, IID_ICursor, reinterpret_cast<void**>(cursor));
}

STDMETHODIMP ObjectClass::Update(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) {
  return OpenCursor(filter, recycling, true, IID_ICursor, reinterpret_cast<void**>(cursor));
}

STDMETHODIMP ObjectClass::RowCount(IQueryFilter* filter, LONG* count) {
  if (!count) return E_POINTER;
  *count = 0;
  std::vector<LONG> oids;
  // Counted by collecting, because the kind, the keys and the exact relation are tested outside
  // the driver, whose own count would leave them out.
  HRESULT hr = Collect(filter, &oids);
  if (SUCCEEDED(hr)) *count = static_cast<LONG>(oids.size());
  return hr;
}

STDMETHODIMP ObjectClass::Select(IQueryFilter* filter, vexoSelectionType, vexoSelectionOption option, IWorkspace*,
                                 ISelectionSet** selection) {
  if (!selection) return E_POINTER;
  *selection = nullptr;
  std::vector<LONG> oids;
  // An empty selection runs no search, and its filter is not read. For a single row the first
  // identifier collected is kept. The selection type and the workspace passed in have no effect.
  if (option != vexoSelectionOptionEmpty) {
    HRESULT hr = Collect(filter, &oids);
    if (FAILED(hr)) return hr;
    if (option == vexoSelectionOptionOnlyOne && oids.size() > 1) oids.resize(1);
  }
  return SelectionSet::Create(this, oids, selection);
}

STDMETHODIMP ObjectClass::DeleteSearchedRows(IQueryFilter* filter) {
  HRESULT hr = m_workspace->RequireWritable(HasShape() ? L"FeatureClass" : L"Table", IID_ITable);
  if (FAILED(hr)) return hr;
  std::vector<LONG> oids;
  // The list is complete before the first deletion, so no scan is running over rows that are being
  // removed. The loop ends at the first row whose deletion fails and returns that error; a row
  // that can no longer be read is passed over.
  hr = Collect(filter, &oids);
  for (size_t i = 0; SUCCEEDED(hr) && i < oids.size(); ++i) {
    Row* row = nullptr;
    if (FAILED(ReadRow(oids[i], &row))) continue;  // gone meanwhile
    hr = row->Delete();
    row->Release();
  }
  return hr;
}

STDMETHODIMP ObjectClass::get_ObjectClassID(LONG* id) {
  if (!id) return E_POINTER;
  *id = m_objectClassId;
  return S_OK;
}

STDMETHODIMP ObjectClass::get_AliasName(BSTR* alias) {
  if (!alias) return E_POINTER;
  *alias = SysAllocString(m_name.c_str());
  return S_OK;
}

STDMETHODIMP ObjectClass::get_ShapeType(LONG* type) {
  if (!type) return E_POINTER;
  *type = m_shapeType;
  return S_OK;
}

STDMETHODIMP ObjectClass::get_FeatureType(vexoFeatureType* type) {
  if (!type) return E_POINTER;
  *type = vexoFTSimple;
  return S_OK;
}

STDMETHODIMP ObjectClass::get_ShapeFieldName(BSTR* name) { return m_shapeFieldName.CopyTo(name); }

STDMETHODIMP ObjectClass::get_FeatureDataset(IFeatureDataset** dataset) {
  if (!dataset) return E_POINTER;
  *dataset = nullptr;
  // A class outside any feature dataset gives success with a null result, so callers must test the
  // pointer and not only the code.
  std::wstring name = m_workspace->FeatureDatasetOf(m_layerName);
  return name.empty() ? S_OK : m_workspace->OpenFeatureDatasetNamed(name, dataset);
}

STDMETHODIMP ObjectClass::CreateFeature(IFeature** feature) {
  if (!feature) return E_POINTER;
  *feature = nullptr;
  Row* created = nullptr;
  HRESULT hr = NewRow(&created);
  if (SUCCEEDED(hr)) *feature = created;
  return hr;
}

STDMETHODIMP ObjectClass::GetFeature(LONG oid, IFeature** feature) {
  if (!feature) return E_POINTER;
  *feature = nullptr;
  Row* read = nullptr;
  HRESULT hr = ReadRow(oid, &read);
  if (SUCCEEDED(hr)) *feature = read;
  return hr;
}

STDMETHODIMP ObjectClass::Search(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  return OpenCursor(filter, recycling, false, IID_IFeatureCursor, reinterpret_cast<void**>(cursor));
}

STDMETHODIMP ObjectClass::Update(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) {
  return OpenCursor(filter, recycling, true, IID_IFeatureCursor, reinterpret_cast<void**>(cursor));
}

STDMETHODIMP ObjectClass::FeatureCount(IQueryFilter* filter, LONG* count) { return RowCount(filter, count); }

STDMETHODIMP ObjectClass::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(m_name.c_str());
  return S_OK;
}

STDMETHODIMP ObjectClass::get_Type(vexoDatasetType* type) {
  if (!type) return E_POINTER;
  *type = HasShape() ? vexoDTFeatureClass : vexoDTTable;
  return S_OK;
}

STDMETHODIMP ObjectClass::get_FullName(IName** fullName) {
  if (!fullName) return E_POINTER;
  // Uses the class's name and not the layer's: for a class of one kind it includes the kind, as in
  // "Roads (lines)", without which it would name the whole layer.
  return DatasetName::Create(m_workspace, m_name, HasShape() ? vexoDTFeatureClass : vexoDTTable, fullName);
}

STDMETHODIMP ObjectClass::get_Workspace(IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  return m_workspaceReference.CopyTo(workspace);
}

STDMETHODIMP ObjectClass::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = nullptr;
  CComPtr<IEnvelope> envelope;
  HRESULT hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&envelope));
  if (FAILED(hr)) return hr;
  GdalErrorScope errors;
  OGREnvelope bounds;
  // Infinite vertices (a GeoJSON coordinate of 1e999) reach as far as an envelope can: the largest finite
  // numbers, not no extent at all.
  const auto reach = [](double v) {
    constexpr double kFarthest = std::numeric_limits<double>::max();
    return std::clamp(v, -kFarthest, kFarthest);
  };
  // A kind's class takes the extent gathered with the kind's rows, as the layer's would also cover
  // shapes of the other kinds. Without rows the envelope stays as it was created.
  if (const KindOfShapes* kind = Kind()) {
    if (!kind->oids.empty())
      envelope->PutCoords(reach(kind->extent.MinX), reach(kind->extent.MinY), reach(kind->extent.MaxX),
                          reach(kind->extent.MaxY));
  } else if (HasShape() && m_layer->GetFeatureCount(TRUE) > 0 && m_layer->GetExtent(&bounds, TRUE) == OGRERR_NONE) {
    envelope->PutCoords(reach(bounds.MinX), reach(bounds.MinY), reach(bounds.MaxX), reach(bounds.MaxY));
  }
  if (m_reference) envelope->putref_SpatialReference(m_reference);
  *extent = envelope.Detach();
  return S_OK;
}

STDMETHODIMP ObjectClass::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  return m_reference.CopyTo(reference);
}

STDMETHODIMP ObjectClass::get_RowShapeType(LONG oid, LONG* shapeType) {
  if (!shapeType) return E_POINTER;
  *shapeType = vexoGeometryNull;
  // The rows of no kind of a generic geometry column, which a kind's class does not hold, are known from
  // reading its kinds; the others are read.
  if (!m_kind && m_layer->GetLayerDefn()->GetGeomFieldCount() > 0 && IsGenericDriverType(m_layer->GetGeomType())) {
    const std::vector<std::pair<LONG, LONG>>& ofNoKind = m_workspace->ShapeKindOf(m_layer).ofNoKind;
    // The pairs are ascending by identifier. The search gives the first one not below `oid`, which
    // need not be equal: with rows 4 and 9 listed, asking for 7 lands on 9, so the identifier is
    // compared before the type is used.
    const auto found = std::lower_bound(ofNoKind.begin(), ofNoKind.end(), oid,
                                        [](const std::pair<LONG, LONG>& row, LONG id) { return row.first < id; });
    if (found != ofNoKind.end() && found->first == oid) {
      *shapeType = found->second;
      return S_OK;
    }
  }
  OGRFeature* feature = nullptr;
  // Goes through ReadFeature, so a class of one kind reports a row of another kind as missing. On
  // failure the type stays vexoGeometryNull.
  HRESULT hr = ReadFeature(oid, &feature);
  if (FAILED(hr)) return hr;
  *shapeType = RowShapeType(feature->GetGeometryRef());
  OGRFeature::DestroyFeature(feature);
  return S_OK;
}

}  // namespace hostgeodatabase
