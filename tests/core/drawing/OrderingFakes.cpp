/*
 * Builds the unit, stack and leader fakes on TestGraphic: each class answers one more interface in
 * QueryInterface and passes other requests down. A unit holds its identifier cut into nine
 * strings, a stack reports one unit as its current graphic, and a leader keeps a list of graphics
 * beside its geometry. Add changes both the list and the line, so Labels and End together show
 * what happened to a leader. Release counts down without deleting, so whoever creates a fake also
 * owns it.
 */
#include "tests/core/drawing/OrderingFakes.h"

#include "platform/ComRuntime.h"
#include "platform/atl/ComError.h"

namespace drawingtest {
namespace {

// Both pointers name the same object: `face` is the base whose method table the caller will use,
// `self` the complete class, whose AddRef is unambiguous.
template <class T, class I>
HRESULT Answer(T* self, I* face, void** object) {
  *object = face;
  self->AddRef();
  return S_OK;
}

}  // namespace

OrderUnit::OrderUnit(std::string label, const std::wstring& identifier)
    : TestGraphic(0, 0, 1, 1), label(std::move(label)) {
  uid = L"unit";
  answersFeatureGraphic = true;
  // The widths add up to 15: "SFGPUCI----D---" is cut into "S", "F", "G", "P", "UCI---", "-", "D",
  // "--" and "-".
  constexpr size_t kWidths[] = {1, 1, 1, 1, 6, 1, 1, 2, 1};
  size_t at = 0;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    // The test on `at` keeps substr from throwing beyond the end; a short identifier leaves empty,
    // non-null strings in the remaining fields.
    const std::wstring part = at < identifier.size() ? identifier.substr(at, kWidths[i]) : std::wstring();
    m_fields[i] = SysAllocStringLen(part.data(), static_cast<UINT>(part.size()));
    at += kWidths[i];
  }
}

OrderUnit::~OrderUnit() {
  for (BSTR field : m_fields) SysFreeString(field);
}

STDMETHODIMP OrderUnit::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IStackable) return Answer(this, static_cast<IStackable*>(this), object);
  return TestGraphic::QueryInterface(iid, object);
}

STDMETHODIMP OrderUnit::get_MessageString(quolMessageStringType* record) {
  if (!record) return E_POINTER;
  // The record is filled as consecutive BSTRs from its first field on. The strings stay the unit's
  // own and are freed by its destructor, so a caller must not free them.
  BSTR* out = &record->strCodingScheme1;
  for (size_t i = 0; i < m_fields.size(); ++i) out[i] = m_fields[i];
  return S_OK;
}

STDMETHODIMP OrderUnit::get_ForceElement(IForceElement** element) { return m_element.CopyTo(element); }

STDMETHODIMP OrderUnit::get_Feature(IFeature** feature) { return m_feature.CopyTo(feature); }

STDMETHODIMP OrderUnit::get_FieldNameSet(IPropertySet** fieldNames) { return m_fieldNames.CopyTo(fieldNames); }

STDMETHODIMP OrderStack::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IGraphicStack) return Answer(this, static_cast<IGraphicStack*>(this), object);
  return TestGraphic::QueryInterface(iid, object);
}

// A stack without a unit succeeds and gives null.
STDMETHODIMP OrderStack::get_CurrentGraphic(IStackable** current) {
  if (!current) return E_POINTER;
  *current = m_current;
  if (m_current) m_current->AddRef();
  return S_OK;
}

OrderLeader::OrderLeader(bool line) : TestGraphic(0, 0, 1, 1) {
  IPointPtr from(CLSID_Point), to(CLSID_Point);
  from->PutCoords(0, 0);
  to->PutCoords(10, 20);
  if (line) {
    ILinePtr leaderLine(CLSID_Line);
    leaderLine->PutCoords(from, to);
    m_geometry = leaderLine.GetInterfacePtr();
  } else {
    m_geometry = to.GetInterfacePtr();
  }
}

STDMETHODIMP OrderLeader::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IGraphicGroup) return Answer(this, static_cast<IGraphicGroup*>(this), object);
  return TestGraphic::QueryInterface(iid, object);
}

STDMETHODIMP OrderLeader::get_Geometry(IGeometry** geometry) { return m_geometry.CopyTo(geometry); }

// Keeps the line object and moves only its end: the point (5, 7) turns (0, 0)-(10, 20) into (0,
// 0)-(5, 7). An argument that is no point, or a leader whose geometry is no curve, is refused.
STDMETHODIMP OrderLeader::putref_Geometry(IGeometry* geometry) {
  IPointPtr point(geometry);
  ICurvePtr line(m_geometry.p);
  if (!point || !line) return E_INVALIDARG;
  return line->put_ToPoint(point);
}

STDMETHODIMP OrderLeader::get_Count(LONG* count) {
  if (!count) return E_POINTER;
  *count = static_cast<LONG>(members.size());
  return S_OK;
}

STDMETHODIMP OrderLeader::get_Item(LONG index, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  // An index out of range succeeds too and leaves the caller's pointer as it was.
  if (index < 0 || index >= static_cast<LONG>(members.size())) return S_OK;
  *graphic = members[static_cast<size_t>(index)];
  (*graphic)->AddRef();
  return S_OK;
}

STDMETHODIMP OrderLeader::Add(ICachedGraphic* graphic) {
  if (members.empty()) {
    // The first graphic moves the line's end to its start plus half the size.
    ICurvePtr line(m_geometry.p);
    IPointPtr start, end(CLSID_Point);
    line->get_FromPoint(&start);
    double x = 0, y = 0;
    start->QueryCoords(&x, &y);
    end->PutCoords(x + 2, y + 2);
    line->put_ToPoint(end);
  }
  // The list holds one reference for each entry, which Clear gives back.
  graphic->AddRef();
  members.push_back(graphic);
  return S_OK;
}

STDMETHODIMP OrderLeader::Clear() {
  ++clears;
  for (ICachedGraphic* member : members) member->Release();
  members.clear();
  return S_OK;
}

std::vector<std::string> OrderLeader::Labels() const {
  std::vector<std::string> labels;
  for (ICachedGraphic* member : members) {
    CComPtr<IGraphicStack> stack;
    // The casts below require that the group holds only stacks and units: a member that answers
    // IGraphicStack is taken for an OrderStack, the rest for an OrderUnit.
    if (SUCCEEDED(member->QueryInterface(IID_IGraphicStack, reinterpret_cast<void**>(&stack))))
      labels.push_back(static_cast<OrderStack*>(stack.p)->label);
    else
      labels.push_back(static_cast<OrderUnit*>(static_cast<drawingtest::TestGraphic*>(member))->label);
  }
  return labels;
}

std::array<double, 2> OrderLeader::End() const {
  ICurvePtr line(m_geometry.p);
  IPointPtr end;
  line->get_ToPoint(&end);
  std::array<double, 2> xy{};
  end->QueryCoords(&xy[0], &xy[1]);
  return xy;
}

}  // namespace drawingtest
