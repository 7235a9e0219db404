// The process-wide renderers, the shared graphic factory and the rule and callback tables that the display
// lists and layers take from the system database.
#include <string>

#include "core/services/HeldPointers.h"
#include "core/services/InternalHelper.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "quolcore2_strings.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

// Makes the object once. A failed creation leaves `held` null and is not reported, so the next
// request tries again.
void CreateRenderer(REFCLSID clsid, CComPtr<ICacheRenderer>& held) {
  if (held) return;
  ICacheRenderer* renderer = nullptr;
  // The raw pointer carries the reference from the creation, and Attach takes it over without
  // adding another.
  if (SUCCEEDED(platform::CreateAndRun(clsid, IID_ICacheRenderer, reinterpret_cast<void**>(&renderer))))
    held.Attach(renderer);
}


// Reads one rule table: the class and on flag of every row that the selection column selects. False when
// the table cannot be opened.
bool ReadRuleTable(IWorkspace* workspace, UINT table, UINT selectField, UINT classField, const wchar_t* onField,
                   std::vector<CComBSTR>& classes, std::vector<VARIANT_BOOL>& onFlags) {
  ITablePtr rules = OpenSystemTable(workspace, LoadResourceString(table));
  if (!rules) return false;
  LONG classIndex = -1;
  LONG onIndex = -1;
  rules->FindField(LoadResourceString(classField), &classIndex);
  rules->FindField(CComBSTR(onField), &onIndex);
  CComBSTR select = LoadResourceString(selectField);
  // Selects the rows whose selection column is not zero: a column named X gives the clause "X <>
  // 0".
  std::wstring where = std::wstring(select ? static_cast<BSTR>(select) : L"") + L" <> 0";
  ICursorPtr cursor = SearchSystemTable(rules, where.c_str(), true);
  IRowPtr row;
  while (NextSystemRow(rules, cursor, &row)) {
    // Both lists grow for every row, even one with empty class text, so that index i means the
    // same row in each; CreateRules relies on this.
    classes.push_back(RowText(row, classIndex));
    onFlags.push_back(RowBool(row, onIndex));
  }
  return true;
}

}  // namespace

CComPtr<IUnknown> InternalHelper::CreateNamedClass(BSTR classText) {
  CComPtr<IUnknown> object;
  CLSID clsid{};
  if (!classText || !*classText || FAILED(platform::ClassIdFromText(classText, &clsid))) return object;
  // The result code is dropped because callers test the returned pointer instead.
  platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&object));
  return object;
}

// Returns S_OK even if the renderer could not be made, so a caller has to check the pointer it
// receives. GetFEGraphicFactory does this through its interface query.
HRESULT InternalHelper::GetForceElementRenderer(ICacheRenderer** renderer) {
  CreateRenderer(CLSID_ForceElement2525BRenderer, m_ip2525BRenderer);
  HandOut<ICacheRenderer>(m_ip2525BRenderer, renderer);
  return S_OK;
}

HRESULT InternalHelper::GetAPP6AForceElementRenderer(ICacheRenderer** renderer) {
  CreateRenderer(CLSID_ForceElementAPP6ARenderer, m_ipAPP6ARenderer);
  HandOut<ICacheRenderer>(m_ipAPP6ARenderer, renderer);
  return S_OK;
}

HRESULT InternalHelper::GetFEGraphicFactory(IFEGraphicFactory** factory) {
  // Passing null only makes sure that the renderer exists; the held pointer is then used directly.
  GetForceElementRenderer(nullptr);
  IForceElementRendererPtr renderer(m_ip2525BRenderer.p);
  if (!renderer) platform::ThrowComError(E_POINTER);
  IFEGraphicFactoryPtr graphicFactory;
  renderer->get_GraphicFactory(&graphicFactory);
  // HandOut adds a reference for the caller, because the local smart pointer drops its own on
  // return.
  HandOut<IFEGraphicFactory>(graphicFactory, factory);
  return S_OK;
}

// The first request fills the array from the renderer table, and later ones hand out the same
// array. Without a system database or renderer table the array stays empty and is kept just the
// same until it is released.
HRESULT InternalHelper::GetTacticalGraphicRenderers(IArray** renderers) {
  if (!m_ipTacticalRenderers) {
    IArrayPtr array(CLSID_Array);
    m_ipTacticalRenderers = array.GetInterfacePtr();
    try {
      CComPtr<IWorkspace> workspace = OpenWorkspaceFromDatabase();
      ITablePtr table = workspace ? OpenSystemTable(workspace, LoadResourceString(quolcore2_strings::kRendererTable))
                                  : nullptr;
      LONG classIndex = -1;
      LONG enabledIndex = -1;
      if (table) {
        table->FindField(LoadResourceString(quolcore2_strings::kRendererClassField), &classIndex);
        table->FindField(LoadResourceString(quolcore2_strings::kRendererEnabledField), &enabledIndex);
      }
      // Without the class column no row is read, since there would be no class to create from it.
      ICursorPtr cursor = table && classIndex >= 0 ? SearchSystemTable(table, nullptr, true) : nullptr;
      IRowPtr row;
      while (cursor && NextSystemRow(table, cursor, &row)) {
        CComPtr<IUnknown> named = CreateNamedClass(RowText(row, classIndex));
        CComQIPtr<ICacheRenderer> renderer(named.p);
        // Without the enabled column a renderer keeps the state it was created with.
        if (renderer && enabledIndex >= 0) renderer->put_IsEnabled(RowBool(row, enabledIndex));
        IUnknownPtr element(renderer.p);
        array->Add(element);
      }
    } catch (...) {
      m_ipTacticalRenderers.Release();  // a table that fails half-way leaves no half list behind
      throw;
    }
  }
  HandOut<IArray>(m_ipTacticalRenderers, renderers);
  return S_OK;
}

HRESULT InternalHelper::ReleaseTacticalGraphicRenderers() {
  // Gives up only the reference held here. Unlike ShutDown it does not empty the array, so a
  // caller's copy of the pointer still sees the renderers, and the next request builds a new
  // array.
  m_ipTacticalRenderers.Release();
  return S_OK;
}

// The cache counts as loaded only after both tables were read. If the leadering table cannot be
// opened, the stacking rows remain but the flag stays off, and the next call clears all four lists
// and starts over.
HRESULT InternalHelper::LoadRules() {
  if (s_bRulesLoaded == VARIANT_TRUE) return S_OK;
  CComPtr<IWorkspace> workspace = OpenWorkspaceFromDatabase();
  if (!workspace) return S_FALSE;
  // Rows of an earlier attempt that failed half-way are not kept twice.
  s_saStackRuleProgIDs.clear();
  s_saStackRuleEnableds.clear();
  s_saLeaderRuleProgIDs.clear();
  s_saLeaderRuleEnableds.clear();
  using namespace quolcore2_strings;
  if (!ReadRuleTable(workspace, kStackingRuleTable, kStackingSelectField, kStackingClassField, L"srIsOn",
                     s_saStackRuleProgIDs, s_saStackRuleEnableds))
    return E_POINTER;
  if (!ReadRuleTable(workspace, kLeaderingRuleTable, kLeaderingSelectField, kLeaderingClassField, L"lrIsOn",
                     s_saLeaderRuleProgIDs, s_saLeaderRuleEnableds))
    return E_POINTER;
  s_bRulesLoaded = VARIANT_TRUE;
  return S_OK;
}

// The index counts skipped rows too, which keeps flags and classes aligned. For classes A, empty
// text, B with flags on, on, off, A is added switched on, the empty row is passed over and B is
// added switched off.
void InternalHelper::CreateRules(const std::vector<CComBSTR>& classes, const std::vector<VARIANT_BOOL>& onFlags,
                                 ISet* rules) {
  if (!rules) platform::ThrowComError(E_POINTER);
  for (size_t i = 0; i < classes.size(); ++i) {
    CComPtr<IUnknown> rule = CreateNamedClass(classes[i]);
    if (!rule) continue;
    IAutoGroupRulePtr onFlag(rule.p);
    // Rules added before this point stay in the caller's set when the error is raised.
    if (!onFlag) platform::ThrowComError(E_POINTER);
    // A class without a flag at its position is switched off. The state is set before the rule
    // joins the set.
    onFlag->put_IsOn(i < onFlags.size() ? onFlags[i] : VARIANT_FALSE);
    platform::ThrowIfFailed(rules->Add(rule));
  }
}

HRESULT InternalHelper::LoadCallbacks() {
  if (s_bCallbacksLoaded == VARIANT_TRUE) return S_OK;
  CComPtr<IWorkspace> workspace = OpenWorkspaceFromDatabase();
  if (!workspace) return S_FALSE;
  using namespace quolcore2_strings;
  ITablePtr table = OpenSystemTable(workspace, LoadResourceString(kCallbackTable));
  if (table) {
    LONG feIndex = -1;
    LONG tgIndex = -1;
    table->FindField(LoadResourceString(kForceElementCallbackField), &feIndex);
    table->FindField(LoadResourceString(kTacticalCallbackField), &tgIndex);
    ICursorPtr cursor = SearchSystemTable(table, L"", true);
    IRowPtr row;
    while (NextSystemRow(table, cursor, &row)) {
      // Each row overwrites both ProgIDs, so the last row read supplies them; a table without rows
      // leaves them as they were.
      s_sFECallbackProgID = RowText(row, feIndex);
      s_sTGCallbackProgID = RowText(row, tgIndex);
    }
  }
  // Set even when the callback table could not be opened, so only a missing workspace makes a
  // later call read again.
  s_bCallbacksLoaded = VARIANT_TRUE;
  return S_OK;
}
