// The host geometry library: its classes, their registry scripts and the library's entry points.
#include "host/data/XmlInterfaces.h"
#include "host/geometry/BezierCurve.h"
#include "host/geometry/CircularArc.h"
#include "host/geometry/EllipticArc.h"
#include "host/geometry/Envelope.h"
#include "host/geometry/GeometryBag.h"
#include "host/geometry/GeometryEnvironment.h"
#include "host/geometry/Line.h"
#include "host/geometry/Multipoint.h"
#include "host/geometry/Path.h"
#include "host/geometry/Point.h"
#include "host/geometry/Polygon.h"
#include "host/geometry/Polyline.h"
#include "host/geometry/Ring.h"
#include "host/geometry/CoordinateSystem.h"
#include "host/geometry/SpatialReferenceEnvironment.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/RegistryScript.h"

namespace {

using namespace hostgeom;

// The ids are macros, not constants, because the scripts below are built from string literals, and
// only literal text can be joined to its neighbours during compilation. Each id therefore exists
// twice in the library, here as text and elsewhere as a binary CLSID.
#define POINT_ID "{28EF3CDD-9BF3-45EB-9115-50B5877A48F7}"
#define MULTIPOINT_ID "{BBD24581-EFEF-4389-8177-FC6FD17D7A20}"
#define ENVELOPE_ID "{A63F5A37-173E-4231-8510-795FDAF63252}"
#define LINE_ID "{03BA3379-F0FB-4C09-B256-21A10A1DCD01}"
#define CIRCULARARC_ID "{CA5827A9-B51B-4719-BB88-B0D99FE1EA4B}"
#define ELLIPTICARC_ID "{C9C40625-76D2-4B6B-B54F-CDF37F9AFB83}"
#define BEZIERCURVE_ID "{52578012-1CA8-4EAB-88B8-13604E969F07}"
#define PATH_ID "{F500397F-496C-4E6E-BCFD-F06680C5B1BE}"
#define RING_ID "{9492D282-D223-4501-A96D-C5F47365A8FB}"
#define POLYLINE_ID "{E24517C0-500A-458E-95E6-AC1586112B10}"
#define POLYGON_ID "{22B78143-EC29-4F56-BD90-E97DD125D05C}"
#define GEOMETRYBAG_ID "{D95B1577-C2DF-4325-A23E-B70AFE291C9A}"
#define GEOMETRYENVIRONMENT_ID "{5B4AA2D4-E5B4-4945-9A74-AA1F33D8E4B5}"
#define SPATIALREFERENCEENVIRONMENT_ID "{0017CDD8-C70C-4E5A-AC18-612EFF7DB1DF}"
#define GEOGRAPHICCOORDINATESYSTEM_ID "{25876359-651B-4DF3-9458-4ACE0CE9CD5B}"
#define PROJECTEDCOORDINATESYSTEM_ID "{A216AF77-C6E9-469C-839E-F8315339F244}"

// Ties each text id to the CLSID that the class map uses. The registry script carries the text
// while the class map carries the binary value, so if the two drifted apart a class would be
// registered under one id and served under another. A new class needs its own line here.
QUOL_CLASS_ID_MATCHES(CLSID_Point, POINT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Multipoint, MULTIPOINT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Envelope, ENVELOPE_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Line, LINE_ID);
QUOL_CLASS_ID_MATCHES(CLSID_CircularArc, CIRCULARARC_ID);
QUOL_CLASS_ID_MATCHES(CLSID_EllipticArc, ELLIPTICARC_ID);
QUOL_CLASS_ID_MATCHES(CLSID_BezierCurve, BEZIERCURVE_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Path, PATH_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Ring, RING_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Polyline, POLYLINE_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Polygon, POLYGON_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeometryBag, GEOMETRYBAG_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeometryEnvironment, GEOMETRYENVIRONMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SpatialReferenceEnvironment, SPATIALREFERENCEENVIRONMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeographicCoordinateSystem, GEOGRAPHICCOORDINATESYSTEM_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ProjectedCoordinateSystem, PROJECTEDCOORDINATESYSTEM_ID);

// The two macros stand side by side with no operator, so they expand to adjacent literals that
// form one script: the class registration followed by the XML type registration, both with the
// same id. Each script is declared as an array, not a pointer, because its length is later taken
// with sizeof.
constexpr char kPointScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Point", POINT_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Point", POINT_ID);
constexpr char kMultipointScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Multipoint", MULTIPOINT_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Multipoint", MULTIPOINT_ID);
constexpr char kEnvelopeScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Envelope", ENVELOPE_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Envelope", ENVELOPE_ID);
constexpr char kLineScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Line", LINE_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Line", LINE_ID);
constexpr char kCircularArcScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("CircularArc", CIRCULARARC_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "CircularArc", CIRCULARARC_ID);
constexpr char kEllipticArcScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("EllipticArc", ELLIPTICARC_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "EllipticArc", ELLIPTICARC_ID);
constexpr char kBezierCurveScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("BezierCurve", BEZIERCURVE_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "BezierCurve", BEZIERCURVE_ID);
constexpr char kPathScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Path", PATH_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Path", PATH_ID);
constexpr char kRingScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Ring", RING_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Ring", RING_ID);
constexpr char kPolylineScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Polyline", POLYLINE_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Polyline", POLYLINE_ID);
constexpr char kPolygonScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("Polygon", POLYGON_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "Polygon", POLYGON_ID);
constexpr char kGeometryBagScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GeometryBag", GEOMETRYBAG_ID)
    HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "GeometryBag", GEOMETRYBAG_ID);
// From here on the scripts have no XML type part: the twelve geometry classes above register an
// XML type, while the two environments and the two coordinate systems register only the class.
constexpr char kGeometryEnvironmentScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GeometryEnvironment", GEOMETRYENVIRONMENT_ID);
constexpr char kSpatialReferenceEnvironmentScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("SpatialReferenceEnvironment", SPATIALREFERENCEENVIRONMENT_ID);
constexpr char kGeographicScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GeographicCoordinateSystem", GEOGRAPHICCOORDINATESYSTEM_ID);
// Projected systems have a script and id of their own although the same C++ class,
// CoordinateSystem, implements both kinds.
constexpr char kProjectedScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ProjectedCoordinateSystem", PROJECTEDCOORDINATESYSTEM_ID);

// The length leaves out the terminating zero: a script of "abc" has sizeof 4 and is entered as 3
// bytes. The argument must be a char array; a pointer would compile too, but sizeof would then
// give the pointer's size, for example 8 - 1 = 7 bytes in a 64-bit build, and cut the script
// short.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// Pairs each resource id with its script. The id has to be the one the class names in its registry
// declaration, as GeometryEnvironment does with kRegistryGeometryEnvironment. The entries hold
// pointers to the scripts, which stay valid because those arrays have static storage.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(kRegistryPoint, kPointScript),
    REGISTRY_ENTRY(kRegistryMultipoint, kMultipointScript),
    REGISTRY_ENTRY(kRegistryEnvelope, kEnvelopeScript),
    REGISTRY_ENTRY(kRegistryLine, kLineScript),
    REGISTRY_ENTRY(kRegistryCircularArc, kCircularArcScript),
    REGISTRY_ENTRY(kRegistryEllipticArc, kEllipticArcScript),
    REGISTRY_ENTRY(kRegistryBezierCurve, kBezierCurveScript),
    REGISTRY_ENTRY(kRegistryPath, kPathScript),
    REGISTRY_ENTRY(kRegistryRing, kRingScript),
    REGISTRY_ENTRY(kRegistryPolyline, kPolylineScript),
    REGISTRY_ENTRY(kRegistryPolygon, kPolygonScript),
    REGISTRY_ENTRY(kRegistryGeometryBag, kGeometryBagScript),
    REGISTRY_ENTRY(kRegistryGeometryEnvironment, kGeometryEnvironmentScript),
    REGISTRY_ENTRY(kRegistrySpatialReferenceEnvironment, kSpatialReferenceEnvironmentScript),
    REGISTRY_ENTRY(kRegistryGeographicCoordinateSystem, kGeographicScript),
    REGISTRY_ENTRY(kRegistryProjectedCoordinateSystem, kProjectedScript),
};

// Connects each CLSID with the class that implements it. The last entry is written out by hand
// because CoordinateSystem already stands behind the geographic CLSID: the projected one needs a
// registry function and a creator of its own, so that it registers its own script and creates the
// projected kind. Adding a class to the library takes an id, a match line, a script, a resource
// entry and an entry here.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_Point, Point),
    OBJECT_ENTRY(CLSID_Multipoint, Multipoint),
    OBJECT_ENTRY(CLSID_Envelope, Envelope),
    OBJECT_ENTRY(CLSID_Line, Line),
    OBJECT_ENTRY(CLSID_CircularArc, CircularArc),
    OBJECT_ENTRY(CLSID_EllipticArc, EllipticArc),
    OBJECT_ENTRY(CLSID_BezierCurve, BezierCurve),
    OBJECT_ENTRY(CLSID_Path, Path),
    OBJECT_ENTRY(CLSID_Ring, Ring),
    OBJECT_ENTRY(CLSID_Polyline, Polyline),
    OBJECT_ENTRY(CLSID_Polygon, Polygon),
    OBJECT_ENTRY(CLSID_GeometryBag, GeometryBag),
    OBJECT_ENTRY(CLSID_GeometryEnvironment, GeometryEnvironment),
    OBJECT_ENTRY(CLSID_SpatialReferenceEnvironment, SpatialReferenceEnvironment),
    OBJECT_ENTRY(CLSID_GeographicCoordinateSystem, CoordinateSystem),
    ::platform::ClassMapEntry{&CLSID_ProjectedCoordinateSystem, &CoordinateSystem::UpdateProjectedRegistry,
                              &CoordinateSystem::CreateProjected, &CoordinateSystem::ObjectMain, nullptr},
};

}  // namespace

// Both macros stand outside the unnamed namespace because entry points need external linkage to be
// exported. They can still name the two tables, since the contents of an unnamed namespace are
// visible in the rest of the same source file.
QUOL_RESOURCE_TABLE(g_resources);
// Has to come after the class map, which it takes by name; a class absent from that map is not
// offered through these entry points.
QUOL_STANDARD_DLL_EXPORTS(g_classMap, nullptr)
