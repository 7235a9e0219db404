// The host data library: its classes, their registry scripts and the library's entry points.
#include "host/data/Array.h"
#include "host/data/MemoryStream.h"
#include "host/data/ObjectStream.h"
#include "host/data/PropertySet.h"
#include "host/data/Set.h"
#include "host/data/UID.h"
#include "host/data/VariantStream.h"
#include "host/data/XMLAttributes.h"
#include "host/data/XMLReader.h"
#include "host/data/XMLSerializer.h"
#include "host/data/XMLStream.h"
#include "host/data/XMLWriter.h"
#include "platform/Resources.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/RegistryScript.h"

namespace {

using namespace hostdata;

// The identifiers as text are macros rather than constants, so that the script macros below can
// join them with other string literals at compile time.
#define PROPERTYSET_ID "{BA034D11-B08D-4DC1-BEA3-6E85126C3C6F}"
#define ARRAY_ID "{D48F1225-05DF-4B1E-84D4-B7B7BF78CDEA}"
#define SET_ID "{11349CE0-8167-484B-B2C3-674E77818D32}"
#define UID_ID "{118A3411-F5BC-42F8-BF34-76D395BC5DC7}"
#define VARIANTSTREAM_ID "{C571F5AE-BC18-404D-AC24-A48AAC5960CE}"
#define OBJECTSTREAM_ID "{AB4669E7-BA69-4A71-AD98-C55167D2EEDF}"
#define MEMORYSTREAM_ID "{CBECCA5E-4717-434B-8A20-20612AC4060E}"
#define XMLSTREAM_ID "{EC66A5AF-5C36-43CF-AFCA-D04E6572CF55}"
#define XMLWRITER_ID "{AFA7917E-8367-40AB-829B-92741900430B}"
#define XMLREADER_ID "{188211EE-C542-44FD-BDC7-E911D2E008CD}"
#define XMLATTRIBUTES_ID "{6666E2D7-D19A-4587-A617-964A9ED062C4}"
#define XMLSERIALIZER_ID "{89CB0082-DE1D-47E9-82D1-7ECBCFFD4BB4}"

// Each identifier is written twice, as the CLSID constant that the class map uses and as the text
// that the registry scripts use. These lines pair the two forms, so a changed identifier has to be
// changed in both places.
QUOL_CLASS_ID_MATCHES(CLSID_PropertySet, PROPERTYSET_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Array, ARRAY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_Set, SET_ID);
QUOL_CLASS_ID_MATCHES(CLSID_UID, UID_ID);
QUOL_CLASS_ID_MATCHES(CLSID_VariantStream, VARIANTSTREAM_ID);
QUOL_CLASS_ID_MATCHES(CLSID_ObjectStream, OBJECTSTREAM_ID);
QUOL_CLASS_ID_MATCHES(CLSID_MemoryStream, MEMORYSTREAM_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XMLStream, XMLSTREAM_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XMLWriter, XMLWRITER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XMLReader, XMLREADER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XMLAttributes, XMLATTRIBUTES_ID);
QUOL_CLASS_ID_MATCHES(CLSID_XMLSerializer, XMLSERIALIZER_ID);

// Two script macros stand side by side without a comma, so their literals merge into one script.
// The second part ties the XML type name PropertySet to the same class; the other classes here
// have the class script alone.
constexpr char kPropertySetScript[] =
    QUOL_CLASS_SCRIPT_NO_PROGID("PropertySet", PROPERTYSET_ID) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, "PropertySet", PROPERTYSET_ID);
constexpr char kArrayScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Array", ARRAY_ID);
constexpr char kSetScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("Set", SET_ID);
constexpr char kUidScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("UID", UID_ID);
constexpr char kVariantStreamScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("VariantStream", VARIANTSTREAM_ID);
constexpr char kObjectStreamScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("ObjectStream", OBJECTSTREAM_ID);
constexpr char kMemoryStreamScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("MemoryStream", MEMORYSTREAM_ID);
constexpr char kXmlStreamScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XMLStream", XMLSTREAM_ID);
constexpr char kXmlWriterScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XMLWriter", XMLWRITER_ID);
constexpr char kXmlReaderScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XMLReader", XMLREADER_ID);
constexpr char kXmlAttributesScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XMLAttributes", XMLATTRIBUTES_ID);
constexpr char kXmlSerializerScript[] = QUOL_CLASS_SCRIPT_NO_PROGID("XMLSerializer", XMLSERIALIZER_ID);

// The length leaves out the terminating zero: a script "abc" has sizeof 4 and is entered as 3.
// This works because the scripts are declared as char arrays; for a pointer, sizeof would give the
// size of the pointer instead.
#define REGISTRY_ENTRY(id, script) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, script, sizeof(script) - 1 }

// The numbers are the link between a class and its script: Array declares resource 102, which is
// kArrayScript here. Renumbering a row therefore means changing the class's header as well. A new
// class needs an identifier macro, a matching line, a script, a row here under an unused number
// and a row in the class map.
const platform::ResourceEntry g_resources[] = {
    REGISTRY_ENTRY(101, kPropertySetScript),   REGISTRY_ENTRY(102, kArrayScript),
    REGISTRY_ENTRY(103, kSetScript),           REGISTRY_ENTRY(104, kUidScript),
    REGISTRY_ENTRY(105, kVariantStreamScript), REGISTRY_ENTRY(106, kObjectStreamScript),
    REGISTRY_ENTRY(107, kMemoryStreamScript),  REGISTRY_ENTRY(108, kXmlStreamScript),
    REGISTRY_ENTRY(109, kXmlWriterScript),     REGISTRY_ENTRY(110, kXmlReaderScript),
    REGISTRY_ENTRY(111, kXmlAttributesScript), REGISTRY_ENTRY(112, kXmlSerializerScript),
};

// Pairs each class identifier with the C++ class that implements it. The identifier must be the
// one in that class's script, or the registry would name a class that this library does not
// create.
platform::ClassMapEntry g_classMap[] = {
    OBJECT_ENTRY(CLSID_PropertySet, PropertySet),     OBJECT_ENTRY(CLSID_Array, Array),
    OBJECT_ENTRY(CLSID_Set, Set),                     OBJECT_ENTRY(CLSID_UID, UID),
    OBJECT_ENTRY(CLSID_VariantStream, VariantStream), OBJECT_ENTRY(CLSID_ObjectStream, ObjectStream),
    OBJECT_ENTRY(CLSID_MemoryStream, MemoryStream),   OBJECT_ENTRY(CLSID_XMLStream, XMLStream),
    OBJECT_ENTRY(CLSID_XMLWriter, XMLWriter),         OBJECT_ENTRY(CLSID_XMLReader, XMLReader),
    OBJECT_ENTRY(CLSID_XMLAttributes, XMLAttributes), OBJECT_ENTRY(CLSID_XMLSerializer, XMLSerializer),
};

}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
// Stands outside the unnamed namespace because names inside it have internal linkage and could not
// be exported.
QUOL_STANDARD_DLL_EXPORTS(g_classMap, nullptr)
