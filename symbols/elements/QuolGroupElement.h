// QuolGroupElement: a host group element of military marker elements that declutters them. It wraps a host
// GroupElement that holds the members and keeps, per member (found by its marker symbol's UID), a geometry
// key of its true location (the anchor keys) and one of its decluttered location (the declutter keys). With
// declutter on it stacks the members at one point and spreads their symbols by offsets, stands them in a
// column beside a leader line, or draws each where it was placed by hand with a line to its anchor.
//
// Setters keep copies of what they are given and getters hand out the held objects; a copy (Clone, Assign)
// holds copies of everything, so moving one group never moves another. Members are moved through copies of
// the keys' geometries, so that moving the group moves every point once.
//
// Stream form after the 4-byte version 9300: option (4 bytes), switch (2), the declutter line symbol, stack
// and leader quadrants (4 each), leader visible (2), the leader line symbol, anchor point, anchor marker
// symbol, base point, the inner group element and the two key bags, each object in its own stream form with
// no class identifier before it. XML type "QuolGroupElement".
#pragma once

#include "host/carto/HostCarto.h"
#include "host/data/XmlInterfaces.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComModule.h"
#include "typelib/SymbolClassIds.h"
#include "typelib/SymbolDispatch.h"

class QuolGroupElement : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<QuolGroupElement, &CLSID_QuolGroupElement>,
                         public IDispatchImpl<IQuolGroupElement>,
                         public IDispatchImpl<IQuolDeclutterElement>,
                         public IClone,
                         public IPersistStream,
                         public IXMLSerialize,
                         public IElement,
                         public IGraphicElement,
                         public IGroupElement2,
                         public ITransform2D,
                         public IDispatchImpl<IQuolStackElement>,
                         public IDispatchImpl<IQuolLeaderElement> {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(QuolGroupElement)
    COM_INTERFACE_ENTRY(IQuolGroupElement)
    COM_INTERFACE_ENTRY2(IDispatch, IQuolGroupElement)
    COM_INTERFACE_ENTRY(IQuolDeclutterElement)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IElement)
    COM_INTERFACE_ENTRY(IGraphicElement)
    COM_INTERFACE_ENTRY2(IGroupElement, IGroupElement2)
    COM_INTERFACE_ENTRY(IGroupElement2)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IQuolStackElement)
    COM_INTERFACE_ENTRY(IQuolLeaderElement)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  // IQuolGroupElement
  STDMETHOD(get_DeclutterOption)(quolDeclutterOptionEnum* option) override;
  STDMETHOD(put_DeclutterOption)(quolDeclutterOptionEnum option) override;
  STDMETHOD(get_EnableDeclutter)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableDeclutter)(VARIANT_BOOL enable) override;

  // IQuolDeclutterElement
  STDMETHOD(DeclutterElement)(IElement* element, IGeometry* location) override;
  STDMETHOD(LocateElementAnchor)(IElement* element, IGeometry** location) override;
  STDMETHOD(get_DeclutterLineSymbol)(ISimpleLineSymbol** symbol) override;
  STDMETHOD(put_DeclutterLineSymbol)(ISimpleLineSymbol* symbol) override;
  STDMETHOD(get_AnchorKeys)(IGeometryBag** keys) override;
  STDMETHOD(get_DeclutterKeys)(IGeometryBag** keys) override;

  // IQuolStackElement
  STDMETHOD(get_StackQuadrant)(quolQuadrantEnum* quadrant) override;
  STDMETHOD(put_StackQuadrant)(quolQuadrantEnum quadrant) override;

  // IQuolLeaderElement
  STDMETHOD(get_LeaderQuadrant)(quolQuadrantEnum* quadrant) override;
  STDMETHOD(put_LeaderQuadrant)(quolQuadrantEnum quadrant) override;
  STDMETHOD(get_LeaderVisible)(VARIANT_BOOL* visible) override;
  STDMETHOD(put_LeaderVisible)(VARIANT_BOOL visible) override;
  STDMETHOD(get_LineSymbol)(ISimpleLineSymbol** symbol) override;
  STDMETHOD(put_LineSymbol)(ISimpleLineSymbol* symbol) override;
  STDMETHOD(get_Anchor)(IPoint** anchor) override;
  STDMETHOD(put_Anchor)(IPoint* anchor) override;
  STDMETHOD(get_AnchorSymbol)(ISimpleMarkerSymbol** symbol) override;
  STDMETHOD(put_AnchorSymbol)(ISimpleMarkerSymbol* symbol) override;
  STDMETHOD(get_Base)(IPoint** base) override;
  STDMETHOD(put_Base)(IPoint* base) override;

  // IGroupElement, IGroupElement2
  STDMETHOD(get_Elements)(IEnumElement** elements) override;
  STDMETHOD(putref_Elements)(IEnumElement* elements) override;
  STDMETHOD(get_ElementCount)(LONG* count) override;
  STDMETHOD(get_Element)(LONG index, IElement** element) override;
  STDMETHOD(AddElement)(IElement* element) override;
  STDMETHOD(DeleteElement)(IElement* element) override;
  STDMETHOD(ClearElements)() override;
  STDMETHOD(Refresh)() override;

  // IElement: drawing, bounds and outline are the group's own; the rest is the inner group's.
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(put_Geometry)(IGeometry* geometry) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope* bounds) override;
  STDMETHOD(QueryOutline)(IDisplay* display, IPolygon* outline) override;
  STDMETHOD(get_SelectionTracker)(ISelectionTracker** tracker) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Activate)(IDisplay* display) override;
  STDMETHOD(Deactivate)() override;
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) override;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) override;

  // IGraphicElement
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;

  // ITransform2D: the key bags, the anchor, the base and the members, together.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return m_IsDirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  // Membership (keys are found by the UID of the member's military marker symbol).
  static CComBSTR GetQuolSymbolUID(IElement* element);
  static bool IsValidQuolElement(IElement* element);
  // A new key of the member's UID and a copy of its geometry; null when it has no UID or no geometry.
  static IGeometryPtr GetElementKey(IElement* element);
  static LONG FindElementIndex(IGeometryBag* keys, IElement* element);
  static IGeometryPtr LocateElementGeometry(IGeometryBag* keys, IElement* element);
  static void AddKey(IGeometryBag* keys, IElement* element);
  static void RemoveKey(IGeometryBag* keys, IElement* element);
  static double MarkerSize(IElement* element);
  void DeleteElementKeys(IElement* element);
  void ClearKeys();
  void RefreshDeclutterLists();
  void RefreshLeaderHeight();
  IElementPtr GroupAsElement() const;
  LONG MemberCount() const;
  IElementPtr Member(LONG index) const;

  // Drawing.
  static double PointsToMap(IDisplay* display, double points);
  void DrawStackDecluttered(IDisplay* display, ITrackCancel* cancel);
  void DrawLeaderDecluttered(IDisplay* display, ITrackCancel* cancel);
  void DrawManualDecluttered(IDisplay* display, ITrackCancel* cancel);
  IEnvelopePtr GroupBounds(IDisplay* display) const;
  bool CheckLeaderAnchorAndBase(IDisplay* display);
  // Anchor, base and the end of the column; null when the anchor is empty. An empty base is taken where the
  // next layout would put it.
  IPolylinePtr GenerateLeaderLine(IDisplay* display) const;
  IPointPtr AutomaticBase(IDisplay* display) const;
  void DrawLeaderLine(IDisplay* display);

  // Persistence helpers.
  template <class Call>
  HRESULT TransformAll(Call call);

  quolDeclutterOptionEnum m_DeclutterOption = quolDeclutterNone;
  VARIANT_BOOL m_EnableDeclutter = VARIANT_FALSE;
  bool m_ElementsChanged = true;
  ISimpleLineSymbolPtr m_DeclutterSymbol;
  quolQuadrantEnum m_StackQuadrant = quolQuadrantLR;
  quolQuadrantEnum m_LeaderQuadrant = quolQuadrantUR;
  VARIANT_BOOL m_LeaderVisible = VARIANT_TRUE;
  ISimpleLineSymbolPtr m_LeaderLineSymbol;
  IPointPtr m_LeaderAnchor;
  ISimpleMarkerSymbolPtr m_LeaderAnchorSymbol;
  IPointPtr m_LeaderBase;
  double m_LeaderHeight = 0.0;
  IGroupElementPtr m_Group;
  IGeometryBagPtr m_AnchorKeys;
  IGeometryBagPtr m_DeclutterKeys;
  bool m_IsDirty = false;
};
