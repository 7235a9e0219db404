// FeatureDataset: a named group of feature classes of a file geodatabase.
#pragma once

#include <string>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

// Declares one COM object that is seen as a dataset, as a container of feature classes and as a
// geographic dataset. It stores its name and its workspace; what it reports of its classes comes
// from ClassNames, worked out at each call.
class Workspace;

class FeatureDataset : public CComObjectRootEx<CComSingleThreadModel>,
                       public IFeatureDataset,
                       public IDataset,
                       public IGeoDataset,
                       public ISupportErrorInfoImpl<&IID_IFeatureDataset, &IID_IDataset, &IID_IGeoDataset> {
 public:
  BEGIN_COM_MAP(FeatureDataset)
    COM_INTERFACE_ENTRY(IFeatureDataset)
    COM_INTERFACE_ENTRY(IDataset)
    COM_INTERFACE_ENTRY(IGeoDataset)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static HRESULT Create(Workspace* workspace, const std::wstring& name, IFeatureDataset** dataset);

  STDMETHOD(get_ClassNames)(VARIANT* names) override;
  STDMETHOD(CreateFeatureClass)(BSTR name, IFields* fields, IUID* clsid, IUID* extClsid, vexoFeatureType featureType,
                                BSTR shapeFieldName, BSTR configKeyword, IFeatureClass** featureClass) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Type)(vexoDatasetType* type) override;
  STDMETHOD(get_FullName)(IName** fullName) override;
  STDMETHOD(get_Workspace)(IWorkspace** workspace) override;
  // The union of the classes' extents, and the reference of the first class.
  STDMETHOD(get_Extent)(IEnvelope** extent) override;
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;

 private:
  // The classes that the workspace places in this dataset, in the order the workspace lists them.
  std::vector<std::wstring> ClassNames();

  // Valid for as long as m_workspaceReference holds the same object; Create sets both.
  Workspace* m_workspace = nullptr;
  CComPtr<IWorkspace> m_workspaceReference;
  // Decides membership: compared, ignoring case, with the dataset name the workspace gives for
  // each class.
  std::wstring m_name;
};

}  // namespace hostgeodatabase
