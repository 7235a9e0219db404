// The system database: opening its workspace once per process, and the display strings with their cache.
#include <filesystem>
#include <new>
#include <string>

#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "typelib/Logger.h"
#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/Kernel.h"

namespace {

constexpr wchar_t kPersonalDatabase[] = L"quolCore.mdb";
constexpr wchar_t kConnectionFile[] = L"quolCore.kvx";
constexpr wchar_t kLogFile[] = L"QUOL.log";
constexpr wchar_t kStringsTable[] = L"Strings";
constexpr wchar_t kStringIdField[] = L"strID";
constexpr wchar_t kStringTextField[] = L"strCurrent";
constexpr wchar_t kEllipsis = L'\u2026';

// The home directory ends in a slash, so the file name is simply appended.
CComBSTR HomePath(const wchar_t* fileName) {
  CComBSTR path = InternalHelper::Home();
  path += fileName;
  return path;
}

// A factory of its own for one step; null when it cannot be created, run or asked for IWorkspaceFactory.
IWorkspaceFactoryPtr CreateFactory(REFCLSID clsid, HRESULT* hr) {
  IWorkspaceFactoryPtr factory;
  *hr = factory.CreateInstance(clsid);
  // A success without a pointer becomes a failure code, so a caller that gets null also gets a
  // failed hr to report.
  if (SUCCEEDED(*hr) && !factory) *hr = E_NOINTERFACE;
  return SUCCEEDED(*hr) ? factory : nullptr;
}

// A database file that exists but does not open is damaged: the reason is kept for the log.
CComPtr<IWorkspace> OpenFromFile(REFCLSID clsid, BSTR path, std::wstring* damage) {
  HRESULT hr = S_OK;
  IWorkspaceFactoryPtr factory = CreateFactory(clsid, &hr);
  CComPtr<IWorkspace> workspace;
  if (factory && FAILED(factory->OpenFromFile(path, 0, &workspace))) {
    workspace.Release();
    CComPtr<IErrorInfo> info;
    CComBSTR reason;
    // GetErrorInfo hands over the thread's current error object and clears it, so it is asked
    // before another COM call can replace the reason.
    if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&reason);
    std::error_code ec;
    // A missing file leaves no note, and the caller just goes on to the next form. The error_code
    // overload reports a failed check without throwing, and only the first damaged file's reason
    // is kept.
    if (std::filesystem::exists(platform::NarrowUtf8(std::wstring(path)), ec) && damage->empty())
      *damage = L"The system database \"" + std::wstring(path) + L"\" is damaged: it cannot be opened (" +
                std::wstring(reason.View()) + L").";
  }
  return workspace;
}

// Two steps share hr: reading the connection properties from the file, then opening the workspace
// with them. The caller logs the code of the step that failed.
CComPtr<IWorkspace> OpenFromConnectionFile(BSTR path, HRESULT* hr) {
  IWorkspaceFactoryPtr factory = CreateFactory(CLSID_KvxWorkspaceFactory, hr);
  CComPtr<IWorkspace> workspace;
  if (!factory) return workspace;
  IPropertySetPtr properties;
  *hr = factory->ReadConnectionPropertiesFromFile(path, &properties);
  if (FAILED(*hr)) return workspace;
  *hr = factory->Open(properties, 0, &workspace);
  if (FAILED(*hr)) workspace.Release();
  return workspace;
}

}  // namespace

// Tries the personal database, the file geodatabase and the connection file in that order and
// caches only a success. After a failure s_ipWorkspace stays null, so the next call tries all
// three again.
CComPtr<IWorkspace> InternalHelper::OpenWorkspaceFromDatabase() {
  if (s_ipWorkspace) return s_ipWorkspace;

  std::wstring damage;
  CComPtr<IWorkspace> workspace = OpenFromFile(CLSID_AccessWorkspaceFactory, HomePath(kPersonalDatabase), &damage);
  if (!workspace) workspace = OpenFromFile(CLSID_FileGDBWorkspaceFactory, HomePath(g_bstrFileGDB), &damage);
  CComBSTR connectionFile = HomePath(kConnectionFile);
  HRESULT hr = S_OK;
  if (!workspace) workspace = OpenFromConnectionFile(connectionFile, &hr);
  if (workspace) {
    s_ipWorkspace = workspace;
    return s_ipWorkspace;
  }

  Logger::Initialize(HomePath(kLogFile));
  // Here hr belongs to the connection file, the last one tried; the reason from a damaged database
  // file travels in `damage` and gets its own line.
  Logger::Trace(L"Failed to open quolCore's system database: %s.  Returned hr = %d", static_cast<BSTR>(connectionFile),
                hr);
  if (!damage.empty()) Logger::Warning(L"%s", damage.c_str());
  s_ipWorkspace.Release();
  return nullptr;
}

void InternalHelper::LogDatabaseDamage(const wchar_t* message) {
  if (!Logger::s_TraceFile) Logger::Initialize(HomePath(kLogFile));
  // The message is passed as an argument and not as the format, so a percent sign in it is plain
  // text.
  Logger::Warning(L"%s", message);
}

CComBSTR InternalHelper::LoadDBStringFromQuolCore(LONG number) {
  // The decimal text is the fallback that stays when the workspace, the table or the row is
  // missing: 1204 gives "1204". If several rows match, the last one read supplies the text.
  CComBSTR result(std::to_wstring(number));
  CComPtr<IWorkspace> workspace = OpenWorkspaceFromDatabase();
  if (workspace) {
    ITablePtr table = OpenSystemTable(workspace, CComBSTR(kStringsTable));
    if (table) {
      LONG textField = -1;
      table->FindField(CComBSTR(kStringTextField), &textField);
      std::wstring where = std::wstring(kStringIdField) + L" = " + std::to_wstring(number);
      ICursorPtr cursor = SearchSystemTable(table, where.c_str(), false);
      IRowPtr row;
      while (NextSystemRow(table, cursor, &row)) result = RowText(row, textField);
    }
  }
  unsigned int length = result.Length();
  // Only an ellipsis character at the very end is replaced by three dots: "Open…" has length 5, so
  // its first 4 characters are kept and the result is "Open...".
  if (length > 0 && static_cast<BSTR>(result)[length - 1] == kEllipsis) {
    std::wstring text(static_cast<BSTR>(result), length - 1);
    result = (text + L"...").c_str();
  }
  return result;
}

CComBSTR InternalHelper::GetQuolCoreDBString(LONG number) {
  CComBSTR result;
  try {
    auto entry = s_DBStringMap.begin();
    while (entry != s_DBStringMap.end() && entry->first != number) ++entry;
    if (entry != s_DBStringMap.end()) result = entry->second;
    // An empty cached text counts as not found and is loaded again. The iterator is still valid
    // after the load because loading does not touch the map.
    if (entry == s_DBStringMap.end() || result.Length() == 0) {
      result = LoadDBStringFromQuolCore(number);
      // A number whose text was empty keeps one entry, refreshed by each lookup.
      if (entry != s_DBStringMap.end()) {
        entry->second = result;
      } else {
        try {
          s_DBStringMap.emplace_back(number, result);
        } catch (const std::bad_alloc&) {
          // the text is returned uncached
        }
      }
    }
  } catch (...) {
    // When the load throws, nothing is cached: the caller gets empty text and the next lookup of
    // the number loads again.
    Logger::Warning(L"Exception in GetQuolCoreDBString");
  }
  return result;
}
