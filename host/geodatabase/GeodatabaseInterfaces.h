// The host geodatabase, part 1: workspace factories, workspaces, datasets, their names and their metadata.
// Tables, rows, cursors and filters are in TableInterfaces.h.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseEnums.h"

struct IEnvelope;
struct IFeatureClass;
struct IFeatureDataset;
struct IFields;
struct IName;
struct ISpatialReference;
struct ITable;
struct IUID;
struct IWorkspace;
struct IWorkspaceName;

// Opens and creates workspaces of one kind:
//  - CLSID_FileGDBWorkspaceFactory: a file geodatabase, a ".gdb" folder;
//  - CLSID_AccessWorkspaceFactory: a personal geodatabase, one GeoPackage file;
//  - CLSID_KvxWorkspaceFactory: a server database named by a connection file (see ReadConnectionPropertiesFromFile);
//  - CLSID_ShapefileWorkspaceFactory: a folder of shapefiles, each ".shp" file a feature class (a ".shp" path
//    opens its folder), read-only;
//  - CLSID_GeoJSONWorkspaceFactory: one GeoJSON file, read-only.
// The connection property "READONLY" (TRUE or FALSE) of Open opens a writable database read-only: every
// write through it then fails with E_ACCESSDENIED and the file is left as it was. A server's property
// "CONNECTIONFILE" names the connection file the other properties were read from (OpenFromFile sets it): the
// workspace's PathName, which a saved map keeps.
// A path that does not hold a database of the factory's kind fails with E_FAIL (error information names it)
// and nothing is written. The same path opened twice gives the same workspace while it is alive. Every
// factory answers IPersist with its class identifier.
QUOL_INTERFACE(IWorkspaceFactory, "969F2816-4CAC-458C-9C66-685405F54327");
struct IWorkspaceFactory : IUnknown {
  STDMETHOD(OpenFromFile)(BSTR path, OLE_HANDLE hWnd, IWorkspace** workspace) PURE;
  // File kinds: the property "DATABASE" holds the path. Server: the connection properties.
  STDMETHOD(Open)(IPropertySet* connectionProperties, OLE_HANDLE hWnd, IWorkspace** workspace) PURE;
  // The properties of a connection file: lines "NAME=value" ('#' starts a comment), names upper-cased:
  // SERVER, INSTANCE (the port), DATABASE, USER, PASSWORD, and any other. E_FAIL for a file with no DATABASE.
  STDMETHOD(ReadConnectionPropertiesFromFile)(BSTR path, IPropertySet** properties) PURE;
  // Creates an empty database <parentDirectory>/<name> (a server connection file for the server kind,
  // holding the given properties). E_FAIL when something exists there already.
  STDMETHOD(Create)(BSTR parentDirectory, BSTR name, IPropertySet* connectionProperties, OLE_HANDLE hWnd,
                    IWorkspaceName** workspaceName) PURE;
  STDMETHOD(IsWorkspace)(BSTR path, VARIANT_BOOL* isWorkspace) PURE;
  STDMETHOD(get_WorkspaceType)(vexoWorkspaceType* type) PURE;
};
QUOL_SMARTPTR(IWorkspaceFactory);

QUOL_INTERFACE(IWorkspace, "F153BCA9-C47D-4A21-8A3B-75D1AFDEDE5B");
struct IWorkspace : IUnknown {
  STDMETHOD(get_PathName)(BSTR* path) PURE;
  STDMETHOD(get_Type)(vexoWorkspaceType* type) PURE;
  // A copy of the properties the workspace was opened with (a server password included).
  STDMETHOD(get_ConnectionProperties)(IPropertySet** properties) PURE;
  STDMETHOD(get_WorkspaceFactory)(IWorkspaceFactory** factory) PURE;
  // The names of the datasets of a type (vexoDTAny: all), in the order the database lists them, as an
  // array of VT_BSTR.
  STDMETHOD(get_DatasetNames)(vexoDatasetType type, VARIANT* names) PURE;
  // True when the database may be changed.
  STDMETHOD(get_IsWritable)(VARIANT_BOOL* writable) PURE;
};
QUOL_SMARTPTR(IWorkspace);

QUOL_INTERFACE(IWorkspace2, "CDAF6199-A809-42F1-8491-48C652DF359B");
struct IWorkspace2 : IUnknown {
  // Whether a dataset of that type and name exists (names compare without regard to case).
  STDMETHOD(get_NameExists)(vexoDatasetType type, BSTR name, VARIANT_BOOL* exists) PURE;
};
QUOL_SMARTPTR(IWorkspace2);

// Tables and feature classes by name. Opening the same name twice gives the same object while it is alive,
// so that every user sees the same object-class events. A name that the database does not hold fails with
// E_FAIL (error information names it).
QUOL_INTERFACE(IFeatureWorkspace, "FAB29DFD-7386-4187-8F7B-CBBEA9E51860");
struct IFeatureWorkspace : IUnknown {
  // Any table; one with a shape field also answers IFeatureClass.
  STDMETHOD(OpenTable)(BSTR name, ITable** table) PURE;
  // E_FAIL for a table without a shape field.
  STDMETHOD(OpenFeatureClass)(BSTR name, IFeatureClass** featureClass) PURE;
  STDMETHOD(OpenFeatureDataset)(BSTR name, IFeatureDataset** dataset) PURE;
  // fields: the OID field (optional; "OBJECTID" when absent) and the attribute fields. clsid is ignored;
  // extClsid (may be null) is recorded as the class extension.
  STDMETHOD(CreateTable)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, BSTR configKeyword, ITable** table) PURE;
  // As CreateTable; fields also hold one geometry field named shapeFieldName.
  STDMETHOD(CreateFeatureClass)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, vexoFeatureType featureType,
                                BSTR shapeFieldName, BSTR configKeyword, IFeatureClass** featureClass) PURE;
  // A feature dataset (file geodatabases only; E_NOTIMPL elsewhere). It exists on disk once a feature class
  // is created in it.
  STDMETHOD(CreateFeatureDataset)(BSTR name, ISpatialReference* reference, IFeatureDataset** dataset) PURE;
};
QUOL_SMARTPTR(IFeatureWorkspace);

// An edit session of a workspace: what is stored and deleted between StartEditing and StopEditing is written
// to the database in one transaction where its driver has them (GeoPackages, servers), as it is stored
// elsewhere; searches of the workspace see it at once. A workspace let go during a session takes its edits back.
QUOL_INTERFACE(IWorkspaceEdit, "C6CF0434-FD68-457A-8374-D5B3080B6A5D");
struct IWorkspaceEdit : IUnknown {
  // E_FAIL when a session is open already; E_ACCESSDENIED when the database is open read-only. Undo and
  // redo are not kept.
  STDMETHOD(StartEditing)(VARIANT_BOOL withUndoRedo) PURE;
  // Writes the session's edits, or takes them back; E_FAIL without a session, or when they cannot be written
  // or taken back (the edits of a driver without transactions are written as they are stored).
  STDMETHOD(StopEditing)(VARIANT_BOOL saveEdits) PURE;
  STDMETHOD(IsBeingEdited)(VARIANT_BOOL* edited) PURE;
};
QUOL_SMARTPTR(IWorkspaceEdit);

QUOL_INTERFACE(IFeatureWorkspaceSchemaEdit, "2F4DE993-B9E4-4B90-A799-08C1335B825D");
struct IFeatureWorkspaceSchemaEdit : IUnknown {
  // Records (or with a null clsid clears) the class extension of a table or feature class.
  STDMETHOD(AlterClassExtensionCLSID)(BSTR name, IUID* clsid, IPropertySet* properties) PURE;
};
QUOL_SMARTPTR(IFeatureWorkspaceSchemaEdit);

// A dataset: a table, a feature class or a feature dataset.
QUOL_INTERFACE(IDataset, "8714FE08-6D63-4328-81AE-C5F75AA473EC");
struct IDataset : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Type)(vexoDatasetType* type) PURE;
  // The dataset's name object (IName, IDatasetName, IMetadata).
  STDMETHOD(get_FullName)(IName** fullName) PURE;
  STDMETHOD(get_Workspace)(IWorkspace** workspace) PURE;
};
QUOL_SMARTPTR(IDataset);

QUOL_INTERFACE(IGeoDataset, "64AB8505-9803-4157-8E5B-3D2181173D83");
struct IGeoDataset : IUnknown {
  // The extent of the shapes (an empty envelope for a class without shapes).
  STDMETHOD(get_Extent)(IEnvelope** extent) PURE;
  // Null when the data carries no spatial reference.
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) PURE;
};
QUOL_SMARTPTR(IGeoDataset);

// A feature dataset: a group of feature classes.
QUOL_INTERFACE(IFeatureDataset, "DCB1C6E7-B8A1-41D8-8494-CE702A929D63");
struct IFeatureDataset : IUnknown {
  // The names of its feature classes, as an array of VT_BSTR.
  STDMETHOD(get_ClassNames)(VARIANT* names) PURE;
  // Creates a feature class inside the dataset (arguments as IFeatureWorkspace::CreateFeatureClass).
  STDMETHOD(CreateFeatureClass)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, vexoFeatureType featureType,
                                BSTR shapeFieldName, BSTR configKeyword, IFeatureClass** featureClass) PURE;
};
QUOL_SMARTPTR(IFeatureDataset);

// A name object: what a dataset or workspace is, without holding it open.
QUOL_INTERFACE(IName, "D7159EB5-132E-473B-95FC-E7A3F0F38656");
struct IName : IUnknown {
  // The workspace, table, feature class or feature dataset the name stands for.
  STDMETHOD(Open)(IUnknown** object) PURE;
};
QUOL_SMARTPTR(IName);

QUOL_INTERFACE(IDatasetName, "C294C01E-256D-4E27-AF8C-A3E5AA62F5D1");
struct IDatasetName : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(get_Type)(vexoDatasetType* type) PURE;
  STDMETHOD(get_WorkspaceName)(IWorkspaceName** workspaceName) PURE;
};
QUOL_SMARTPTR(IDatasetName);

QUOL_INTERFACE(IWorkspaceName, "BC7D3D01-6196-463A-A67F-38DF5D571374");
struct IWorkspaceName : IUnknown {
  STDMETHOD(get_PathName)(BSTR* path) PURE;
  STDMETHOD(get_ConnectionProperties)(IPropertySet** properties) PURE;
  STDMETHOD(get_WorkspaceFactory)(IWorkspaceFactory** factory) PURE;
};
QUOL_SMARTPTR(IWorkspaceName);

// The metadata of a dataset, answered by its name object: an XML document kept in the database.
QUOL_INTERFACE(IMetadata, "C256E41F-3AA7-42C1-AD95-E7483D2CA90F");
struct IMetadata : IUnknown {
  // A new property set (IXmlPropertySet2) holding the document; IsNew when nothing was recorded.
  STDMETHOD(get_Metadata)(IPropertySet** properties) PURE;
  // Records the document of the property set (an IXmlPropertySet2).
  STDMETHOD(put_Metadata)(IPropertySet* properties) PURE;
};
QUOL_SMARTPTR(IMetadata);

// An XML document seen as a property set. Paths name elements from below the root, "a/b/c"; properties are
// element texts by path.
QUOL_INTERFACE(IXmlPropertySet2, "C2622F59-BF8A-42E7-9B40-EBB01A0D5541");
struct IXmlPropertySet2 : IUnknown {
  // Sets the attribute of the element at the path (created with its ancestors when missing) to the value
  // converted to text. E_INVALIDARG for a malformed path or name, DISP_E_TYPEMISMATCH for a value with no
  // text form.
  STDMETHOD(SetAttribute)(BSTR elementPath, BSTR attributeName, VARIANT value, vexoXmlSetPropertyAction action) PURE;
  // The attribute of every element at the path that has it, as an array of VT_BSTR values; S_FALSE with
  // VT_EMPTY when no element has it.
  STDMETHOD(GetAttribute)(BSTR elementPath, BSTR attributeName, VARIANT* values) PURE;
  // True while the document holds nothing (no metadata was recorded).
  STDMETHOD(IsNew)(VARIANT_BOOL* isNew) PURE;
  STDMETHOD(GetXml)(BSTR* xml) PURE;
  // E_FAIL (with error information) for text that is not XML; the document is then unchanged.
  STDMETHOD(SetXml)(BSTR xml) PURE;
};
QUOL_SMARTPTR(IXmlPropertySet2);
