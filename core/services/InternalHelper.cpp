// The process-wide state of the core library, the home directory, new identifiers and the shut-down.
#include "core/services/InternalHelper.h"

#include "core/services/LoadedPrimitives.h"
#include "core/services/CoreGlobals.h"
#include "core/services/HeldPointers.h"
#include "typelib/Logger.h"
#include "core/services/OrvelManager.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/Guid.h"
#include "typelib/RendererInterfaces.h"

CComPtr<ICacheRenderer> InternalHelper::m_ip2525BRenderer;
CComPtr<ICacheRenderer> InternalHelper::m_ipAPP6ARenderer;
CComPtr<IArray> InternalHelper::m_ipTacticalRenderers;
CComPtr<IWorkspace> InternalHelper::s_ipWorkspace;
std::vector<std::pair<LONG, CComBSTR>> InternalHelper::s_DBStringMap;
// The standard and the prompt flag keep these start values until LoadOptions finds others in the
// options file.
SHORT InternalHelper::s_sStandard = 0;
VARIANT_BOOL InternalHelper::s_bPromptForStandard = VARIANT_TRUE;
std::vector<CComBSTR> InternalHelper::s_saLeaderRuleProgIDs;
std::vector<CComBSTR> InternalHelper::s_saStackRuleProgIDs;
// Paired by index with the ProgID lists above: entry i of both describes the same rule row, so
// they are filled and cleared together.
std::vector<VARIANT_BOOL> InternalHelper::s_saLeaderRuleEnableds;
std::vector<VARIANT_BOOL> InternalHelper::s_saStackRuleEnableds;
VARIANT_BOOL InternalHelper::s_bRulesLoaded = VARIANT_FALSE;
VARIANT_BOOL InternalHelper::s_bCallbacksLoaded = VARIANT_FALSE;
CComBSTR InternalHelper::s_sFECallbackProgID(L"");
CComBSTR InternalHelper::s_sTGCallbackProgID(L"");
CComPtr<IPropertySet> InternalHelper::s_ps2525BToAPP6A;
CComPtr<IPropertySet> InternalHelper::s_psAPP6ATo2525B;

CComBSTR InternalHelper::Home() { return g_bstrHome; }

CComBSTR InternalHelper::MakeGUID() {
  GUID guid{};
  CoCreateGuid(&guid);
  // The registry form has 38 characters, a brace at each end around 36, and the terminating null
  // makes 39. Starting at text + 1 and taking 36 drops both braces.
  wchar_t text[39];
  StringFromGUID2(guid, text, 39);
  return CComBSTR(std::wstring_view(text + 1, 36));
}

// An exception outside the two inner handlers ends the sequence at that step and is logged; the
// result is still S_OK.
HRESULT InternalHelper::ShutDown() {
  try {
    OrvelManager::Shutdown();
    ClearAndRelease(m_ip2525BRenderer);
    ClearAndRelease(m_ipAPP6ARenderer);
    try {
      // Emptying the array first drops its elements even when a caller still holds the array from
      // GetTacticalGraphicRenderers. A failure here is caught by itself, so the release below
      // still runs.
      if (m_ipTacticalRenderers) m_ipTacticalRenderers->RemoveAll();
    } catch (...) {
      Logger::Warning(L"Exception in InternalHelper::ShutDown");
    }
    try {
      ClearAndRelease(m_ipTacticalRenderers);
    } catch (...) {
      Logger::Warning(L"Exception in InternalHelper::ShutDown");
    }
    s_saLeaderRuleProgIDs.clear();
    s_saStackRuleProgIDs.clear();
    s_saLeaderRuleEnableds.clear();
    s_saStackRuleEnableds.clear();
    // The cache is empty now: let the next display list read the rule tables again.
    s_bRulesLoaded = VARIANT_FALSE;
    ClearAndRelease(s_ps2525BToAPP6A);
    ClearAndRelease(s_psAPP6ATo2525B);
    // With this pointer null, the next OpenWorkspaceFromDatabase searches the home directory
    // again.
    ClearAndRelease(s_ipWorkspace);
    coreservices::ForgetLoadedPrimitives();
  } catch (...) {
    Logger::Warning(L"Exception in InternalHelper::ShutDown");
  }
  return S_OK;
}
