// The resources of the symbol library: the registry script of each of its seven classes, numbered as the class
// map names them. The classes are created by class identifier alone (no ProgID); each registers the XML type
// under which the host's serializer makes it.
#include "host/data/XmlInterfaces.h"
#include "platform/Resources.h"
#include "platform/atl/RegistryScript.h"
#include "typelib/SymbolClassIds.h"

namespace {

// These are literals, not values built at run time, because the scripts below are joined from them
// at compile time.
#define QUOLMARKERSYMBOL_ID "{B85C989C-6985-45BA-9959-1736FFC79003}"
#define QUOLLINESYMBOL_ID "{00E9B18F-0610-47D0-8725-F80836A9B2C3}"
#define QUOLFILLSYMBOL_ID "{E08BD086-5F98-44B0-97B6-35AA49C51248}"
#define QUOLGROUPELEMENT_ID "{7DC03623-EC93-432F-A8B8-7AB4B90444AB}"
#define GEOMETRYKEY_ID "{499BCFF0-8D44-4E57-96FE-329C93FCE20F}"
#define SIMPLEQUOLRENDERER_ID "{9BBADF76-03A7-4139-ABC8-DC24EC2F5911}"
#define QUICKQUOLRENDERER_ID "{B60FCDDB-0533-4247-8145-EE871D8B0DB7}"

// The scripts carry the text form of an identifier and the class map the binary one, so each pair
// has to change together.
QUOL_CLASS_ID_MATCHES(CLSID_QuolMarkerSymbol, QUOLMARKERSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_QuolLineSymbol, QUOLLINESYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_QuolFillSymbol, QUOLFILLSYMBOL_ID);
QUOL_CLASS_ID_MATCHES(CLSID_QuolGroupElement, QUOLGROUPELEMENT_ID);
QUOL_CLASS_ID_MATCHES(CLSID_GeometryKey, GEOMETRYKEY_ID);
QUOL_CLASS_ID_MATCHES(CLSID_SimpleQuolRenderer, SIMPLEQUOLRENDERER_ID);
QUOL_CLASS_ID_MATCHES(CLSID_QuickQuolRenderer, QUICKQUOLRENDERER_ID);

// The two macros stand side by side so that their literals merge into one script, with the class
// registration first and the XML type after it.
#define SYMBOLS_CLASS_SCRIPT(name, clsidText) \
  QUOL_CLASS_SCRIPT_NO_PROGID(name, clsidText) HOST_XML_TYPE_SCRIPT(HOST_XML_NS_VEXO, name, clsidText)

// The number in each name ties a script to its class, not the position: 105 is GeometryKey and 106
// SimpleQuolRenderer, although the class map lists those two the other way round.
constexpr char kSymbolsScript101[] = SYMBOLS_CLASS_SCRIPT("QuolMarkerSymbol", QUOLMARKERSYMBOL_ID);
constexpr char kSymbolsScript102[] = SYMBOLS_CLASS_SCRIPT("QuolLineSymbol", QUOLLINESYMBOL_ID);
constexpr char kSymbolsScript103[] = SYMBOLS_CLASS_SCRIPT("QuolFillSymbol", QUOLFILLSYMBOL_ID);
constexpr char kSymbolsScript104[] = SYMBOLS_CLASS_SCRIPT("QuolGroupElement", QUOLGROUPELEMENT_ID);
constexpr char kSymbolsScript105[] = SYMBOLS_CLASS_SCRIPT("GeometryKey", GEOMETRYKEY_ID);
constexpr char kSymbolsScript106[] = SYMBOLS_CLASS_SCRIPT("SimpleQuolRenderer", SIMPLEQUOLRENDERER_ID);
constexpr char kSymbolsScript107[] = SYMBOLS_CLASS_SCRIPT("QuickQuolRenderer", QUICKQUOLRENDERER_ID);

// The id is pasted into the array's name, so it must be a plain number such as 101. The length
// leaves out the terminating null: a script of 3 characters has a sizeof of 4 and is entered as 3.
#define SYMBOLS_REGISTRY_ENTRY(id) \
  ::platform::ResourceEntry { ::platform::ResourceKind::Registry, id, kSymbolsScript##id, sizeof(kSymbolsScript##id) - 1 }

const platform::ResourceEntry g_symbolsResources[] = {
    SYMBOLS_REGISTRY_ENTRY(101), SYMBOLS_REGISTRY_ENTRY(102), SYMBOLS_REGISTRY_ENTRY(103),
    SYMBOLS_REGISTRY_ENTRY(104), SYMBOLS_REGISTRY_ENTRY(105), SYMBOLS_REGISTRY_ENTRY(106),
    SYMBOLS_REGISTRY_ENTRY(107),
};

}  // namespace

QUOL_RESOURCE_TABLE(g_symbolsResources);
