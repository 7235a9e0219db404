#include "core/graphic/SharedComponentParts.h"

#include <cmath>

#include "core/graphic/SharedRegistry.h"
#include "host/geometry/HostGeometry.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"

namespace {

// Takes the parts a component adds, with where it adds them, instead of a collection.
class AddedParts : public CComObjectRootEx<CComSingleThreadModel>, public IGeometryCollection {
 public:
  DECLARE_NOT_AGGREGATABLE(AddedParts)
  BEGIN_COM_MAP(AddedParts)
    COM_INTERFACE_ENTRY(IGeometryCollection)
  END_COM_MAP()

  std::vector<SharedComponentParts::Added> added;

  STDMETHODIMP get_GeometryCount(LONG*) override { return E_NOTIMPL; }
  STDMETHODIMP get_Geometry(LONG, IGeometry**) override { return E_NOTIMPL; }
  STDMETHODIMP AddGeometry(IGeometry* geometry, VARIANT* before, VARIANT* after) override {
    if (!geometry) return E_POINTER;
    if (after && after->vt != VT_EMPTY && after->vt != VT_ERROR) return E_NOTIMPL;  // components add before
    SharedComponentParts::Added part;
    part.part = geometry;
    if (before && before->vt != VT_EMPTY && before->vt != VT_ERROR) {
      if (before->vt != VT_I4) return E_INVALIDARG;
      part.inserted = true;
      part.before = before->lVal;
    }
    added.push_back(std::move(part));
    return S_OK;
  }
  STDMETHODIMP AddGeometryCollection(IGeometryCollection*) override { return E_NOTIMPL; }
  STDMETHODIMP RemoveGeometries(LONG, LONG) override { return E_NOTIMPL; }
  STDMETHODIMP GeometriesChanged() override { return S_OK; }
};

SharedRegistry<SharedComponentParts::Key, SharedComponentParts>& SharedParts() {
  static SharedRegistry<SharedComponentParts::Key, SharedComponentParts> shared;
  return shared;
}

}  // namespace

double SharedComponentParts::DrawingCode(IGeometry* part) {
  ICurvePtr curve(part);
  IPointPtr start;
  if (curve) curve->get_FromPoint(&start);
  double z = std::nan("");
  if (start) start->get_Z(&z);
  return z;
}

std::shared_ptr<SharedComponentParts> SharedComponentParts::Of(const Key& key,
                                                               const std::function<void(IGeometryCollection*)>& build,
                                                               const std::function<void(IGeometry*)>& turn) {
  if (std::shared_ptr<SharedComponentParts> known = SharedParts().Find(key)) return known;

  CComObject<AddedParts>* recorder = nullptr;
  platform::ThrowIfFailed(CComObject<AddedParts>::CreateInstance(&recorder));
  CComPtr<IGeometryCollection> collection(recorder);
  build(collection);
  auto made = std::make_shared<SharedComponentParts>();
  made->m_parts = std::move(recorder->added);
  CComPtr<IEnvelope> scratch;
  for (Added& added : made->m_parts) {
    if (turn) turn(added.part);
    vexoGeometryDimension dimension = vexoGeometryNoDimension;
    added.part->get_Dimension(&dimension);
    added.area = dimension == vexoGeometry2Dimension;
    added.line = dimension == vexoGeometry1Dimension;
    added.code = DrawingCode(added.part);
    added.extent.IncludeGeometry(added.part, scratch);
  }
  for (IUnknown* object : key.objects) made->m_held.emplace_back(object);
  SharedParts().Keep(key, made);
  return made;
}

void SharedComponentParts::AddTo(IGeometryCollection* collection) const {
  for (const Added& added : m_parts) {
    if (!added.inserted) {
      collection->AddGeometry(added.part);
      continue;
    }
    CComVariant before(added.before);
    collection->AddGeometry(added.part, &before);
  }
}

void SharedComponentParts::At(double x, double y) {
  if (x == m_x && y == m_y) return;
  for (const Added& added : m_parts)
    if (ITransform2DPtr shape = added.part.p) shape->Move(x - m_x, y - m_y);
  m_x = x;
  m_y = y;
}

const SharedComponentParts::Added* SharedComponentParts::Find(IGeometry* part) const {
  for (const Added& added : m_parts)
    if (added.part.p == part) return &added;
  return nullptr;
}
