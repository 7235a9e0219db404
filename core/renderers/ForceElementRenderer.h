// ForceElementRenderer: the force-element renderer that both standards share (not a COM class itself). It
// accepts point features of simple or simple-junction classes with object identifiers that carry a
// symbol-identifier field, turns a feature or a force-element record into a force-element graphic through its
// graphic factory (or hands out one of its preloaded graphics), and adds new graphics to a force-element
// display list, re-binding a graphic the list already holds for the feature instead of building it again.
//
// It persists the visibility of its factory's attribute labels, not its own settings. A concrete renderer
// names its identity and may wrap each make of a graphic (the APP-6A renderer switches the shared factory's
// standard around it).
#pragma once

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

// The identity of one force-element renderer class.
struct ForceElementRendererIdentity {
  const CLSID* clsid;
  const wchar_t* progId;
  const wchar_t* name;
  const wchar_t* description;
};

class ForceElementRenderer : public ICacheRenderer,
                             public IForceElementRenderer,
                             public IPersistStream,
                             public IPersistVariant,
                             public IClassID {
 public:
  // The identifier that stands for a missing one.
  static constexpr wchar_t kDefaultSymbolId[] = L"SPGP-----------";
  // An identifier has more characters than this.
  static constexpr LONG kShortestSymbolId = 15;

  explicit ForceElementRenderer(const ForceElementRendererIdentity& identity);
  virtual ~ForceElementRenderer();
  ForceElementRenderer(const ForceElementRenderer&) = delete;
  ForceElementRenderer& operator=(const ForceElementRenderer&) = delete;

  // ICacheRenderer
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(RenderFeature)(IDisplay* display, IFeature* feature, IDisplayList* displayList) override;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(RenderCursor)(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) override;
  STDMETHOD(get_CLSID)(IUID** clsid) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_IsOK)(VARIANT_BOOL* isOk) override;

  // IForceElementRenderer
  STDMETHOD(get_Style)(IFEGraphicStyle** style) override;
  STDMETHOD(putref_Style)(IFEGraphicStyle* style) override;
  STDMETHOD(get_FrameOutlineSymbol)(ILineSymbol** frameOutlineSymbol) override;
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol* frameOutlineSymbol) override;
  STDMETHOD(put_FrameOutlineColor)(IColor* frameOutlineColor) override;
  STDMETHOD(put_FrameOutlineWidth)(double frameOutlineWidth) override;
  STDMETHOD(GraphicByForceElement)(IForceElement* forceElement, ICachedGraphic** graphic) override;
  STDMETHOD(get_GraphicFactory)(IFEGraphicFactory** graphicFactory) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  STDMETHOD(PreloadGraphics)() override;
  STDMETHOD(SetGraphicsForReuse)() override;

  // IPersistStream: the visibility of the factory's attribute labels.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IPersistVariant: the same items.
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

 protected:
  // Construction with a factory of the renderer's own (released again when it reports itself not valid),
  // or with the process-wide shared factory; then the style, pool and counts.
  HRESULT ConstructWithOwnFactory();
  HRESULT ConstructWithSharedFactory();
  void ReleaseMembers();

  // Asks the factory to make a graphic of the identifier, with the renderer's style; a renderer may wrap it.
  virtual HRESULT MakeGraphic(BSTR symbolId, IFEGraphic** graphic);
  // The factory's graphic of the identifier with the renderer's style.
  HRESULT MakeStyled(BSTR symbolId, IFEGraphic** graphic);

  CComPtr<IFEGraphicFactory> m_ipFEGraphicFactory;

 private:
  void ConstructPoolAndStyle();
  // The index of the symbol-identifier field among the fields (alias name first, then name); -1 when none.
  LONG FindSymbolIdField(IFields* fields) const;
  LONG FindSymbolIdField(IFeatureClass* featureClass) const;
  CComBSTR SymbolIdFieldName() const;
  HRESULT MakeFeatureGraphic(IFeature* feature, ICachedGraphic** graphic);
  // The pool's next graphic for the identifier, bound to the feature; null when it has none free.
  CComPtr<ICachedGraphic> TakePooledGraphic(BSTR symbolId, IFeature* feature);
  // Walks the rows of the "FEGraphics" table, giving each identifier and quantity to `row`.
  template <class Row>
  HRESULT ReadPoolTable(Row&& row);
  void SetPoolCount(BSTR symbolId, LONG count);
  // The frame outline symbol of a graphic just made.
  void ConfigureNewGraphic(IFEGraphic* graphic) const;
  IEnumAttributeLabelPtr FactoryLabels() const;

  const ForceElementRendererIdentity m_identity;
  CComPtr<IObjectDictionary> m_ipPreloadedGraphics;
  CComPtr<IPropertySet> m_ipPreloadedGraphicCounts;
  CComPtr<ILineSymbol> m_ipFrameOutlineSymbol;
  CComPtr<IFEGraphicStyle> m_ipStyle;
  CComPtr<IPropertySet> m_ipFieldSet;
  VARIANT_BOOL m_vbIsValid = VARIANT_FALSE;
  LONG m_lSymbolIDField = -1;
  // The symbol-identifier field last found, kept while the fields and the field-name set keep their state
  // stamps (and the resources stay those it was named from).
  struct FoundField {
    CComPtr<IFields> fields;
    CComPtr<IPropertySet> fieldSet;
    ULONGLONG fieldsStamp = 0;
    ULONGLONG fieldSetStamp = 0;
    HINSTANCE resources = nullptr;
    LONG index = -1;
  };
  mutable FoundField m_symbolIdField;
};

// The interface map shared by the renderer classes, after ISupportErrorInfo, in the order of the class table.
#define FORCE_ELEMENT_RENDERER_LEADING_INTERFACES() \
  COM_INTERFACE_ENTRY(ISupportErrorInfo)            \
  COM_INTERFACE_ENTRY(IPersistStream)               \
  COM_INTERFACE_ENTRY(IPersistVariant)              \
  COM_INTERFACE_ENTRY(ICacheRenderer)
