/*
 * Presents a group of feature classes that keeps no member list of its own. ClassNames filters the
 * workspace's feature classes by the dataset each belongs to, and the names, the extent and the
 * spatial reference are worked out from that list at each call. Creating a class hands the group's
 * name to the workspace along with the fields.
 */
#include "host/geodatabase/FeatureDataset.h"

#include "host/geodatabase/DatasetName.h"
#include "host/geodatabase/ObjectClass.h"
#include "host/geodatabase/TextArray.h"
#include "host/geodatabase/Workspace.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

HRESULT FeatureDataset::Create(Workspace* workspace, const std::wstring& name, IFeatureDataset** dataset) {
  CComObject<FeatureDataset>* created = nullptr;
  HRESULT hr = CComObject<FeatureDataset>::CreateInstance(&created);
  if (FAILED(hr)) return hr;
  created->m_workspace = workspace;
  created->m_workspaceReference = static_cast<IWorkspace*>(workspace);
  created->m_name = name;
  *dataset = created;
  created->AddRef();
  return S_OK;
}

std::vector<std::wstring> FeatureDataset::ClassNames() {
  std::vector<std::wstring> names;
  CComVariant all;
  // A failed listing counts as an empty group, so get_SpatialReference then gives null with S_OK.
  if (FAILED(m_workspace->get_DatasetNames(vexoDTFeatureClass, &all))) return names;
  // At -1 the loop makes no pass, as for an empty array; with three names the bound is 2 and i
  // runs from 0 to 2.
  LONG upper = -1;
  SafeArrayGetUBound(all.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    CComBSTR name;
    SafeArrayGetElement(all.parray, &i, &name);
    std::wstring text(name.View());
    // Names are compared without regard to case, so a class filed under ROADS belongs to the
    // dataset Roads.
    if (lstrcmpiW(m_workspace->FeatureDatasetOf(text).c_str(), m_name.c_str()) == 0) names.push_back(text);
  }
  return names;
}

STDMETHODIMP FeatureDataset::get_ClassNames(VARIANT* names) {
  if (!names) return E_POINTER;
  VariantClear(names);
  return TextArray(ClassNames(), names);
}

// The class id, feature type and configuration keyword are accepted but not used. A null name or
// shape field name goes on as empty text.
STDMETHODIMP FeatureDataset::CreateFeatureClass(BSTR name, IFields* fields, IUID*, IUID* extClsid, vexoFeatureType,
                                                BSTR shapeFieldName, BSTR, IFeatureClass** featureClass) {
  if (!featureClass) return E_POINTER;
  *featureClass = nullptr;
  ObjectClass* created = nullptr;
  HRESULT hr = m_workspace->CreateClass(name ? name : L"", fields, extClsid, shapeFieldName ? shapeFieldName : L"", m_name,
                                        true, &created);
  if (SUCCEEDED(hr)) *featureClass = created;
  return hr;
}

STDMETHODIMP FeatureDataset::get_Name(BSTR* name) {
  if (!name) return E_POINTER;
  *name = SysAllocString(m_name.c_str());
  return S_OK;
}

STDMETHODIMP FeatureDataset::get_Type(vexoDatasetType* type) {
  if (!type) return E_POINTER;
  *type = vexoDTFeatureDataset;
  return S_OK;
}

STDMETHODIMP FeatureDataset::get_FullName(IName** fullName) {
  if (!fullName) return E_POINTER;
  return DatasetName::Create(m_workspace, m_name, vexoDTFeatureDataset, fullName);
}

STDMETHODIMP FeatureDataset::get_Workspace(IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  return m_workspaceReference.CopyTo(workspace);
}

STDMETHODIMP FeatureDataset::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = nullptr;
  CComPtr<IEnvelope> all;
  HRESULT hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&all));
  if (FAILED(hr)) return hr;
  for (const std::wstring& name : ClassNames()) {
    ObjectClass* member = nullptr;
    // A class that cannot be opened is left out, so the extent of the others still comes back;
    // with no classes the new envelope is returned as it was made.
    if (FAILED(m_workspace->OpenClass(name, &member))) continue;
    CComPtr<ITable> holder;
    // Takes over the reference OpenClass gave, so that each class is released at the end of its
    // pass.
    holder.Attach(member);
    CComPtr<IEnvelope> part;
    if (SUCCEEDED(member->get_Extent(&part)) && part) all->Union(part);
  }
  *extent = all.Detach();
  return S_OK;
}

STDMETHODIMP FeatureDataset::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  for (const std::wstring& name : ClassNames()) {
    ObjectClass* member = nullptr;
    if (FAILED(m_workspace->OpenClass(name, &member))) continue;
    CComPtr<ITable> holder;
    holder.Attach(member);
    // Returns from within the loop: the first class that opens decides, with its own result code,
    // and later ones are not compared with it. Where none opens, the caller gets null and S_OK.
    return member->get_SpatialReference(reference);
  }
  return S_OK;
}

}  // namespace hostgeodatabase
