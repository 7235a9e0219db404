#include "host/geodatabase/WorkspaceFactory.h"

#include <filesystem>

#include <gdal_priv.h>

#include "host/data/DataInterfaces.h"
#include "host/data/FileBytes.h"
#include "host/geodatabase/ConnectionFile.h"
#include "host/geodatabase/DatasetName.h"
#include "host/geodatabase/GdalSession.h"
#include "host/geodatabase/Report.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"

namespace hostgeodatabase {

namespace {

bool ReadOnlyRequested(const ConnectionProperties& properties) {
  return ReadOnlyValue(PropertyValue(properties, L"READONLY")).value_or(false);
}

}  // namespace

const CLSID& WorkspaceFactoryCore::ClassId() const { return Workspace::FactoryClassIdOf(m_kind); }

STDMETHODIMP WorkspaceFactoryCore::GetClassID(CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = ClassId();
  return S_OK;
}

const wchar_t* WorkspaceFactoryCore::Source() const {
  switch (m_kind) {
    case DatabaseKind::FileGeodatabase: return L"FileGDBWorkspaceFactory";
    case DatabaseKind::GeoPackage: return L"AccessWorkspaceFactory";
    case DatabaseKind::Shapefile: return L"ShapefileWorkspaceFactory";
    case DatabaseKind::GeoJSON: return L"GeoJSONWorkspaceFactory";
    default: return L"KvxWorkspaceFactory";
  }
}

HRESULT WorkspaceFactoryCore::OpenLocal(const std::wstring& path, bool readOnly, IWorkspace** workspace) {
  std::wstring location = path;
  // A shapefile stands for the folder that holds it: the working folder for a name without one.
  std::error_code ec;
  const std::filesystem::path file(platform::NarrowUtf8(path));
  if (m_kind == DatabaseKind::Shapefile && std::filesystem::is_regular_file(file, ec))
    location = file.has_parent_path() ? platform::WidenUtf8(file.parent_path().string()) : L".";
  CComPtr<IPropertySet> properties;
  ConnectionProperties given{{L"DATABASE", location}};
  if (readOnly) given.emplace_back(L"READONLY", L"TRUE");
  HRESULT hr = ToPropertySet(given, &properties);
  if (FAILED(hr)) return hr;
  return Workspace::Open(m_kind, location, properties, readOnly, workspace);
}

STDMETHODIMP WorkspaceFactoryCore::OpenFromFile(BSTR path, OLE_HANDLE, IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  *workspace = nullptr;
  if (SysStringLen(path) == 0) return Report(Source(), IID_IWorkspaceFactory, E_INVALIDARG, L"No path was given.");
  if (m_kind == DatabaseKind::Server) {
    CComPtr<IPropertySet> properties;
    HRESULT hr = ReadConnectionPropertiesFromFile(path, &properties);
    if (SUCCEEDED(hr)) hr = properties->SetProperty(CComBSTR(L"CONNECTIONFILE"), CComVariant(path));
    if (SUCCEEDED(hr)) hr = Open(properties, 0, workspace);
    return hr;
  }
  return OpenLocal(path, false, workspace);
}

STDMETHODIMP WorkspaceFactoryCore::Open(IPropertySet* connectionProperties, OLE_HANDLE, IWorkspace** workspace) {
  if (!workspace) return E_POINTER;
  *workspace = nullptr;
  ConnectionProperties properties;
  HRESULT hr = FromPropertySet(connectionProperties, &properties);
  if (FAILED(hr)) return hr;
  std::wstring database = PropertyValue(properties, L"DATABASE");
  if (database.empty()) return Report(Source(), IID_IWorkspaceFactory, E_INVALIDARG, L"The connection properties name no DATABASE.");
  if (m_kind != DatabaseKind::Server) return OpenLocal(database, ReadOnlyRequested(properties), workspace);
  hr = CheckConnectionValues(properties);
  if (FAILED(hr)) return hr;
  hr = Workspace::Open(m_kind, platform::WidenUtf8(PostgresConnectionText(properties)), connectionProperties,
                       ReadOnlyRequested(properties), workspace);
  const std::wstring file = PropertyValue(properties, L"CONNECTIONFILE");
  if (SUCCEEDED(hr) && !file.empty()) {
    // Absolute, so that a map document that keeps the path finds the file from any folder.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::weakly_canonical(platform::NarrowUtf8(file), ec);
    Workspace::RememberConnectionFile(*workspace, ec ? file : platform::WidenUtf8(absolute.string()));
  }
  return hr;
}

STDMETHODIMP WorkspaceFactoryCore::ReadConnectionPropertiesFromFile(BSTR path, IPropertySet** properties) {
  if (!properties) return E_POINTER;
  *properties = nullptr;
  ConnectionProperties read;
  HRESULT hr = ReadConnectionFile(path ? path : L"", &read);
  if (FAILED(hr)) return hr;
  return ToPropertySet(read, properties);
}

STDMETHODIMP WorkspaceFactoryCore::Create(BSTR parentDirectory, BSTR name, IPropertySet* connectionProperties, OLE_HANDLE,
                                          IWorkspaceName** workspaceName) {
  if (!workspaceName) return E_POINTER;
  *workspaceName = nullptr;
  if (m_kind == DatabaseKind::Shapefile || m_kind == DatabaseKind::GeoJSON)
    return Report(Source(), IID_IWorkspaceFactory, E_NOTIMPL,
                  std::wstring(L"The ") + Workspace::KindText(m_kind) + L" kind is read-only here: nothing is created.");
  if (SysStringLen(name) == 0 || std::wstring(name).find(L'/') != std::wstring::npos)
    return Report(Source(), IID_IWorkspaceFactory, E_INVALIDARG, L"The new database needs a plain file name.");
  std::wstring fileName = name;
  if (m_kind == DatabaseKind::FileGeodatabase && !fileName.ends_with(L".gdb")) fileName += L".gdb";
  std::filesystem::path target = std::filesystem::path(platform::NarrowUtf8(parentDirectory ? parentDirectory : L".")) /
                                 platform::NarrowUtf8(fileName);
  std::wstring shown = platform::WidenUtf8(target.string());
  std::error_code ec;
  if (std::filesystem::exists(target, ec))
    return Report(Source(), IID_IWorkspaceFactory, E_FAIL, L"\"" + shown + L"\" exists already.");
  if (!std::filesystem::is_directory(target.parent_path(), ec))
    return Report(Source(), IID_IWorkspaceFactory, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND),
                  L"There is no folder \"" + platform::WidenUtf8(target.parent_path().string()) + L"\".");

  if (m_kind == DatabaseKind::Server) {
    ConnectionProperties properties;
    HRESULT hr = FromPropertySet(connectionProperties, &properties);
    std::string text;
    if (SUCCEEDED(hr)) hr = ConnectionFileText(properties, &text);
    if (SUCCEEDED(hr))
      hr = hostdata::WriteFileAtomically(shown, reinterpret_cast<const uint8_t*>(text.data()), text.size(), Source());
    if (FAILED(hr)) return hr;
    return WorkspaceName::Create(ClassId(), shown, connectionProperties, workspaceName);
  }
  GdalErrorScope errors;
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(m_kind == DatabaseKind::FileGeodatabase ? "OpenFileGDB" : "GPKG");
  GDALDataset* dataset = driver ? driver->Create(target.c_str(), 0, 0, 0, GDT_Unknown, nullptr) : nullptr;
  if (!dataset) return Report(Source(), IID_IWorkspaceFactory, E_FAIL, L"\"" + shown + L"\" cannot be created: " + errors.Message());
  GDALClose(dataset);
  CComPtr<IPropertySet> properties;
  HRESULT hr = ToPropertySet({{L"DATABASE", shown}}, &properties);
  if (FAILED(hr)) return hr;
  return WorkspaceName::Create(ClassId(), shown, properties, workspaceName);
}

STDMETHODIMP WorkspaceFactoryCore::IsWorkspace(BSTR path, VARIANT_BOOL* isWorkspace) {
  if (!isWorkspace) return E_POINTER;
  *isWorkspace = VARIANT_FALSE;
  CComPtr<IWorkspace> workspace;
  if (SUCCEEDED(OpenFromFile(path, 0, &workspace))) *isWorkspace = VARIANT_TRUE;
  else SetErrorInfo(0, nullptr);
  return S_OK;
}

STDMETHODIMP WorkspaceFactoryCore::get_WorkspaceType(vexoWorkspaceType* type) {
  if (!type) return E_POINTER;
  *type = Workspace::TypeOf(m_kind);
  return S_OK;
}

}  // namespace hostgeodatabase
