// DatasetName and WorkspaceName: what a dataset or workspace is, without holding it open. A dataset's name
// also gives its metadata, kept in the workspace's side table.
#pragma once

#include <string>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

// Declares two light COM objects that are filled by their static Create and have no setter for
// what they identify. DatasetName works through a live workspace, while WorkspaceName holds what
// it takes to reach one again: a factory class id and connection properties. get_WorkspaceName
// leads from the first to the second.
class Workspace;

// Has to come from Create, which sets the workspace before handing the object out: the methods use
// m_workspace without a test for null.
class DatasetName : public CComObjectRootEx<CComSingleThreadModel>,
                    public IName,
                    public IDatasetName,
                    public IMetadata,
                    public ISupportErrorInfoImpl<&IID_IName, &IID_IMetadata> {
 public:
  BEGIN_COM_MAP(DatasetName)
    COM_INTERFACE_ENTRY(IName)
    COM_INTERFACE_ENTRY(IDatasetName)
    COM_INTERFACE_ENTRY(IMetadata)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static HRESULT Create(Workspace* workspace, const std::wstring& name, vexoDatasetType type, IName** created);

  STDMETHOD(Open)(IUnknown** object) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Type)(vexoDatasetType* type) override;
  STDMETHOD(get_WorkspaceName)(IWorkspaceName** workspaceName) override;
  STDMETHOD(get_Metadata)(IPropertySet** properties) override;
  STDMETHOD(put_Metadata)(IPropertySet* properties) override;

 private:
  // Gives access to the class's own methods, such as OpenClass. m_workspaceReference keeps it
  // valid, so the two must be set together to the same object.
  Workspace* m_workspace = nullptr;
  CComPtr<IWorkspace> m_workspaceReference;
  // The key for each lookup in the workspace; Create does not check that such a dataset exists.
  std::wstring m_name;
  vexoDatasetType m_type = vexoDTTable;
};

class WorkspaceName : public CComObjectRootEx<CComSingleThreadModel>,
                      public IName,
                      public IWorkspaceName,
                      public ISupportErrorInfoImpl<&IID_IName> {
 public:
  BEGIN_COM_MAP(WorkspaceName)
    COM_INTERFACE_ENTRY(IName)
    COM_INTERFACE_ENTRY(IWorkspaceName)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // The name of a workspace opened through `factory` with these properties (the factory's Open).
  static HRESULT Create(const CLSID& factory, const std::wstring& path, IPropertySet* properties, IWorkspaceName** created);

  STDMETHOD(Open)(IUnknown** object) override;
  STDMETHOD(get_PathName)(BSTR* path) override;
  STDMETHOD(get_ConnectionProperties)(IPropertySet** properties) override;
  STDMETHOD(get_WorkspaceFactory)(IWorkspaceFactory** factory) override;

 private:
  CLSID m_factory = CLSID_NULL;
  // Reported by get_PathName, while Open reads m_properties.
  CComBSTR m_path;
  CComPtr<IPropertySet> m_properties;
};

}  // namespace hostgeodatabase
