// quolmap sample-data: a GeoPackage of force elements to draw maps from: friendly, hostile, neutral and
// unknown units, equipment and installations of several echelons in a geographic coordinate system, with
// groups that stand close enough together to stack and to be moved aside behind leaders; and the general
// command-and-control graphics of the same area.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace samplecommand {

constexpr wchar_t kSampleClass[] = L"force_elements";
constexpr LONG kSampleNameLength = 40;
constexpr LONG kSampleIdLength = 15;

struct SampleUnit {
  double longitude;
  double latitude;
  const wchar_t* symbolId;
  const wchar_t* name;
};

// A brigade area west of a river line, the enemy east of it; two crowded groups (a headquarters site and
// a crossing point) hold several symbols within a few hundred metres.
const std::vector<SampleUnit>& SampleUnits() {
  static const std::vector<SampleUnit> units = {
      {10.020, 50.060, L"SFGPUCI----H---", L"1st Infantry Brigade"},
      {10.060, 50.080, L"SFGPUCI----F---", L"1-10 Infantry Battalion"},
      {10.060, 50.030, L"SFGPUCA----F---", L"2-10 Armor Battalion"},
      {10.090, 50.095, L"SFGPUCI----E---", L"A Company"},
      {10.095, 50.065, L"SFGPUCI----E---", L"B Company"},
      {10.100, 50.040, L"SFGPUCR----D---", L"Scout Platoon"},
      {10.000, 50.020, L"SFGPUCF----F---", L"1-5 Field Artillery Battalion"},
      {9.980, 50.050, L"SFGPUSS----F---", L"Brigade Support Battalion"},
      {10.035, 50.000, L"SFGPEWM----H---", L"Mortar section"},
      // The headquarters site: four symbols within a few hundred metres.
      {10.040, 50.110, L"SFGPUH-----H---", L"Brigade HQ"},
      {10.0415, 50.1105, L"SFGPUUS----E---", L"Signal Company"},
      {10.0405, 50.1090, L"SFGPUCD----D---", L"Air Defense Platoon"},
      {10.0420, 50.1095, L"SFGPUSM----E---", L"Medical Company"},
      // The crossing point: friendly engineers and the enemy across the river.
      {10.130, 50.060, L"SFGPUCE----E---", L"Engineer Company"},
      {10.1340, 50.0620, L"SFGPUCEC---D---", L"Bridging Platoon"},
      {10.1325, 50.0570, L"SFGPUCE----D---", L"Sapper Platoon"},
      {10.160, 50.070, L"SHGPUCI----F---", L"Enemy Motor Rifle Battalion"},
      {10.175, 50.040, L"SHGPUCA----E---", L"Enemy Tank Company"},
      {10.190, 50.090, L"SHGPUCF----F---", L"Enemy Artillery Battalion"},
      {10.165, 50.010, L"SHGPUCR----D---", L"Enemy Reconnaissance Platoon"},
      {10.150, 50.120, L"SNGPUCI----E---", L"Neutral Militia"},
      {10.120, 49.990, L"SUGPUCI----E---", L"Unidentified Company"},
      {10.010, 50.100, L"SFGPIBA----H---", L"Airfield"},
  };
  return units;
}

// The general command-and-control graphics of the same area: the brigade's boundaries and phase lines, the
// forward line of own troops along the river with the line of contact south of the crossing, the crossings,
// battle positions, areas and zones, observation posts; every identifier of the family once at least; an axis
// of advance across the river and a direction of attack south of the crossing; and some command-and-control
// points (checkpoint, contact point, decision point, point of departure, navigational reference, air control
// point, target reference).
struct SampleGraphic {
  std::vector<std::pair<double, double>> vertices;  // longitude, latitude
  const wchar_t* symbolId;
  const wchar_t* name;
  const wchar_t* name1;
  const wchar_t* dtg;
};

const std::vector<SampleGraphic>& SampleAreas() {
  static const std::vector<SampleGraphic> areas = {
      {{{9.950, 50.135}, {10.115, 50.135}, {10.115, 49.975}, {9.950, 49.975}}, L"GFGPSAO----H--X", L"IRON", L"", L""},
      {{{9.990, 50.070}, {10.030, 50.070}, {10.030, 50.085}, {9.990, 50.085}}, L"GFGPGAA----F--X", L"OAK", L"", L""},
      {{{10.155, 50.050}, {10.185, 50.050}, {10.185, 50.075}, {10.155, 50.075}}, L"GFGPGAE-------X", L"VIPER", L"", L""},
      {{{10.150, 49.995}, {10.180, 49.995}, {10.180, 50.020}, {10.150, 50.020}}, L"GFGPDAE-------X", L"COBRA", L"", L"081500Z"},
      {{{10.080, 50.090}, {10.080, 50.102}, {10.100, 50.102}, {10.100, 50.090}}, L"GFGPDAB----E--X", L"BP 11", L"", L""},
      {{{10.080, 50.052}, {10.080, 50.064}, {10.100, 50.064}, {10.100, 50.052}}, L"GFGPDABP---E--X", L"BP 12", L"", L""},
      {{{10.200, 50.060}, {10.200, 50.072}, {10.215, 50.072}, {10.215, 50.060}}, L"GHGPDAB----E--X", L"", L"", L""},
      {{{9.960, 50.110}, {9.975, 50.110}, {9.975, 50.120}, {9.960, 50.120}}, L"GFGPGAD-------X", L"EAGLE", L"", L""},
      {{{9.960, 50.090}, {9.975, 50.090}, {9.975, 50.100}, {9.960, 50.100}}, L"GFGPGAX-------X", L"HAWK", L"", L""},
      {{{9.960, 50.000}, {9.975, 50.000}, {9.975, 50.010}, {9.960, 50.010}}, L"GFGPGAL-------X", L"ROBIN", L"", L""},
      {{{9.960, 50.020}, {9.975, 50.020}, {9.975, 50.030}, {9.960, 50.030}}, L"GFGPGAP-------X", L"WREN", L"", L""},
      {{{10.170, 50.100}, {10.195, 50.100}, {10.195, 50.118}, {10.170, 50.118}}, L"GFGPOAO-------X", L"LION", L"", L""},
      // The weather: fog ahead of the cold front.
      {{{9.975, 49.985}, {10.045, 49.985}, {10.045, 50.030}, {9.975, 50.030}}, L"WA--BAFG-------", L"FOG", L"", L""},
  };
  return areas;
}

const std::vector<SampleGraphic>& SampleLines() {
  static const std::vector<SampleGraphic> lines = {
      {{{9.940, 50.140}, {10.060, 50.142}, {10.230, 50.138}}, L"GFGPGLB----H--X", L"1 BDE", L"3 BDE", L""},
      {{{9.940, 49.970}, {10.060, 49.968}, {10.230, 49.972}}, L"GFGPGLB----H--X", L"2 BDE", L"1 BDE", L""},
      {{{9.955, 50.050}, {10.030, 50.047}, {10.110, 50.050}}, L"GFGPGLB2---F--X", L"1-10", L"2-10", L""},
      // Drawn north to south: the half circles bulge east, towards the enemy.
      {{{10.120, 50.135}, {10.124, 50.100}, {10.125, 50.068}}, L"GFGPGLF-------X", L"", L"", L"081200Z"},
      {{{10.125, 50.052}, {10.122, 50.020}, {10.120, 49.980}}, L"GFGPGLC-------X", L"", L"", L""},
      {{{10.070, 50.135}, {10.072, 50.060}, {10.070, 49.980}}, L"GFGPGLP-------X", L"AMBER", L"", L""},
      {{{10.150, 50.135}, {10.152, 50.060}, {10.150, 49.980}}, L"GFGPGLP-------X", L"BLUE", L"", L"090600Z"},
      {{{9.985, 50.135}, {9.987, 50.060}, {9.985, 49.980}}, L"GFGPGLL-------X", L"RED", L"", L""},
      {{{10.118, 50.060}, {10.140, 50.060}, {10.129, 50.063}}, L"GFMPBCB-------X", L"", L"", L""},
      {{{10.118, 50.090}, {10.140, 50.090}, {10.129, 50.094}}, L"GFMPBCA-------X", L"X-1", L"", L""},
      {{{10.100, 50.000}, {10.114, 50.000}, {10.107, 50.003}}, L"GFMPOFG-------X", L"", L"", L""},
      {{{10.100, 50.025}, {10.116, 50.025}}, L"GFMPBCL-------X", L"L1", L"", L""},
      // Attack arrows run from the tail to the tip; the last point lies back beside the tip and sets the width.
      {{{10.030, 50.085}, {10.080, 50.092}, {10.125, 50.090}, {10.170, 50.085}, {10.158, 50.093}},
       L"GFGPOLAGM-----X", L"IRON", L"", L"090500Z"},
      {{{10.070, 50.030}, {10.155, 50.022}, {10.146, 50.027}}, L"GFGPOLKGS-----X", L"STEEL", L"", L""},
      // The weather: a cold front coming in from the west (drawn south to north: its teeth point east) under a
      // jet stream.
      {{{9.962, 49.985}, {9.950, 50.030}, {9.958, 50.080}, {9.945, 50.125}}, L"WA--PFC--------", L"", L"", L""},
      {{{9.950, 50.146}, {10.050, 50.150}, {10.150, 50.146}, {10.225, 50.150}}, L"WA--WJ---------", L"", L"", L""},
  };
  return lines;
}

const std::vector<SampleGraphic>& SamplePoints() {
  static const std::vector<SampleGraphic> points = {
      {{{10.112, 50.118}}, L"GFGPDPO-------X", L"OP 1", L"", L""},
      {{{10.110, 50.038}}, L"GFGPDPOC------X", L"COP 2", L"", L""},
      {{{10.108, 50.082}}, L"GFGPDPOR------X", L"OP 3", L"", L""},
      {{{10.105, 50.010}}, L"GFGPDPOF------X", L"FO 4", L"", L""},
      // Command-and-control points along the brigade's road to the river.
      {{{10.040, 50.125}}, L"GFGPGPPK------X", L"5", L"", L""},
      {{{10.060, 50.095}}, L"GFGPGPPC------X", L"7", L"", L""},
      {{{10.000, 50.040}}, L"GFGPGPPD------X", L"1", L"", L"081400Z"},
      {{{10.045, 50.010}}, L"GFGPOPP-------X", L"ALPHA", L"", L""},
      {{{10.020, 49.990}}, L"GFGPGPRN------X", L"NR 7", L"", L""},
      {{{9.970, 50.060}}, L"GFGPAPP-------X", L"HOOK", L"", L""},
      {{{10.200, 50.030}}, L"GFGPDPT-------X", L"AB1001", L"", L""},
  };
  return points;
}

// The weather observed at a few points: wind plots (speed in knots, direction in degrees the wind blows
// from) behind and ahead of the cold front, the low the front belongs to and a rain shower.
struct SampleWeatherPoint {
  double longitude;
  double latitude;
  const wchar_t* symbolId;
  const wchar_t* name;
  std::optional<double> speed;
  std::optional<double> direction;
};

const std::vector<SampleWeatherPoint>& SampleWeatherPoints() {
  static const std::vector<SampleWeatherPoint> points = {
      {9.948, 50.100, L"WA--WP---------", L"", 25, 300},
      {9.950, 50.010, L"WA--WP---------", L"", 20, 290},
      {10.215, 49.985, L"WA--WP---------", L"", 10, 190},
      {10.215, 50.120, L"WA--WP---------", L"", 15, 200},
      {9.945, 50.128, L"WA--PL---------", L"", {}, {}},
      {10.025, 50.026, L"WA--WSRSL------", L"", {}, {}},
  };
  return points;
}

const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"out", 0, "FILE", false,
       "the GeoPackage file to write, or a file geodatabase when it ends in .gdb; one that exists\nis left as it is unless --overwrite is given"},
      {"overwrite", 0, nullptr, false, "replace the GeoPackage or file geodatabase of --out when it exists, with all its classes"},
      kRegistryOption,
  };
  return options;
}

void Help() {
  std::printf(
      "usage: quolmap sample-data --out FILE.gpkg|DIR.gdb [options]\n"
      "\n"
      "Writes a GeoPackage (or file geodatabase) holding the point feature class \"force_elements\" (fields NAME and Symbol_ID)\n"
      "in WGS 84: friendly, hostile, neutral and unknown force elements of several echelons, some of them\n"
      "crowded together; and the general command-and-control graphics of the same area in the classes\n"
      "\"c2_areas\", \"c2_lines\" and \"c2_points\" (fields NAME, NAME1, DTG and Symbol_ID): boundaries, phase\n"
      "and light lines, the forward line of own troops and the line of contact, crossings, battle positions,\n"
      "areas, zones and observation posts, an axis of advance and a direction of attack, and command-and-control\n"
      "points, with the weather of the day: a cold front, a jet stream and an area of fog; and in the class\n"
      "\"weather_points\" (fields NAME, Speed, Direction and Symbol_ID) wind plots with their speed in knots and\n"
      "the direction the wind blows from, a low and a rain shower. Draw them with \"quolmap map\".\n"
      "\n"
      "options:\n%s\n"
      "exit status:\n"
      "  0  the sample data written\n"
      "  1  nothing written: --out exists and --overwrite is not given, it cannot be written, or the\n"
      "     libraries cannot be used\n"
      "  2  wrong command line\n"
      "\n%s",
      quolapp::OptionsHelp(Options()).c_str(), quolapp::RegistryHelp());
}

template <class I>
CComPtr<I> MakeObject(REFCLSID clsid) {
  CComPtr<I> object;
  platform::ThrowIfFailed(platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

void AddField(IFieldsEdit* fields, const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
  CComPtr<IFieldEdit> field = MakeObject<IFieldEdit>(CLSID_Field);
  field->put_Name(CComBSTR(name));
  field->put_Type(type);
  field->put_Length(length);
  if (shape) field->putref_GeometryDef(shape);
  platform::ThrowIfFailed(fields->AddField(CComQIPtr<IField>(field)));
}

// A new feature class of the geometry type in WGS 84 with the symbol-identifier field and the text fields.
CComPtr<IFeatureClass> NewSampleClass(IFeatureWorkspace* features, const wchar_t* name, LONG geometryType,
                                      IGeographicCoordinateSystem* wgs84, std::initializer_list<const wchar_t*> texts,
                                      std::initializer_list<const wchar_t*> numbers = {}) {
  CComPtr<IFieldsEdit> fields = MakeObject<IFieldsEdit>(CLSID_Fields);
  AddField(fields, L"OBJECTID", vexoFieldTypeOID, 4, nullptr);
  CComPtr<IGeometryDefEdit> shape = MakeObject<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(geometryType);
  shape->putref_SpatialReference(wgs84);
  AddField(fields, L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  for (const wchar_t* text : texts) AddField(fields, text, vexoFieldTypeString, kSampleNameLength, nullptr);
  for (const wchar_t* number : numbers) AddField(fields, number, vexoFieldTypeDouble, 8, nullptr);
  AddField(fields, L"Symbol_ID", vexoFieldTypeString, kSampleIdLength, nullptr);
  CComPtr<IFeatureClass> featureClass;
  platform::ThrowIfFailed(features->CreateFeatureClass(CComBSTR(name), CComQIPtr<IFields>(fields), nullptr, nullptr,
                                                       vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &featureClass));
  return featureClass;
}

// Stores a feature of the shape with the values of the named fields.
void StoreSample(IFeatureClass* featureClass, IGeometry* shape,
                 std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values) {
  CComPtr<IFeature> feature;
  platform::ThrowIfFailed(featureClass->CreateFeature(&feature));
  platform::ThrowIfFailed(feature->putref_Shape(shape));
  for (auto [field, value] : values) {
    LONG index = -1;
    featureClass->FindField(CComBSTR(field), &index);
    platform::ThrowIfFailed(feature->put_Value(index, CComVariant(value)));
  }
  platform::ThrowIfFailed(feature->Store());
}

CComPtr<IPoint> SamplePoint(double longitude, double latitude, IGeographicCoordinateSystem* wgs84) {
  CComPtr<IPoint> point = MakeObject<IPoint>(CLSID_Point);
  point->PutCoords(longitude, latitude);
  CComQIPtr<IGeometry>(point)->putref_SpatialReference(CComQIPtr<ISpatialReference>(wgs84));
  return point;
}

// The weather points with their wind in number fields ("Speed", "Direction"), left null where a point has none.
void WriteWeatherPoints(IFeatureWorkspace* features, IGeographicCoordinateSystem* wgs84) {
  CComPtr<IFeatureClass> featureClass =
      NewSampleClass(features, L"weather_points", vexoGeometryPoint, wgs84, {L"NAME"}, {L"Speed", L"Direction"});
  for (const SampleWeatherPoint& point : SampleWeatherPoints()) {
    CComPtr<IFeature> feature;
    platform::ThrowIfFailed(featureClass->CreateFeature(&feature));
    CComQIPtr<IGeometry> shape(SamplePoint(point.longitude, point.latitude, wgs84));
    platform::ThrowIfFailed(feature->putref_Shape(shape));
    const std::pair<const wchar_t*, CComVariant> values[] = {
        {L"NAME", CComVariant(point.name)},
        {L"Symbol_ID", CComVariant(point.symbolId)},
        {L"Speed", point.speed ? CComVariant(*point.speed) : CComVariant()},
        {L"Direction", point.direction ? CComVariant(*point.direction) : CComVariant()},
    };
    for (const auto& [field, value] : values) {
      LONG index = -1;
      featureClass->FindField(CComBSTR(field), &index);
      CComVariant stored = value;
      if (stored.vt == VT_EMPTY) stored.vt = VT_NULL;
      platform::ThrowIfFailed(feature->put_Value(index, stored));
    }
    platform::ThrowIfFailed(feature->Store());
  }
}

void WriteSampleGraphics(IFeatureWorkspace* features, const wchar_t* name, LONG geometryType, REFCLSID shapeClass,
                         const std::vector<SampleGraphic>& graphics, IGeographicCoordinateSystem* wgs84) {
  CComPtr<IFeatureClass> featureClass = NewSampleClass(features, name, geometryType, wgs84, {L"NAME", L"NAME1", L"DTG"});
  for (const SampleGraphic& graphic : graphics) {
    CComPtr<IGeometry> shape;
    if (geometryType == vexoGeometryPoint) {
      shape = CComQIPtr<IGeometry>(SamplePoint(graphic.vertices[0].first, graphic.vertices[0].second, wgs84));
    } else {
      CComPtr<IPointCollection> vertices = MakeObject<IPointCollection>(shapeClass);
      for (auto [longitude, latitude] : graphic.vertices) vertices->AddPoint(SamplePoint(longitude, latitude, wgs84));
      if (geometryType == vexoGeometryPolygon)
        vertices->AddPoint(SamplePoint(graphic.vertices[0].first, graphic.vertices[0].second, wgs84));
      shape = CComQIPtr<IGeometry>(vertices);
      shape->putref_SpatialReference(CComQIPtr<ISpatialReference>(wgs84));
    }
    StoreSample(featureClass, shape,
                {{L"NAME", graphic.name}, {L"NAME1", graphic.name1}, {L"DTG", graphic.dtg}, {L"Symbol_ID", graphic.symbolId}});
  }
}

HRESULT WriteSample(const std::filesystem::path& path) {
  return platform::ComInvoke([&]() -> HRESULT {
    const bool fileGdb = path.extension() == ".gdb";
    CComPtr<IWorkspaceFactory> factory =
        MakeObject<IWorkspaceFactory>(fileGdb ? CLSID_FileGDBWorkspaceFactory : CLSID_AccessWorkspaceFactory);
    CComPtr<IWorkspaceName> name;
    // The path's bytes are UTF-8, whatever the process's locale.
    const std::wstring parent = path.has_parent_path() ? platform::WidenUtf8(path.parent_path().string()) : L".";
    platform::ThrowIfFailed(factory->Create(CComBSTR(parent.c_str()),
                                            CComBSTR(platform::WidenUtf8(path.filename().string()).c_str()), nullptr, 0,
                                            &name));
    CComPtr<IWorkspace> workspace;
    platform::ThrowIfFailed(factory->OpenFromFile(CComBSTR(platform::WidenUtf8(path.string()).c_str()), 0, &workspace));
    // Written in one edit session: a GeoPackage writes each feature stored outside one to the disk on its own.
    CComQIPtr<IWorkspaceEdit> session(workspace);
    if (session) platform::ThrowIfFailed(session->StartEditing(VARIANT_FALSE));
    CComQIPtr<IFeatureWorkspace> features(workspace);
    CComPtr<ISpatialReferenceFactory> references =
        MakeObject<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
    CComPtr<IGeographicCoordinateSystem> wgs84;
    platform::ThrowIfFailed(references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84));
    WriteSampleGraphics(features, L"c2_areas", vexoGeometryPolygon, CLSID_Polygon, SampleAreas(), wgs84);
    WriteSampleGraphics(features, L"c2_lines", vexoGeometryPolyline, CLSID_Polyline, SampleLines(), wgs84);
    WriteSampleGraphics(features, L"c2_points", vexoGeometryPoint, CLSID_Point, SamplePoints(), wgs84);
    WriteWeatherPoints(features, wgs84);
    CComPtr<IFeatureClass> featureClass = NewSampleClass(features, kSampleClass, vexoGeometryPoint, wgs84, {L"NAME"});
    for (const SampleUnit& unit : SampleUnits())
      StoreSample(featureClass, CComQIPtr<IGeometry>(SamplePoint(unit.longitude, unit.latitude, wgs84)),
                  {{L"NAME", unit.name}, {L"Symbol_ID", unit.symbolId}});
    if (session) platform::ThrowIfFailed(session->StopEditing(VARIANT_TRUE));
    return S_OK;
  });
}

// A name beside the path, of the same extension (which chooses the kind of workspace), for the data while it
// is written.
std::filesystem::path PartialPath(const std::filesystem::path& path) {
  std::filesystem::path partial = path;
  partial.replace_filename("." + path.stem().string() + ".partial" + path.extension().string());
  return partial;
}

// Puts the written data in the place of the old: a file in one step, a folder once the old one is gone.
bool Replace(const std::filesystem::path& written, const std::filesystem::path& path, std::error_code* error) {
  if (std::filesystem::is_directory(written, *error)) {
    std::filesystem::remove_all(path, *error);
    if (*error) return false;
  }
  std::filesystem::rename(written, path, *error);
  return !*error;
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  if (!line.Has("out")) return Usage("sample-data", "--out is required");
  const std::filesystem::path path = *line.One("out");
  RunFiles files = CommandFiles(line);
  files.Output("--out", path.string());
  files.Output("the data of --out while it is written", PartialPath(path).string());
  if (const std::string clash = files.Clash(); !clash.empty()) return Usage("sample-data", clash);
  std::unique_ptr<Engine> engine = Engine::Start(line, quolSymbologyStandard2525B);
  if (!engine) return kNoneDrawn;
  std::error_code error;
  const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, error));
  if (exists && std::filesystem::is_directory(path, error) && path.extension() != ".gdb") {
    engine->Tell(quolapp::FailedCall(path.string() + " is a folder, not a GeoPackage file", E_INVALIDARG));
    return kNoneDrawn;
  }
  if (exists && !line.Has("overwrite")) {
    quolapp::ErrorReport report;
    report.step = path.string() + " exists: its classes are left as they are";
    report.remedy = "give --overwrite to replace it with the sample data, or another --out";
    engine->Tell(report);
    return kNoneDrawn;
  }
  // Written beside the old data under another name, which is replaced only once the new is whole.
  const std::filesystem::path partial = PartialPath(path);
  std::filesystem::remove_all(partial, error);
  if (HRESULT hr = WriteSample(partial); FAILED(hr)) {
    std::filesystem::remove_all(partial, error);
    engine->Tell(quolapp::FailedCall("cannot write the sample data " + path.string(), hr));
    return kNoneDrawn;
  }
  if (!Replace(partial, path, &error)) {
    std::filesystem::remove_all(partial, error);
    engine->Tell(quolapp::FailedCall("cannot replace " + path.string() + " (" + error.message() + ")", E_FAIL));
    return kNoneDrawn;
  }
  std::printf("wrote %zu force elements into %s (feature class %ls) and %zu tactical graphics (c2_areas, c2_lines, "
              "c2_points, weather_points)\n",
              SampleUnits().size(), path.string().c_str(), kSampleClass,
              SampleAreas().size() + SampleLines().size() + SamplePoints().size() + SampleWeatherPoints().size());
  return kAllDrawn;
}

}  // namespace samplecommand

const Command& SampleDataCommand() {
  static const Command command{"sample-data", "write a GeoPackage of force elements and tactical graphics to draw maps from",
                               samplecommand::Help, samplecommand::Run};
  return command;
}

}  // namespace quolmap
