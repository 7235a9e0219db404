// Shared ground of the leader and stack tests: a test-only member of a leader or stack that stands at a
// location (or at none), reports a box of a chosen size around the point it is drawn at, and records what
// the group does with it; readers of the geometry that leaders and stacks build; and a fixture over the
// built core library whose graphics come from the shipped system database.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "tests/core/graphic/GraphicTestSupport.h"

namespace decluttertest {

struct Pt {
  double x, y;
};
using Path = std::vector<Pt>;

// A member of a leader or a stack.
class FakeMember : public CComObjectRootEx<CComSingleThreadModel>,
                   public ICachedGraphic,
                   public IGraphicCallout,
                   public ILeaderable,
                   public IStackable,
                   public ITransform2D,
                   public IFeatureGraphic,
                   public IFEGraphic {
 public:
  DECLARE_NOT_AGGREGATABLE(FakeMember)
  BEGIN_COM_MAP(FakeMember)
    COM_INTERFACE_ENTRY(ICachedGraphic)
    COM_INTERFACE_ENTRY(IGraphicCallout)
    COM_INTERFACE_ENTRY(ILeaderable)
    COM_INTERFACE_ENTRY(IStackable)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY_FUNC(IID_IFeatureGraphic, AnswerFeatureGraphic)
    COM_INTERFACE_ENTRY_FUNC(IID_IFEGraphic, AnswerFEGraphic)
  END_COM_MAP()

  // A member at (x, y) named `label` with the identifier (positions 11 and 12 rank it in a leader).
  static CComPtr<FakeMember> Make(std::string label, double x, double y,
                                  const std::wstring& identifier = L"SFGPUCI----D---");
  ~FakeMember();

  // Set-up
  bool atPoint = true;           // false: its geometry is a polyline, not a point
  bool featureGraphic = true;    // answers IFeatureGraphic (and IFEGraphic)
  double width = 2, height = 2;  // the box it reports around the point it is drawn at
  double sideToCenter = 1;
  LONG oid = 0;
  CComPtr<IForceElement> element;  // names it and its parent through the element's properties
  std::vector<std::string>* log = nullptr;  // "<label> draw", "<label> stack <position>", "<label> leader"

  // What happened
  std::string label;
  double x = 0, y = 0;
  double size = 0, angle = 0;
  VARIANT_BOOL dirty = VARIANT_FALSE, leadered = VARIANT_FALSE, stacked = VARIANT_FALSE;
  VARIANT_BOOL shouldDrawLine = VARIANT_FALSE;
  int refreshes = 0, lineDraws = 0;
  CComPtr<IPoint> anchor;
  CComPtr<ILineSymbol> lineSymbol;
  std::vector<std::pair<LONG, quolQuadrantEnum>> stackDraws;  // position -1: drawn in full
  std::vector<quolQuadrantEnum> leaderDraws;

  // The point it is drawn at: its anchor while it is leadered or stacked and has one, else its location.
  Pt DrawnAt() const;
  Pt Anchor() const;

  // ICachedGraphic
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(putref_Geometry)(IGeometry*) override { return S_OK; }
  STDMETHOD(get_Size)(double* value) override;
  STDMETHOD(put_Size)(double value) override;
  STDMETHOD(get_Angle)(double* value) override;
  STDMETHOD(put_Angle)(double value) override;
  STDMETHOD(get_IsDirty)(VARIANT_BOOL* value) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Highlight)(IDisplay*, IColor*, ISymbol*) override { return S_OK; }
  STDMETHOD(HitTest)(double, double, double, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope** bounds) override;
  STDMETHOD(Refresh)(IDisplay* display) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_AttributeLabels)(ISet**) override { return E_NOTIMPL; }
  STDMETHOD(put_IsDirty)(VARIANT_BOOL value) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_IsLocked)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(QueryEnvelope)(IDisplay*, IEnvelope*) override { return E_NOTIMPL; }

  // IGraphicCallout
  STDMETHOD(get_AnchorPoint)(IPoint** point) override;
  STDMETHOD(putref_AnchorPoint)(IPoint* point) override;
  STDMETHOD(get_ShouldDrawLine)(VARIANT_BOOL* value) override;
  STDMETHOD(put_ShouldDrawLine)(VARIANT_BOOL value) override;
  STDMETHOD(putref_LineSymbol)(ILineSymbol* symbol) override;
  STDMETHOD(DrawLine)(IDisplay*) override;

  // ILeaderable
  STDMETHOD(get_IsLeaderable)(VARIANT_BOOL* value) override;
  STDMETHOD(put_IsLeaderable)(VARIANT_BOOL) override { return S_OK; }
  STDMETHOD(get_IsLeadered)(VARIANT_BOOL* value) override;
  STDMETHOD(put_IsLeadered)(VARIANT_BOOL value) override;
  STDMETHOD(get_SideToCenterDistance)(double* distance) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) override;

  // IStackable
  STDMETHOD(get_IsStackable)(VARIANT_BOOL* value) override;
  STDMETHOD(put_IsStackable)(VARIANT_BOOL) override { return S_OK; }
  STDMETHOD(get_IsStacked)(VARIANT_BOOL* value) override;
  STDMETHOD(put_IsStacked)(VARIANT_BOOL value) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, LONG position, quolQuadrantEnum quadrant) override;

  // ITransform2D: the location moves
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine*) override { return E_NOTIMPL; }
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double value) override;
  STDMETHOD(Transform)(vexoTransformDirection, ITransformation*) override { return E_NOTIMPL; }

  // IFeatureGraphic: only the object identifier
  STDMETHOD(get_OID)(LONG* value) override;
  STDMETHOD(get_Feature)(IFeature**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Feature)(IFeature*) override { return E_NOTIMPL; }
  STDMETHOD(get_FieldNameSet)(IPropertySet**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FieldNameSet)(IPropertySet*) override { return E_NOTIMPL; }
  STDMETHOD(get_FollowsFeature)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_FollowsFeature)(VARIANT_BOOL) override { return E_NOTIMPL; }

  // IFEGraphic: only the parsed identifier (the member keeps its strings) and the element
  STDMETHOD(get_ForceElement)(IForceElement** forceElement) override { return element.CopyTo(forceElement); }
  STDMETHOD(putref_ForceElement)(IForceElement*) override { return E_NOTIMPL; }
  STDMETHOD(get_FEGraphicFactory)(IFEGraphicFactory**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FEGraphicFactory)(IFEGraphicFactory*) override { return E_NOTIMPL; }
  STDMETHOD(get_Style)(IFEGraphicStyle**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Style)(IFEGraphicStyle*) override { return E_NOTIMPL; }
  STDMETHOD(get_MessageString)(quolMessageStringType* record) override;
  STDMETHOD(put_MessageString)(quolMessageStringType*) override { return E_NOTIMPL; }
  STDMETHOD(get_UID)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_SymbolID)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(putref_EchelonGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(get_FrameArea)(IPolygon**) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_IconGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_MobilityGraphicComponent)(IGraphicComponent*) override { return E_NOTIMPL; }
  STDMETHOD(putref_FrameOutlineSymbol)(ILineSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(put_SymbologyStandard)(quolSymbologyStandardEnum) override { return E_NOTIMPL; }
  STDMETHOD(get_SymbologyStandard)(quolSymbologyStandardEnum*) override { return E_NOTIMPL; }

 private:
  HRESULT AnswerFeatureGraphic(REFIID iid, void** object);
  HRESULT AnswerFEGraphic(REFIID iid, void** object);
  void Note(const std::string& what) const;

  quolMessageStringType m_record{};
};

// The points of every path of a polyline, and the segment count and bounds of a polygon.
std::vector<Path> PathsOf(IGeometry* polyline);
// The parts of a leader's geometry bag.
std::vector<IGeometryPtr> FigureOf(IUnknown* leader);
Pt PointOf(IPoint* point);
// The labels of a leader's or stack's members, in order.
std::vector<std::string> LabelsOf(IUnknown* group);

// A fixture over the built core library.
class DeclutterTest : public graphictest::GraphicTest {
 protected:
  IGraphicLeaderPtr NewLeader(double size = 10, const CLSID& style = CLSID_BracketLeaderStyle);
  IGraphicStackPtr NewStack(double size = 8);
  IGraphicLeaderStylePtr NewStyle(const CLSID& style);
  // A solid fill symbol of the colour, and a line symbol of the colour and width.
  IFillSymbolPtr SolidFill(COLORREF colour);
  ILineSymbolPtr Line(COLORREF colour, double width);
  IColorPtr Colour(COLORREF colour);
  ILinePtr LeaderLine(IUnknown* leader);
  static Pt StartOf(IUnknown* leader);
  static Pt ElbowOf(IUnknown* leader);
};

}  // namespace decluttertest
