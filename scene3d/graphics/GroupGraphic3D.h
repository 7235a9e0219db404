// GroupGraphic3D: graphics held together by reference, in the order added. Controlled as a group (the flag
// exactly -1) it passes its display option, material, orientation, selection, transparency, visibility and
// threshold elevation on to its members, and moves them by the offset of a new centroid. The centroid is the
// middle of the box of the members' centroids; the box is kept, so that an added member's centroid extends it
// and adding N members takes time linear in N. Its update level gathers its members' levels. A graphic that would make the group hold itself is refused. Stream: member
// count, one object item per member, the flag, then the graphic base block.
#pragma once

#include "host/data/DataInterfaces.h"
#include "scene3d/graphics/Graphic3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class GroupGraphic3D : public Graphic3DBase,
                       public IDispatchImpl<IGroupGraphic3D>,
                       public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<GroupGraphic3D, &CLSID_GroupGraphic3D>,
                       public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(110)
  BEGIN_COM_MAP(GroupGraphic3D)
    COM_INTERFACE_ENTRY(IGroupGraphic3D)
    COM_INTERFACE_ENTRY2(IDispatch, IGroupGraphic3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(AddGraphic)(IGraphic3D* graphic) override;
  STDMETHOD(RemoveGraphic)(IGraphic3D* graphic) override;
  STDMETHOD(Clear)() override;
  STDMETHOD(get_Graphics)(IArray** value) override;
  STDMETHOD(get_ControlAsGroup)(VARIANT_BOOL* value) override;
  STDMETHOD(put_ControlAsGroup)(VARIANT_BOOL value) override;

  STDMETHOD(putref_Centroid)(IPoint* value) override;
  STDMETHOD(put_DisplayOption)(vexoGLDisplayOption value) override;
  STDMETHOD(putref_Material)(IMaterial3D* value) override;
  STDMETHOD(putref_Orientation)(IOrientation3D* value) override;
  STDMETHOD(put_Selected)(VARIANT_BOOL value) override;
  STDMETHOD(put_Transparency)(LONG value) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL value) override;
  STDMETHOD(put_ThresholdElevation)(double value) override;
  STDMETHOD(get_UpdateLevel)(vexoGLUpdateLevel* value) override;
  STDMETHOD(put_UpdateLevel)(vexoGLUpdateLevel value) override;

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  void UpdateExtent() override;
  // A new point in the middle of the box of the members' centroids, the box kept for the members added next.
  CComPtr<IPoint> ReCalculateCentroid();
  void ReCenterGraphics(IPoint* oldCentroid, IPoint* newCentroid);

 private:
  // The box of the centroids read, in the order read: the first sets it, later ones extend it by strict
  // comparisons (so a NaN of the first stays, a later one changes nothing).
  struct CentroidBox {
    bool any = false;
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    void Take(IGraphic3D* member);
    // A new point in the box's middle; the origin for an empty box.
    CComPtr<IPoint> Middle() const;
  };

  bool Controlled() const { return m_ControlAsGroup == VARIANT_TRUE; }
  // The centroid with one member more: the kept box extended by its centroid, or recalculated over all
  // members when no box is kept.
  CComPtr<IPoint> CentroidWith(IGraphic3D* added);
  // Calls the setter on every member that answers IGraphic3D.
  template <class Call>
  void ForEachGraphic(Call call);
  // Keeps the value and, while the group is controlled, hands it to every member and raises the level.
  template <class Kept, class Value>
  HRESULT KeepAndForward(Kept& kept, Value value, HRESULT (STDMETHODCALLTYPE IGraphic3D::*set)(Value),
                         vexoGLUpdateLevel level);

  CComPtr<IArray> m_Graphics;
  CComPtr<IArray> m_Junk;
  VARIANT_BOOL m_ControlAsGroup = VARIANT_TRUE;
  CentroidBox m_CentroidBox;
  // Whether the box is that of the members as the last recalculation and the adds since read them (not after
  // Load, nor after re-centring moved them).
  bool m_CentroidBoxKept = false;
};

}  // namespace halvo
