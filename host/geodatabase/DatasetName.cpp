/*
 * Turns a stored name back into the live object it stands for, and hands out metadata and further
 * names. A dataset's name keeps its workspace referenced and asks it by name, at each call, for
 * the object or its documentation. A workspace's name reopens through a newly made factory and the
 * stored connection properties; its path takes no part in that. Both classes are filled by their
 * static Create before the caller sees them, and the interface pointers they return carry a
 * reference the caller must release.
 */
#include "host/geodatabase/DatasetName.h"

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/Workspace.h"
#include "host/geodatabase/XmlPropertySet.h"
#include "platform/ComRuntime.h"

namespace hostgeodatabase {

HRESULT DatasetName::Create(Workspace* workspace, const std::wstring& name, vexoDatasetType type, IName** created) {
  CComObject<DatasetName>* object = nullptr;
  HRESULT hr = CComObject<DatasetName>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_workspace = workspace;
  // Holds the workspace by a counted reference, as the raw pointer set above counts nothing; the
  // name can then outlive its creator's own reference.
  object->m_workspaceReference = static_cast<IWorkspace*>(workspace);
  object->m_name = name;
  object->m_type = type;
  *created = static_cast<IName*>(object);
  (*created)->AddRef();
  return S_OK;
}

STDMETHODIMP DatasetName::Open(IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (m_type == vexoDTFeatureDataset) {
    CComPtr<IFeatureDataset> dataset;
    HRESULT hr = m_workspace->OpenFeatureDatasetNamed(m_name, &dataset);
    if (FAILED(hr)) return hr;
    return dataset->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(object));
  }
  // Classes and tables share this path. OpenClass hands over a counted reference, which passes to
  // the caller as it is, so an AddRef here would leak the object.
  ObjectClass* opened = nullptr;
  HRESULT hr = m_workspace->OpenClass(m_name, &opened);
  if (FAILED(hr)) return hr;
  *object = static_cast<ITable*>(opened);
  return S_OK;
}

STDMETHODIMP DatasetName::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(m_name.c_str());
  return S_OK;
}

STDMETHODIMP DatasetName::get_Type(vexoDatasetType* type) {
  if (!type) return E_POINTER;
  *type = m_type;
  return S_OK;
}

STDMETHODIMP DatasetName::get_WorkspaceName(IWorkspaceName** workspaceName) {
  if (!workspaceName) return E_POINTER;
  *workspaceName = nullptr;
  CComBSTR path;
  CComPtr<IPropertySet> properties;
  m_workspace->get_PathName(&path);
  HRESULT hr = m_workspace->get_ConnectionProperties(&properties);
  if (FAILED(hr)) return hr;
  return WorkspaceName::Create(m_workspace->FactoryClassId(), std::wstring(path.View()), properties, workspaceName);
}

STDMETHODIMP DatasetName::get_Metadata(IPropertySet** properties) {
  if (!properties) return E_POINTER;
  *properties = nullptr;
  DatasetInfo info;
  HRESULT hr = m_workspace->ReadDatasetInfo(m_name, &info);
  if (FAILED(hr)) return hr;
  CComPtr<IXmlPropertySet2> document;
  hr = XmlPropertySet::CreateInstance(&document);
  if (FAILED(hr)) return hr;
  // A dataset with no documentation gives a property set as newly made, with S_OK; SetXml is not
  // called with empty text.
  if (!info.documentation.empty()) {
    hr = document->SetXml(CComBSTR(info.documentation.c_str()));
    if (FAILED(hr)) return hr;
  }
  return document->QueryInterface(IID_IPropertySet, reinterpret_cast<void**>(properties));
}

STDMETHODIMP DatasetName::put_Metadata(IPropertySet* properties) {
  // A null argument and an object without IXmlPropertySet2 both leave this pointer null and end in
  // E_INVALIDARG, before anything is written.
  CComQIPtr<IXmlPropertySet2> document(properties);
  if (!document)
    return Report(L"DatasetName", IID_IMetadata, E_INVALIDARG, L"Metadata is given as an XML property set.");
  CComBSTR xml;
  HRESULT hr = document->GetXml(&xml);
  if (FAILED(hr)) return hr;
  return m_workspace->WriteDocumentation(m_name, std::wstring(xml.View()));
}

HRESULT WorkspaceName::Create(const CLSID& factory, const std::wstring& path, IPropertySet* properties,
                              IWorkspaceName** created) {
  CComObject<WorkspaceName>* object = nullptr;
  HRESULT hr = CComObject<WorkspaceName>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_factory = factory;
  object->m_path = path.c_str();
  // Shares the caller's property set and does not copy it, so a later change to that set also
  // changes what Open connects to.
  object->m_properties = properties;
  *created = static_cast<IWorkspaceName*>(object);
  (*created)->AddRef();
  return S_OK;
}

STDMETHODIMP WorkspaceName::Open(IUnknown** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CComPtr<IWorkspaceFactory> factory;
  HRESULT hr;
  if (FAILED(hr = get_WorkspaceFactory(&factory))) return hr;
  CComPtr<IWorkspace> workspace;
  hr = factory->Open(m_properties, 0, &workspace);
  if (FAILED(hr)) return hr;
  *object = workspace.Detach();
  return S_OK;
}

STDMETHODIMP WorkspaceName::get_PathName(BSTR* path) { return m_path.CopyTo(path); }

STDMETHODIMP WorkspaceName::get_ConnectionProperties(IPropertySet** properties) {
  if (!properties) return E_POINTER;
  return CComPtr<IPropertySet>(m_properties).CopyTo(properties);
}

STDMETHODIMP WorkspaceName::get_WorkspaceFactory(IWorkspaceFactory** factory) {
  if (!factory) return E_POINTER;
  return platform::CreateAndRun(m_factory, IID_IWorkspaceFactory, reinterpret_cast<void**>(factory));
}

}  // namespace hostgeodatabase
