// Workspace: one open database (a GDAL dataset) with its tables, feature classes and feature datasets, and
// the side table in which it keeps what its drivers cannot (dataset metadata and class extensions).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/geodatabase/DamagedShapefiles.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/ServerWatch.h"
#include "host/geodatabase/ShapeKinds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geodatabase/TextKeyTable.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

class GDALDataset;
class OGRLayer;

namespace hostgeodatabase {

class ObjectClass;

enum class DatabaseKind { FileGeodatabase, GeoPackage, Server, Shapefile, GeoJSON };

// What the side table records for a dataset.
struct DatasetInfo {
  bool found = false;
  std::wstring documentation;  // the metadata document, empty when none
  std::wstring extension;      // the class extension's identity text, empty when none
};

class Workspace : public CComObjectRootEx<CComSingleThreadModel>,
                  public IWorkspace,
                  public IWorkspace2,
                  public IFeatureWorkspace,
                  public IFeatureWorkspaceSchemaEdit,
                  public IWorkspaceEdit,
                  public ISupportErrorInfoImpl<&IID_IWorkspace, &IID_IFeatureWorkspace, &IID_IWorkspace2,
                                               &IID_IFeatureWorkspaceSchemaEdit, &IID_IWorkspaceEdit> {
 public:
  BEGIN_COM_MAP(Workspace)
    COM_INTERFACE_ENTRY(IWorkspace)
    COM_INTERFACE_ENTRY(IWorkspace2)
    COM_INTERFACE_ENTRY(IFeatureWorkspace)
    COM_INTERFACE_ENTRY(IFeatureWorkspaceSchemaEdit)
    COM_INTERFACE_ENTRY(IWorkspaceEdit)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // The open workspace of the database (the same object while it lives), opened for writing when the
  // database allows it and `readOnly` is false (shapefiles and GeoJSON are always read-only). `location` is
  // the path, or for a server the driver's connection text; `properties` are kept as the connection
  // properties.
  static HRESULT Open(DatabaseKind kind, const std::wstring& location, IPropertySet* properties, bool readOnly,
                      IWorkspace** workspace);
  static const CLSID& FactoryClassIdOf(DatabaseKind kind);
  // The kind of data as messages name it ("file geodatabase", "GeoJSON file").
  static const wchar_t* KindText(DatabaseKind kind);
  static vexoWorkspaceType TypeOf(DatabaseKind kind);
  // A server workspace opened from a connection file gives that file as its path (the first file that
  // named the connection, when several did).
  static void RememberConnectionFile(IWorkspace* workspace, const std::wstring& file);
  void FinalRelease();

  GDALDataset* Dataset() const { return m_dataset; }
  DatabaseKind Kind() const { return m_kind; }
  // A server's connections, which each wait for its answers watches; null for another kind.
  const ServerConnections* ServerWatched() const { return m_kind == DatabaseKind::Server ? &m_server : nullptr; }
  const CLSID& FactoryClassId() const;
  // E_ACCESSDENIED with error information when the database is open read-only.
  HRESULT RequireWritable(const wchar_t* source, REFIID iid);
  // The feature dataset that holds a class, empty when it stands alone.
  std::wstring FeatureDatasetOf(const std::wstring& className);
  HRESULT OpenClass(const std::wstring& name, ObjectClass** objectClass);
  HRESULT OpenFeatureDatasetNamed(const std::wstring& name, IFeatureDataset** dataset);
  HRESULT CreateClass(const std::wstring& name, IFields* fields, IUID* extClsid, const std::wstring& shapeFieldName,
                      const std::wstring& featureDataset, bool asFeatureClass, ObjectClass** created);
  void ForgetClass(ObjectClass* objectClass);
  // What searches learnt of a class's text attributes (by attribute index), kept while the workspace is
  // open, since classes come and go with their users.
  std::map<int, TextKeyTable>& TextKeyKnowledge(const std::wstring& className) { return m_textKeys[Upper(className)]; }
  // The one kind of shape of the features of a layer with a generic geometry column, read once and kept while
  // the workspace is open, since classes come and go with their users and each reading reads every shape;
  // forgotten when the class is edited.
  const FeatureShapeKind& ShapeKindOf(OGRLayer* layer);
  // The layer whose feature class of a kind the name names (see KindClassName): one of a generic geometry
  // column of several kinds, with that kind; or one of that kind alone, with the kind 0 (its own class). Null
  // for another name; for a table that holds that kind no more, with `gone` saying what it holds now.
  OGRLayer* KindLayer(const std::wstring& name, LONG* shapeType, std::wstring* gone = nullptr);
  // The layer a class name reads: the class's own, or the one its kind's class is of.
  std::wstring LayerNameOf(const std::wstring& className);
  void ForgetShapeKind(const std::wstring& className) { m_shapeKinds.erase(Upper(className)); }

  // What is recorded for a dataset: that of its layer for the feature class of a kind.
  HRESULT ReadDatasetInfo(const std::wstring& dataset, DatasetInfo* info);
  HRESULT WriteDocumentation(const std::wstring& dataset, const std::wstring& documentation);
  HRESULT WriteExtension(const std::wstring& dataset, const std::wstring& extension);

  STDMETHOD(get_PathName)(BSTR* path) override;
  STDMETHOD(get_Type)(vexoWorkspaceType* type) override;
  STDMETHOD(get_ConnectionProperties)(IPropertySet** properties) override;
  STDMETHOD(get_WorkspaceFactory)(IWorkspaceFactory** factory) override;
  STDMETHOD(get_DatasetNames)(vexoDatasetType type, VARIANT* names) override;
  STDMETHOD(get_IsWritable)(VARIANT_BOOL* writable) override;
  STDMETHOD(get_NameExists)(vexoDatasetType type, BSTR name, VARIANT_BOOL* exists) override;
  STDMETHOD(OpenTable)(BSTR name, ITable** table) override;
  STDMETHOD(OpenFeatureClass)(BSTR name, IFeatureClass** featureClass) override;
  STDMETHOD(OpenFeatureDataset)(BSTR name, IFeatureDataset** dataset) override;
  STDMETHOD(CreateTable)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, BSTR configKeyword, ITable** table) override;
  STDMETHOD(CreateFeatureClass)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, vexoFeatureType featureType,
                                BSTR shapeFieldName, BSTR configKeyword, IFeatureClass** featureClass) override;
  STDMETHOD(CreateFeatureDataset)(BSTR name, ISpatialReference* reference, IFeatureDataset** dataset) override;
  STDMETHOD(AlterClassExtensionCLSID)(BSTR name, IUID* clsid, IPropertySet* properties) override;
  STDMETHOD(StartEditing)(VARIANT_BOOL withUndoRedo) override;
  STDMETHOD(StopEditing)(VARIANT_BOOL saveEdits) override;
  STDMETHOD(IsBeingEdited)(VARIANT_BOOL* edited) override;

 private:
  struct Names {
    std::vector<std::wstring> tables;
    std::vector<std::wstring> featureClasses;
    std::vector<std::wstring> featureDatasets;
  };
  static std::wstring Upper(std::wstring text);
  Names ListNames();
  OGRLayer* InfoLayer(bool create);
  HRESULT WriteInfo(const std::wstring& dataset, const char* field, const std::wstring& value);
  HRESULT Fail(HRESULT hr, const std::wstring& message, REFIID iid = IID_IFeatureWorkspace);

  DatabaseKind m_kind = DatabaseKind::FileGeodatabase;
  std::wstring m_location;
  std::wstring m_connectionFile;
  GDALDataset* m_dataset = nullptr;
  bool m_writable = false;
  bool m_readOnlyAsked = false;  // opened read-only on request (or by kind), whatever the file allows
  bool m_editing = false;        // in an edit session
  bool m_inTransaction = false;  // the session's edits in a transaction of the driver
  CComPtr<IPropertySet> m_properties;
  ServerConnections m_server;
  std::map<std::wstring, ObjectClass*> m_classes;  // by upper-case name; not owned
  std::vector<std::wstring> m_pendingDatasets;     // feature datasets without a class yet
  // Feature datasets of the classes created here (the driver lists groups as they were when it opened).
  std::map<std::wstring, std::wstring> m_createdInDataset;
  std::map<std::wstring, std::map<int, TextKeyTable>> m_textKeys;  // by upper-case class name
  std::map<std::wstring, FeatureShapeKind> m_shapeKinds;            // by upper-case class name
  std::vector<std::wstring> m_tablesMissing;  // feature classes of a GeoPackage's contents that have no table
  std::vector<DamagedShapefile> m_damaged;    // the shapefiles of a folder that cannot be read whole
};

// The name of the side table, which no dataset listing shows.
inline constexpr const char* kDatasetInfoTable = "VEXO_DatasetInfo";

}  // namespace hostgeodatabase
