// Multipoint: points without segments. Points added to it are copied.
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/GeometryImpl.h"
#include "host/geometry/model/MultipointModel.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// COM object that shows one vertex list through two collection interfaces. Both work on m_model,
// so a point added through IPointCollection is at once visible through IGeometryCollection under
// the same index. The reference count is not interlocked, so an object must stay in one apartment.
class Multipoint : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<Multipoint, &CLSID_Multipoint>,
                   public GeometryImpl<Multipoint, IMultipoint>,
                   public IPointCollection,
                   public IGeometryCollection,
                   public GeometryFaces<Multipoint>,
                   public ISupportErrorInfoImpl<&IID_IMultipoint, &IID_IPointCollection, &IID_IGeometryCollection> {
 public:
  // IGeometry is reached through the IMultipoint branch, while the two collection interfaces are
  // bases of their own and have direct entries.
  DECLARE_REGISTRY_RESOURCEID(kRegistryMultipoint)
  BEGIN_COM_MAP(Multipoint)
    COM_INTERFACE_ENTRY(IMultipoint)
    COM_INTERFACE_ENTRY2(IGeometry, IMultipoint)
    COM_INTERFACE_ENTRY(IPointCollection)
    COM_INTERFACE_ENTRY(IGeometryCollection)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Multipoint";

  // Gives direct access to the vertices, past the index checks of the methods below.
  MultipointModel& Content() { return m_model; }

  STDMETHOD(get_PointCount)(LONG* count) override;
  STDMETHOD(get_Point)(LONG index, IPoint** point) override;
  STDMETHOD(QueryPoint)(LONG index, IPoint* point) override;
  STDMETHOD(AddPoint)(IPoint* point, VARIANT* before, VARIANT* after) override;
  STDMETHOD(AddPoints)(LONG count, IPoint** points) override;
  STDMETHOD(InsertPoints)(LONG index, LONG count, IPoint** points) override;
  STDMETHOD(UpdatePoint)(LONG index, IPoint* point) override;
  STDMETHOD(RemovePoints)(LONG index, LONG count) override;

  // One point is one geometry, so both counts are the same number and a null pointer is handled by
  // get_PointCount.
  STDMETHOD(get_GeometryCount)(LONG* count) override { return get_PointCount(count); }
  STDMETHOD(get_Geometry)(LONG index, IGeometry** geometry) override;
  STDMETHOD(AddGeometry)(IGeometry* geometry, VARIANT* before, VARIANT* after) override;
  STDMETHOD(AddGeometryCollection)(IGeometryCollection* geometries) override;
  // Shares the range check of RemovePoints, as indexes mean the same in both collections.
  STDMETHOD(RemoveGeometries)(LONG index, LONG count) override { return RemovePoints(index, count); }
  // Does nothing and reports success; the edits above work on the vertex list directly.
  STDMETHOD(GeometriesChanged)() override { return S_OK; }

 private:
  // True for 0 up to size - 1: with three points 2 passes, while 3 and -1 fail. An empty list
  // refuses every index. Insert positions may equal the size, so InsertPoints does its own check.
  bool InRange(LONG index) const { return index >= 0 && index < static_cast<LONG>(m_model.points.size()); }
  MultipointModel m_model;
};

}  // namespace hostgeom
