// FamilyFrame: the frame every family renderer stands on. It builds the renderer from the family's identity
// and catalogue table, accepts features and tactical elements by the shared steps (object id, arc, geometry
// type, identifier length, coding scheme, category letter and function code as the catalogue rows give them,
// then the family's own test), draws by the shared steps around ProcessObject (sizes, colour switches, the
// family's construction for the function code, the display's spatial reference on the parts) and builds
// sample elements from the family's sample geometry.
//
// A family supplies only its FamilySpec, its catalogue table and the hooks: Construct (usually one
// DispatchByCode over its table of function codes), SampleGeometry and, where it needs them, the extra
// acceptance test and its own sample identifier. FamilyRenderer<> adds the COM class around it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "tacticalrenderers/framework/CatalogueTable.h"
#include "tacticalrenderers/framework/DigitisedRings.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"

// The identity of a family renderer and its switches.
struct FamilySpec {
  const CLSID* clsid;
  const wchar_t* name;
  const wchar_t* description;
  const wchar_t* progId;
  const char* extension;  // "vexoMarvenn.TacticalPoints", "…Lines" or "…Areas"
  vexoGeometryType geometryType;
  std::string_view catalogue;  // the catalogue table (CatalogueTable.h)
  bool testsArc = false;       // refuse shapes whose first segment is a circular arc
  bool anyCategory = false;    // the category letter is not tested
  bool keepsGreen = false;     // leaves the green-for-black switch as a green variant set it
  bool refusesNoShape = false;  // an element or feature without a shape is refused (wrong geometry), no failure
  std::span<const CodeRoles> vertexRoles = {};  // the codes whose area vertices take roles from their places
};

// What a construction builds on: the projected shape, the identifier and texts, and the graphic's parts and
// symbols, filled in step (Add appends a part and its symbol at the same index).
struct Construction {
  IDisplay* display;
  IUnknown* source;  // the feature or tactical element
  IGeometry* shape;
  BSTR symbolId;
  const GraphicTexts& texts;
  IGeometryCollection* parts;
  IArray* symbols;
  ICachedGraphic* graphic;  // the graphic being built

  void Add(IGeometry* part, IUnknown* symbol) const;
};

class FamilyFrame : public TacticalGraphicRenderer {
 public:
  explicit FamilyFrame(const FamilySpec& spec);

  STDMETHOD(CanRender)(IFeatureClass* featureClass, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByFeature)(IDisplay* display, IFeature* feature, ICachedGraphic** graphic) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;
  STDMETHOD(GraphicByTacticalElement)(IDisplay* display, ITacticalElement* element, ICachedGraphic** graphic) override;
  STDMETHOD(ReturnSampleElement)(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                 IGraphicDef* graphicDef, IEnvelope* referenceBounds, IPoint* location,
                                 VARIANT_BOOL hasZ, ITacticalElement** element) override;
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(get_ID)(IUID** id) override;

  const std::vector<CatalogueRow>& Rows() const { return m_rows; }

 protected:
  // Builds the graphic's parts for the function code (nothing for a code the family does not draw).
  virtual void Construct(const std::wstring& function, const Construction& c) = 0;
  // The sample geometry of a catalogue row around the location, sized by the reference bounds.
  virtual CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) = 0;
  // The family's own test of the shape before its geometry type and identifier are looked at (`feature`: the
  // shape is a feature's); sets the status of a refusal.
  virtual bool AcceptsShape(IGeometry* shape, bool feature, quolRendererStatusEnum* status);
  // The family's own acceptance after the shared steps; sets the status of a refusal.
  virtual bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status);
  // The family's test of the feature's fields or the element's properties once everything else is accepted
  // (`symbolId` upper-cased; `feature`: the source is a feature); sets the status of a refusal.
  virtual bool AcceptsSource(const std::string& symbolId, IUnknown* source, bool feature,
                             quolRendererStatusEnum* status);
  // The identifier of a sample element (default: "G", affiliation, "GP", code, "-", echelon, "--X").
  virtual CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                    IGraphicDef* definition);

  CComPtr<IGraphicTextFactory> m_ipTextFactory;
  double m_dProjectedSize = 0;
  CComBSTR m_sLocation;

 private:
  // Whether there is a shape to test; without one, a refusal (m_eStatus) or E_POINTER, by refusesNoShape.
  bool HasShape(IGeometry* shape);
  // The shared acceptance once the shape and identifier are known; the status of a refusal in m_eStatus.
  bool Accepts(IGeometry* shape, BSTR symbolId, IUnknown* source, bool feature);
  HRESULT BuildGraphic(IDisplay* display, IUnknown* source, ICachedGraphic** graphic);

  const FamilySpec& m_spec;
  std::vector<CatalogueRow> m_rows;
};

// Runs the construction of the first entry whose code equals the function code (exact, case-sensitive).
template <class Family>
struct DispatchEntry {
  const wchar_t* code;
  void (Family::*construct)(const Construction&);
};

template <class Family, size_t N>
bool DispatchByCode(Family& family, const DispatchEntry<Family> (&table)[N], const std::wstring& function,
                    const Construction& c) {
  for (const DispatchEntry<Family>& entry : table) {
    if (function == entry.code) {
      (family.*entry.construct)(c);
      return true;
    }
  }
  return false;
}

// The COM class of a family renderer: identity interface first, then the renderer contract.
template <class Family, const CLSID* ClassId, class Identity, const IID* IdentityId, UINT Script>
class FamilyRenderer : public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<Family, ClassId>,
                       public ISupportErrorInfoImpl<IdentityId>,
                       public FamilyFrame,
                       public Identity {
 public:
  DECLARE_REGISTRY_RESOURCEID(Script)
  BEGIN_COM_MAP(FamilyRenderer)
    COM_INTERFACE_ENTRY(Identity)
    TACTICAL_RENDERER_INTERFACES()
  END_COM_MAP()

  explicit FamilyRenderer(const FamilySpec& spec) : FamilyFrame(spec) {}
};
