// Test-only members of a leader for the echelon ordering, built on the drawing tests' cached graphic:
//  - OrderUnit: a force-element graphic with an identifier, named either through a force element's
//    properties or through a feature with a field-name set, or not at all; also stackable;
//  - OrderStack: a graphic stack whose current graphic is a unit (or none);
//  - OrderLeader: a graphic group whose geometry is its leader line; its first Add into an empty group moves
//    the line's end as a graphic leader does (to the start plus half its size, 4, in x and y).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/drawing/TestGraphic.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/ElementInterfaces.h"

namespace drawingtest {

class OrderUnit : public drawingtest::TestGraphic, public IStackable {
 public:
  // `label` names the unit in the tests' messages.
  OrderUnit(std::string label, const std::wstring& identifier);
  ~OrderUnit();

  // Names through a force element's properties ("Name" and "Parent").
  void NameByElement(IForceElement* element) { m_element = element; }
  // Names through a feature and the field-name set that maps the keys to its fields.
  void NameByFeature(IFeature* feature, IPropertySet* fieldNames) {
    m_feature = feature;
    m_fieldNames = fieldNames;
  }

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return TestGraphic::AddRef(); }
  STDMETHOD_(ULONG, Release)() override { return TestGraphic::Release(); }
  STDMETHOD(get_MessageString)(quolMessageStringType* record) override;
  STDMETHOD(get_ForceElement)(IForceElement** element) override;
  STDMETHOD(get_Feature)(IFeature** feature) override;
  STDMETHOD(get_FieldNameSet)(IPropertySet** fieldNames) override;

  // IStackable
  STDMETHOD(get_IsStackable)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_IsStackable)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_IsStacked)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_IsStacked)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(Draw)(IDisplay*, ITrackCancel*, LONG, quolQuadrantEnum) override { return E_NOTIMPL; }
  using TestGraphic::Draw;

  const std::string label;

 private:
  std::array<BSTR, 9> m_fields{};
  CComPtr<IForceElement> m_element;
  CComPtr<IFeature> m_feature;
  CComPtr<IPropertySet> m_fieldNames;
};

class OrderStack : public drawingtest::TestGraphic, public IGraphicStack {
 public:
  explicit OrderStack(std::string label, OrderUnit* current = nullptr)
      : TestGraphic(0, 0, 1, 1), label(std::move(label)), m_current(current) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return TestGraphic::AddRef(); }
  STDMETHOD_(ULONG, Release)() override { return TestGraphic::Release(); }
  STDMETHOD(Add)(IStackable*) override { return E_NOTIMPL; }
  STDMETHOD(get_StackCount)(LONG*) override { return E_NOTIMPL; }
  STDMETHOD(Remove)(IStackable*, VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_CurrentGraphic)(IStackable** current) override;
  STDMETHOD(get_NextGraphic)(IStackable**) override { return E_NOTIMPL; }
  STDMETHOD(get_PreviousGraphic)(IStackable**) override { return E_NOTIMPL; }
  STDMETHOD(get_DrawQuadrant)(quolQuadrantEnum*) override { return E_NOTIMPL; }
  STDMETHOD(put_DrawQuadrant)(quolQuadrantEnum) override { return E_NOTIMPL; }
  STDMETHOD(Item)(LONG, IStackable**) override { return E_NOTIMPL; }

  const std::string label;

 private:
  OrderUnit* m_current;
};

class OrderLeader : public drawingtest::TestGraphic, public IGraphicGroup {
 public:
  // A leader line from (0, 0) to (10, 20); with `line` false its geometry is a point instead.
  explicit OrderLeader(bool line = true);

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override;
  STDMETHOD_(ULONG, AddRef)() override { return TestGraphic::AddRef(); }
  STDMETHOD_(ULONG, Release)() override { return TestGraphic::Release(); }
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(putref_Geometry)(IGeometry* geometry) override;

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Item)(LONG index, ICachedGraphic** graphic) override;
  STDMETHOD(Add)(ICachedGraphic* graphic) override;
  STDMETHOD(Remove)(ICachedGraphic*) override { return E_NOTIMPL; }
  STDMETHOD(Clear)() override;
  STDMETHOD(get_ShouldDrawHull)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(put_ShouldDrawHull)(VARIANT_BOOL) override { return E_NOTIMPL; }
  STDMETHOD(get_HullSymbol)(IFillSymbol**) override { return E_NOTIMPL; }
  STDMETHOD(putref_HullSymbol)(IFillSymbol*) override { return E_NOTIMPL; }
  STDMETHOD(DrawHull)(IDisplay*) override { return E_NOTIMPL; }
  STDMETHOD(get_HullBufferDistance)(double*) override { return E_NOTIMPL; }
  STDMETHOD(put_HullBufferDistance)(double) override { return E_NOTIMPL; }

  // The labels of the members in order (a stack by its own label).
  std::vector<std::string> Labels() const;
  // The end of the leader line.
  std::array<double, 2> End() const;

  std::vector<ICachedGraphic*> members;
  int clears = 0;

 private:
  CComPtr<IGeometry> m_geometry;
};

}  // namespace drawingtest
