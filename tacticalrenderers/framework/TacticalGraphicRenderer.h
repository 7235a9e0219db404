// TacticalGraphicRenderer: the base of the family renderers and the all-graphics renderers (not a COM class
// itself). It answers the renderer contract that the layers, the symbols library and the 3D bridge use: names,
// enabled switch, text size, size, affiliation-colour switch, style, field-name set, class identity, the last
// refusal's status, drawing a feature or a cursor through the render pipeline, the catalogue of graphic
// definitions, and persistence (the items after the enabled flag read only from layer streams newer than 9004
// and 9007). A concrete renderer supplies the acceptance tests, the graphics and its sample elements.
#pragma once

#include <string>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/StreamInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryEnums.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"

// The interface map of a renderer class built on TacticalGraphicRenderer, after its identity interface.
#define TACTICAL_RENDERER_INTERFACES()             \
  COM_INTERFACE_ENTRY(ISupportErrorInfo)           \
  COM_INTERFACE_ENTRY(ICacheRenderer)              \
  COM_INTERFACE_ENTRY(IConstructTacticalElement)   \
  COM_INTERFACE_ENTRY(IGraphicDefSet)              \
  COM_INTERFACE_ENTRY(ITacticalGraphicRenderer)    \
  COM_INTERFACE_ENTRY(IPersistStream)              \
  COM_INTERFACE_ENTRY(IPersistVariant)             \
  COM_INTERFACE_ENTRY(IProgID)                     \
  COM_INTERFACE_ENTRY(IRendererInfo)               \
  COM_INTERFACE_ENTRY(ITacticalGraphicRenderer2)   \
  COM_INTERFACE_ENTRY(IClassID)

class TacticalGraphicRenderer : public ICacheRenderer,
                                public IConstructTacticalElement,
                                public IGraphicDefSet,
                                public ITacticalGraphicRenderer,
                                public IPersistStream,
                                public IPersistVariant,
                                public IProgID,
                                public IRendererInfo,
                                public ITacticalGraphicRenderer2,
                                public IClassID {
 public:
  explicit TacticalGraphicRenderer(REFCLSID clsid);
  virtual ~TacticalGraphicRenderer();
  TacticalGraphicRenderer(const TacticalGraphicRenderer&) = delete;
  TacticalGraphicRenderer& operator=(const TacticalGraphicRenderer&) = delete;

  // ICacheRenderer (CanRender, CanRenderFeature and GraphicByFeature are the concrete renderer's)
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(RenderFeature)(IDisplay* display, IFeature* feature, IDisplayList* displayList) override;
  STDMETHOD(RenderCursor)(IDisplay* display, IFeatureCursor* cursor, IDisplayList* displayList) override;
  STDMETHOD(get_IsEnabled)(VARIANT_BOOL* isEnabled) override;
  STDMETHOD(put_IsEnabled)(VARIANT_BOOL isEnabled) override;
  STDMETHOD(get_EXTCLSID)(IUID** extensionClsid) override;
  STDMETHOD(get_CLSID)(IUID** clsid) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNameSet) override;
  STDMETHOD(putref_FieldNameSet)(IPropertySet* fieldNameSet) override;
  STDMETHOD(get_IsOK)(VARIANT_BOOL* isOk) override;

  // IConstructTacticalElement: E_NOTIMPL here.
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;
  // IGraphicDefSet: the catalogue itself.
  STDMETHOD(get_GraphicDefSet)(ISet** graphicDefSet) override;

  // ITacticalGraphicRenderer, ITacticalGraphicRenderer2 (the element operations are the concrete renderer's)
  STDMETHOD(get_TextSize)(double* textSize) override;
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(get_UsesAffiliationColor)(VARIANT_BOOL* usesAffiliationColor) override;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) override;
  STDMETHOD(get_Style)(ITacticalGraphicStyle** style) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;

  // IPersistStream: GetClassID answers E_NOTIMPL here.
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
  // IPersistVariant: get_ID answers E_NOTIMPL here.
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

  // IProgID, IRendererInfo, IClassID
  STDMETHOD(get_ProgID)(BSTR* progId) override;
  STDMETHOD(get_CanRenderStatus)(quolRendererStatusEnum* status) override;
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // The feature-class acceptance test with the renderer's geometry type (raises host failures).
  HRESULT CanRender(IFeatureClass* featureClass, vexoGeometryType geometryType, VARIANT_BOOL* result);
  using ICacheRenderer::CanRender;

 protected:
  // A new catalogue row (not yet added to the catalogue); raises a failed creation.
  CComPtr<IGraphicDef> MakeDef(const char* Name, const char* Desc, const char* Notes, const char* Code,
                               const char* Hierarchy, const char* ext, LONG MinVertexCount, LONG MaxVertexCount,
                               const char* Scheme, const char* Category);
  // Whether the class's extension is none, the renderer's, or the older "quolClassExtensions." one.
  VARIANT_BOOL CompareExtCLSID(IFeatureClass* featureClass);
  // The index of the symbol-identifier field (resource 62 through the field-name set); -1 for none.
  LONG GetFieldNumber(IFeatureClass* featureClass);
  LONG GetFieldNumber(IFeature* feature);
  // Sample identifiers: "G", affiliation, szText (category and status), code, "-", echelon, "--X"; and the
  // meteorological "W", affiliation, "--", code, "-----".
  static CComBSTR GetMessageString(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                   IGraphicDef* definition, const char* szText);
  static CComBSTR GetMETOCMessageString(quol2525BAffiliationsEnum affiliation, IGraphicDef* definition);
  // Whether the data set of the class records a standard other than `own`; raises a failed creation.
  static bool RecordedForAnotherStandard(IFeatureClass* featureClass,
                                         quolSymbologyStandardEnum own = quolSymbologyStandard2525B);
  // Reads the version of the layer stream being loaded from the core helper; raises E_POINTER without one.
  LONG VersionLastLoaded();

  GUID m_clsid;
  CComPtr<ISet> m_ipDefSet;
  VARIANT_BOOL m_bIsEnabled = VARIANT_TRUE;
  CComBSTR m_bstrName;
  CComBSTR m_bstrDescription;
  CComPtr<IPropertySet> m_ipFieldSet;
  CComBSTR m_bstrExtCLSID;
  CComBSTR m_bstrProgID;
  double m_dTextSize = 1.0;
  double m_dSize = 1.0;
  // The text size the constructions place labels with, set at every drawing.
  double m_dProjectedTextSize = 1.0;
  VARIANT_BOOL m_bUseAffiliationColor = VARIANT_FALSE;
  CComPtr<ITacticalGraphicStyle> m_ipStyle;
  CComPtr<IQuolCoreHelper> m_ipCoreHelper;
  quolRendererStatusEnum m_eStatus = quolRendererStatusOK;
  GUID m_pGUID{};
};
