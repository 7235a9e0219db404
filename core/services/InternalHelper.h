// The process-wide services of the core library: static state and static operations only, never instantiated.
// Every service is created on first request, kept until ShutDown and created again on the next request.
#pragma once

#include <utility>
#include <vector>

#include "core/drawing/EchelonOrdering.h"
#include "core/drawing/GraphicCollections.h"
#include "core/drawing/GraphicDrawing.h"
#include "core/drawing/GraphicUtilities.h"
#include "core/graphic/LabelPlacement.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/Forward.h"

// The one-graphic draw and the graphic collection helpers are inherited: InternalHelper::InternalDraw,
// EnvelopesIntersect, EmptyCollection, RemoveFromCollection and FindFeatureInCollection; so are the small
// graphic utilities (CreateDIB_24bpp, RenderPointTGAsBillboard, ConvertEllipsesToPolygon), the label
// placement and attribute values (BuildTransformedText, ReturnAttributeValue) and the echelon ordering of
// leaders (SortGroupByEchelons, SortGroupByParentEchelons, IsHQ, EchelonType, AddUnits, AddChildren).
class InternalHelper : public GraphicDrawing,
                       public GraphicCollections,
                       public GraphicUtilities,
                       public LabelPlacement,
                       public EchelonOrdering {
 public:
  InternalHelper() = delete;

  // Module: a new copy of the home directory; a new identifier in registry form without braces.
  static CComBSTR Home();
  static CComBSTR MakeGUID();

  // System database. OpenWorkspaceFromDatabase tries "quolCore.mdb", "quolCore.gdb" and "quolCore.kvx" in
  // the home directory and keeps the first workspace that opens; none (and a line in "QUOL.log") when all
  // fail. Display strings are looked up in the "Strings" table and cached by number; a missing string is its
  // number's decimal text.
  static CComPtr<IWorkspace> OpenWorkspaceFromDatabase();
  // Writes a line about the damage of the system database to "QUOL.log", opening the log when it is not open.
  static void LogDatabaseDamage(const wchar_t* message);
  static CComBSTR GetQuolCoreDBString(LONG number);
  static CComBSTR LoadDBStringFromQuolCore(LONG number);

  // Process-wide renderers. The pointer arguments are in/out: when given, whatever they held is released and
  // they receive the result with a reference; when null, the object is still made.
  static HRESULT GetForceElementRenderer(ICacheRenderer** renderer);
  static HRESULT GetAPP6AForceElementRenderer(ICacheRenderer** renderer);
  // Raises E_POINTER when the 2525B renderer is missing or is no IForceElementRenderer.
  static HRESULT GetFEGraphicFactory(IFEGraphicFactory** factory);
  static HRESULT GetTacticalGraphicRenderers(IArray** renderers);
  static HRESULT ReleaseTacticalGraphicRenderers();

  // A class named by a class identifier in braces or a ProgID, created and run, as IUnknown; null when the
  // text is empty or names no class, or the creation fails.
  static CComPtr<IUnknown> CreateNamedClass(BSTR classText);

  // Reads the stacking and leadering rule tables into the rule cache unless s_bRulesLoaded is set. S_OK when
  // the cache is filled, S_FALSE without a system database (the cache stays unread), E_POINTER when a rule
  // table cannot be opened.
  static HRESULT LoadRules();
  // Adds to `rules` one object per cached rule row (class text and on flag at the same position), switched on
  // or off by its flag. Rows whose class is empty, names no class or cannot be created are passed over; a
  // created object without IAutoGroupRule raises E_POINTER.
  static void CreateRules(const std::vector<CComBSTR>& classes, const std::vector<VARIANT_BOOL>& onFlags,
                          ISet* rules);
  // Reads the callback table into the two callback ProgIDs unless s_bCallbacksLoaded is set. S_OK when read,
  // S_FALSE without a system database (read again next time).
  static HRESULT LoadCallbacks();

  // Options file "quoloptions.xml" in the home directory and the standard recorded in a dataset's metadata.
  static HRESULT LoadOptions();
  static HRESULT SaveOptions();
  static HRESULT SetStandard(IGeoDataset* dataset, SHORT standard);
  static HRESULT GetStandard(IGeoDataset* dataset, SHORT* standard);

  // Releases every process-wide service in a fixed order; never fails.
  static HRESULT ShutDown();

  static CComPtr<ICacheRenderer> m_ip2525BRenderer;
  static CComPtr<ICacheRenderer> m_ipAPP6ARenderer;
  static CComPtr<IArray> m_ipTacticalRenderers;
  static CComPtr<IWorkspace> s_ipWorkspace;
  // Display-string cache in insertion order, searched from the front.
  static std::vector<std::pair<LONG, CComBSTR>> s_DBStringMap;
  static SHORT s_sStandard;
  static VARIANT_BOOL s_bPromptForStandard;
  static std::vector<CComBSTR> s_saLeaderRuleProgIDs;
  static std::vector<CComBSTR> s_saStackRuleProgIDs;
  static std::vector<VARIANT_BOOL> s_saLeaderRuleEnableds;
  static std::vector<VARIANT_BOOL> s_saStackRuleEnableds;
  static VARIANT_BOOL s_bRulesLoaded;
  static VARIANT_BOOL s_bCallbacksLoaded;
  static CComBSTR s_sFECallbackProgID;
  static CComBSTR s_sTGCallbackProgID;
  static CComPtr<IPropertySet> s_ps2525BToAPP6A;
  static CComPtr<IPropertySet> s_psAPP6ATo2525B;
};
