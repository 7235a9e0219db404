// GraphicStack: force-element graphics that stand at one location piled into one drawable group. The current
// graphic is drawn in full and on top; every other member is drawn as its frame only, shifted into the
// stack's quadrant by (position + 1) eighths of its size, so that the pile reads as a fanned deck. Next and
// previous page through the members with wrap-around.
//
// The stack's point is the mean of its members' locations, and that very point object is every member's
// anchor until a refresh anchors them at the point given from outside (by a leader holding the stack). The
// stack hit-tests and bounds by its current graphic as last drawn. A refresh builds the current graphic; the
// core's graphics among the others are built as they draw. It is never persisted.
#pragma once

#include "core/decluttering/GraphicGroup.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"

class GraphicStack : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<GraphicStack, &CLSID_GraphicStack>,
                     public ISupportErrorInfoImpl<&IID_IGraphicStack>,
                     public GraphicGroup,
                     public IGraphicStack,
                     public ILeaderable,
                     public IStackable,
                     public IClassID,
                     public ITransform2D {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(GraphicStack)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IGraphicGroup)
    COM_INTERFACE_ENTRY(IGraphicStack)
    COM_INTERFACE_ENTRY(ICachedGraphic)
    COM_INTERFACE_ENTRY(IGraphicCallout)
    COM_INTERFACE_ENTRY(ILeaderable)
    COM_INTERFACE_ENTRY(IStackable)
    COM_INTERFACE_ENTRY(IExportGraphic)
    COM_INTERFACE_ENTRY(ICreateBitmap)
    COM_INTERFACE_ENTRY(IClassID)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IGroupLocation)
    COM_INTERFACE_ENTRY(IGroupLocationWatch)
    COM_INTERFACE_ENTRY(IGroupMembership)
  END_COM_MAP()

  GraphicStack() : GraphicGroup(Kind::Stack) {}
  // Makes the point, the member array, the envelope and the set (each left null when it cannot be made) and
  // the hollow hull symbol, whose failure fails the creation.
  HRESULT FinalConstruct();
  void FinalRelease();

  // IGraphicGroup (membership; the hull is the group's)
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Item)(LONG index, ICachedGraphic** graphic) override;
  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(Remove)(ICachedGraphic* graphic) override;
  STDMETHOD(Clear)() override;

  // IGraphicStack
  STDMETHOD(Add)(IStackable* stackable) override;
  STDMETHOD(get_StackCount)(LONG* stackCount) override;
  STDMETHOD(Remove)(IStackable* stackable, VARIANT_BOOL* removed) override;
  STDMETHOD(get_CurrentGraphic)(IStackable** currentGraphic) override;
  STDMETHOD(get_NextGraphic)(IStackable** nextGraphic) override;
  STDMETHOD(get_PreviousGraphic)(IStackable** previousGraphic) override;
  STDMETHOD(get_DrawQuadrant)(quolQuadrantEnum* drawQuadrant) override;
  STDMETHOD(put_DrawQuadrant)(quolQuadrantEnum drawQuadrant) override;
  STDMETHOD(Item)(LONG index, IStackable** stackable) override;

  // ICachedGraphic (QueryBounds is the group's)
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(putref_Geometry)(IGeometry* geometry) override;
  STDMETHOD(get_Size)(double* size) override;
  STDMETHOD(put_Size)(double size) override;
  STDMETHOD(get_Angle)(double* angle) override;
  STDMETHOD(put_Angle)(double angle) override;
  STDMETHOD(get_IsDirty)(VARIANT_BOOL* isDirty) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Highlight)(IDisplay* display, IColor* color, ISymbol* symbol) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  STDMETHOD(Refresh)(IDisplay* display) override;
  STDMETHOD(get_IsValid)(VARIANT_BOOL* isValid) override;
  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_AttributeLabels)(ISet** attributeLabels) override;
  STDMETHOD(put_IsDirty)(VARIANT_BOOL isDirty) override;
  STDMETHOD(get_IsLocked)(VARIANT_BOOL* isLocked) override;
  STDMETHOD(put_IsLocked)(VARIANT_BOOL isLocked) override;
  STDMETHOD(QueryEnvelope)(IDisplay* display, IEnvelope* bounds) override;

  // IGraphicCallout (the line operations are the group's)
  STDMETHOD(get_AnchorPoint)(IPoint** anchorPoint) override;
  STDMETHOD(putref_AnchorPoint)(IPoint* anchorPoint) override;

  // ILeaderable
  STDMETHOD(get_IsLeaderable)(VARIANT_BOOL* isLeaderable) override;
  STDMETHOD(put_IsLeaderable)(VARIANT_BOOL isLeaderable) override;
  STDMETHOD(get_IsLeadered)(VARIANT_BOOL* isLeadered) override;
  STDMETHOD(put_IsLeadered)(VARIANT_BOOL isLeadered) override;
  STDMETHOD(get_SideToCenterDistance)(double* distance) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, quolQuadrantEnum quadrant) override;

  // IStackable
  STDMETHOD(get_IsStackable)(VARIANT_BOOL* isStackable) override;
  STDMETHOD(put_IsStackable)(VARIANT_BOOL isStackable) override;
  STDMETHOD(get_IsStacked)(VARIANT_BOOL* isStacked) override;
  STDMETHOD(put_IsStacked)(VARIANT_BOOL isStacked) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel, LONG position, quolQuadrantEnum quadrant) override;

  // IClassID
  STDMETHOD(GetCLSID)(CLSID* clsid) override;
  STDMETHOD(GetProgID)(BSTR* progId) override;

  // ITransform2D: members are scaled and rotated; the stack's point follows at the next Add or Remove.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IGroupLocation: the stack's point, which is also its place.
  STDMETHOD(QueryLocation)(double* x, double* y) override;
  STDMETHOD(QueryPlace)(double* x, double* y) override { return QueryLocation(x, y); }

 private:
  // Puts the stack's point in place at the mean of the members' locations; nothing without members.
  void FindMeanLocation();
  HRESULT DrawMembers(IDisplay* display, ITrackCancel* trackCancel);
  // The member at the current position after a paging step, handed out through Item.
  HRESULT PageTo(LONG index, IStackable** graphic);

  CComPtr<IPoint> m_ipGeometry;
  CComPtr<ISet> m_ipAttributeLabels;
  VARIANT_BOOL m_bIsLocked = VARIANT_FALSE;
  double m_dSize = 0.0;
  double m_dAngle = 0.0;
  VARIANT_BOOL m_bIsDirty = VARIANT_FALSE;
  CComBSTR m_sUID;
  CComPtr<IPoint> m_ipDrawAtPoint;
  quolQuadrantEnum m_iQuadrant = quolQuadrantLR;
  LONG m_iIndex = -1;
  VARIANT_BOOL m_bIsLeadered = VARIANT_FALSE;
  VARIANT_BOOL m_bIsLeaderable = VARIANT_TRUE;
  VARIANT_BOOL m_bIsStackable = VARIANT_TRUE;
  VARIANT_BOOL m_bIsStacked = VARIANT_TRUE;
  VARIANT_BOOL m_bIsGroupDrawing = VARIANT_FALSE;
};
