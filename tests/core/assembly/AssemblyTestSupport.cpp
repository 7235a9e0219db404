/*
 * Lets tests run the core library from different home folders within one process, and builds the
 * databases, geometries and recording graphic they need. A FixtureHome holds a copy of the library
 * and, if a database is given, a geodatabase written from it; activating it swaps the class
 * objects registered with the runtime, so objects created afterwards come from that copy.
 * Workspace, Table and Rows activate their home first and then read through the library itself.
 * The active home is state of the whole process: the last activation wins, until UseBuiltLibrary
 * returns to the registry.
 */
#include "tests/core/assembly/AssemblyTestSupport.h"

#include <cstdlib>

#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComPtr.h"
#include "sysdb/generator/ContentBuilder.h"
#include "sysdb/generator/GdbWriter.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ServiceInterfaces.h"

namespace assemblytest {

namespace {

// A library that has not been built is passed over at registration, so tests that do not need it
// can still run.
const char* const kHostLibraries[] = {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so"};

// The classes of the core library, made in this process from the library of the active home: its class
// objects are registered with the runtime, which asks them before the registry. Switching homes that way
// costs no registry writes; the registry itself names the built library once (for the ProgIDs).
const CLSID* const kCoreClasses[] = {&CLSID_ForceElement2525BRenderer,
                                     &CLSID_ForceElementDisplayList,
                                     &CLSID_ForceElementLayer,
                                     &CLSID_GraphicStack,
                                     &CLSID_GraphicLeader,
                                     &CLSID_BracketLeaderStyle,
                                     &CLSID_BracketLeaderStylePE,
                                     &CLSID_DogLegLeaderStyle,
                                     &CLSID_DogLegLeaderStyle2,
                                     &CLSID_DogLegLeaderStylePE,
                                     &CLSID_DogLegLeaderStyle2PE,
                                     &CLSID_HBarLeaderStyle,
                                     &CLSID_TacticalElement,
                                     &CLSID_TacticalGraphic,
                                     &CLSID_TacticalGraphicLayer,
                                     &CLSID_TacticalGraphicDisplayList,
                                     &CLSID_GraphicDef,
                                     &CLSID_PrimitiveCharacter,
                                     &CLSID_PrimitiveComponent,
                                     &CLSID_GeoDatabaseFeatures,
                                     &CLSID_AttributeLabel,
                                     &CLSID_FEGraphicFactory,
                                     &CLSID_MobilityGraphicComponent,
                                     &CLSID_EchelonGraphicComponent,
                                     &CLSID_IconGraphicComponent,
                                     &CLSID_FrameGraphicComponent,
                                     &CLSID_TextGraphicFactory,
                                     &CLSID_FEGraphicStyle,
                                     &CLSID_FEGraphic,
                                     &CLSID_ForceElement,
                                     &CLSID_EchelonScaleFilter,
                                     &CLSID_QuolCoreHelper,
                                     &CLSID_AttributeText,
                                     &CLSID_GraphicExporter,
                                     &CLSID_TacticalGraphicStyle,
                                     &CLSID_ObjectDictionary,
                                     &CLSID_ForceElementFeatureLayer,
                                     &CLSID_ForceElementAPP6ARenderer,
                                     &CLSID_ConvertSymbolID};

// What is registered at present: the library the class objects came from, empty when there are
// none, and the cookies needed to revoke them.
struct ActiveHome {
  std::filesystem::path library;
  std::vector<DWORD> cookies;
};

ActiveHome& Active() {
  static ActiveHome active;
  return active;
}

// Switches the process to the classes of the given library. The old class objects are revoked
// before new ones are registered, so two homes never answer for the same class; an empty path
// stops after the revoking and leaves class lookups to the registry.
void MakeClassesFrom(const std::filesystem::path& library) {
  ActiveHome& active = Active();
  // Activating the home already in use costs nothing, which is why the readers of a home can
  // activate it on each call.
  if (active.library == library) return;
  for (DWORD cookie : active.cookies) CoRevokeClassObject(cookie);
  active.cookies.clear();
  // Cleared before the load and set again only at the end: if an assertion leaves the function
  // early, the new path is not taken for active and a later call tries again.
  active.library.clear();
  if (library.empty()) return;
  HMODULE module = LoadLibraryW(platform::WidenUtf8(library.string()).c_str());  // kept for the program
  ASSERT_TRUE(module) << library;
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(module, "DllGetClassObject"));
  ASSERT_TRUE(getClassObject);
  for (const CLSID* clsid : kCoreClasses) {
    CComPtr<IUnknown> factory;
    // A class the library does not offer is skipped and not reported; creating it then goes by the
    // registry.
    if (FAILED(getClassObject(*clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)))) continue;
    DWORD cookie = 0;
    ASSERT_EQ(S_OK, CoRegisterClassObject(*clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
    active.cookies.push_back(cookie);
  }
  active.library = library;
}

// Gives the test program a registry of its own in a temporary folder.
struct ProgramRegistry {
  ProgramRegistry() {
    // Must come before the first registration, so that the entries land in the temporary folder.
    // `dir` is ready here, although declared below, because members are constructed before the
    // constructor's body runs.
    setenv("QUOL_REGISTRY", (dir.Path() / "registry").c_str(), 1);
    for (const char* library : kHostLibraries) {
      if (!std::filesystem::exists(testsupport::LibraryPath(library))) continue;
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath(library))) << library;
    }
    EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath("quolcore2.so")));
  }
  testsupport::TempDirectory dir;
};

// The static makes the registration run once, at the first call, and keeps the folder until the
// program ends.
void UseProgramRegistry() { static ProgramRegistry registry; }

// The schema file is read at the first call; the reference stays valid for the rest of the
// program.
const sysdb::Schema& TheSchema() {
  static const sysdb::Schema schema = sysdb::Schema::Load(QUOL_SOURCE_DIR "/sysdb/schema.txt");
  return schema;
}

}  // namespace

// The empty path revokes a fixture's class objects, so new objects come from the library named in
// the registry.
void UseBuiltLibrary() {
  UseProgramRegistry();
  MakeClassesFrom({});
}

// Making a home only prepares its folder and activates nothing. With a null database the folder
// holds the library alone, for tests of a home without a geodatabase.
FixtureHome::FixtureHome(const sysdb::Database* db) {
  UseProgramRegistry();
  // Each home needs its own copy, since MakeClassesFrom tells homes apart by the library's path.
  std::filesystem::copy_file(testsupport::LibraryPath("quolcore2.so"), m_dir.Path() / "quolcore2.so");
  if (db) sysdb::GdbWriter::Write(*db, (m_dir.Path() / "quolCore.gdb").string());
}

void FixtureHome::Activate() const { MakeClassesFrom(m_dir.Path() / "quolcore2.so"); }

// The home is activated before the helper is created; otherwise the helper would come from
// whichever library was active last. The pointer returned is null if the helper gives no
// workspace.
IWorkspacePtr FixtureHome::Workspace() const {
  Activate();
  IQuolCoreHelperPtr helper(CLSID_QuolCoreHelper);
  IWorkspacePtr workspace;
  helper->get_QuolWorkspace(&workspace);
  return workspace;
}

// Null when the workspace or the table cannot be opened, which Rows turns into an empty list.
ITablePtr FixtureHome::Table(const wchar_t* name) const {
  IFeatureWorkspacePtr workspace(Workspace());
  ITablePtr table;
  if (workspace) workspace->OpenTable(CComBSTR(name), &table);
  return table;
}

std::vector<IRowPtr> FixtureHome::Rows(const wchar_t* name) const {
  std::vector<IRowPtr> rows;
  ITablePtr table = Table(name);
  if (!table) return rows;
  ICursorPtr cursor;
  // No filter means all rows. VARIANT_FALSE asks for a cursor that does not recycle its row
  // object; with a recycling one, the entries kept in the list could all end up showing the same
  // row.
  table->Search(nullptr, VARIANT_FALSE, &cursor);
  IRowPtr row;
  while (cursor && cursor->NextRow(&row) == S_OK) rows.push_back(row);
  return rows;
}

sysdb::Database EmptyDatabase() { return sysdb::ContentBuilder::EmptyDatabase(TheSchema()); }

sysdb::Shape Polygon(std::vector<sysdb::Vertex> ring) { return {sysdb::GeometryKind::Polygon, {std::move(ring)}}; }

sysdb::Shape Line(std::vector<sysdb::Vertex> path) { return {sysdb::GeometryKind::Polyline, {std::move(path)}}; }

// The ring starts and ends at the same corner, so it has five vertices. From (0, 0) to (3, 2) it
// runs (0, 0), (0, 2), (3, 2), (3, 0), (0, 0), which is clockwise.
std::vector<sysdb::Vertex> Rectangle(double x0, double y0, double x1, double y1, double z) {
  return {{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}, {x0, y0, z}};
}

// Writes one component row and one link row per primitive, all joined by the key: two primitives
// give two rows in the link table. The primitives themselves are not created here; AddPrimitive
// does that.
void AddComponent(sysdb::Database& db, const std::string& table, const std::string& linkTable, const std::string& key,
                  bool preload, std::initializer_list<const char*> primitives, std::optional<int64_t> standard) {
  sysdb::Row& row = db.Append(table, {{"SymbolID", key}, {"Preload", int64_t{preload ? 1 : 0}}});
  const sysdb::Table* t = db.Find(table);
  // FieldIndex is negative for a table without the field, and the given standard is then dropped
  // without an error. `row` refers into the database, so it is filled in before further rows are
  // appended.
  if (standard && t->def.FieldIndex("Standard") >= 0)
    row.values.at(static_cast<size_t>(t->def.FieldIndex("Standard"))) = *standard;
  for (const char* primitive : primitives) db.Append(linkTable, {{"SymbolID", key}, {"PrimID", primitive}});
}

// The id doubles as the primitive's name, and the area row refers back to it through PrimID. The
// vertices are stored as given, so the caller passes a closed ring such as one from Rectangle.
void AddPrimitive(sysdb::Database& db, const std::string& id, std::vector<sysdb::Vertex> area, int64_t frameFlag) {
  db.Append("SymbolPrimitives", {{"PrimID", id}, {"PrimName", id}});
  db.Append("SymbolAreas", {{"PrimID", id}, {"IsFrameArea", frameFlag}}, Polygon(std::move(area)));
}

namespace {

// Works for any class that is a point collection, which lets polygons and polylines share it; all
// vertices get the same height.
IGeometryPtr Through(REFCLSID clsid, std::initializer_list<std::pair<double, double>> points, double z) {
  IPointCollectionPtr vertices(clsid);
  for (const auto& [x, y] : points) {
    IPointPtr point = MakePoint(x, y);
    point->put_Z(z);
    vertices->AddPoint(point);
  }
  return IGeometryPtr(vertices);
}

}  // namespace

IGeometryPtr MakePolygon(std::initializer_list<std::pair<double, double>> points, double z) {
  IGeometryPtr polygon = Through(CLSID_Polygon, points, z);
  // Closing joins the last vertex to the first, so callers list each corner once, unlike the rings
  // stored in the database.
  IPolygonPtr(polygon)->Close();
  return polygon;
}

IGeometryPtr MakePolyline(std::initializer_list<std::pair<double, double>> points, double z) {
  return Through(CLSID_Polyline, points, z);
}

// No height is set here; Through adds it where a geometry needs one.
IPointPtr MakePoint(double x, double y) {
  IPointPtr point(CLSID_Point);
  point->PutCoords(x, y);
  return point;
}

// The length comes from the BSTR itself, so embedded null characters survive; a null BSTR, which
// stands for an empty string, gives an empty one.
std::wstring Text(BSTR text) { return text ? std::wstring(text, SysStringLen(text)) : std::wstring(); }

// An object that is not a graphic component gives the same empty string as a component without an
// identifier.
std::wstring SymbolIdOf(IUnknown* component) {
  IGraphicComponentPtr graphicComponent(component);
  if (!graphicComponent) return L"";
  CComBSTR id;
  graphicComponent->get_SymbolID(&id);
  return Text(id);
}

// The order is minimum x, minimum y, maximum x, maximum y. The geometry must not be null, since
// its envelope is read without a check.
std::array<double, 4> Bounds(IGeometry* geometry) {
  IEnvelopePtr envelope;
  IGeometryPtr(geometry)->get_Envelope(&envelope);
  std::array<double, 4> b{};
  envelope->QueryCoords(&b[0], &b[1], &b[2], &b[3]);
  return b;
}

// `self` gives the test direct access to the recorded fields but holds no reference: it is valid
// only while the returned graphic, or another reference, is kept.
IFEGraphicPtr RecordingGraphic::Create(RecordingGraphic** self) {
  IFEGraphicPtr graphic;
  EXPECT_EQ(S_OK,
            platform::CreateComObject<RecordingGraphic>(nullptr, IID_IFEGraphic, reinterpret_cast<void**>(&graphic)));
  *self = static_cast<RecordingGraphic*>(graphic.GetInterfacePtr());
  return graphic;
}

// The nine string fields are reached as an array from the first one, so they must stay next to
// each other in the structure and in this order. The starting lengths 1, 1, 1, 1, 6, 1, 1, 2 and 1
// make a 15-character identifier of asterisks.
RecordingGraphic::RecordingGraphic() {
  const wchar_t* initial[] = {L"*", L"*", L"*", L"*", L"******", L"*", L"*", L"**", L"*"};
  BSTR* fields = &m_record.strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) fields[i] = SysAllocString(initial[i]);
}

// The record owns its strings up to this point, including those taken over in put_MessageString.
void RecordingGraphic::FinalRelease() {
  BSTR* fields = &m_record.strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) SysFreeString(fields[i]);
}

// The caller receives a counted reference and must release it; with no factory set the result is
// null and still S_OK.
STDMETHODIMP RecordingGraphic::get_FEGraphicFactory(IFEGraphicFactory** out) {
  *out = factory;
  if (*out) (*out)->AddRef();
  return S_OK;
}

STDMETHODIMP RecordingGraphic::putref_FEGraphicFactory(IFEGraphicFactory* value) {
  factory = value;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::get_Style(IFEGraphicStyle** out) {
  *out = style;
  if (*out) (*out)->AddRef();
  return S_OK;
}

STDMETHODIMP RecordingGraphic::putref_Style(IFEGraphicStyle* value) {
  style = value;
  return S_OK;
}

// The structure is copied but its strings are not: the caller gets the very BSTRs held here and
// must not free them. The setter relies on this to recognise strings that come back.
STDMETHODIMP RecordingGraphic::get_MessageString(quolMessageStringType* messageString) {
  if (!messageString) return E_POINTER;
  *messageString = m_record;
  return S_OK;
}

// Takes over the strings it is given. If a caller reads the record, replaces only the fifth string
// and writes it back, eight pointers are the ones already held and stay, and only the old fifth
// string is freed.
STDMETHODIMP RecordingGraphic::put_MessageString(quolMessageStringType* messageString) {
  if (!messageString) return E_POINTER;
  BSTR* held = &m_record.strCodingScheme1;
  BSTR* given = &messageString->strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) {
    bool handedBack = false;
    // Each held string is compared with all nine given ones, not just with its own field, because
    // a caller may have moved it to another field; freeing it would leave that field pointing at
    // freed memory.
    for (size_t j = 0; j < 9; ++j) handedBack = handedBack || held[i] == given[j];
    if (!handedBack) SysFreeString(held[i]);
  }
  m_record = *messageString;
  // Only accepted writes count; a null argument returns before this.
  ++messageStringWrites;
  return S_OK;
}

// As in the three setters that follow, the component is just kept for the test to inspect, and
// passing null replaces an earlier one.
STDMETHODIMP RecordingGraphic::putref_EchelonGraphicComponent(IGraphicComponent* component) {
  echelon = component;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::putref_FrameGraphicComponent(IGraphicComponent* component) {
  frame = component;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::putref_IconGraphicComponent(IGraphicComponent* component) {
  icon = component;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::putref_MobilityGraphicComponent(IGraphicComponent* component) {
  mobility = component;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::put_SymbologyStandard(quolSymbologyStandardEnum value) {
  standard = value;
  return S_OK;
}

STDMETHODIMP RecordingGraphic::get_SymbologyStandard(quolSymbologyStandardEnum* value) {
  *value = standard;
  return S_OK;
}

// Joins the nine fields in their order in the structure; a null field adds nothing, so the result
// can be shorter than the 15 characters of a fresh record.
std::wstring RecordingGraphic::Identifier() const {
  std::wstring id;
  const BSTR* fields = &m_record.strCodingScheme1;
  for (size_t i = 0; i < 9; ++i) id += Text(fields[i]);
  return id;
}

}  // namespace assemblytest
