// GeoExtrusion3D: a line, an area or an automatic ellipse on the globe, optionally raised into walls and
// outlined. It keeps the geometry given and the point sequence drawn from it (computed by the type set
// before the geometry), the computed inner geometries (holes, accumulated), and moves all of them onto a new
// centroid. Stream: geometry given, type, inner geometries, the extrusion settings, the outline ratio, the
// wall material's items inline, then the graphic base block (the drawn sequence is not saved).
#pragma once

#include "host/data/DataInterfaces.h"
#include "scene3d/graphics/ExtrusionProperties.h"
#include "scene3d/graphics/Graphic3DBase.h"
#include "typelib/HalvoClassIds.h"

namespace halvo {

class GeoExtrusion3D : public Graphic3DBase,
                       public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<GeoExtrusion3D, &CLSID_GeoExtrusion3D>,
                       public IDispatchImpl<IGeoExtrusion3D>,
                       public ExtrusionProperties,
                       public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(107)
  BEGIN_COM_MAP(GeoExtrusion3D)
    COM_INTERFACE_ENTRY(IGeoExtrusion3D)
    COM_INTERFACE_ENTRY2(IDispatch, IGeoExtrusion3D)
    COM_INTERFACE_ENTRY(IExtrusion3D)
    COM_INTERFACE_ENTRY(IGraphic3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
    COM_INTERFACE_ENTRY(IUpdate3D)
  END_COM_MAP()

  GeoExtrusion3D() : ExtrusionProperties(1.0) {}
  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_Geometry)(IGeometry** value) override;
  STDMETHOD(putref_Geometry)(IGeometry* value) override;
  STDMETHOD(get_Type)(vexoGLExtrusionTypeOption* value) override;
  STDMETHOD(put_Type)(vexoGLExtrusionTypeOption value) override;
  STDMETHOD(AddPoint)(IPoint* point) override;
  STDMETHOD(get_InnerGeometries)(IArray** value) override;
  STDMETHOD(putref_InnerGeometries)(IArray* value) override;

  STDMETHOD(putref_Centroid)(IPoint* value) override;

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  void UpdateExtent() override;
  void Changed() override { Raise(vexoGLUpdateMajor); }
  void TransparencyChanged() override;
  void OutlineChanged() override;

 private:
  CComPtr<IGeometry> m_Geometry;
  CComPtr<IGeometry> m_FullGeometry;
  CComPtr<IArray> m_InnerGeometries;
  vexoGLExtrusionTypeOption m_Type = vexoGLExtrusionTypePolyline;
  double m_OutlineTransRatio = 1.0;
};

}  // namespace halvo
