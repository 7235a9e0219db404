// The sweep of the whole catalogue of each all-graphics renderer (MIL-STD-2525B and APP-6A): every entry, as
// the sample element the all-graphics renderer makes of it (in the four basic affiliations; a meteorological or
// oceanographic graphic in its category, with a wind speed and direction), present and anticipated, is shaped
// as the list of the child listing it, accepted by the all-graphics renderer and drawn with geometry and
// bounds, never by the default renderer, by the first child of the shape's list that accepts the identifier
// (for APP-6A: its 2525B form), or by the APP-6A renderer itself for the graphics of APP-6A alone, whole (told
// of nothing left out); the identifier is given back as it came. Each entry is drawn the same way as a stored feature with the sample's
// attributes in its fields. Codes that more than one child accepts are listed with the child that draws them.
// Every area entry is also drawn from files written by GDAL's translator, as users make them, with its ring
// run either way round: the same figure both ways.
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "tests/support/UserData.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"
#include "typelib/ServiceInterfaces.h"

namespace c2generaltest {
namespace {

std::string Narrow(BSTR text) { return std::string(text, text + SysStringLen(text)); }
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string ClassOf(IUnknown* renderer) {
  CComBSTR progId;
  IProgIDPtr(renderer)->get_ProgID(&progId);
  const std::string name = Narrow(progId);
  return name.substr(name.rfind('.') + 1);
}

// The children of an all-graphics renderer for one shape, in their asking order.
struct ChildrenOfShape {
  vexoGeometryType shape;
  std::vector<const CLSID*> classes;
};

struct Standard {
  const char* name;
  const CLSID* all;
  std::vector<ChildrenOfShape> children;
  bool app6a;          // identifiers in APP-6A form, translated for the children
  size_t ownGraphics;  // drawn by the all-graphics renderer itself, after the children's rows
};

void PrintTo(const Standard& standard, std::ostream* out) { *out << standard.name; }

const Standard k2525B{
    "MILSTD2525B",
    &CLSID_TacticalGraphic2525BRenderer,
    {{vexoGeometryPolygon,
      {&CLSID_AreaObs2525BG, &CLSID_Areas2525B, &CLSID_C2GMAreas2525B, &CLSID_CSSAreas2525B, &CLSID_FSAreasChange1,
       &CLSID_MSAreas2525B, &CLSID_TaskAreas2525B, &CLSID_METOCAreasChange1}},
     {vexoGeometryPolyline,
      {&CLSID_Boundaries2525B, &CLSID_C2GMLines2525B, &CLSID_CSSLines2525B, &CLSID_FLOT2525B, &CLSID_FSLinesChange1,
       &CLSID_LineObs2525BG, &CLSID_Lines2525B, &CLSID_MSLines2525B, &CLSID_OtherLines2525B, &CLSID_TaskLines2525B,
       &CLSID_Arrows2525B, &CLSID_MultipointArrows, &CLSID_METOCLinesChange1}},
     {vexoGeometryPoint,
      {&CLSID_C2GMPoints2525B, &CLSID_CSSPoints2525B, &CLSID_FSPointsChange1, &CLSID_MSPoints2525B,
       &CLSID_OtherPoints2525B, &CLSID_PointObs2525BG, &CLSID_Points2525B, &CLSID_TaskPoints2525B,
       &CLSID_METOCPointsChange1}}},
    false,
    0};

// No meteorological area child, and none of the second fire-support or meteorological point sets.
const Standard kAPP6A{
    "APP6A",
    &CLSID_TacticalGraphicAPP6ARenderer,
    {{vexoGeometryPolygon,
      {&CLSID_AreaObs2525BG, &CLSID_Areas2525B, &CLSID_C2GMAreas2525B, &CLSID_CSSAreas2525B, &CLSID_FSAreas2525B,
       &CLSID_MSAreas2525B, &CLSID_TaskAreas2525B}},
     {vexoGeometryPolyline,
      {&CLSID_Boundaries2525B, &CLSID_C2GMLines2525B, &CLSID_CSSLines2525B, &CLSID_FLOT2525B, &CLSID_FSLines2525B,
       &CLSID_LineObs2525BG, &CLSID_Lines2525B, &CLSID_METOCLines2525B, &CLSID_MSLines2525B,
       &CLSID_MultipointArrows, &CLSID_OtherLines2525B, &CLSID_TaskLines2525B, &CLSID_Arrows2525B}},
     {vexoGeometryPoint,
      {&CLSID_C2GMPoints2525B, &CLSID_CSSPoints2525B, &CLSID_FSPoints2525B, &CLSID_METOCPoints2525B,
       &CLSID_MSPoints2525B, &CLSID_OtherPoints2525B, &CLSID_PointObs2525BG, &CLSID_Points2525B,
       &CLSID_TaskPoints2525B}}},
    true,
    52};

class CatalogueSweepTest : public C2GeneralTest, public ::testing::WithParamInterface<Standard> {
 protected:
  static std::vector<IGraphicDefPtr> Entries(IUnknown* renderer) {
    std::vector<IGraphicDefPtr> entries;
    ISetPtr rows;
    IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
    rows->Reset();
    IUnknownPtr member;
    while (rows->Next(&member) == S_OK) entries.emplace_back(member);
    return entries;
  }
  static std::wstring Text(const CComBSTR& text) { return std::wstring(text.m_str ? text.m_str : L"", text.Length()); }
  static std::wstring SchemeOf(IGraphicDef* entry) {
    CComBSTR scheme;
    IGraphicDef2Ptr(entry)->get_CodingScheme(&scheme);
    return Text(scheme);
  }
  static std::wstring CodeOf(IGraphicDef* entry) {
    CComBSTR code;
    entry->get_FunctionCode(&code);
    return Text(code);
  }
  // The identifier of a child's row in its own standard.
  static std::wstring IdOf(IGraphicDef* row) {
    CComBSTR category;
    IGraphicDef2Ptr(row)->get_Category(&category);
    return SchemeOf(row) + L"F" + Text(category) + L"P" + CodeOf(row) + L"-----";
  }
  // The category letter a meteorological or oceanographic identifier carries, from the entry's category path.
  static quol2525BAffiliationsEnum MetocCategoryOf(IGraphicDef* entry) {
    CComBSTR path;
    entry->get_Hierarchy(&path);
    return Text(path).rfind(L"METOC/Oceanic", 0) == 0 ? quolAffiliationOceanic : quolAffiliationAtmospheric;
  }
  static std::wstring MessageOf(ITacticalElement* element) {
    CComBSTR id;
    element->get_MessageString(&id);
    return Text(id);
  }
  // An identifier in the children's standard: the APP-6A one translated (empty: no counterpart), the 2525B one
  // as it is.
  std::wstring ForChildren(const std::wstring& id) {
    if (!GetParam().app6a) return id;
    CComBSTR translated;
    EXPECT_EQ(S_OK, convert->NATOToMILSTD(CComBSTR(id.c_str()), &translated));
    return Text(translated);
  }
  std::wstring FromChildren(const std::wstring& id) {
    if (!GetParam().app6a) return id;
    CComBSTR translated;
    EXPECT_EQ(S_OK, convert->MILSTDToNATO(CComBSTR(id.c_str()), &translated));
    return Text(translated);
  }
  // The class of the renderer that drew a graphic, which has geometry and an extent.
  std::string ExpectDrawn(const Built& built) {
    EXPECT_EQ(S_OK, built.result);
    // Drawn whole: the build tells of nothing left out (what harmless calls inside it leave is no shortfall).
    EXPECT_FALSE(built.inPart) << Narrow(built.reason);
    if (!built.graphic) {
      ADD_FAILURE() << "no graphic";
      return "";
    }
    ITacticalGraphicRendererPtr drawer;
    ITacticalGraphicPtr(built.graphic)->get_Renderer(&drawer);
    if (!drawer) {
      ADD_FAILURE() << "no renderer in the graphic";
      return "";
    }
    EXPECT_GT(built.set.GeometryCount(), 0);
    IEnvelopePtr extent = Create<IEnvelope>(CLSID_Envelope).p;
    IEnvelope* filled = extent.GetInterfacePtr();
    EXPECT_EQ(S_OK, built.graphic->QueryBounds(screen->Display(), &filled));
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    EXPECT_GT((xMax - xMin) + (yMax - yMin), 0);
    const std::string by = ClassOf(drawer);
    EXPECT_NE("DefaultRenderer", by);
    return by;
  }

  // The all-graphics renderer's sample of an entry at a battalion, in the affiliation (a meteorological or
  // oceanographic entry in its category), its shape and the shape's type.
  ITacticalElementPtr SampleOf(IUnknown* all, IGraphicDef* entry, quol2525BAffiliationsEnum affiliation,
                               IEnvelope* bounds, IGeometryPtr& shape, vexoGeometryType* type) {
    ITacticalElementPtr sample;
    EXPECT_EQ(S_OK, IConstructTacticalElementPtr(all)->ReturnSampleElement(
                        SchemeOf(entry) == L"W" ? MetocCategoryOf(entry) : affiliation, quolEchelonBattalion, entry,
                        bounds, Point(0, 0), VARIANT_FALSE, &sample));
    *type = vexoGeometryNull;
    if (sample) sample->get_Shape(&shape);
    if (shape) shape->get_GeometryType(type);
    return sample;
  }

  CComPtr<IConvertSymbolID> convert;
};

TEST_P(CatalogueSweepTest, EveryEntryIsDrawnByItsFamily) {
  const Standard& standard = GetParam();
  convert = Create<IConvertSymbolID>(CLSID_ConvertSymbolID);
  ICacheRendererPtr all = Renderer(*standard.all);
  const std::string self = ClassOf(all);
  const std::vector<IGraphicDefPtr> entries = Entries(all);

  // Instances of the children of their own, asked which accept an identifier. The catalogue gathers the
  // children's rows (those with a form in the standard), points first, then lines, then areas, and ends with
  // the renderer's own graphics: the child and shape of each entry.
  std::map<vexoGeometryType, std::vector<std::pair<std::string, ICacheRendererPtr>>> children;
  for (const ChildrenOfShape& list : standard.children)
    for (const CLSID* clsid : list.classes) {
      ICacheRendererPtr child = Renderer(*clsid);
      ASSERT_TRUE(child);
      children[list.shape].emplace_back(ClassOf(child), child);
    }
  struct Owner {
    std::string name;
    vexoGeometryType shape;
  };
  std::vector<Owner> owners;
  for (vexoGeometryType shape : {vexoGeometryPoint, vexoGeometryPolyline, vexoGeometryPolygon})
    for (const auto& [name, child] : children[shape])
      for (const IGraphicDefPtr& row : Entries(child)) {
        const std::wstring id = FromChildren(IdOf(row));
        if (id.empty()) continue;  // no counterpart in the standard
        ASSERT_LT(owners.size(), entries.size());
        EXPECT_EQ(id.substr(0, 1) + id.substr(4, 6), SchemeOf(entries[owners.size()]) + CodeOf(entries[owners.size()]))
            << name << " " << Narrow(IdOf(row));
        owners.push_back({name, shape});
      }
  ASSERT_EQ(owners.size() + standard.ownGraphics, entries.size());
  owners.resize(entries.size(), {self, vexoGeometryNull});

  // A feature class of each shape with a field for each attribute a sample may carry, for the entries drawn as
  // features.
  const std::initializer_list<const wchar_t*> keys = {L"Name",  L"Name1", L"DTG",   L"DTG1", L"Location", L"Info",
                                                      L"Info1", L"Info2", L"Type", L"Direction", L"Speed", L"Quantity"};
  std::map<vexoGeometryType, CComPtr<IFeatureClass>> classes;
  for (vexoGeometryType shape : {vexoGeometryPoint, vexoGeometryPolyline, vexoGeometryPolygon})
    classes[shape] = NewFeatureClass(shape, 15, L"Symbol_ID", keys, 40);

  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  std::map<std::string, size_t> perRenderer;
  for (size_t e = 0; e < entries.size(); ++e) {
    IGraphicDef* entry = entries[e];
    const Owner& owner = owners[e];
    const std::wstring code = CodeOf(entry);
    const bool metoc = SchemeOf(entry) == L"W";
    const std::vector<quol2525BAffiliationsEnum> affiliations =
        metoc ? std::vector<quol2525BAffiliationsEnum>{MetocCategoryOf(entry)}
              : std::vector<quol2525BAffiliationsEnum>{quolAffiliationFriend, quolAffiliationHostile,
                                                       quolAffiliationNeutral, quolAffiliationUnknown};
    for (quol2525BAffiliationsEnum affiliation : affiliations) {
      SCOPED_TRACE(owner.name + " " + Narrow(code));
      ITacticalElementPtr sample;
      ASSERT_EQ(S_OK, IConstructTacticalElementPtr(all)->ReturnSampleElement(
                          affiliation, quolEchelonBattalion, entry, bounds, Point(0, 0), VARIANT_FALSE, &sample));
      ASSERT_TRUE(sample);
      IGeometryPtr shape;
      sample->get_Shape(&shape);
      ASSERT_TRUE(shape);
      vexoGeometryType type = vexoGeometryNull;
      shape->get_GeometryType(&type);
      if (owner.shape != vexoGeometryNull) {
        EXPECT_EQ(owner.shape, type);
      }
      if (metoc) {
        // A wind plot needs its speed and direction.
        IPropertySetPtr properties;
        sample->get_PropertySet(&properties);
        properties->SetProperty(CComBSTR(L"Speed"), CComVariant(L"25"));
        properties->SetProperty(CComBSTR(L"Direction"), CComVariant(L"270"));
      }
      for (wchar_t status : {L'P', L'A'}) {
        std::wstring id = MessageOf(sample);
        ASSERT_EQ(15u, id.size());
        id[3] = status;
        sample->put_MessageString(CComBSTR(id.c_str()));
        SCOPED_TRACE(Narrow(id));
        // The entry's own identifier in the standard: its code (and scheme: a private sample is a "G" one).
        EXPECT_EQ(code, id.substr(4, 6));
        // The children of the shape's list accepting the identifier in their standard, in asking order; none
        // for an identifier without counterpart, which the renderer draws itself.
        const std::wstring childId = ForChildren(id);
        std::vector<std::string> accepting;
        if (!childId.empty()) {
          sample->put_MessageString(CComBSTR(childId.c_str()));
          for (const auto& [name, child] : children[type])
            if (Accepts(child, sample)) accepting.push_back(name);
          sample->put_MessageString(CComBSTR(id.c_str()));
        }
        ASSERT_TRUE(Accepts(all, sample));
        EXPECT_EQ(id, MessageOf(sample));
        const std::string by = ExpectDrawn(Build(all, sample, 2, 1.5));
        EXPECT_EQ(id, MessageOf(sample));
        EXPECT_EQ(accepting.empty() ? self : accepting.front(), by);
        ++perRenderer[by];
        if (affiliation != affiliations.front() || status != L'P') continue;
        // The same as a stored feature (its identifier field written back after the check and the drawing).
        SCOPED_TRACE("feature");
        IFeaturePtr feature = AddFeature(classes[type], shape, id.c_str()).p;
        IPropertySetPtr properties;
        sample->get_PropertySet(&properties);
        for (const wchar_t* key : keys) {
          CComVariant value;
          if (properties->GetProperty(CComBSTR(key), &value) != S_OK) continue;
          LONG index = -1;
          classes[type]->FindField(CComBSTR(key), &index);
          EXPECT_EQ(S_OK, feature->put_Value(index, value)) << Narrow(key);
        }
        ASSERT_EQ(S_OK, feature->Store());
        auto storedId = [&] {
          LONG index = -1;
          classes[type]->FindField(CComBSTR(L"Symbol_ID"), &index);
          CComVariant value;
          feature->get_Value(index, &value);
          return value.vt == VT_BSTR ? Text(CComBSTR(value.bstrVal)) : std::wstring();
        };
        VARIANT_BOOL accepted = VARIANT_FALSE;
        EXPECT_EQ(S_OK, all->CanRenderFeature(feature, &accepted));
        EXPECT_EQ(VARIANT_TRUE, accepted);
        EXPECT_EQ(id, storedId());
        EXPECT_EQ(by, ExpectDrawn(Build(all, feature, 2, 1.5)));
        EXPECT_EQ(id, storedId());
      }
    }
  }
  EXPECT_EQ(standard.ownGraphics * 8, perRenderer[self]);
}

// The area codes (MIL-STD-2525B's, and APP-6A's own graphics) whose vertices take their roles from their places,
// and the side that places them: 0 the first, 1 the second, -1 the closing side. Others read them in sequence
// (the storm's centre first, the group's name from vertex 0, "UXO" on the middle and last sides), which
// holds only one way round.
struct PlacedRoles {
  const char* code;
  std::optional<int> side;
};
const PlacedRoles kPlacedRoles[] = {
    {"H-----", 0},  {"Y-----", 0},  {"C-----", 0},  {"X-----", 0},  {"P-----", 0},  {"J-----", 0},
    {"BDE---", 0},  {"BDD---", 0},  {"BDI---", 0},  {"BCE---", 0},  {"BCD---", 0},  {"OAF---", 1},
    {"OAS---", 1},  {"GAS---", 1},  {"OFG---", 1},  {"BCA---", 1},  {"BCB---", 1},  {"SLB---", -1},
    {"DAB---", -1}, {"DABP--", -1}, {"SP----", -1}, {"NL----", -1}, {"AS----", -1}, {"MMPSF-", -1},
    {"MMPSE-", -1}, {"MMPBL-", -1}, {"MMPBO-", -1}, {"FAZT--", -1}, {"FAZU--", -1}, {"FARS--", -1},
    {"FARU--", -1}, {"WSTSWA", std::nullopt}, {"ATG---", std::nullopt}, {"OU----", std::nullopt},
};

const PlacedRoles* PlacedRolesOf(const std::string& code) {
  for (const PlacedRoles& row : kPlacedRoles)
    if (code == row.code) return &row;
  return nullptr;
}

// A ring's vertices without the closing one, and its twice signed area (counter-clockwise positive).
std::vector<XY> OpenRing(const Part& closed) {
  std::vector<XY> ring(closed.begin(), closed.end());
  if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y) ring.pop_back();
  return ring;
}
double TwiceArea(const std::vector<XY>& ring) {
  double sum = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    const XY& a = ring[i];
    const XY& b = ring[(i + 1) % ring.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// The ring run the other way round with the same roles: reversed about the side that places them (vertex i of
// the reversed ring is vertex 2k + 1 - i), or, without roles, about vertex 0.
std::vector<XY> OtherWayRound(const std::vector<XY>& ring, const PlacedRoles* roles) {
  const long n = static_cast<long>(ring.size());
  const long k = roles ? (*roles->side < 0 ? n + *roles->side : *roles->side) : 0;
  const long first = roles ? 2 * k + 1 : 0;
  std::vector<XY> other;
  for (long i = 0; i < n; ++i) other.push_back(ring[static_cast<size_t>(((first - i) % n + n) % n)]);
  return other;
}

std::string Wkt(const std::vector<XY>& ring) {
  std::string text = "POLYGON ((";
  char number[64];
  for (size_t i = 0; i <= ring.size(); ++i) {
    const XY& v = ring[i % ring.size()];
    std::snprintf(number, sizeof number, "%s%.17g %.17g", i ? "," : "", v.x, v.y);
    text += number;
  }
  return text + "))";
}

// The file kinds users draw from: what the translator writes, its arguments, and the factory that opens it.
struct FileKind {
  const char* label;
  const char* written;
  std::vector<std::string> arguments;
  const CLSID* factory;
};

// Each area entry's sample ring, clockwise, is written with its texts into every kind of file, and so is the
// ring run the other way round (with the same roles, or about vertex 0): the features draw as the element
// of the clockwise ring does, and one read in sequence as the element of the ring as it was written.
TEST_P(CatalogueSweepTest, EveryAreaDrawsFromFilesAsDigitisedEitherWayRound) {
  const Standard& standard = GetParam();
  convert = Create<IConvertSymbolID>(CLSID_ConvertSymbolID);
  ICacheRendererPtr all = Renderer(*standard.all);
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  using Drawing = std::vector<std::vector<Part>>;  // the parts of each geometry of a graphic
  auto drawingOf = [&](IUnknown* source) {
    const Built built = Build(all, source, 2, 1.5);
    Drawing drawing;
    for (LONG i = 0; i < built.set.GeometryCount(); ++i) drawing.push_back(PartsOf(built.set.Geometry(i)));
    return drawing;
  };
  auto polygonOf = [&](const std::vector<XY>& ring) {
    IGeometryCollectionPtr polygon = Create<IGeometryCollection>(CLSID_Polygon).p;
    IPointCollectionPtr points = Create<IPointCollection>(CLSID_Ring).p;
    for (size_t i = 0; i <= ring.size(); ++i) points->AddPoint(Point(ring[i % ring.size()].x, ring[i % ring.size()].y));
    polygon->AddGeometry(IGeometryPtr(points));
    return IGeometryPtr(polygon);
  };
  const std::vector<std::string> columns = {"Name", "Name1", "DTG", "DTG1", "Location", "Info", "Info1", "Info2",
                                            "Type", "Direction", "Speed", "Quantity"};
  std::string header = "WKT,Symbol_ID";
  for (const std::string& column : columns) header += "," + column;
  std::string clockwise = header + "\n", otherWay = header + "\n";
  std::vector<std::string> ids;
  std::vector<Drawing> expectedClockwise, expectedOtherWay;
  for (const IGraphicDefPtr& entry : Entries(all)) {
    IGeometryPtr shape;
    vexoGeometryType type = vexoGeometryNull;
    ITacticalElementPtr sample = SampleOf(all, entry, quolAffiliationFriend, bounds, shape, &type);
    ASSERT_TRUE(sample);
    if (type != vexoGeometryPolygon) continue;
    const std::string id = Narrow(MessageOf(sample));
    const std::wstring childId = ForChildren(MessageOf(sample));
    const PlacedRoles* roles = PlacedRolesOf(Narrow((childId.empty() ? MessageOf(sample) : childId).substr(4, 6)));
    const bool sequence = roles && !roles->side;
    const std::vector<Part> rings = PartsOf(shape);
    ASSERT_EQ(1u, rings.size()) << id;
    std::vector<XY> ring = OpenRing(rings.front());
    if (TwiceArea(ring) > 0) ring = OtherWayRound(ring, sequence ? nullptr : roles);
    const std::vector<XY> other = OtherWayRound(ring, sequence ? nullptr : roles);
    // The element's texts, and the same in the feature's fields.
    IPropertySetPtr properties;
    sample->get_PropertySet(&properties);
    std::string fields;
    for (const std::string& column : columns) {
      const CComBSTR key(std::wstring(column.begin(), column.end()).c_str());
      CComVariant value;
      if (properties->GetProperty(key, &value) != S_OK || value.vt != VT_BSTR || SysStringLen(value.bstrVal) == 0) {
        value = column == "Name" ? L"ALPHA" : column == "Name1" ? L"BRAVO" : column == "DTG" ? L"081200Z" : L"";
        properties->SetProperty(key, value);
      }
      fields += "," + Narrow(CComBSTR(value.bstrVal));
    }
    sample->putref_Shape(polygonOf(ring));
    expectedClockwise.push_back(drawingOf(sample));
    if (sequence) sample->putref_Shape(polygonOf(other));
    expectedOtherWay.push_back(drawingOf(sample));
    EXPECT_FALSE(expectedClockwise.back().empty()) << id << " draws nothing";
    clockwise += "\"" + Wkt(ring) + "\"," + id + fields + "\n";
    otherWay += "\"" + Wkt(other) + "\"," + id + fields + "\n";
    ids.push_back(id);
  }
  ASSERT_FALSE(ids.empty());

  const std::vector<FileKind> kinds = {
      {"GeoPackage", "areas.gpkg", {"-f", "GPKG"}, &CLSID_AccessWorkspaceFactory},
      {"GeoJSON", "areas.geojson", {"-f", "GeoJSON"}, &CLSID_GeoJSONWorkspaceFactory},
      // GDAL's shapefile writer turns a counter-clockwise ring round (keeping vertex 0) unless told not to, as
      // other writers do not.
      {"Shapefile", "shapes", {"-f", "ESRI Shapefile", "--config", "SHAPE_REWIND_ON_WRITE", "NO"},
       &CLSID_ShapefileWorkspaceFactory}};
  auto drawFile = [&](const FileKind& kind, bool clockwiseRings) {
    const std::filesystem::path place = folder->Path() / (std::string(kind.label) + (clockwiseRings ? "-cw" : "-ccw"));
    std::filesystem::create_directories(place);
    testsupport::WriteText((place / "areas.csv").string(), clockwiseRings ? clockwise : otherWay);
    std::vector<std::string> arguments = kind.arguments;
    arguments.insert(arguments.end(), {"-a_srs", "EPSG:4326", "-nln", "areas"});
    EXPECT_EQ("", testsupport::Ogr2Ogr(arguments, (place / kind.written).string(), (place / "areas.csv").string()));
    CComPtr<IWorkspace> workspace;
    EXPECT_EQ(S_OK, Create<IWorkspaceFactory>(*kind.factory)
                        ->OpenFromFile(CComBSTR((place / kind.written).wstring().c_str()), 0, &workspace));
    CComPtr<IFeatureClass> areas;
    if (workspace) CComQIPtr<IFeatureWorkspace>(workspace)->OpenFeatureClass(CComBSTR(L"areas"), &areas);
    std::vector<Drawing> drawings;
    CComPtr<IFeatureCursor> cursor;
    if (!areas || FAILED(areas->Search(nullptr, VARIANT_FALSE, &cursor))) return drawings;
    for (IFeaturePtr feature; cursor->NextFeature(&feature) == S_OK;) drawings.push_back(drawingOf(feature));
    return drawings;
  };
  auto same = [](const Drawing& a, const Drawing& b) {
    if (a.size() != b.size()) return false;
    for (size_t g = 0; g < a.size(); ++g) {
      if (a[g].size() != b[g].size()) return false;
      for (size_t p = 0; p < a[g].size(); ++p) {
        if (a[g][p].size() != b[g][p].size()) return false;
        for (size_t v = 0; v < a[g][p].size(); ++v)
          if (std::abs(a[g][p][v].x - b[g][p][v].x) > 1e-6 || std::abs(a[g][p][v].y - b[g][p][v].y) > 1e-6)
            return false;
      }
    }
    return true;
  };
  for (const FileKind& kind : kinds)
    for (bool clockwiseRings : {true, false}) {
      const std::vector<Drawing> drawings = drawFile(kind, clockwiseRings);
      ASSERT_EQ(ids.size(), drawings.size()) << kind.label;
      const std::vector<Drawing>& expected = clockwiseRings ? expectedClockwise : expectedOtherWay;
      std::string unlike;
      for (size_t i = 0; i < ids.size(); ++i)
        if (!same(expected[i], drawings[i])) unlike += " " + ids[i];
      EXPECT_EQ("", unlike) << kind.label << (clockwiseRings ? " clockwise" : " the other way round");
    }
}

// Every line and area entry, its sample carried into longitudes and latitudes across the antimeridian (a tenth
// of a degree a sample unit, from 175 E to 175 W, at 52 N and 17 S), is accepted and drawn whole by its family as
// the same sample west of it is: judged the short way round, as a map draws it, not across the world.
TEST_P(CatalogueSweepTest, EveryLineAndAreaAcrossTheAntimeridianIsDrawnAsWestOfIt) {
  const Standard& standard = GetParam();
  ICacheRendererPtr all = Renderer(*standard.all);
  IEnvelopePtr bounds = Create<IEnvelope>(CLSID_Envelope).p;
  bounds->PutCoords(-50, -25, 50, 25);
  ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment).p;
  IGeographicCoordinateSystemPtr wgs84;
  ASSERT_EQ(S_OK, factory->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84));
  auto carried = [&](IGeometry* shape, double east, double north) {
    IClonePtr copy;
    EXPECT_EQ(S_OK, IClonePtr(shape)->Clone(&copy));
    IPointCollectionPtr points(copy);
    LONG count = 0;
    points->get_PointCount(&count);
    for (LONG i = 0; i < count; ++i) {
      IPointPtr vertex = Point(0, 0);
      points->QueryPoint(i, vertex);
      double x = 0, y = 0;
      vertex->QueryCoords(&x, &y);
      double longitude = east + 0.1 * x;
      if (longitude > 180) longitude -= 360;
      vertex->PutCoords(longitude, north + 0.1 * y);
      points->UpdatePoint(i, vertex);
    }
    IGeometryPtr geometry(copy);
    geometry->putref_SpatialReference(ISpatialReferencePtr(wgs84));
    return geometry;
  };
  // Drawn as the globe's 3D pass draws them: on a display without a reference, its view about the antimeridian.
  screen = std::make_unique<testsupport::TestDisplay>(100, 100, 170, -30, 190, 60);
  size_t drawn = 0;
  for (const IGraphicDefPtr& entry : Entries(all)) {
    IGeometryPtr shape;
    vexoGeometryType type = vexoGeometryNull;
    ITacticalElementPtr sample = SampleOf(all, entry, quolAffiliationHostile, bounds, shape, &type);
    ASSERT_TRUE(sample);
    if (type != vexoGeometryPolyline && type != vexoGeometryPolygon) continue;
    SCOPED_TRACE(Narrow(MessageOf(sample)));
    for (double north : {52.0, -17.0}) {
      SCOPED_TRACE(north);
      sample->putref_Shape(carried(shape, 170, north));
      const bool west = Accepts(all, sample);
      sample->putref_Shape(carried(shape, 180, north));
      quolRendererStatusEnum status = quolRendererStatusOK;
      EXPECT_EQ(west, Accepts(all, sample, &status)) << "status " << status;
      if (!west) continue;
      ExpectDrawn(Build(all, sample, 0.2, 0.15));
      ++drawn;
    }
  }
  EXPECT_GT(drawn, 200u);
}

INSTANTIATE_TEST_SUITE_P(Standards, CatalogueSweepTest, ::testing::Values(k2525B, kAPP6A),
                         [](const ::testing::TestParamInfo<Standard>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace c2generaltest
