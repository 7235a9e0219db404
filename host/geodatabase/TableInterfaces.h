// The host geodatabase, part 2: fields, tables and feature classes, rows and features, cursors, query and
// spatial filters, selection sets and object-class events.
//
// Values keep the field's VARIANT type (GeodatabaseEnums.h: a 16-bit field gives VT_I2 whatever the driver
// widened it to), a null value is VT_NULL, and a shape is the host geometry itself (VT_UNKNOWN). Rows come
// in the order the database keeps them.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"

struct ICursor;
struct IEnvelope;
struct IFeature;
struct IFeatureCursor;
struct IGeometry;
struct IGeometryDef;
struct IObjectClass;
struct IQueryFilter;
struct IRow;
struct IRowBuffer;
struct ISelectionSet;
struct ISpatialReference;
struct ITable;

QUOL_INTERFACE(IField, "79D34522-43B6-4F05-BBE9-73BE3FD651A2");
struct IField : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  // The alias; the name when the field has none.
  STDMETHOD(get_AliasName)(BSTR* alias) PURE;
  STDMETHOD(get_Type)(vexoFieldType* type) PURE;
  // The declared length of a string field (0: unlimited); the byte width of other types.
  STDMETHOD(get_Length)(LONG* length) PURE;
  STDMETHOD(get_IsNullable)(VARIANT_BOOL* nullable) PURE;
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) PURE;
  // The shape definition of a geometry field (null otherwise).
  STDMETHOD(get_GeometryDef)(IGeometryDef** definition) PURE;
};
QUOL_SMARTPTR(IField);

QUOL_INTERFACE(IFieldEdit, "7216D0FA-DC9A-4CB9-844B-4CBFAD3E11D5");
struct IFieldEdit : IUnknown {
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(put_AliasName)(BSTR alias) PURE;
  STDMETHOD(put_Type)(vexoFieldType type) PURE;
  STDMETHOD(put_Length)(LONG length) PURE;
  STDMETHOD(put_IsNullable)(VARIANT_BOOL nullable) PURE;
  STDMETHOD(putref_GeometryDef)(IGeometryDef* definition) PURE;
};
QUOL_SMARTPTR(IFieldEdit);

QUOL_INTERFACE(IGeometryDef, "4B93B853-63F1-469F-8E28-1FBD252E6931");
struct IGeometryDef : IUnknown {
  // vexoGeometryPoint, Multipoint, Polyline or Polygon (a vexoGeometryType).
  STDMETHOD(get_GeometryType)(LONG* type) PURE;
  STDMETHOD(get_HasZ)(VARIANT_BOOL* hasZ) PURE;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
};
QUOL_SMARTPTR(IGeometryDef);

QUOL_INTERFACE(IGeometryDefEdit, "85C17426-CB1F-4D29-B1B7-D937B3B9D152");
struct IGeometryDefEdit : IUnknown {
  STDMETHOD(put_GeometryType)(LONG type) PURE;
  STDMETHOD(put_HasZ)(VARIANT_BOOL hasZ) PURE;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) PURE;
};
QUOL_SMARTPTR(IGeometryDefEdit);

// The fields of a table, row or cursor, in field order: the object identifier first, then the shape (when
// there is one), then the attributes as the database keeps them.
QUOL_INTERFACE(IFields, "88526D26-C7E9-4150-A21A-A5E706C236BC");
struct IFields : IUnknown {
  STDMETHOD(get_FieldCount)(LONG* count) PURE;
  STDMETHOD(get_Field)(LONG index, IField** field) PURE;
  // The index of the field of that name (without regard to case), -1 when there is none; always S_OK.
  STDMETHOD(FindField)(BSTR name, LONG* index) PURE;
  // The same by alias.
  STDMETHOD(FindFieldByAliasName)(BSTR alias, LONG* index) PURE;
};
QUOL_SMARTPTR(IFields);

QUOL_INTERFACE(IFieldsEdit, "5B43C52A-C2D2-4E42-8658-FDCB198C0B82");
struct IFieldsEdit : IUnknown {
  STDMETHOD(AddField)(IField* field) PURE;
};
QUOL_SMARTPTR(IFieldsEdit);

QUOL_INTERFACE(IClass, "82207BCC-5051-4E46-A508-1E9295B6BD11");
struct IClass : IUnknown {
  STDMETHOD(get_Fields)(IFields** fields) PURE;
  STDMETHOD(FindField)(BSTR name, LONG* index) PURE;
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOID) PURE;
  STDMETHOD(get_OIDFieldName)(BSTR* name) PURE;
  // The class extension recorded for the class; null when there is none.
  STDMETHOD(get_EXTCLSID)(IUID** extClsid) PURE;
};
QUOL_SMARTPTR(IClass);

// A table: its rows, searched with a filter. A null filter, a filter without a where clause and the
// where clause "" all select every row. A where clause the database rejects fails the search with E_FAIL
// (error information gives the database's reason) and yields no cursor.
QUOL_INTERFACE(ITable, "EE4317A1-14B9-40C3-BF76-6F13B4EA5592");
struct ITable : IClass {
  // A new row, not yet in the table: Store adds it and gives it its object identifier (-1 until then).
  STDMETHOD(CreateRow)(IRow** row) PURE;
  // E_FAIL and no row when there is no row with that object identifier.
  STDMETHOD(GetRow)(LONG oid, IRow** row) PURE;
  // recycling: one row object is refilled for each row; otherwise every row is a new object.
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) PURE;
  // A cursor whose UpdateRow and DeleteRow change the table.
  STDMETHOD(Update)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) PURE;
  STDMETHOD(RowCount)(IQueryFilter* filter, LONG* count) PURE;
  STDMETHOD(Select)(IQueryFilter* filter, vexoSelectionType type, vexoSelectionOption option,
                    IWorkspace* selectionContainer, ISelectionSet** selection) PURE;
  STDMETHOD(DeleteSearchedRows)(IQueryFilter* filter) PURE;
};
QUOL_SMARTPTR(ITable);

// The shapes of a table's rows, which a table whose generic geometry column holds several kinds of shape (read
// as a feature class of each kind, KindClassNames.h) does not give as a field: what a row none of the kinds'
// classes holds has. Every table and feature class of the host answers it.
QUOL_INTERFACE(ITableShapes, "C72863A5-4116-49E5-BF5C-67A2E1B840BC");
struct ITableShapes : IUnknown {
  // The row's kind of shape (a vexoGeometryType): vexoGeometryNull for a row without a shape (none, or an empty
  // one), vexoGeometryPoint for a point or multipoint, Polyline, Polygon, vexoGeometryBag for a collection of
  // shapes, vexoGeometryAny for another shape (a surface of triangles). E_FAIL for an object identifier the
  // table does not hold.
  STDMETHOD(get_RowShapeType)(LONG oid, LONG* shapeType) PURE;
};
QUOL_SMARTPTR(ITableShapes);

QUOL_INTERFACE(IObjectClass, "EB7960DC-1712-43FD-9B27-2E53DFCC199E");
struct IObjectClass : IClass {
  STDMETHOD(get_ObjectClassID)(LONG* id) PURE;
  STDMETHOD(get_AliasName)(BSTR* alias) PURE;
};
QUOL_SMARTPTR(IObjectClass);

// A table with a shape field. Its search gives features; GetFeature fails (E_FAIL, no feature) for an
// object identifier that is not, or no longer, in the class.
QUOL_INTERFACE(IFeatureClass, "47EA84AF-73B9-4ABF-B91D-5E3118095BFC");
struct IFeatureClass : IObjectClass {
  // vexoGeometryPoint, Multipoint, Polyline or Polygon (a vexoGeometryType).
  STDMETHOD(get_ShapeType)(LONG* type) PURE;
  STDMETHOD(get_FeatureType)(vexoFeatureType* type) PURE;
  STDMETHOD(get_ShapeFieldName)(BSTR* name) PURE;
  // The feature dataset that holds the class; null when it stands alone.
  STDMETHOD(get_FeatureDataset)(IFeatureDataset** dataset) PURE;
  STDMETHOD(CreateFeature)(IFeature** feature) PURE;
  STDMETHOD(GetFeature)(LONG oid, IFeature** feature) PURE;
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) PURE;
  STDMETHOD(Update)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) PURE;
  STDMETHOD(FeatureCount)(IQueryFilter* filter, LONG* count) PURE;
  STDMETHOD(Select)(IQueryFilter* filter, vexoSelectionType type, vexoSelectionOption option,
                    IWorkspace* selectionContainer, ISelectionSet** selection) PURE;
};
QUOL_SMARTPTR(IFeatureClass);

// Field values of a row. put_Value converts the value to the field's type (DISP_E_TYPEMISMATCH when it
// cannot; E_INVALIDARG for text longer than the field) and is visible on the same object at once; the
// database changes only with Store.
QUOL_INTERFACE(IRowBuffer, "FC976434-FD52-49AE-83B6-EFEF4C48C3E8");
struct IRowBuffer : IUnknown {
  STDMETHOD(get_Value)(LONG index, VARIANT* value) PURE;
  STDMETHOD(put_Value)(LONG index, VARIANT value) PURE;
  STDMETHOD(get_Fields)(IFields** fields) PURE;
};
QUOL_SMARTPTR(IRowBuffer);

QUOL_INTERFACE(IRow, "481A9D7E-5291-464E-B646-4E5026228A0E");
struct IRow : IRowBuffer {
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOID) PURE;
  STDMETHOD(get_OID)(LONG* oid) PURE;
  STDMETHOD(get_Table)(ITable** table) PURE;
  // Writes the row (adding it when new) and fires OnCreate or OnChange.
  STDMETHOD(Store)() PURE;
  // Removes the row and fires OnDelete.
  STDMETHOD(Delete)() PURE;
};
QUOL_SMARTPTR(IRow);

QUOL_INTERFACE(IObject, "67A74A2F-DBE7-4A3A-8DA8-BE5A2E8E596D");
struct IObject : IRow {
  STDMETHOD(get_Class)(IObjectClass** objectClass) PURE;
};
QUOL_SMARTPTR(IObject);

QUOL_INTERFACE(IFeature, "F1A1A52A-67DA-45E8-B556-B35726320734");
struct IFeature : IObject {
  // The feature's own geometry object (changes to it are the feature's); an empty geometry of the class's
  // shape type when the feature has none.
  STDMETHOD(get_Shape)(IGeometry** shape) PURE;
  STDMETHOD(putref_Shape)(IGeometry* shape) PURE;
  // A new copy of the shape.
  STDMETHOD(get_ShapeCopy)(IGeometry** shape) PURE;
  STDMETHOD(get_Extent)(IEnvelope** extent) PURE;
  STDMETHOD(get_FeatureType)(vexoFeatureType* type) PURE;
};
QUOL_SMARTPTR(IFeature);

// Content comparison of two rows: the same table and object identifier, equal values and equal shapes.
QUOL_INTERFACE(IRowCompare, "1B25610B-37F9-465D-BC5B-0FDECCADC695");
struct IRowCompare : IUnknown {
  STDMETHOD(IsEqual)(IRow* other, VARIANT_BOOL* equal) PURE;
};
QUOL_SMARTPTR(IRowCompare);

// What changed since the row was read or last stored (during OnChange: what the store being announced
// changed).
QUOL_INTERFACE(IRowChanges, "2BBCD0B7-A4F9-4789-A6BE-7D3FBA8202ED");
struct IRowChanges : IUnknown {
  STDMETHOD(get_ValueChanged)(LONG index, VARIANT_BOOL* changed) PURE;
  STDMETHOD(get_OriginalValue)(LONG index, VARIANT* value) PURE;
};
QUOL_SMARTPTR(IRowChanges);

QUOL_INTERFACE(IFeatureChanges, "FAE70403-7D90-4A3B-8A81-04522DE07B05");
struct IFeatureChanges : IUnknown {
  STDMETHOD(get_ShapeChanged)(VARIANT_BOOL* changed) PURE;
  STDMETHOD(get_OriginalShape)(IGeometry** shape) PURE;
};
QUOL_SMARTPTR(IFeatureChanges);

// Rows one at a time. NextRow answers S_OK per row and S_FALSE (with null) after the last.
QUOL_INTERFACE(ICursor, "00CBF934-3B19-41EB-A86B-B90C631A9C7E");
struct ICursor : IUnknown {
  STDMETHOD(get_Fields)(IFields** fields) PURE;
  STDMETHOD(FindField)(BSTR name, LONG* index) PURE;
  STDMETHOD(NextRow)(IRow** row) PURE;
  // Update cursors only (E_FAIL on a search cursor): store the row, delete the row last given.
  STDMETHOD(UpdateRow)(IRow* row) PURE;
  STDMETHOD(DeleteRow)() PURE;
};
QUOL_SMARTPTR(ICursor);

QUOL_INTERFACE(IFeatureCursor, "B33C7887-5300-47D6-879E-175F1156711E");
struct IFeatureCursor : IUnknown {
  STDMETHOD(get_Fields)(IFields** fields) PURE;
  STDMETHOD(FindField)(BSTR name, LONG* index) PURE;
  STDMETHOD(NextFeature)(IFeature** feature) PURE;
  STDMETHOD(UpdateFeature)(IFeature* feature) PURE;
  STDMETHOD(DeleteFeature)() PURE;
};
QUOL_SMARTPTR(IFeatureCursor);

// A where clause (in the database's SQL dialect) and a field list. Values taken from outside must be
// quoted by whoever builds the clause (see WhereClause.h). A clause with a ';' outside its literals is
// refused.
QUOL_INTERFACE(IQueryFilter, "C9211BDA-7BFC-4365-B3E8-5DA9436882AA");
struct IQueryFilter : IUnknown {
  STDMETHOD(get_WhereClause)(BSTR* clause) PURE;
  STDMETHOD(put_WhereClause)(BSTR clause) PURE;
  // Comma-separated field names; "*" (the default) for all. Rows always carry every field.
  STDMETHOD(get_SubFields)(BSTR* fields) PURE;
  STDMETHOD(put_SubFields)(BSTR fields) PURE;
  // Adds a field to the list (the list "*" becomes that one field).
  STDMETHOD(AddField)(BSTR field) PURE;
};
QUOL_SMARTPTR(IQueryFilter);

QUOL_INTERFACE(ISpatialFilter, "E1846968-9F88-4FA1-AF75-80839B4D607B");
struct ISpatialFilter : IQueryFilter {
  STDMETHOD(get_Geometry)(IGeometry** geometry) PURE;
  STDMETHOD(putref_Geometry)(IGeometry* geometry) PURE;
  // The class's shape field when empty.
  STDMETHOD(get_GeometryField)(BSTR* field) PURE;
  STDMETHOD(put_GeometryField)(BSTR field) PURE;
  STDMETHOD(get_SpatialRel)(vexoSpatialRelEnum* relation) PURE;
  STDMETHOD(put_SpatialRel)(vexoSpatialRelEnum relation) PURE;
};
QUOL_SMARTPTR(ISpatialFilter);

// Object identifiers one at a time: Next gives -1 after the last.
QUOL_INTERFACE(IEnumIDs, "B4B71010-F02C-4ECF-92C5-FA488FA6B7A6");
struct IEnumIDs : IUnknown {
  STDMETHOD(Next)(LONG* id) PURE;
  STDMETHOD(Reset)() PURE;
};
QUOL_SMARTPTR(IEnumIDs);

// A set of object identifiers of one table, in the order they were added (an identifier is held once).
QUOL_INTERFACE(ISelectionSet, "A5CB5492-A129-4744-B5D0-53D00822BDA0");
struct ISelectionSet : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(get_IDs)(IEnumIDs** ids) PURE;
  STDMETHOD(get_Target)(ITable** table) PURE;
  STDMETHOD(Add)(LONG oid) PURE;
  STDMETHOD(AddList)(LONG count, LONG* oids) PURE;
  STDMETHOD(RemoveList)(LONG count, LONG* oids) PURE;
  // The rows of the set (those still in the table) that the filter selects, in the set's order.
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) PURE;
  // A new set: this one combined with another of the same table.
  STDMETHOD(Combine)(ISelectionSet* other, vexoSelectionResultEnum how, ISelectionSet** result) PURE;
};
QUOL_SMARTPTR(ISelectionSet);

// Events of an object class (the connection point of a table or feature class), fired synchronously inside
// the Store or Delete that causes them. The sink is asked for this interface.
QUOL_INTERFACE(IObjectClassEvents, "F2F74733-2322-41E8-B487-5649461FC2AE");
struct IObjectClassEvents : IUnknown {
  STDMETHOD(OnCreate)(IObject* object) PURE;
  STDMETHOD(OnDelete)(IObject* object) PURE;
  STDMETHOD(OnChange)(IObject* object) PURE;
};
QUOL_SMARTPTR(IObjectClassEvents);
