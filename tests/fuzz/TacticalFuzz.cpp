// The tactical-graphic target: an entry of the catalogue of the MIL-STD-2525B or APP-6A all-graphics renderer
// made into its sample element, its shape cut, repeated into a long one, given huge or non-finite vertices or
// made another kind of shape, its attributes set to any values, then built as an element or as a feature
// stored in a GeoPackage and read back (as a user's data reach the renderers, a ring stored counter-clockwise
// turned round), bounded, drawn into a small display of any scale and hit-tested. Whatever fails must say why.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/TacticalFuzz.h"
#include "tests/support/FeatureClassFields.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

namespace fuzztactical {
namespace {

using fuzzsupport::Make;
using fuzzsupport::Require;

// The display is 64 by 32 pixels, the same two to one as the 100 by 50 sample envelope, so a pixel
// covers equal distances across and up at any scale.
constexpr LONG kPixels = 64;
// Beyond this many vertices a repeated shape stops growing: enough for the drawing of long lines to be
// bounded by the view, few enough for an input to end within the fuzzer's time.
constexpr size_t kMostVertices = 5000;
constexpr double kSampleHalfWidth = 50, kSampleHalfHeight = 25;
// Four steps of the view double the window's width and height; sixteen steps of the shift move it
// by one whole window along both axes.
constexpr double kViewSteps = 4, kShiftSteps = 16;
// Picked by two bits of the input's flags, so the table must keep four entries for the mask of 3
// to stay in range.
constexpr quol2525BAffiliationsEnum kAffiliations[] = {quolAffiliationFriend, quolAffiliationHostile,
                                                        quolAffiliationNeutral, quolAffiliationUnknown};

std::wstring Text(const CComBSTR& text) { return std::wstring(text.View()); }

// An all-graphics renderer and its catalogue, made once for the process.
struct Catalogue {
  // Both members hold references detached from their smart pointers; nothing releases them, as the
  // catalogue lasts as long as the process.
  ICacheRenderer* renderer = nullptr;
  std::vector<IGraphicDef*> entries;
};

// Builds each of the two catalogues at its first use and returns the kept one afterwards. The
// class libraries have to be in use before the first call, because it creates the renderer; the
// exported functions below see to that.
const Catalogue& CatalogueOf(bool app6a) {
  static Catalogue* catalogues[2] = {nullptr, nullptr};
  Catalogue*& catalogue = catalogues[app6a ? 1 : 0];
  if (catalogue) return *catalogue;
  catalogue = new Catalogue;  // kept until the process ends, as the renderers of a host are
  catalogue->renderer =
      Make<ICacheRenderer>(app6a ? CLSID_TacticalGraphicAPP6ARenderer : CLSID_TacticalGraphic2525BRenderer).Detach();
  CComPtr<ISet> rows;
  CComQIPtr<IGraphicDefSet>(catalogue->renderer)->get_GraphicDefSet(&rows);
  Require(rows != nullptr, "an all-graphics renderer has a catalogue");
  rows->Reset();
  // The member is released before each further Next, so that the out parameter receives into an
  // empty pointer and no reference is lost.
  for (CComPtr<IUnknown> member; rows->Next(&member) == S_OK; member.Release())
    if (CComQIPtr<IGraphicDef> entry{member}) catalogue->entries.push_back(entry.Detach());
  Require(!catalogue->entries.empty(), "the catalogue has entries");
  return *catalogue;
}

// The kinds of shape, in the order an input turns one into the next.
enum class Kind { kPoint, kLine, kArea, kMultipoint };

struct Vertex {
  double x = 0, y = 0;
};

// A shape taken apart into plain vertices, so that it can be changed freely before ShapeOf builds
// a host geometry again. The kind is held apart from the vertices: changing it alone turns the
// same vertices into another shape.
struct Parts {
  Kind kind = Kind::kPoint;
  std::vector<std::vector<Vertex>> parts;
  size_t VertexCount() const {
    size_t count = 0;
    for (const auto& part : parts) count += part.size();
    return count;
  }
};

// One point object serves for the whole collection. A vertex that can't be queried is kept as (0,
// 0), so the result has as many entries as the collection reports.
std::vector<Vertex> VerticesOf(IPointCollection* points) {
  std::vector<Vertex> vertices;
  LONG count = 0;
  points->get_PointCount(&count);
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
  for (LONG i = 0; i < count; ++i) {
    Vertex vertex{};
    if (SUCCEEDED(points->QueryPoint(i, point))) point->QueryCoords(&vertex.x, &vertex.y);
    vertices.push_back(vertex);
  }
  return vertices;
}

// Polylines and polygons are recognised by type before the interface tests, which keeps their
// paths or rings as separate parts. Anything else with a point collection becomes a single
// multipoint part, and a shape that matches no test comes back as a point without parts.
Parts PartsOf(IGeometry* shape) {
  Parts parts;
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  if (type == vexoGeometryPolyline || type == vexoGeometryPolygon) {
    parts.kind = type == vexoGeometryPolyline ? Kind::kLine : Kind::kArea;
    CComQIPtr<IGeometryCollection> collection(shape);
    LONG count = 0;
    if (collection) collection->get_GeometryCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IGeometry> part;
      collection->get_Geometry(i, &part);
      if (CComQIPtr<IPointCollection> points{part}) parts.parts.push_back(VerticesOf(points));
    }
  } else if (CComQIPtr<IPointCollection> points{shape}) {
    parts.kind = Kind::kMultipoint;
    parts.parts.push_back(VerticesOf(points));
  } else if (CComQIPtr<IPoint> point{shape}) {
    Vertex vertex{};
    point->QueryCoords(&vertex.x, &vertex.y);
    parts.parts.push_back({vertex});
  }
  return parts;
}

// The steps build on each other: each part is cut, then what is left is repeated, then single
// vertices of the grown shape are edited, and the kind changes last. Editing after repeating means
// that a huge or non-finite value isn't copied along and doesn't enter the width used as the step.
void Reshape(const TacticalInput& input, Parts* shape) {
  for (std::vector<Vertex>& part : shape->parts) {
    // Zero leaves the part whole; any other value keeps at most one vertex fewer than itself. A
    // keep of 3 leaves two vertices and a keep of 1 empties the part. The minimum stops resize
    // from adding vertices to a shorter part.
    if (input.keep > 0) part.resize(std::min<size_t>(part.size(), input.keep - 1u));
    if (part.empty() || input.repeat == 0) continue;
    double xMin = part[0].x, xMax = part[0].x;
    for (const Vertex& vertex : part) xMin = std::min(xMin, vertex.x), xMax = std::max(xMax, vertex.x);
    // Each copy is moved right by the part's width, so it begins where the one before ends. A part
    // without width moves by 1 instead, or its copies would all lie on top of each other.
    const double step = xMax - xMin > 0 ? xMax - xMin : 1;
    // The limit holds for each part and counts the added vertices: a part of 4 gets at most 5000 /
    // 4 = 1250 copies and ends with 5004. A part already longer than the limit gets none.
    const size_t copies = std::min<size_t>(input.repeat, kMostVertices / part.size());
    // Taken before the loop, because the part grows while its first vertices are being copied.
    const size_t original = part.size();
    for (size_t copy = 1; copy <= copies; ++copy)
      for (size_t i = 0; i < original; ++i) part.push_back({part[i].x + step * static_cast<double>(copy), part[i].y});
  }
  const size_t count = shape->VertexCount();
  // An edit numbers the vertices straight through all parts. With parts of 3 and 4 vertices,
  // vertex 12 becomes 12 % 7 = 5, which passes the first part and lands on index 2 of the second.
  // A shape cut down to nothing has no vertex to edit, and the check also avoids a remainder by
  // zero.
  for (const VertexEdit& edit : input.edits) {
    if (count == 0) break;
    size_t at = edit.vertex % count;
    for (std::vector<Vertex>& part : shape->parts) {
      if (at >= part.size()) {
        at -= part.size();
        continue;
      }
      // Axes 0 sets x alone, 1 sets y alone, and any other value sets both.
      if (edit.axes != 1) part[at].x = edit.value;
      if (edit.axes != 0) part[at].y = edit.value;
      break;
    }
  }
  // A point becomes a line, a line an area, and an area or a multipoint a point. The vertices
  // stay, so a line made from a point has a single vertex, and a point made from an area uses only
  // its first.
  if (input.flags & kOtherShape)
    shape->kind = shape->kind == Kind::kPoint ? Kind::kLine : shape->kind == Kind::kLine ? Kind::kArea : Kind::kPoint;
}

// The shape of the parts; the host refuses a vertex that is not a number, so that one is left out.
CComPtr<IGeometry> ShapeOf(const Parts& shape) {
  // This one point is the result for the point kind and the carrier of each vertex for the others.
  // A point shape whose first part is missing or empty returns it as created, without coordinates
  // set.
  CComPtr<IPoint> point = Make<IPoint>(CLSID_Point);
  if (shape.kind == Kind::kPoint) {
    if (!shape.parts.empty() && !shape.parts[0].empty()) point->PutCoords(shape.parts[0][0].x, shape.parts[0][0].y);
    return CComQIPtr<IGeometry>(point);
  }
  auto fill = [&](IPointCollection* points, const std::vector<Vertex>& vertices) {
    for (const Vertex& vertex : vertices) {
      point->PutCoords(vertex.x, vertex.y);
      points->AddPoint(point);
    }
  };
  if (shape.kind == Kind::kMultipoint) {
    // A multipoint has no parts of its own, so all parts are poured into one collection.
    CComPtr<IPointCollection> points = Make<IPointCollection>(CLSID_Multipoint);
    for (const auto& part : shape.parts) fill(points, part);
    return CComQIPtr<IGeometry>(points);
  }
  const bool area = shape.kind == Kind::kArea;
  // The parts have to match the whole: rings in a polygon, paths in a polyline. A part that was
  // cut to nothing is still added, as an empty ring or path.
  CComPtr<IGeometryCollection> whole = Make<IGeometryCollection>(area ? CLSID_Polygon : CLSID_Polyline);
  for (const auto& part : shape.parts) {
    CComPtr<IPointCollection> points = Make<IPointCollection>(area ? CLSID_Ring : CLSID_Path);
    fill(points, part);
    whole->AddGeometry(CComQIPtr<IGeometry>(points));
  }
  return CComQIPtr<IGeometry>(whole);
}

vexoGeometryType TypeOf(Kind kind) {
  switch (kind) {
    case Kind::kLine: return vexoGeometryPolyline;
    case Kind::kArea: return vexoGeometryPolygon;
    case Kind::kMultipoint: return vexoGeometryMultipoint;
    default: return vexoGeometryPoint;
  }
}

// The default case sets VT_NULL explicitly, since a new CComVariant is VT_EMPTY, which is a
// different value to whoever reads the attribute.
CComVariant ValueOf(const FieldValue& field) {
  switch (field.kind) {
    case FieldValue::kText: return CComVariant(platform::WidenUtf8(field.text).c_str());
    case FieldValue::kNumber: return CComVariant(field.number);
    case FieldValue::kInteger: return CComVariant(static_cast<LONG>(field.integer));
    default: {
      CComVariant null;
      null.vt = VT_NULL;
      return null;
    }
  }
}

constexpr const wchar_t kIdentifierField[] = L"Symbol_ID";
constexpr LONG kIdentifierLength = 15, kTextLength = 40;

// A feature class of each kind of shape with the identifier's field and a text field of each key, in a
// GeoPackage of the process's own, which keeps the order its rings are given in.
IFeatureClass* FeatureClassOf(Kind kind) {
  // Runs once, at the first feature of any kind; the feature classes of all kinds share this
  // workspace.
  static IFeatureWorkspace* workspace = [] {
    static testsupport::TempDirectory* folder = new testsupport::TempDirectory;  // until the process ends
    // Every feature stored is a transaction of its own: without waiting for the disk, as a scratch file may.
    setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
    CComPtr<IWorkspaceFactory> factory = Make<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
    CComPtr<IWorkspaceName> created;
    factory->Create(CComBSTR(folder->Path().wstring().c_str()), CComBSTR(L"fuzz.gpkg"), nullptr, 0, &created);
    CComPtr<IWorkspace> opened;
    factory->OpenFromFile(CComBSTR((folder->Path() / "fuzz.gpkg").wstring().c_str()), 0, &opened);
    CComQIPtr<IFeatureWorkspace> features(opened);
    Require(features != nullptr, "a geodatabase for the features can be made");
    return features.Detach();
  }();
  // One slot for each value of Kind, filled when that kind is first stored. A further kind needs a
  // further slot.
  static IFeatureClass* classes[4] = {};
  IFeatureClass*& featureClass = classes[static_cast<int>(kind)];
  if (featureClass) return featureClass;
  std::vector<testsupport::ClassField> columns = {{kIdentifierField, vexoFieldTypeString, kIdentifierLength}};
  // Every attribute column is text, so the numbers and integers an input sets are also put into
  // text columns.
  for (const wchar_t* key : TacticalFieldKeys()) columns.push_back({key, vexoFieldTypeString, kTextLength});
  CComPtr<IFields> fields = testsupport::FeatureClassFields(TypeOf(kind), columns);
  Require(fields != nullptr, "the fields of a feature class can be made");
  const std::wstring name = L"graphics" + std::to_wstring(static_cast<int>(kind));
  workspace->CreateFeatureClass(CComBSTR(name.c_str()), fields, nullptr, nullptr, vexoFTSimple,
                                CComBSTR(L"SHAPE"), nullptr, &featureClass);
  Require(featureClass != nullptr, "a feature class for the features can be made");
  return featureClass;
}

// A key without a column is skipped, and the result of put_Value isn't checked: a value the field
// refuses is an ordinary outcome here, not a failure of the target.
void SetField(IFeature* feature, IFeatureClass* featureClass, const wchar_t* key, const CComVariant& value) {
  LONG index = -1;
  featureClass->FindField(CComBSTR(key), &index);
  if (index >= 0) feature->put_Value(index, value);
}

// A failure says why.
void RequireReason(HRESULT hr, const char* what) {
  // The reason is the error text left behind by the failed call. DrawTactical clears it between
  // steps, so that an earlier failure doesn't pass as the reason for a later one.
  if (FAILED(hr)) Require(!fuzzsupport::TakeErrorText().empty(), what);
}

}  // namespace

size_t TacticalEntryCount(bool app6a) {
  fuzzsupport::UseLibraries({"quolcore2.so", "quoltacticalrenderers2.so", "quolsymbols.so"});
  return CatalogueOf(app6a).entries.size();
}

// Gives the first entry with that code, or the number of entries when none has it. Callers must
// compare with TacticalEntryCount before using the result as an input's entry, because
// DrawTactical takes the remainder and would quietly draw entry 0.
size_t TacticalEntryOf(bool app6a, const std::wstring& functionCode) {
  fuzzsupport::UseLibraries({"quolcore2.so", "quoltacticalrenderers2.so", "quolsymbols.so"});
  const std::vector<IGraphicDef*>& entries = CatalogueOf(app6a).entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    CComBSTR code;
    entries[i]->get_FunctionCode(&code);
    if (Text(code) == functionCode) return i;
  }
  return entries.size();
}

// The renderer, its catalogue and the feature classes are shared by all calls in the process; the
// sample, shape, style and display are made anew. The sample supplies a valid identifier, shape
// and attributes, the input changes them, and then one of two paths builds the graphic: from the
// element itself or from a stored feature. Bounding, drawing and hit-testing are common to both.
TacticalDrawing DrawTactical(const TacticalInput& input) {
  fuzzsupport::UseLibraries({"quolcore2.so", "quoltacticalrenderers2.so", "quolsymbols.so"});
  TacticalDrawing drawing;
  const Catalogue& catalogue = CatalogueOf((input.flags & kApp6a) != 0);
  IGraphicDef* entry = catalogue.entries[input.entry % catalogue.entries.size()];

  // The sample in its affiliation; a weather or ocean graphic in its category.
  CComBSTR scheme, hierarchy;
  CComQIPtr<IGraphicDef2>(entry)->get_CodingScheme(&scheme);
  entry->get_Hierarchy(&hierarchy);
  quol2525BAffiliationsEnum affiliation = kAffiliations[(input.flags >> kAffiliationShift) & 3];
  // For coding scheme W the category replaces the affiliation chosen by the flags. The search from
  // position 0 is a prefix test: a hierarchy that starts with METOC/Oceanic is oceanic, and any
  // other is atmospheric.
  if (Text(scheme) == L"W")
    affiliation = Text(hierarchy).rfind(L"METOC/Oceanic", 0) == 0 ? quolAffiliationOceanic : quolAffiliationAtmospheric;
  CComPtr<IEnvelope> bounds = Make<IEnvelope>(CLSID_Envelope);
  bounds->PutCoords(-kSampleHalfWidth, -kSampleHalfHeight, kSampleHalfWidth, kSampleHalfHeight);
  CComPtr<IPoint> centre = Make<IPoint>(CLSID_Point);
  centre->PutCoords(0, 0);
  CComPtr<ITacticalElement> sample;
  const HRESULT made = CComQIPtr<IConstructTacticalElement>(catalogue.renderer)
                           ->ReturnSampleElement(affiliation, quolEchelonPlatoon, entry, bounds, centre, VARIANT_FALSE,
                                                 &sample);
  // Nothing of the input has altered the entry yet, so a failure here is wrong even if it gives a
  // reason.
  Require(SUCCEEDED(made) && sample, "every catalogue entry has a sample element");
  CComBSTR identifier;
  sample->get_MessageString(&identifier);
  std::wstring id(identifier.View());
  // The fourth character of the identifier is its status: GFGPGLB----K--- becomes GFGAGLB----K---.
  // Shorter identifiers are left as they are.
  if (id.size() > 3 && (input.flags & kAnticipated)) id[3] = L'A';
  CComPtr<IGeometry> sampleShape;
  sample->get_Shape(&sampleShape);
  Require(sampleShape != nullptr, "a sample element has a shape");
  Parts parts = PartsOf(sampleShape);
  Reshape(input, &parts);
  CComPtr<IGeometry> shape = ShapeOf(parts);

  // The renderer as the input sets it.
  CComQIPtr<ITacticalGraphicRenderer2> tactical(catalogue.renderer);
  // The renderer outlives the input, so each of these settings is written every time, whatever the
  // flags say. One set only on demand would carry over into the next input, and a failure could
  // not be repeated from its input alone.
  tactical->put_Size(static_cast<double>(input.size) / kEighths);
  tactical->put_TextSize(static_cast<double>(input.textSize) / kEighths);
  tactical->put_UsesAffiliationColor((input.flags & kAffiliationColours) ? VARIANT_TRUE : VARIANT_FALSE);
  CComPtr<ITacticalGraphicStyle> style = Make<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle);
  style->put_UseFonts((input.flags & kFonts) ? VARIANT_TRUE : VARIANT_FALSE);
  tactical->putref_Style(style);

  // With view 4 the scale is 2 and the window measures 200 by 100. With view 0 and shift 8 its
  // centre is (50, 25), so it shows x from 0 to 100 and y from 0 to 50, a quarter of the sample's
  // envelope.
  const double scale = std::exp2(input.view / kViewSteps);
  const double halfWidth = kSampleHalfWidth * scale, halfHeight = kSampleHalfHeight * scale;
  const double x = halfWidth * 2 * input.shift / kShiftSteps, y = halfHeight * 2 * input.shift / kShiftSteps;
  testsupport::TestDisplay display(kPixels, kPixels / 2, x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight);

  // The sample's attributes (the ranges of a range fan, say), then the input's.
  CComPtr<IPropertySet> properties;
  sample->get_PropertySet(&properties);
  Require(properties != nullptr, "a sample element has attributes");
  const auto keys = TacticalFieldKeys();
  // The key wraps round the list of keys, so several fields of an input can set the same
  // attribute, in their order.
  for (const FieldValue& field : input.fields)
    properties->SetProperty(CComBSTR(keys[field.key % keys.size()]), ValueOf(field));
  CComPtr<ICachedGraphic> graphic;
  CComPtr<IFeature> feature;
  if (input.flags & kFeature) {
    // The class follows the kind after Reshape, not the sample's own, so that its geometry type
    // fits the shape stored in it.
    IFeatureClass* featureClass = FeatureClassOf(parts.kind);
    featureClass->CreateFeature(&feature);
    Require(feature != nullptr, "a feature can be made");
    feature->putref_Shape(shape);
    SetField(feature, featureClass, kIdentifierField, CComVariant(id.c_str()));
    for (const wchar_t* key : keys) {
      CComVariant value;
      // Attributes that neither the sample nor the input has set are left out, and their columns
      // keep the value of a new feature.
      if (properties->GetProperty(CComBSTR(key), &value) == S_OK) SetField(feature, featureClass, key, value);
    }
    const HRESULT stored = feature->Store();
    RequireReason(stored, "a feature that is not stored says why");
    SetErrorInfo(0, nullptr);
    // The feature as its class reads it back; one that is not stored is drawn as it was made.
    LONG oid = -1;
    CComPtr<IFeature> read;
    if (SUCCEEDED(stored) && SUCCEEDED(feature->get_OID(&oid)))
      RequireReason(featureClass->GetFeature(oid, &read), "a stored feature that is not read back says why");
    SetErrorInfo(0, nullptr);
    // From here on the row read back stands for the feature, both for drawing and for the deletion
    // at the end.
    if (read) feature = read;
    drawing.built = catalogue.renderer->GraphicByFeature(display.Display(), feature, &graphic);
  } else {
    sample->put_MessageString(CComBSTR(id.c_str()));
    sample->putref_Shape(shape);
    // Clears what the two setters may have left, so that only the build itself can supply the
    // reason checked below.
    SetErrorInfo(0, nullptr);
    drawing.built = tactical->GraphicByTacticalElement(display.Display(), sample, &graphic);
  }
  RequireReason(drawing.built, "a graphic that is not built says why");
  SetErrorInfo(0, nullptr);
  if (graphic) {
    CComPtr<IEnvelope> extent = Make<IEnvelope>(CLSID_Envelope);
    // A plain copy of the pointer for the in and out parameter; extent keeps the reference, and
    // the bounds are read through it.
    IEnvelope* filled = extent;
    const HRESULT bounded = graphic->QueryBounds(display.Display(), &filled);
    RequireReason(bounded, "a graphic without bounds says why");
    SetErrorInfo(0, nullptr);
    // Starts as true, so that bounds which fail or can't be asked count as empty and the graphic
    // isn't reported as drawn.
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (SUCCEEDED(bounded)) extent->get_IsEmpty(&empty);
    display.Start();
    const HRESULT drawn = graphic->Draw(display.Display(), nullptr);
    // Comes before the result is checked, so that drawing is ended whether or not Draw succeeded.
    display.Finish();
    RequireReason(drawn, "a graphic that is not drawn says why");
    SetErrorInfo(0, nullptr);
    drawing.drawn = SUCCEEDED(drawn) && empty == VARIANT_FALSE;
    VARIANT_BOOL hit = VARIANT_FALSE;
    // Tests the centre of the window with a tolerance of half a pixel: at view 0 a pixel is 100 /
    // 64 units wide and the tolerance is 50 / 64. Either answer is accepted; the call only has to
    // return.
    graphic->HitTest(x, y, halfWidth / kPixels, &hit);
    CComPtr<ITacticalGraphicRenderer> drawer;
    // Tells the caller which renderer made the graphic. The text stays empty when the graphic
    // names no renderer or the renderer has no ProgID.
    if (CComQIPtr<ITacticalGraphic> built{graphic}) built->get_Renderer(&drawer);
    CComBSTR progId;
    if (CComQIPtr<IProgID> named{drawer}) named->get_ProgID(&progId);
    drawing.drawer = Text(progId);
  }
  // Keeps the process's GeoPackage from growing with each input. The result is ignored, since the
  // feature may not have been stored at all.
  if (feature) feature->Delete();
  SetErrorInfo(0, nullptr);
  return drawing;
}

}  // namespace fuzztactical

// What was drawn is of no interest here: an input fails only through a Require on the way, and a
// refused or undrawn graphic is a normal end.
int FuzzTactical(const uint8_t* data, size_t size) {
  fuzztactical::DrawTactical(fuzztactical::TacticalInput::Read(data, size));
  return 0;
}
