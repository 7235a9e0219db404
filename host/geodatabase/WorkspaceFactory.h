// The workspace factories: the file geodatabase (a ".gdb" folder), the personal geodatabase (one GeoPackage
// file), the server database named by a connection file, and, read-only, a folder of shapefiles and a GeoJSON
// file.
#pragma once

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/Workspace.h"
#include "platform/Persist.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

// Every factory also names its class through IPersist, so that what opened a workspace can be written down.
class WorkspaceFactoryCore : public IWorkspaceFactory, public IPersist {
 public:
  explicit WorkspaceFactoryCore(DatabaseKind kind) : m_kind(kind) {}

  STDMETHOD(OpenFromFile)(BSTR path, OLE_HANDLE hWnd, IWorkspace** workspace) override;
  STDMETHOD(Open)(IPropertySet* connectionProperties, OLE_HANDLE hWnd, IWorkspace** workspace) override;
  STDMETHOD(ReadConnectionPropertiesFromFile)(BSTR path, IPropertySet** properties) override;
  STDMETHOD(Create)(BSTR parentDirectory, BSTR name, IPropertySet* connectionProperties, OLE_HANDLE hWnd,
                    IWorkspaceName** workspaceName) override;
  STDMETHOD(IsWorkspace)(BSTR path, VARIANT_BOOL* isWorkspace) override;
  STDMETHOD(get_WorkspaceType)(vexoWorkspaceType* type) override;
  STDMETHOD(GetClassID)(CLSID* clsid) override;

 private:
  // Opens a file kind's workspace (a shapefile's folder for a ".shp" path).
  HRESULT OpenLocal(const std::wstring& path, bool readOnly, IWorkspace** workspace);
  const CLSID& ClassId() const;
  const wchar_t* Source() const;

  DatabaseKind m_kind;
};

class FileGDBWorkspaceFactory : public CComObjectRootEx<CComSingleThreadModel>,
                                public CComCoClass<FileGDBWorkspaceFactory, &CLSID_FileGDBWorkspaceFactory>,
                                public WorkspaceFactoryCore,
                                public ISupportErrorInfoImpl<&IID_IWorkspaceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(201)
  BEGIN_COM_MAP(FileGDBWorkspaceFactory)
    COM_INTERFACE_ENTRY(IWorkspaceFactory)
    COM_INTERFACE_ENTRY(IPersist)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  FileGDBWorkspaceFactory() : WorkspaceFactoryCore(DatabaseKind::FileGeodatabase) {}
};

class AccessWorkspaceFactory : public CComObjectRootEx<CComSingleThreadModel>,
                               public CComCoClass<AccessWorkspaceFactory, &CLSID_AccessWorkspaceFactory>,
                               public WorkspaceFactoryCore,
                               public ISupportErrorInfoImpl<&IID_IWorkspaceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(202)
  BEGIN_COM_MAP(AccessWorkspaceFactory)
    COM_INTERFACE_ENTRY(IWorkspaceFactory)
    COM_INTERFACE_ENTRY(IPersist)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  AccessWorkspaceFactory() : WorkspaceFactoryCore(DatabaseKind::GeoPackage) {}
};

class KvxWorkspaceFactory : public CComObjectRootEx<CComSingleThreadModel>,
                            public CComCoClass<KvxWorkspaceFactory, &CLSID_KvxWorkspaceFactory>,
                            public WorkspaceFactoryCore,
                            public ISupportErrorInfoImpl<&IID_IWorkspaceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(203)
  BEGIN_COM_MAP(KvxWorkspaceFactory)
    COM_INTERFACE_ENTRY(IWorkspaceFactory)
    COM_INTERFACE_ENTRY(IPersist)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  KvxWorkspaceFactory() : WorkspaceFactoryCore(DatabaseKind::Server) {}
};

class ShapefileWorkspaceFactory : public CComObjectRootEx<CComSingleThreadModel>,
                                  public CComCoClass<ShapefileWorkspaceFactory, &CLSID_ShapefileWorkspaceFactory>,
                                  public WorkspaceFactoryCore,
                                  public ISupportErrorInfoImpl<&IID_IWorkspaceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(210)
  BEGIN_COM_MAP(ShapefileWorkspaceFactory)
    COM_INTERFACE_ENTRY(IWorkspaceFactory)
    COM_INTERFACE_ENTRY(IPersist)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  ShapefileWorkspaceFactory() : WorkspaceFactoryCore(DatabaseKind::Shapefile) {}
};

class GeoJSONWorkspaceFactory : public CComObjectRootEx<CComSingleThreadModel>,
                                public CComCoClass<GeoJSONWorkspaceFactory, &CLSID_GeoJSONWorkspaceFactory>,
                                public WorkspaceFactoryCore,
                                public ISupportErrorInfoImpl<&IID_IWorkspaceFactory> {
 public:
  DECLARE_REGISTRY_RESOURCEID(211)
  BEGIN_COM_MAP(GeoJSONWorkspaceFactory)
    COM_INTERFACE_ENTRY(IWorkspaceFactory)
    COM_INTERFACE_ENTRY(IPersist)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()
  GeoJSONWorkspaceFactory() : WorkspaceFactoryCore(DatabaseKind::GeoJSON) {}
};

}  // namespace hostgeodatabase
