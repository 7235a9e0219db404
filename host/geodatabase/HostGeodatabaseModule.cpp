// The host geodatabase library: its classes, their registry scripts and the library's entry points.
#include "host/geodatabase/Field.h"
#include "host/geodatabase/Fields.h"
#include "host/geodatabase/QueryFilter.h"
#include "host/geodatabase/WorkspaceFactory.h"
#include "host/geodatabase/XmlPropertySet.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/RegistryScript.h"

namespace {

using namespace hostgeodatabase;

// Each identifier is a macro because its text is used twice: in the match with the CLSID constant
// and in the registry script. A class added to the library needs a line in each group below:
// identifier, match, script, resource and class map.
#define FILEGDBWORKSPACEFACTORY_ID "{38CF8193-517A-41F9-A63A-0FE800973651}"
#define ACCESSWORKSPACEFACTORY_ID "{DB127716-3459-4791-8816-84A0043064BF}"
#define KVXWORKSPACEFACTORY_ID "{CFA53912-6278-4AB0-9BB3-F374DB289700}"
#define SHAPEFILEWORKSPACEFACTORY_ID "{B64F045C-3213-4B04-9A90-C100EE4B6119}"
#define GEOJSONWORKSPACEFACTORY_ID "{46F3DD78-FD41-4F04-936C-5037C4547EAC}"
#define QUERYFILTER_ID "{87C8E352-4DC5-4F12-BB5C-1010C69446A1}"
#define SPATIALFILTER_ID "{22C03710-19BB-44A6-96AF-35B3E2EAF056}"
#define FIELDS_ID "{90C52296-F2B8-474B-8E6F-DB4617DB3A86}"
#define FIELD_ID "{509BC9C4-DEB2-4260-85BB-7CB336AE9DA3}"
#define GEOMETRYDEF_ID "{3CB647F4-1283-4703-89CA-A97107C414DE}"
#define XMLPROPERTYSET_ID "{AF1AA204-C75D-4C96-9194-945ED5BA6D2B}"

// An identifier exists in two forms, the CLSID_ constant that the class map uses and the text that
// goes into the script. Each line ties the two together, so a change to one has to be made to the
// other as well.
QUOL_CLASS_ID_MATCHES(CLSID_FileGDBWorkspaceFactory, FILEGDBWORKSPACEFACTORY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_AccessWorkspaceFactory, ACCESSWORKSPACEFACTORY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_KvxWorkspaceFactory, KVXWORKSPACEFACTORY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ShapefileWorkspaceFactory, SHAPEFILEWORKSPACEFACTORY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeoJSONWorkspaceFactory, GEOJSONWORKSPACEFACTORY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_QueryFilter, QUERYFILTER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SpatialFilter, SPATIALFILTER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Fields, FIELDS_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Field, FIELD_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeometryDef, GEOMETRYDEF_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XmlPropertySet, XMLPROPERTYSET_ID);

// The scripts are arrays, not pointers, because REGISTRY_ENTRY takes their length with sizeof.
constexpr char kFileGDBWorkspaceFactoryScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("FileGDBWorkspaceFactory", FILEGDBWORKSPACEFACTORY_ID);
constexpr char kAccessWorkspaceFactoryScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("AccessWorkspaceFactory", ACCESSWORKSPACEFACTORY_ID);
constexpr char kKvxWorkspaceFactoryScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("KvxWorkspaceFactory", KVXWORKSPACEFACTORY_ID);
constexpr char kShapefileWorkspaceFactoryScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("ShapefileWorkspaceFactory", SHAPEFILEWORKSPACEFACTORY_ID);
constexpr char kGeoJSONWorkspaceFactoryScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("GeoJSONWorkspaceFactory", GEOJSONWORKSPACEFACTORY_ID);
constexpr char kQueryFilterScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("QueryFilter", QUERYFILTER_ID);
constexpr char kSpatialFilterScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("SpatialFilter", SPATIALFILTER_ID);
constexpr char kFieldsScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Fields", FIELDS_ID);
constexpr char kFieldScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Field", FIELD_ID);
constexpr char kGeometryDefScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("GeometryDef", GEOMETRYDEF_ID);
constexpr char kXmlPropertySetScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XmlPropertySet", XMLPROPERTYSET_ID);

// sizeof counts the closing null of the array, and the 1 taken off leaves the text alone: an array
// made from "abc" has size 4 and is entered with 3. Given a pointer, this would enter the
// pointer's size less 1, whatever the text.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// The number is the one a class names in DECLARE_REGISTRY_RESOURCEID: Fields declares 206, and 206
// here holds kFieldsScript. Change a number only together with its class. The order is not that of
// the scripts above: the shapefile and GeoJSON factories come last, with 210 and 211.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(201, kFileGDBWorkspaceFactoryScript),
    REGISTRY_ENTRY(202, kAccessWorkspaceFactoryScript),
    REGISTRY_ENTRY(203, kKvxWorkspaceFactoryScript),
    REGISTRY_ENTRY(204, kQueryFilterScript),
    REGISTRY_ENTRY(205, kSpatialFilterScript),
    REGISTRY_ENTRY(206, kFieldsScript),
    REGISTRY_ENTRY(207, kFieldScript),
    REGISTRY_ENTRY(208, kGeometryDefScript),
    REGISTRY_ENTRY(209, kXmlPropertySetScript),
    REGISTRY_ENTRY(210, kShapefileWorkspaceFactoryScript),
    REGISTRY_ENTRY(211, kGeoJSONWorkspaceFactoryScript),
};

// Pairs each class identifier with the C++ class that answers for it. Code of the library can also
// make an object without this table, as Fields::Create does through CComObject.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_FileGDBWorkspaceFactory, FileGDBWorkspaceFactory),
    OBJECT_ENTRY(CLSID_AccessWorkspaceFactory, AccessWorkspaceFactory),
    OBJECT_ENTRY(CLSID_KvxWorkspaceFactory, KvxWorkspaceFactory),
    OBJECT_ENTRY(CLSID_ShapefileWorkspaceFactory, ShapefileWorkspaceFactory),
    OBJECT_ENTRY(CLSID_GeoJSONWorkspaceFactory, GeoJSONWorkspaceFactory),
    OBJECT_ENTRY(CLSID_QueryFilter, QueryFilter),
    OBJECT_ENTRY(CLSID_SpatialFilter, SpatialFilter),
    OBJECT_ENTRY(CLSID_Fields, Fields),
    OBJECT_ENTRY(CLSID_Field, Field),
    OBJECT_ENTRY(CLSID_GeometryDef, GeometryDef),
    OBJECT_ENTRY(CLSID_XmlPropertySet, XmlPropertySet),
};

}  // namespace

// The unnamed namespace gives both tables internal linkage, so these two macros have to stay in
// this source file, below the tables they name.
QUOL_RESOURCE_TABLE(g_resources);
QUOL_STANDARD_DLL_EXPORTS(g_classMap, nullptr)
