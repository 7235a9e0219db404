// ObjectClass: a table of the database, and when it has a shape field its feature class. It maps the
// driver's layer to host fields (object identifier, shape, attributes), searches it, reads and writes its
// rows and fires the object-class events of their edits.
#pragma once

#include <string>
#include <vector>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/ServerWatch.h"
#include "host/geodatabase/ShapeKinds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geodatabase/TextKeyTable.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ConnectionPoint.h"
#include "platform/atl/SupportErrorInfo.h"

class OGRFeature;
class OGRGeometry;
class OGRLayer;
class OGREnvelope;

namespace hostgeodatabase {

class Row;
class Workspace;

// Where a host field lives in the driver's feature.
struct FieldSlot {
  enum Kind { ObjectId, Shape, Attribute } kind;
  int driverIndex;  // the attribute index for Attribute
  vexoFieldType type;
  LONG length;
  bool editable;
};

enum class ObjectEvent { Create, Delete, Change };

class ObjectClass : public CComObjectRootEx<CComSingleThreadModel>,
                    public ITable,
                    public IFeatureClass,
                    public IDataset,
                    public IGeoDataset,
                    public ITableShapes,
                    public IConnectionPointContainerImpl<ObjectClass>,
                    public IConnectionPointImpl<ObjectClass, &IID_IObjectClassEvents>,
                    public ISupportErrorInfoImpl<&IID_ITable, &IID_IFeatureClass, &IID_IClass, &IID_IObjectClass,
                                                 &IID_IDataset, &IID_IGeoDataset, &IID_ITableShapes> {
 public:
  BEGIN_COM_MAP(ObjectClass)
    COM_INTERFACE_ENTRY(ITable)
    COM_INTERFACE_ENTRY2(IClass, ITable)
    COM_INTERFACE_ENTRY(IObjectClass)
    COM_INTERFACE_ENTRY_FUNC(IID_IFeatureClass, QueryFeatureClass)
    COM_INTERFACE_ENTRY(IDataset)
    COM_INTERFACE_ENTRY_FUNC(IID_IGeoDataset, QueryFeatureClass)
    COM_INTERFACE_ENTRY(ITableShapes)
    COM_INTERFACE_ENTRY(IConnectionPointContainer)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  BEGIN_CONNECTION_POINT_MAP(ObjectClass)
    CONNECTION_POINT_ENTRY(IID_IObjectClassEvents)
  END_CONNECTION_POINT_MAP()

  // The class of the driver's layer; with `kind` (a shape type), the feature class of that kind of the shapes
  // of a layer of several (see KindClassName), which holds only the rows of its kind.
  HRESULT Init(Workspace* workspace, OGRLayer* layer, LONG kind = 0);
  void FinalRelease();

  // For rows and cursors of this class.
  OGRLayer* Layer() const { return m_layer; }
  Workspace* OwnerWorkspace() const { return m_workspace; }
  const std::vector<FieldSlot>& Slots() const { return m_slots; }
  bool HasShape() const { return m_shapeIndex >= 0; }
  // Why a class with a generic geometry column has no shape type (empty when it has one or none is asked).
  const std::wstring& ShapeKindProblem() const { return m_shapeKindProblem; }
  // The driver's geometry type that the class's shapes are written as.
  int DriverShapeType() const { return m_driverShapeType; }
  // The driver's geometry type a shape is written as: the class's, but a multipoint of a class of points
  // whose geometry column takes any kind stays a multipoint.
  int DriverShapeTypeOf(IGeometry* shape) const;
  LONG ShapeIndex() const { return m_shapeIndex; }
  LONG ShapeType() const { return m_shapeType; }
  bool HasZ() const { return m_hasZ; }
  ISpatialReference* Reference() const { return m_reference; }
  IFields* FieldsObject() const { return m_fields; }
  const std::wstring& Name() const { return m_name; }
  // The name of the driver's layer the class reads (that of the layer of several kinds for a kind's class).
  const std::wstring& LayerName() const { return m_layerName; }
  // Fills a row from a driver feature.
  HRESULT Fill(Row* row, OGRFeature* feature);
  // The driver's features of the object identifiers (ascending), read in one pass over their range of
  // identifiers: `features` gets one entry per identifier, null where the driver holds no such row. False
  // when the range cannot be read so, or not faster (the caller reads row by row).
  bool ReadFeatureRange(const LONG* oids, size_t count, std::vector<OGRFeature*>* features);
  // A new row object of this class (empty: values null, object identifier -1).
  HRESULT NewRow(Row** row);
  // The row with that object identifier, as a new object; E_FAIL when there is none.
  HRESULT ReadRow(LONG oid, Row** row);
  // The object identifiers the filter selects, in ascending order.
  HRESULT Collect(IQueryFilter* filter, std::vector<LONG>* oids);
  // Leaves, of ascending object identifiers, those of the kind (all for none).
  static void KeepKind(const KindOfShapes* kind, std::vector<LONG>* oids);
  // Rows of the class were stored or deleted.
  void NoteEdited();
  // How many rows this class has stored or deleted: rows read ahead before a change are read again.
  uint64_t EditCount() const { return m_editCount; }
  void Fire(ObjectEvent event, IObject* object);
  HRESULT Fail(HRESULT hr, const std::wstring& message, REFIID iid = IID_ITable);
  // The failure of reading `rows` of the class (L"The rows of \"NAME\""), told with the driver's words: a
  // server's connection lost, or cut by `wait` for an answer that did not come in time, fails as such.
  HRESULT FailReading(const std::wstring& rows, const std::wstring& words, const ServerWait& wait,
                      REFIID iid = IID_ITable);
  // The server's connections that a wait of this class's reads watches; null for data of another kind.
  const ServerConnections* ServerWatched() const;

  // IClass
  STDMETHOD(get_Fields)(IFields** fields) override;
  STDMETHOD(FindField)(BSTR name, LONG* index) override;
  STDMETHOD(get_HasOID)(VARIANT_BOOL* hasOID) override;
  STDMETHOD(get_OIDFieldName)(BSTR* name) override;
  STDMETHOD(get_EXTCLSID)(IUID** extClsid) override;
  // ITable
  STDMETHOD(CreateRow)(IRow** row) override;
  STDMETHOD(GetRow)(LONG oid, IRow** row) override;
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  STDMETHOD(Update)(IQueryFilter* filter, VARIANT_BOOL recycling, ICursor** cursor) override;
  STDMETHOD(RowCount)(IQueryFilter* filter, LONG* count) override;
  STDMETHOD(Select)(IQueryFilter* filter, vexoSelectionType type, vexoSelectionOption option,
                    IWorkspace* selectionContainer, ISelectionSet** selection) override;
  STDMETHOD(DeleteSearchedRows)(IQueryFilter* filter) override;
  // IObjectClass
  STDMETHOD(get_ObjectClassID)(LONG* id) override;
  STDMETHOD(get_AliasName)(BSTR* alias) override;
  // IFeatureClass
  STDMETHOD(get_ShapeType)(LONG* type) override;
  STDMETHOD(get_FeatureType)(vexoFeatureType* type) override;
  STDMETHOD(get_ShapeFieldName)(BSTR* name) override;
  STDMETHOD(get_FeatureDataset)(IFeatureDataset** dataset) override;
  STDMETHOD(CreateFeature)(IFeature** feature) override;
  STDMETHOD(GetFeature)(LONG oid, IFeature** feature) override;
  STDMETHOD(Search)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  STDMETHOD(Update)(IQueryFilter* filter, VARIANT_BOOL recycling, IFeatureCursor** cursor) override;
  STDMETHOD(FeatureCount)(IQueryFilter* filter, LONG* count) override;
  // IDataset
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Type)(vexoDatasetType* type) override;
  STDMETHOD(get_FullName)(IName** fullName) override;
  STDMETHOD(get_Workspace)(IWorkspace** workspace) override;
  // IGeoDataset
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  // ITableShapes
  STDMETHOD(get_RowShapeType)(LONG oid, LONG* shapeType) override;

 private:
  HRESULT QueryFeatureClass(REFIID iid, void** object);
  // The rows of the class's kind, ascending, for the feature class of a kind (read anew after an edit); null
  // for a class of the whole layer.
  const KindOfShapes* Kind() const;
  // The driver's feature of the row the class holds with that object identifier (the caller destroys it);
  // E_FAIL, reported, when there is none or it cannot be read.
  HRESULT ReadFeature(LONG oid, OGRFeature** feature);
  HRESULT OpenCursor(IQueryFilter* filter, VARIANT_BOOL recycling, bool update, REFIID iid, void** cursor);
  // The exact test of a spatial filter's relation for one shape; `rectangle` is the filter shape's box when
  // it is an axis-parallel rectangle (null otherwise).
  bool Relates(const OGRGeometry* filterShape, const OGREnvelope* rectangle, vexoSpatialRelEnum relation,
               const OGRGeometry* shape) const;
  // How a where clause is searched: the clause the driver gets, and the text keys that the class compares
  // itself on a scan of the driver's rows.
  // A clause answered from what the class knows of the attribute's values needs no driver at all.
  struct SearchPlan {
    std::string driverClause;
    int keyIndex = -1;              // the attribute compared with the keys; -1: none
    std::vector<std::string> keys;  // ASCII upper case
    bool answered = false;          // `oids` are the rows the clause selects
    std::vector<LONG> oids;
  };
  SearchPlan PlanSearch(const std::wstring& clause, bool answerKnownKeys);
  // Why the database refuses a where clause on the table, in its own words, for a driver that gives none when
  // it reads rows (GeoPackage: "no such column: Speed"); "" when it gives no reason.
  std::wstring DatabaseReason(const std::string& clause);
  // The stored values of a text attribute, learnt by one read, until an edit.
  const TextKeyTable& TextKeys(int driverIndex);

  Workspace* m_workspace = nullptr;
  CComPtr<IWorkspace> m_workspaceReference;
  OGRLayer* m_layer = nullptr;
  uint64_t m_editCount = 0;
  std::wstring m_name;
  std::wstring m_layerName;
  LONG m_kind = 0;  // the shape type of a kind's class; 0 for the whole layer
  std::vector<FieldSlot> m_slots;
  CComPtr<IFields> m_fields;
  CComBSTR m_oidFieldName;
  CComBSTR m_shapeFieldName;
  LONG m_shapeIndex = -1;
  LONG m_shapeType = 0;
  bool m_hasZ = false;
  int m_driverShapeType = 0;
  std::wstring m_shapeKindProblem;
  CComPtr<ISpatialReference> m_reference;
  LONG m_objectClassId = 0;
};

}  // namespace hostgeodatabase
