// GroupElement: a graphic element made of other elements, held by reference in the order they were added.
// It draws, bounds, outlines, hit-tests and moves its members; its geometry is the envelope of theirs. A
// copy (IClone) holds copies of the members.
//
// Stream form: the 4-byte version, locked (2 bytes), the 4-byte member count, then each member as an object
// record. XML type "GroupElement": one "Element" object per member, then "Locked".
#pragma once

#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/ElementInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/Persist.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class GroupElement : public CComObjectRootEx<CComSingleThreadModel>,
                     public CComCoClass<GroupElement, &CLSID_GroupElement>,
                     public IElement,
                     public IGraphicElement,
                     public IGroupElement2,
                     public ITransform2D,
                     public IClone,
                     public IPersistStream,
                     public IXMLSerialize,
                     public ISupportErrorInfoImpl<&IID_IElement, &IID_IGroupElement, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(GroupElement)
    COM_INTERFACE_ENTRY(IElement)
    COM_INTERFACE_ENTRY(IGraphicElement)
    COM_INTERFACE_ENTRY2(IGroupElement, IGroupElement2)
    COM_INTERFACE_ENTRY(IGroupElement2)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // IElement. get_Geometry gives a new envelope of the members' geometries; put_Geometry moves the members
  // so that the centre of that envelope comes to the centre of the given geometry's envelope. The selection
  // tracker marks that centre.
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

  // IGraphicElement: the reference is handed to the members too.
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;

  // IGroupElement, IGroupElement2
  STDMETHOD(get_Elements)(IEnumElement** elements) override;
  STDMETHOD(putref_Elements)(IEnumElement* elements) override;
  STDMETHOD(get_ElementCount)(LONG* count) override;
  STDMETHOD(get_Element)(LONG index, IElement** element) override;
  STDMETHOD(AddElement)(IElement* element) override;
  STDMETHOD(DeleteElement)(IElement* element) override;
  STDMETHOD(ClearElements)() override;
  STDMETHOD(Refresh)() override { return S_OK; }

  // ITransform2D: every member that can be moved.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IClone: Assign takes copies of the members of any IGroupElement.
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return m_dirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  // Calls `apply` on the transform of every member that has one; the first failure is returned.
  template <class Apply>
  HRESULT TransformMembers(Apply apply);
  // The envelope of the members' geometries (empty when there is none).
  HRESULT MembersEnvelope(IEnvelope** envelope);
  // Checks loaded members (each must be an element) and installs them.
  HRESULT Install(const std::vector<CComPtr<IUnknown>>& members, VARIANT_BOOL locked, REFIID iid);

  std::vector<CComPtr<IElement>> m_elements;
  CComPtr<ISpatialReference> m_spatialReference;
  CComPtr<ISelectionTracker> m_tracker;
  VARIANT_BOOL m_locked = VARIANT_FALSE;
  bool m_dirty = false;
};

}  // namespace hostcarto
