// The graphic factory's construction, its component caches, the loads from the system database and the
// component lookup with its fall-backs.
#include "core/assembly/FEGraphicFactory.h"

#include <cwchar>
#include <cwctype>

#include "core/assembly/AttributeLabelSet.h"
#include "core/assembly/DictionaryLookup.h"
#include "core/assembly/MessageStringCodec.h"
#include "core/assembly/RowObjectFactory.h"
#include "core/records/CObjectDictionary.h"
#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "core/services/LoadedPrimitives.h"
#include "core/services/ResourceString.h"
#include "core/services/SystemTables.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/WhereClause.h"
#include "platform/atl/ComCall.h"
#include "quolcore2_strings.h"

namespace {

using namespace quolcore2_strings;

constexpr wchar_t kPrimitiveClass[] = L"vexoMarvenn.PrimitiveComponent";
constexpr wchar_t kUnmappedAffiliation[] = L"U";
constexpr wchar_t kApp6aVariant[] = L"6";
constexpr SHORT kStandardHasApp6aVariant = 6;

// Tables, key field and class of one component kind.
struct ComponentTables {
  UINT table;
  UINT linkTable;
  UINT idField;
  const CLSID* clsid;
};

ComponentTables TablesOf(quolGraphicComponentEnum component) {
  switch (component) {
    case quolEchelonComponent:
      return {kEchelonTable, kEchelonLinkTable, kEchelonSymbolIdField, &CLSID_EchelonGraphicComponent};
    case quolFrameComponent:
      return {kFrameTable, kFrameLinkTable, kFrameSymbolIdField, &CLSID_FrameGraphicComponent};
    case quolMobilityComponent:
      return {kMobilityTable, kMobilityLinkTable, kMobilitySymbolIdField, &CLSID_MobilityGraphicComponent};
    default:
      return {kIconTable, kIconLinkTable, kIconSymbolIdField, &CLSID_IconGraphicComponent};
  }
}

// Remembered identifiers and kinds: a program that makes very many different ones starts afresh.
constexpr size_t kMostRemembered = 1 << 15;

// False means that changes cannot be counted, for instance because the dictionary lacks the
// internal interface; GetGraphicComponent then remembers nothing about it.
bool ChangeCountOf(IObjectDictionary* dictionary, ULONG* changes) {
  CComQIPtr<IObjectDictionaryInternal> counted(dictionary);
  return counted && SUCCEEDED(counted->get_ChangeCount(changes));
}

// The where clause selecting rows whose key field holds one of the keys, each quoted as a literal.
std::wstring KeyClause(const CComBSTR& field, std::initializer_list<const std::wstring*> keys) {
  std::wstring where;
  for (const std::wstring* key : keys) {
    // The test keeps OR out of the front: keys A and B on field F give F = A OR F = B, with each
    // key quoted.
    if (!where.empty()) where += L" OR ";
    where += std::wstring(field.View()) + L" = " + hostgeodatabase::QuotedLiteral(*key);
  }
  return where;
}

}  // namespace

// Orders by upper-cased characters and then by length, so keys differing only in case are
// equivalent: "ab" and "AB" compare false both ways, while "ab" comes before "ABC" because it is
// shorter.
bool FEGraphicFactory::CaseInsensitiveLess::operator()(const std::wstring& a, const std::wstring& b) const {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const wint_t x = std::towupper(a[i]), y = std::towupper(b[i]);
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// The order matters: the dictionaries exist before anything is loaded into them, and the
// primitives are read before the components, whose links are resolved with m_ipPrimitives. Without
// a workspace construction still succeeds, but m_vbIsValid is false and the dictionaries stay
// empty.
HRESULT FEGraphicFactory::FinalConstruct() {
  return platform::ComInvoke([&]() -> HRESULT {
    LoadGlyphSet();
    symbolid::ReplaceRecord(m_MSType, symbolid::Split(symbolid::kBlankKey));
    m_ipPrimitives = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    m_ipFrameGraphicComponents = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    m_ipIconGraphicComponents = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    m_ipEchelonGraphicComponents = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    m_ipMobilityGraphicComponents = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    m_ipDefaultFEStyle = IFEGraphicStylePtr(CLSID_FEGraphicStyle);

    m_vbIsValid = VARIANT_TRUE;
    LoadAffiliationMap();
    if (m_vbIsValid != VARIANT_TRUE) {
      m_ipAttributeLabels = ISetPtr(CLSID_Set);  // an empty set: the labels are always enumerable
      return S_OK;
    }

    LoadPrimitives(CComBSTR(kPrimitiveClass), LoadResourceString(kPrimitivesTable), m_ipPrimitives);
    CComBSTR height = LoadResourceString(kReferenceHeight);
    m_dReferenceHeight = height ? std::wcstod(height, nullptr) : 0;

    LoadGraphicComponents(CComBSTR(L"vexoMarvenn.MobilityGraphicComponent"), LoadResourceString(kMobilityTable),
                          LoadResourceString(kMobilityLinkTable), m_ipMobilityGraphicComponents);
    LoadGraphicComponents(CComBSTR(L"vexoMarvenn.EchelonGraphicComponent"), LoadResourceString(kEchelonTable),
                          LoadResourceString(kEchelonLinkTable), m_ipEchelonGraphicComponents);
    LoadGraphicComponents(CComBSTR(L"vexoMarvenn.FrameGraphicComponent"), LoadResourceString(kFrameTable),
                          LoadResourceString(kFrameLinkTable), m_ipFrameGraphicComponents);
    LoadGraphicComponents(CComBSTR(L"vexoMarvenn.IconGraphicComponent"), LoadResourceString(kIconTable),
                          LoadResourceString(kIconLinkTable), m_ipIconGraphicComponents);
    LoadAttributeLabels();
    return S_OK;
  });
}

// The remembered lookups go first, since they refer to the components and dictionaries released
// after them. FreeRecord gives back what ReplaceRecord put into m_MSType.
void FEGraphicFactory::FinalRelease() {
  m_found.clear();
  m_attached.clear();
  m_verified.clear();
  m_componentTables.clear();
  m_ipPrimitives.Release();
  m_ipMobilityGraphicComponents.Release();
  m_ipEchelonGraphicComponents.Release();
  m_ipIconGraphicComponents.Release();
  m_ipFrameGraphicComponents.Release();
  m_ipDefaultFEStyle.Release();
  m_AffiliationMap.clear();
  if (m_ipAttributeLabels) m_ipAttributeLabels->RemoveAll();
  m_ipAttributeLabels.Release();
  symbolid::FreeRecord(m_MSType);
}

void FEGraphicFactory::LoadAffiliationMap() {
  CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
  // A missing workspace makes the factory invalid. A missing map table leaves it valid with an
  // empty map, so LookupAffiliationMap then answers U for every affiliation.
  if (!workspace) {
    m_vbIsValid = VARIANT_FALSE;
    return;
  }
  ITablePtr table = OpenSystemTable(workspace, LoadResourceString(kAffiliationMapTable));
  if (!table) return;
  LONG from = -1, to = -1;
  CComBSTR fromField = LoadResourceString(kAffiliationFromField), toField = LoadResourceString(kAffiliationToField);
  if (fromField) table->FindField(fromField, &from);
  if (toField) table->FindField(toField, &to);
  ICursorPtr cursor = SearchSystemTable(table, nullptr, true);
  IRowPtr row;
  while (NextSystemRow(table, cursor, &row))
    m_AffiliationMap.emplace(std::wstring(RowText(row, from).View()), std::wstring(RowText(row, to).View()));
}

std::wstring FEGraphicFactory::LookupAffiliationMap(const std::wstring& affiliation) const {
  auto found = m_AffiliationMap.find(affiliation);
  return found == m_AffiliationMap.end() ? std::wstring(kUnmappedAffiliation) : found->second;
}

// Serves two kinds of caller: preloading passes a class name and no clause, loading on demand
// passes a CLSID and a key clause. `clsid` is ignored when `classText` is set. A missing component
// or link table ends the call with nothing added, while a missing workspace raises E_POINTER.
void FEGraphicFactory::ReadComponents(REFCLSID clsid, BSTR classText, BSTR table, BSTR linkTable, const wchar_t* where,
                                      bool recycling, IObjectDictionary* graphicComponents) {
  IFeatureWorkspacePtr workspace;
  IGeoDatabaseFeaturesPtr(m_ipGeoDBFeatures)->get_Workspace(&workspace);
  if (!workspace) platform::ThrowComError(E_POINTER);
  ITablePtr components = ComponentTable(IWorkspacePtr(workspace), table);
  if (!components) return;
  ITablePtr links = ComponentTable(IWorkspacePtr(workspace), linkTable);
  if (!links) return;

  std::wstring clause;
  if (where) {
    clause = where;
  } else {
    // Without a clause from the caller, the rows are limited to those whose preload field is not
    // zero. If the table lacks that field the clause stays empty and sets no limit.
    CComBSTR preload = LoadResourceString(kPreloadField);
    LONG index = -1;
    if (preload) components->FindField(preload, &index);
    if (index >= 0) clause = std::wstring(preload.View()) + L" <> 0";
  }
  ICursorPtr cursor = SearchSystemTable(components, clause.c_str(), recycling);

  assembly::RowObjectFactory objects =
      classText ? assembly::RowObjectFactory(classText) : assembly::RowObjectFactory(clsid);
  IRowPtr row;
  while (NextSystemRow(components, cursor, &row)) {
    IUnknownPtr object = objects.Create();
    IGraphicComponentPtr component(object);
    IPersistedObjectPtr persisted(object);
    if (!component || !persisted) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Load has to come before the rest of the loop body: the symbol identifier that serves as the
    // dictionary key is read from the loaded component.
    persisted->Load(row, &loaded);
    ITable* linkTablePtr = links;
    IObjectDictionary* primitives = m_ipPrimitives;
    RaiseIfDamaged(component->LoadPrimitiveLinks(&linkTablePtr, &primitives));
    CComBSTR id;
    component->get_SymbolID(&id);
    IObjectDictionaryPtr(graphicComponents)->Add(component, id);
  }
}

// Only tables that opened are kept, so a name that failed is tried again at the next call. The
// name alone is the key, so callers must pass the same workspace each time.
ITablePtr FEGraphicFactory::ComponentTable(IWorkspace* workspace, BSTR name) {
  const std::wstring key(name ? name : L"", SysStringLen(name));
  auto kept = m_componentTables.find(key);
  if (kept != m_componentTables.end()) return kept->second;
  ITablePtr table = OpenSystemTable(workspace, name);
  if (table) m_componentTables.emplace(key, table);
  return table;
}

void FEGraphicFactory::LoadGraphicComponents(BSTR classText, BSTR table, BSTR linkTable,
                                             IObjectDictionary* graphicComponents) {
  // The preloaded components are read once for every factory of the open database (they link the shared
  // primitives); each factory gets a dictionary of its own, into which it loads the others as it needs them.
  IFeatureWorkspacePtr workspace;
  IGeoDatabaseFeaturesPtr(m_ipGeoDBFeatures)->get_Workspace(&workspace);
  // COM answers a query for IUnknown with the same pointer for the same object, so factories
  // sharing a workspace object reach the same entry. The key's prefix and table name keep the
  // entries of one workspace apart.
  const IUnknownPtr identity(workspace);
  const std::wstring key = L"components of " + std::wstring(table ? table : L"", SysStringLen(table));
  coreservices::LoadedPrimitives kept;
  if (!identity || !coreservices::FindLoadedPrimitives(identity, key, &kept)) {
    kept.primitives = IObjectDictionaryPtr(CLSID_ObjectDictionary);
    if (!kept.primitives) platform::ThrowComError(E_POINTER);
    ReadComponents(GUID_NULL, classText, table, linkTable, nullptr, true, kept.primitives);
    if (identity) coreservices::KeepLoadedPrimitives(identity, key, kept);
  }
  const LONG count = assembly::DictionaryCount(kept.primitives);
  for (LONG position = 1; position <= count; ++position) {
    IGraphicComponentPtr component(assembly::DictionaryItemAt(kept.primitives, position));
    if (!component) continue;
    CComBSTR id;
    component->get_SymbolID(&id);
    IObjectDictionaryPtr(graphicComponents)->Add(component, id);
  }
}

void FEGraphicFactory::LoadNonIconGraphics(quolGraphicComponentEnum component, const std::wstring& messageString,
                                           IObjectDictionary* graphicComponents) {
  const ComponentTables tables = TablesOf(component);
  const std::wstring where = KeyClause(LoadResourceString(tables.idField), {&messageString});
  ReadComponents(*tables.clsid, nullptr, LoadResourceString(tables.table), LoadResourceString(tables.linkTable),
                 where.c_str(), false, graphicComponents);
}

void FEGraphicFactory::LoadIconGraphic(const std::wstring& messageString, const std::wstring& messageString2,
                                       IObjectDictionary* graphicComponents) {
  const ComponentTables tables = TablesOf(quolIconComponent);
  // Both keys go into one clause, so a single query brings in the exact icon and the affiliation
  // icon where the table has them; the caller decides which one wins.
  const std::wstring where = KeyClause(LoadResourceString(tables.idField), {&messageString, &messageString2});
  ReadComponents(*tables.clsid, nullptr, LoadResourceString(tables.table), LoadResourceString(tables.linkTable),
                 where.c_str(), false, graphicComponents);
}

std::wstring FEGraphicFactory::DecodeEncodeHelper(BSTR messageString, quolMessageStringType* record,
                                                  quolGraphicComponentEnum component, LONG* status) {
  // Decoded, masked in place for the kind (the frame rules recording their engine status) and left in the
  // record, then encoded.
  symbolid::Fields fields =
      symbolid::Split(std::wstring_view(messageString ? messageString : L"", SysStringLen(messageString)));
  const LONG set =
      symbolid::Mask(fields, component, [this](const std::wstring& a) { return LookupAffiliationMap(a); });
  // Zero leaves both the engine status and `*status` as they were, so a value from an earlier call
  // stays. This matters to FindGraphicComponent, which passes the same `status` to two calls.
  if (set != 0) g_lEngineStatus = set;
  if (record) symbolid::ReplaceRecord(*record, fields);
  if (status && set != 0) *status = set;
  return symbolid::Join(fields);
}

// The reference points into m_parsed and dies when the map is cleared: with 32768 identifiers
// kept, the next new one empties the map first. Use or copy the result before parsing another
// identifier.
const symbolid::Parse& FEGraphicFactory::ParsedOf(const std::wstring& identifier) {
  auto known = m_parsed.find(identifier);
  if (known != m_parsed.end()) return known->second;
  if (m_parsed.size() >= kMostRemembered) m_parsed.clear();
  return m_parsed.emplace(identifier, symbolid::ParseFields(symbolid::Split(identifier))).first->second;
}

// Answers from m_found while the remembered entry holds, otherwise runs FindGraphicComponent and
// remembers a real find. For an icon the entry keeps the component from before the APP-6A step, so
// App6aVariantOf runs on each call and follows the current m_eStandard.
IUnknownPtr FEGraphicFactory::GetGraphicComponent(BSTR messageString, quolGraphicComponentEnum component,
                                                  IObjectDictionary* graphicComponents, std::wstring* missed) {
  ULONG changes = 0;
  const bool counted = ChangeCountOf(graphicComponents, &changes);
  // One leading character keeps the same identifier apart per kind: a kind of value 2 with
  // identifier ABC is remembered as 2ABC.
  std::wstring memo(1, static_cast<wchar_t>(L'0' + component));
  memo.append(messageString ? messageString : L"", SysStringLen(messageString));
  if (counted) {
    auto known = m_found.find(memo);
    if (known != m_found.end() && known->second.cache == graphicComponents) {
      FoundComponent& entry = known->second;
      // The count also moves for unrelated additions, so Stands checks the keys that matter. If
      // they hold, the new count is stored and the next call skips the check.
      if (entry.changes != changes && entry.Stands()) entry.changes = changes;
      if (entry.changes == changes) {
        if (entry.status != 0) g_lEngineStatus = entry.status;
        if (missed) *missed = entry.missed;
        if (component != quolIconComponent) return entry.component;
        return App6aVariantOf(entry.component, entry.key, graphicComponents);
      }
    }
  }
  std::wstring foundKey, missedKey;
  LONG status = 0;
  bool remembered = false;
  IUnknownPtr found = FindGraphicComponent(messageString, component, graphicComponents, &foundKey, &missedKey,
                                           &status, &remembered);
  // The count is read again because the search may have added components itself; with the earlier
  // value the new entry would look outdated at the next call.
  if (counted && remembered && ChangeCountOf(graphicComponents, &changes)) {
    if (m_found.size() >= kMostRemembered) m_found.clear();
    m_found[memo] = FoundComponent{graphicComponents, changes, found, foundKey, missedKey, status};
  }
  if (!remembered) m_missed = true;
  if (missed) *missed = missedKey;
  if (component != quolIconComponent || !remembered) return found;
  return App6aVariantOf(found, foundKey, graphicComponents);
}

// Holds while the key still gives the same component and the preferred key is still absent. If an
// icon was found under its affiliation key and the exact key is added later, the second test fails
// and the search runs again.
bool FEGraphicFactory::FoundComponent::Stands() const {
  if (assembly::DictionaryItem(cache, CComBSTR(key)) != component) return false;
  return missed.empty() || !assembly::DictionaryItem(cache, CComBSTR(missed));
}

// An icon that was found must still be in m_verified. For a missed key the dictionary is searched
// only when its change count has moved; a miss confirmed again stores the new count, so the next
// call ends at the comparison.
bool FEGraphicFactory::Stands(AttachedIdentifier& attached) {
  if (attached.standard != m_eStandard) return false;
  if (attached.foundIcon && !m_verified.count(attached.foundIcon.GetInterfacePtr())) return false;
  if (attached.iconMissed.empty()) return true;
  ULONG changes = 0;
  if (!ChangeCountOf(m_ipIconGraphicComponents, &changes)) return false;
  if (changes == attached.iconChanges) return true;
  if (assembly::DictionaryItem(m_ipIconGraphicComponents, CComBSTR(attached.iconMissed))) return false;
  attached.iconChanges = changes;
  return true;
}

// Looks for K, the key masked for the kind, and for an icon also for A, the key masked for
// affiliation. If the dictionary has A but not K, the search ends with foundKey A and missedKey K,
// without a database read. If it has neither, both are loaded and K is preferred over A.
IUnknownPtr FEGraphicFactory::FindGraphicComponent(BSTR messageString, quolGraphicComponentEnum component,
                                                   IObjectDictionary* graphicComponents, std::wstring* foundKey,
                                                   std::wstring* missedKey, LONG* status, bool* remembered) {
  auto lookup = [&](const std::wstring& key) { return assembly::DictionaryItem(graphicComponents, CComBSTR(key)); };
  *remembered = false;
  missedKey->clear();
  std::wstring key = DecodeEncodeHelper(messageString, &m_MSType, component, status);
  IUnknownPtr found = lookup(key);
  *foundKey = key;

  if (component != quolIconComponent) {
    if (!found) {
      LoadNonIconGraphics(component, key, graphicComponents);
      found = lookup(key);
    }
    *remembered = found != nullptr;
    return found;
  }

  if (!found) {
    // Found later under the key itself, the component is found as at once, with the key's status alone.
    const LONG keyStatus = *status;
    std::wstring byAffiliation = DecodeEncodeHelper(messageString, &m_MSType, quolIconAffiliationComponent, status);
    found = lookup(byAffiliation);
    *foundKey = byAffiliation;
    *missedKey = key;
    if (!found) {
      LoadIconGraphic(key, byAffiliation, graphicComponents);
      found = lookup(key);
      *foundKey = key;
      missedKey->clear();
      if (!found) {
        found = lookup(byAffiliation);
        *foundKey = byAffiliation;
        *missedKey = key;
      }
      if (!found) {
        // The default icon answers for an identifier found under neither key. Returning here
        // leaves `*remembered` false, so it is not kept as the answer and a later call tries the
        // real keys again.
        g_lEngineStatus = symbolid::kStatusDefaultIcon;
        return lookup(symbolid::kDefaultIconKey);
      }
      // An empty missedKey means the exact key was found after loading. Masking for affiliation
      // may have overwritten `*status`, so the exact key's own status is put back.
      if (missedKey->empty()) *status = keyStatus;
    }
  }
  *remembered = true;
  return found;
}

// Swaps an icon for its APP-6A variant when m_eStandard is APP-6A and the icon's own standard is
// 6; otherwise it returns what came in, null included. The variant's key is the found key with the
// order-of-battle field set to 6.
IUnknownPtr FEGraphicFactory::App6aVariantOf(IUnknownPtr found, const std::wstring& foundKey,
                                             IObjectDictionary* graphicComponents) {
  auto lookup = [&](const std::wstring& key) { return assembly::DictionaryItem(graphicComponents, CComBSTR(key)); };
  SHORT standard = 0;
  IIconGraphicComponent2Ptr icon(found);
  if (m_eStandard != quolSymbologyStandardAPP6A || !icon || FAILED(icon->get_Standard(&standard)) ||
      standard != kStandardHasApp6aVariant)
    return found;
  symbolid::Fields fields = symbolid::Split(foundKey);
  fields[symbolid::kOrderOfBattle] = kApp6aVariant;
  symbolid::ReplaceRecord(m_MSType, fields);
  const std::wstring variant = symbolid::Join(fields);
  IUnknownPtr app6a = lookup(variant);
  if (app6a) return app6a;
  LoadIconGraphic(variant, variant, graphicComponents);
  IUnknownPtr loaded = lookup(variant);
  // Without a variant the result is null, not the icon passed in, and m_missed records the miss.
  if (!loaded) m_missed = true;
  return loaded;
}

void FEGraphicFactory::LoadAttributeLabels() {
  IFeatureWorkspacePtr workspace;
  IGeoDatabaseFeaturesPtr(m_ipGeoDBFeatures)->get_Workspace(&workspace);
  // ReadAttributeLabels hands back a set even without the table. The member takes its own
  // reference from the raw pointer before the temporary releases the one it holds at the end of
  // the statement.
  m_ipAttributeLabels = ReadAttributeLabels(IWorkspacePtr(workspace)).p;
}
