// quolmap sample-data: a GeoPackage of force elements to draw maps from: friendly, hostile, neutral and
// unknown units, equipment and installations of several echelons in a geographic coordinate system, with
// groups that stand close enough together to stack and to be moved aside behind leaders.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/quolmap/Command.h"
#include "apps/quolmap/CommandSupport.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "host/geometry/SpatialReference.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace samplecommand {

constexpr wchar_t kSampleClass[] = L"force_elements";
// Field widths in characters. The longest name in the table, "1-5 Field Artillery Battalion", has
// 29; a longer one than 40 needs this raised.
constexpr LONG kSampleNameLength = 40;
// The length of a symbol identifier; each entry of the table fills it exactly, with "-" for unused
// positions.
constexpr LONG kSampleIdLength = 15;

// One row of the table, in degrees with longitude first, the x, y order in which WriteSample hands
// the pair to PutCoords. The pointers refer to string literals, so nothing has to be freed.
struct SampleUnit {
  double longitude;
  double latitude;
  const wchar_t* symbolId;
  const wchar_t* name;
};

// A brigade area west of a river line, the enemy east of it; two crowded groups (a headquarters site and
// a crossing point) hold several symbols within a few hundred metres.
const std::vector<SampleUnit>& SampleUnits() {
  // Built on the first call and kept until the program ends, so the returned reference stays good
  // for WriteSample and for the count that Run prints.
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

const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"out", 0, "FILE", false,
       "the GeoPackage file to write, or a file geodatabase when it ends in .gdb\n(replaced when it exists)"},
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
      "crowded together, to draw with \"quolmap map\".\n"
      "\n"
      "options:\n%s\n%s\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ExitStatusHelp(), quolapp::RegistryHelp());
}

template <class I>
CComPtr<I> MakeObject(REFCLSID clsid) {
  // Throws instead of returning a failure, so calls belong inside the ComInvoke of WriteSample,
  // which hands Run an HRESULT.
  CComPtr<I> object;
  platform::ThrowIfFailed(platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

// Appends one field to the collection. `shape` is null for all but the geometry field, which alone
// needs a geometry type and a coordinate system.
void AddField(IFieldsEdit* fields, const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
  CComPtr<IFieldEdit> field = MakeObject<IFieldEdit>(CLSID_Field);
  field->put_Name(CComBSTR(name));
  field->put_Type(type);
  field->put_Length(length);
  if (shape) field->putref_GeometryDef(shape);
  platform::ThrowIfFailed(fields->AddField(CComQIPtr<IField>(field)));
}

// Works from the outside in: the workspace, the field list, the feature class made from that list,
// then one stored feature for each row of the table. The first checked call that fails ends the
// write, and its code reaches Run as the result. The path must be free already; Run clears it.
HRESULT WriteSample(const std::filesystem::path& path) {
  return platform::ComInvoke([&]() -> HRESULT {
    // Run makes the same test on the extension before it lets a folder be replaced, so the two
    // have to change together.
    const bool fileGdb = path.extension() == ".gdb";
    CComPtr<IWorkspaceFactory> factory =
        MakeObject<IWorkspaceFactory>(fileGdb ? CLSID_FileGDBWorkspaceFactory : CLSID_AccessWorkspaceFactory);
    CComPtr<IWorkspaceName> name;
    // A bare file name has no parent: "sample.gpkg" is made in "." under its own name, while
    // "out/sample.gpkg" is made in "out".
    const std::wstring parent = path.has_parent_path() ? path.parent_path().wstring() : L".";
    // Create takes the folder and the name apart; OpenFromFile below takes the whole path again.
    platform::ThrowIfFailed(factory->Create(CComBSTR(parent.c_str()), CComBSTR(path.filename().wstring().c_str()),
                                            nullptr, 0, &name));
    CComPtr<IWorkspace> workspace;
    platform::ThrowIfFailed(factory->OpenFromFile(CComBSTR(path.wstring().c_str()), 0, &workspace));
    CComQIPtr<IFeatureWorkspace> features(workspace);
    CComPtr<IFieldsEdit> fields = MakeObject<IFieldsEdit>(CLSID_Fields);
    AddField(fields, L"OBJECTID", vexoFieldTypeOID, 4, nullptr);
    CComPtr<IGeometryDefEdit> shape = MakeObject<IGeometryDefEdit>(CLSID_GeometryDef);
    shape->put_GeometryType(vexoGeometryPoint);
    CComPtr<ISpatialReferenceFactory> references =
        MakeObject<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
    CComPtr<IGeographicCoordinateSystem> wgs84;
    platform::ThrowIfFailed(references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84));
    // The geometry definition gets its type and coordinate system before the SHAPE field takes it
    // over.
    shape->putref_SpatialReference(wgs84);
    AddField(fields, L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
    AddField(fields, L"NAME", vexoFieldTypeString, kSampleNameLength, nullptr);
    AddField(fields, L"Symbol_ID", vexoFieldTypeString, kSampleIdLength, nullptr);
    CComPtr<IFeatureClass> featureClass;
    // The shape field is named by text here, so this "SHAPE" has to match the name given to
    // AddField above.
    platform::ThrowIfFailed(features->CreateFeatureClass(CComBSTR(kSampleClass), CComQIPtr<IFields>(fields), nullptr,
                                                         nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr,
                                                         &featureClass));
    // The positions are asked of the finished class by name, so they do not rest on the order of
    // the AddField calls. They start at -1, which is no field's position.
    LONG nameIndex = -1, idIndex = -1;
    featureClass->FindField(CComBSTR(L"NAME"), &nameIndex);
    featureClass->FindField(CComBSTR(L"Symbol_ID"), &idIndex);
    for (const SampleUnit& unit : SampleUnits()) {
      CComPtr<IFeature> feature;
      platform::ThrowIfFailed(featureClass->CreateFeature(&feature));
      CComPtr<IPoint> point = MakeObject<IPoint>(CLSID_Point);
      point->PutCoords(unit.longitude, unit.latitude);
      // The point bears the same coordinate system as the SHAPE field, so its degrees are taken as
      // they stand.
      CComQIPtr<IGeometry>(point)->putref_SpatialReference(CComQIPtr<ISpatialReference>(wgs84));
      platform::ThrowIfFailed(feature->putref_Shape(CComQIPtr<IGeometry>(point)));
      platform::ThrowIfFailed(feature->put_Value(nameIndex, CComVariant(unit.name)));
      platform::ThrowIfFailed(feature->put_Value(idIndex, CComVariant(unit.symbolId)));
      // Shape and values are set on the feature object first; Store writes them to the table and
      // therefore comes last.
      platform::ThrowIfFailed(feature->Store());
    }
    return S_OK;
  });
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  // A status of zero or more means the command is over, for instance after its help was shown; a
  // negative one means carry on.
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  if (!line.Has("out")) return Usage("sample-data", "--out is required");
  const std::filesystem::path path = *line.One("out");
  // The engine starts before anything on disk is touched, so a failed start leaves an existing
  // output in place. It is held until Run returns, which covers the host objects WriteSample makes
  // and the failures told through it.
  std::unique_ptr<Engine> engine = Engine::Start(line, quolSymbologyStandard2525B);
  if (!engine) return kNoneDrawn;
  std::error_code error;
  // The removal below takes a folder with all it holds, so a plain folder is refused first. With
  // "--out maps" an existing folder "maps" is kept and the run fails; "--out maps.gdb" is a
  // geodatabase, whose folder is replaced.
  if (std::filesystem::is_directory(path, error) && path.extension() != ".gdb") {
    engine->Tell(quolapp::FailedCall(path.string() + " is a folder, not a GeoPackage file", E_INVALIDARG));
    return kNoneDrawn;
  }
  // A path with nothing at it is no error here. A file geodatabase is a folder, which is why the
  // removal has to be recursive.
  std::filesystem::remove_all(path, error);
  if (HRESULT hr = WriteSample(path); FAILED(hr)) {
    engine->Tell(quolapp::FailedCall("cannot write the sample data " + path.string(), hr));
    return kNoneDrawn;
  }
  // The class name is a wide string, hence %ls; the count comes from the table and follows it when
  // rows are added.
  std::printf("wrote %zu force elements into %s (feature class %ls)\n", SampleUnits().size(), path.string().c_str(),
              kSampleClass);
  return kAllDrawn;
}

}  // namespace samplecommand

const Command& SampleDataCommand() {
  static const Command command{"sample-data", "write a GeoPackage of force elements to draw maps from",
                               samplecommand::Help, samplecommand::Run};
  return command;
}

}  // namespace quolmap
