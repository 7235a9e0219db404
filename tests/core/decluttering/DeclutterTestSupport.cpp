#include "tests/core/decluttering/DeclutterTestSupport.h"

#include <cmath>

#include "host/geometry/HostGeometry.h"

namespace decluttertest {

CComPtr<FakeMember> FakeMember::Make(std::string label, double x, double y, const std::wstring& identifier) {
  CComObject<FakeMember>* made = nullptr;
  CComObject<FakeMember>::CreateInstance(&made);
  CComPtr<FakeMember> member(made);
  member->label = std::move(label);
  member->x = x;
  member->y = y;
  constexpr size_t kWidths[] = {1, 1, 1, 1, 6, 1, 1, 2, 1};
  BSTR* fields = &member->m_record.strCodingScheme1;
  size_t at = 0;
  for (size_t i = 0; i < std::size(kWidths); ++i) {
    const std::wstring part = at < identifier.size() ? identifier.substr(at, kWidths[i]) : std::wstring();
    fields[i] = SysAllocStringLen(part.data(), static_cast<UINT>(part.size()));
    at += kWidths[i];
  }
  return member;
}

FakeMember::~FakeMember() {
  BSTR* fields = &m_record.strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) SysFreeString(fields[i]);
}

void FakeMember::Note(const std::string& what) const {
  if (log) log->push_back(label + " " + what);
}

Pt FakeMember::Anchor() const {
  Pt point{0, 0};
  if (anchor) anchor->QueryCoords(&point.x, &point.y);
  return point;
}

Pt FakeMember::DrawnAt() const {
  if (anchor && (leadered == VARIANT_TRUE || stacked == VARIANT_TRUE)) return Anchor();
  return {x, y};
}

HRESULT FakeMember::AnswerFeatureGraphic(REFIID, void** object) {
  if (!featureGraphic) return E_NOINTERFACE;
  *object = static_cast<IFeatureGraphic*>(this);
  AddRef();
  return S_OK;
}

HRESULT FakeMember::AnswerFEGraphic(REFIID, void** object) {
  if (!featureGraphic) return E_NOINTERFACE;
  *object = static_cast<IFEGraphic*>(this);
  AddRef();
  return S_OK;
}

STDMETHODIMP FakeMember::get_Geometry(IGeometry** geometry) {
  if (!geometry) return E_POINTER;
  if (atPoint) {
    IPointPtr point(CLSID_Point);
    point->PutCoords(x, y);
    *geometry = IGeometryPtr(point).Detach();
  } else {
    IPointCollectionPtr line(CLSID_Polyline);
    IPointPtr point(CLSID_Point);
    point->PutCoords(x, y);
    line->AddPoint(point);
    point->PutCoords(x + 1, y);
    line->AddPoint(point);
    *geometry = IGeometryPtr(line).Detach();
  }
  return S_OK;
}

STDMETHODIMP FakeMember::get_Size(double* value) {
  *value = size;
  return S_OK;
}

STDMETHODIMP FakeMember::put_Size(double value) {
  size = value;
  return S_OK;
}

STDMETHODIMP FakeMember::get_Angle(double* value) {
  *value = angle;
  return S_OK;
}

STDMETHODIMP FakeMember::put_Angle(double value) {
  angle = value;
  return S_OK;
}

STDMETHODIMP FakeMember::get_IsDirty(VARIANT_BOOL* value) {
  *value = dirty;
  return S_OK;
}

STDMETHODIMP FakeMember::put_IsDirty(VARIANT_BOOL value) {
  dirty = value;
  return S_OK;
}

STDMETHODIMP FakeMember::Draw(IDisplay*, ITrackCancel*) {
  Note("draw");
  return S_OK;
}

STDMETHODIMP FakeMember::QueryBounds(IDisplay*, IEnvelope** bounds) {
  const Pt at = DrawnAt();
  return (*bounds)->PutCoords(at.x - width / 2, at.y - height / 2, at.x + width / 2, at.y + height / 2);
}

STDMETHODIMP FakeMember::Refresh(IDisplay*) {
  ++refreshes;
  dirty = VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP FakeMember::get_Name(BSTR* name) {
  *name = SysAllocString(std::wstring(label.begin(), label.end()).c_str());
  return S_OK;
}

STDMETHODIMP FakeMember::get_AnchorPoint(IPoint** point) {
  if (!point) return S_OK;
  *point = anchor;
  if (anchor) anchor->AddRef();
  return S_OK;
}

STDMETHODIMP FakeMember::putref_AnchorPoint(IPoint* point) {
  anchor = point;
  return S_OK;
}

STDMETHODIMP FakeMember::get_ShouldDrawLine(VARIANT_BOOL* value) {
  *value = shouldDrawLine;
  return S_OK;
}

STDMETHODIMP FakeMember::put_ShouldDrawLine(VARIANT_BOOL value) {
  shouldDrawLine = value;
  return S_OK;
}

STDMETHODIMP FakeMember::putref_LineSymbol(ILineSymbol* symbol) {
  lineSymbol = symbol;
  return S_OK;
}

STDMETHODIMP FakeMember::DrawLine(IDisplay*) {
  ++lineDraws;
  return S_OK;
}

STDMETHODIMP FakeMember::get_IsLeaderable(VARIANT_BOOL* value) {
  *value = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP FakeMember::get_IsLeadered(VARIANT_BOOL* value) {
  *value = leadered;
  return S_OK;
}

STDMETHODIMP FakeMember::put_IsLeadered(VARIANT_BOOL value) {
  leadered = value;
  return S_OK;
}

STDMETHODIMP FakeMember::get_SideToCenterDistance(double* distance) {
  *distance = sideToCenter;
  return S_OK;
}

STDMETHODIMP FakeMember::Draw(IDisplay*, ITrackCancel*, quolQuadrantEnum quadrant) {
  leaderDraws.push_back(quadrant);
  Note("leader");
  return S_OK;
}

STDMETHODIMP FakeMember::get_IsStackable(VARIANT_BOOL* value) {
  *value = VARIANT_TRUE;
  return S_OK;
}

STDMETHODIMP FakeMember::get_IsStacked(VARIANT_BOOL* value) {
  *value = stacked;
  return S_OK;
}

STDMETHODIMP FakeMember::put_IsStacked(VARIANT_BOOL value) {
  stacked = value;
  return S_OK;
}

STDMETHODIMP FakeMember::Draw(IDisplay* display, ITrackCancel*, LONG position, quolQuadrantEnum quadrant) {
  // As the core's graphic, drawn dirty among a stack's other members it is built first.
  if (dirty == VARIANT_TRUE && position != -1) Refresh(display);
  stackDraws.emplace_back(position, quadrant);
  Note("stack " + std::to_string(position));
  return S_OK;
}

STDMETHODIMP FakeMember::Move(double dx, double dy) {
  x += dx;
  y += dy;
  return S_OK;
}

STDMETHODIMP FakeMember::Scale(IPoint* origin, double sx, double sy) {
  const Pt o = PointOf(origin);
  x = o.x + (x - o.x) * sx;
  y = o.y + (y - o.y) * sy;
  return S_OK;
}

STDMETHODIMP FakeMember::Rotate(IPoint* origin, double value) {
  const Pt o = PointOf(origin);
  const double dx = x - o.x, dy = y - o.y;
  x = o.x + dx * std::cos(value) - dy * std::sin(value);
  y = o.y + dx * std::sin(value) + dy * std::cos(value);
  return S_OK;
}

STDMETHODIMP FakeMember::get_OID(LONG* value) {
  *value = oid;
  return S_OK;
}

STDMETHODIMP FakeMember::get_MessageString(quolMessageStringType* record) {
  *record = m_record;
  return S_OK;
}

std::vector<Path> PathsOf(IGeometry* polyline) {
  std::vector<Path> paths;
  IGeometryCollectionPtr parts(polyline);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr part;
    parts->get_Geometry(i, &part);
    IPointCollectionPtr points(part);
    LONG pointCount = 0;
    points->get_PointCount(&pointCount);
    Path path;
    for (LONG k = 0; k < pointCount; ++k) {
      IPointPtr point;
      points->get_Point(k, &point);
      path.push_back(PointOf(point));
    }
    paths.push_back(path);
  }
  return paths;
}

std::vector<IGeometryPtr> FigureOf(IUnknown* leader) {
  IGeometryBagPtr bag;
  IGraphicLeaderPtr(leader)->get_Geometry(&bag);
  IGeometryCollectionPtr parts(bag);
  LONG count = 0;
  parts->get_GeometryCount(&count);
  std::vector<IGeometryPtr> figure;
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr part;
    parts->get_Geometry(i, &part);
    figure.push_back(part);
  }
  return figure;
}

Pt PointOf(IPoint* point) {
  Pt at{0, 0};
  point->QueryCoords(&at.x, &at.y);
  return at;
}

std::vector<std::string> LabelsOf(IUnknown* group) {
  IGraphicGroupPtr members(group);
  LONG count = 0;
  members->get_Count(&count);
  std::vector<std::string> labels;
  for (LONG i = 0; i < count; ++i) {
    ICachedGraphicPtr member;
    members->get_Item(i, &member);
    CComBSTR name;
    member->get_Name(&name);
    std::wstring text(name.m_str ? name.m_str : L"");
    labels.emplace_back(text.begin(), text.end());
  }
  return labels;
}

IGraphicLeaderPtr DeclutterTest::NewLeader(double size, const CLSID& style) {
  IGraphicLeaderPtr leader(Create<IGraphicLeader>(CLSID_GraphicLeader));
  leader->putref_Style(NewStyle(style));
  ICachedGraphicPtr(leader)->put_Size(size);
  return leader;
}

IGraphicStackPtr DeclutterTest::NewStack(double size) {
  IGraphicStackPtr stack(Create<IGraphicStack>(CLSID_GraphicStack));
  ICachedGraphicPtr(stack)->put_Size(size);
  return stack;
}

IGraphicLeaderStylePtr DeclutterTest::NewStyle(const CLSID& style) {
  return IGraphicLeaderStylePtr(Create<IGraphicLeaderStyle>(style));
}

IColorPtr DeclutterTest::Colour(COLORREF colour) {
  IRgbColorPtr rgb(Create<IRgbColor>(CLSID_RgbColor));
  rgb->put_RGB(static_cast<LONG>(colour));
  return IColorPtr(rgb);
}

IFillSymbolPtr DeclutterTest::SolidFill(COLORREF colour) {
  ISimpleFillSymbolPtr fill(Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol));
  fill->put_Style(vexoSFSSolid);
  fill->put_Color(Colour(colour));
  fill->put_Outline(Line(colour, 1));
  return IFillSymbolPtr(fill);
}

ILineSymbolPtr DeclutterTest::Line(COLORREF colour, double width) {
  ILineSymbolPtr line(Create<ILineSymbol>(CLSID_SimpleLineSymbol));
  line->put_Color(Colour(colour));
  line->put_Width(width);
  return line;
}

ILinePtr DeclutterTest::LeaderLine(IUnknown* leader) {
  IGeometryPtr line;
  ICachedGraphicPtr(leader)->get_Geometry(&line);
  return ILinePtr(line);
}

Pt DeclutterTest::StartOf(IUnknown* leader) {
  IGeometryPtr line;
  ICachedGraphicPtr(leader)->get_Geometry(&line);
  IPointPtr point;
  ICurvePtr(line)->get_FromPoint(&point);
  return PointOf(point);
}

Pt DeclutterTest::ElbowOf(IUnknown* leader) {
  IGeometryPtr line;
  ICachedGraphicPtr(leader)->get_Geometry(&line);
  IPointPtr point;
  ICurvePtr(line)->get_ToPoint(&point);
  return PointOf(point);
}

}  // namespace decluttertest
