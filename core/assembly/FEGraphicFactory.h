// FEGraphicFactory: assembles force-element graphics from the symbol components of the system database.
// It keeps one cache per component kind (frame, icon, echelon, mobility) keyed by the masked identifier:
// rows flagged for preload are read when the factory is made, any other component the first time a key
// needs it (a key that no row matches is queried again on every request; a found one never). It also reads
// the affiliation map, the reference height (a graphic of that height has scale 1) and the attribute-label
// definitions, and lends its glyph set (GraphicTextFactory) to its graphics.
//
// Fall-backs: an icon found neither under its key, nor under its affiliation key, nor after loading is the
// default icon (engine status 10003); an icon or frame of the other standard, or a missing frame, is
// replaced by the cached default (10005). Without a system database the factory is not valid, its caches
// stay empty and any load on demand fails with E_POINTER.
//
// What an identifier's keys find in a cache is remembered by identifier and kind while that cache stays as
// it was (by its change count), so that the graphics of one identifier share its components without the
// keys being worked out and looked up again; a miss, which queries the database, is not remembered. What
// attaching a whole identifier gave (its four components and the engine status it set) is remembered as
// well, while the standard stays as it was, its icon stays verified and the key its icon was looked up under in
// vain (when it was found by affiliation) still finds none: the caches only grow, so what was found stays
// found. An identifier one of whose lookups missed (and would query the database again) is not remembered.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "core/assembly/FEGraphicFactoryInternal.h"
#include "core/assembly/GraphicTextFactory.h"
#include "core/assembly/MessageStringCodec.h"
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"

class FEGraphicFactory : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<FEGraphicFactory, &CLSID_FEGraphicFactory>,
                         public ISupportErrorInfoImpl<&IID_IFEGraphicFactory>,
                         public IFEGraphicFactory,
                         public IFEGraphicFactoryInternal,
                         public GraphicTextFactory,
                         public IEnumAttributeLabel,
                         public IClassID,
                         public IFactoryTooling,
                         public ILabellingProperties {
 public:
  DECLARE_REGISTRY_RESOURCEID(121)
  BEGIN_COM_MAP(FEGraphicFactory)
  COM_INTERFACE_ENTRY(IFEGraphicFactory)
  COM_INTERFACE_ENTRY(IFEGraphicFactoryInternal)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IGraphicTextFactory)
  COM_INTERFACE_ENTRY(IEnumAttributeLabel)
  COM_INTERFACE_ENTRY(IClassID)
  COM_INTERFACE_ENTRY(IFactoryTooling)
  COM_INTERFACE_ENTRY(ILabellingProperties)
  END_COM_MAP()

  // Reads the glyphs, the affiliation map, the primitives, the reference height, the preloaded components
  // and the attribute labels. Fails when a cache, the default style or a row object cannot be made.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IFEGraphicFactory
  STDMETHOD(DecodeMessageString)(BSTR symbolId, quolMessageStringType* messageString) override;
  STDMETHOD(EncodeMessageString)(quolMessageStringType* messageString, BSTR* symbolId) override;
  // A new graphic for the upper-cased identifier ("SPGP-----------" for an empty one), with this factory,
  // its standard and its default style; made even when the identifier has the wrong length.
  STDMETHOD(Make)(BSTR symbolId, IFEGraphic** graphic) override;
  // IFEGraphicFactoryInternal
  STDMETHOD(MakeWithStyle)(BSTR symbolId, IFEGraphicStyle* style, IFEGraphic** graphic) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  // Gives the graphic its components and identifier, exactly as passed. E_FAIL for an identifier that is
  // not 15 characters long: a headquarters identifier then attaches nothing, any other one its echelon and
  // mobility only.
  STDMETHOD(Attach)(IFEGraphic** graphic, BSTR symbolId) override;
  // The desired height over the reference height (taken as 1 when the database gives none).
  STDMETHOD(CalculateScale)(double desiredHeight, double* scale) override;

  // IEnumAttributeLabel: the set's shared cursor.
  STDMETHOD(NextLabel)(IAttributeLabel** label) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(get_Count)(LONG* count) override;
  // The label whose name matches exactly (case included); S_OK with the argument untouched when none does.
  STDMETHOD(FindLabel)(BSTR name, IAttributeLabel** label) override;

  // ILabellingProperties: the factory's own set.
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // IFactoryTooling
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum symbologyStandard) override;
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum* symbologyStandard) override;

 private:
  struct CaseInsensitiveLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
  };

  // The key of one component kind for an identifier, computed in the given record; *status (when given)
  // becomes the engine status the masking set, left as it was when it set none.
  std::wstring DecodeEncodeHelper(BSTR messageString, quolMessageStringType* record,
                                  quolGraphicComponentEnum component, LONG* status = nullptr);
  // The parse of an identifier, remembered by identifier.
  const symbolid::Parse& ParsedOf(const std::wstring& identifier);
  std::wstring LookupAffiliationMap(const std::wstring& affiliation) const;

  // The component of one kind for an identifier, from its cache or loaded; null when there is none.
  // *missedKey (when given) becomes the key looked up in vain before the one it was found under ("" when
  // none was).
  IUnknownPtr GetGraphicComponent(BSTR messageString, quolGraphicComponentEnum component,
                                  IObjectDictionary* graphicComponents, std::wstring* missedKey = nullptr);
  // The lookup of GetGraphicComponent by keys; *remembered tells whether what it found may be remembered
  // (found in the cache or loaded into it) and *status is the engine status it set (0 when none).
  IUnknownPtr FindGraphicComponent(BSTR messageString, quolGraphicComponentEnum component,
                                   IObjectDictionary* graphicComponents, std::wstring* foundKey,
                                   std::wstring* missedKey, LONG* status, bool* remembered);
  // An icon found under `key` in its APP6A variant when the standard asks for it.
  IUnknownPtr App6aVariantOf(IUnknownPtr found, const std::wstring& key, IObjectDictionary* graphicComponents);
  void LoadGraphicComponents(BSTR classText, BSTR table, BSTR linkTable, IObjectDictionary* graphicComponents);
  void LoadNonIconGraphics(quolGraphicComponentEnum component, const std::wstring& messageString,
                           IObjectDictionary* graphicComponents);
  void LoadIconGraphic(const std::wstring& messageString, const std::wstring& messageString2,
                       IObjectDictionary* graphicComponents);
  // Reads the rows that `where` selects (every row when null) into the cache.
  void ReadComponents(REFCLSID clsid, BSTR classText, BSTR table, BSTR linkTable, const wchar_t* where, bool recycling,
                      IObjectDictionary* graphicComponents);
  // The component or link table of that name, opened on first use and kept (null when the database lists none).
  ITablePtr ComponentTable(IWorkspace* workspace, BSTR name);
  void LoadAffiliationMap();
  void LoadAttributeLabels();
  // The body of Make, with the style to put.
  HRESULT MakeStyled(BSTR symbolId, IFEGraphicStyle* style, IFEGraphic** graphic);
  // The body of Attach, raising its failures.
  HRESULT AttachComponents(IFEGraphic* graphic, BSTR symbolId);
  struct AttachedIdentifier;
  // Finds the components of a whole identifier (`identifier` with the headquarters modifier put already,
  // `type` its type) in the caches or loads them, and gives each to the graphic as it is found, then the
  // identifier (a failure leaves the graphic with those found before it).
  AttachedIdentifier FindComponents(IFEGraphic* graphic, const std::wstring& identifier, quol2525BTypeEnum type,
                                    quol2525BEchelonsEnum echelon, const std::wstring& function);
  // Gives the graphic the components and the identifier remembered.
  static void GiveComponents(IFEGraphic* graphic, const AttachedIdentifier& attached);
  // Whether what attaching an identifier gave still stands.
  bool Stands(AttachedIdentifier& attached);

  IObjectDictionaryPtr m_ipPrimitives;
  IObjectDictionaryPtr m_ipFrameGraphicComponents;
  IObjectDictionaryPtr m_ipIconGraphicComponents;
  IObjectDictionaryPtr m_ipEchelonGraphicComponents;
  IObjectDictionaryPtr m_ipMobilityGraphicComponents;
  std::map<std::wstring, std::wstring, CaseInsensitiveLess> m_AffiliationMap;
  double m_dReferenceHeight = 0;
  ISetPtr m_ipAttributeLabels;
  quolMessageStringType m_MSType{};
  // What an identifier's keys found, by kind and identifier.
  struct FoundComponent {
    IObjectDictionaryPtr cache;
    ULONG changes = 0;  // the cache's change count when it was found or last seen to stand
    IUnknownPtr component;
    std::wstring key;
    std::wstring missed;  // the key looked up in vain before `key` ("" when none was)
    LONG status = 0;
    // Whether the cache still gives what was found: the component under its key, nothing under the key missed.
    bool Stands() const;
  };
  std::unordered_map<std::wstring, FoundComponent> m_found;
  std::unordered_map<std::wstring, symbolid::Parse> m_parsed;
  // Component and link tables by name: an open reads the table's definition again once the last holder let go.
  std::map<std::wstring, ITablePtr> m_componentTables;
  // What attaching a whole identifier gave, by the identifier given.
  struct AttachedIdentifier {
    quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
    IGraphicComponentPtr echelon, mobility, icon, frame;
    IGraphicComponentPtr foundIcon;  // the icon the keys found, verified (before a default replaced it)
    std::wstring iconMissed;         // the icon key looked up in vain before the one it was found under
    ULONG iconChanges = 0;           // the icon cache's change count when iconMissed was last seen missing
    std::wstring written;            // the identifier given to the graphic
    bool statusSet = false;
    LONG status = 0;
  };
  std::unordered_map<std::wstring, AttachedIdentifier> m_attached;
  // Whether a component lookup since this was last cleared missed (and would query the database again).
  bool m_missed = false;
  // Icons that verified whole, held so that their identities stay theirs.
  std::unordered_map<IGraphicComponent*, IGraphicComponentPtr> m_verified;
  IFEGraphicStylePtr m_ipDefaultFEStyle;
  VARIANT_BOOL m_vbIsValid = VARIANT_TRUE;
  quolSymbologyStandardEnum m_eStandard = quolSymbologyStandard2525B;
};
