// The system-database rows target: a row of the shipped database's component, primitive or glyph tables,
// held in memory and damaged there (fields made null, empty, text of any length and bytes, numbers of any
// value), loaded by the decoder the graphic factory loads it with, its primitive links read, verified,
// placed and compared. The tables are read once for the process, so that an input costs the decoding alone;
// the rows are put back as they were after each input. Whatever the damage, the decoders must not fail
// with success or take unbounded time.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "quolcore2_strings.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace fuzzsystemrows {
namespace {

using fuzzsupport::Make;
using fuzzsupport::Require;

constexpr size_t kRowInputHeader = 3;
constexpr size_t kLongestText = 1 << 16;

// The text of a string of the core library's table.
CComBSTR CoreString(UINT id) {
  for (uint32_t i = 0; i < quolcore2_strings::kEntryCount; ++i) {
    const platform::ResourceEntry& entry = quolcore2_strings::kEntries[i];
    if (entry.kind == platform::ResourceKind::String && entry.id == id)
      return CComBSTR(static_cast<int>(entry.size), static_cast<const wchar_t*>(entry.data));
  }
  Require(false, "the core library has the string");
  return CComBSTR();
}

// The tables of one kind of decoded object: its rows, its link table (none for primitives and glyphs) and
// the class the factory loads it into.
struct RowKind {
  const CLSID* clsid;
  UINT table;
  UINT links;  // 0: none
  std::vector<IRow*> rows;
  ITable* linkTable = nullptr;
};

struct Database {
  std::vector<RowKind> kinds;
  IObjectDictionary* primitives = nullptr;  // every primitive with its shapes, as the factory links them
};

std::vector<IRow*> RowsOf(ITable* table) {
  std::vector<IRow*> rows;
  CComPtr<ICursor> cursor;
  if (FAILED(table->Search(nullptr, VARIANT_FALSE, &cursor)) || !cursor) return rows;
  for (CComPtr<IRow> row; cursor->NextRow(&row) == S_OK && row; row.Release()) rows.push_back(row.Detach());
  return rows;
}

const Database& TheDatabase() {
  static Database* database = [] {
    fuzzsupport::UseLibraries({"quolcore2.so"});
    auto* made = new Database;  // kept until the process ends
    CComPtr<IWorkspaceFactory> factory = Make<IWorkspaceFactory>(CLSID_FileGDBWorkspaceFactory);
    CComPtr<IWorkspace> workspace;
    factory->OpenFromFile(CComBSTR(testsupport::LibraryPath("quolCore.gdb").wstring().c_str()), 0, &workspace);
    CComQIPtr<IFeatureWorkspace> tables(workspace);
    Require(tables != nullptr, "the shipped system database opens");
    using namespace quolcore2_strings;
    made->kinds = {{&CLSID_FrameGraphicComponent, kFrameTable, kFrameLinkTable, {}, nullptr},
                   {&CLSID_IconGraphicComponent, kIconTable, kIconLinkTable, {}, nullptr},
                   {&CLSID_EchelonGraphicComponent, kEchelonTable, kEchelonLinkTable, {}, nullptr},
                   {&CLSID_MobilityGraphicComponent, kMobilityTable, kMobilityLinkTable, {}, nullptr},
                   {&CLSID_PrimitiveComponent, kPrimitivesTable, 0, {}, nullptr},
                   {&CLSID_PrimitiveCharacter, kGlyphTable, 0, {}, nullptr}};
    for (RowKind& kind : made->kinds) {
      CComPtr<ITable> table;
      tables->OpenTable(CoreString(kind.table), &table);
      Require(table != nullptr, "the shipped system database has the table");
      kind.rows = RowsOf(table);
      Require(!kind.rows.empty(), "the table has rows");
      if (kind.links) {
        CComPtr<ITable> links;
        tables->OpenTable(CoreString(kind.links), &links);
        Require(links != nullptr, "the shipped system database has the link table");
        kind.linkTable = links.Detach();
      }
    }
    // The primitives loaded and given their shapes as the graphic factory does.
    CComPtr<IObjectDictionary> primitives = Make<IObjectDictionary>(CLSID_ObjectDictionary);
    for (IRow* row : made->kinds[4].rows) {
      CComPtr<IPersistedObject> primitive = Make<IPersistedObject>(CLSID_PrimitiveComponent);
      VARIANT_BOOL loaded = VARIANT_FALSE;
      primitive->Load(row, &loaded);
      CComBSTR id;
      CComQIPtr<IPrimitiveComponent>(primitive)->get_ID(&id);
      primitives->Add(primitive, id);
    }
    CComPtr<IGeoDatabaseFeatures> shapes = Make<IGeoDatabaseFeatures>(CLSID_GeoDatabaseFeatures);
    CComPtr<IEnvelope> extent;
    IObjectDictionary* filled = primitives;
    Require(SUCCEEDED(shapes->PopulateGeometryBags(&filled, &extent)), "the primitives get their shapes");
    made->primitives = primitives.Detach();
    SetErrorInfo(0, nullptr);
    return made;
  }();
  return *database;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool AtEnd() const { return m_at >= m_size; }
  uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  uint16_t U16() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  template <class T>
  T Raw() {
    uint8_t bytes[sizeof(T)] = {};
    for (uint8_t& b : bytes) b = Byte();
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// A damaged value: null, empty, a text of the input's bytes (as UTF-8, or as UTF-16 units, lone surrogates
// kept), a text of one character repeated up to 65,535 times, a double or a 32-bit integer of any bits.
CComVariant DamagedValue(Reader& in) {
  CComVariant value;
  switch (in.Byte() % 7) {
    case 0: value.vt = VT_NULL; break;
    case 1: break;
    case 2: {
      std::string text;
      for (uint8_t length = in.Byte(); length > 0 && !in.AtEnd(); --length) text.push_back(static_cast<char>(in.Byte()));
      value = CComVariant(platform::WidenUtf8(text).c_str());
      break;
    }
    case 3: {
      std::wstring text;
      for (uint8_t length = in.Byte(); length > 0 && !in.AtEnd(); --length) text.push_back(static_cast<wchar_t>(in.U16()));
      value = CComVariant(CComBSTR(static_cast<int>(text.size()), text.data()));
      break;
    }
    case 4: {
      const wchar_t repeated = static_cast<wchar_t>(in.Byte());
      const size_t count = std::min<size_t>(in.U16(), kLongestText);
      value = CComVariant(std::wstring(count, repeated).c_str());
      break;
    }
    case 5: value = CComVariant(in.Raw<double>()); break;
    default: value = CComVariant(static_cast<LONG>(in.Raw<int32_t>())); break;
  }
  return value;
}

// Whatever a decoder's call gives, a failure says why or is a plain pointer or argument refusal.
void Use(IUnknown* object, const RowKind& kind, const Database& database) {
  if (CComQIPtr<IGraphicComponent> component{object}) {
    ITable* links = kind.linkTable;
    IObjectDictionary* primitives = database.primitives;
    component->LoadPrimitiveLinks(&links, &primitives);
    component->Verify(VARIANT_TRUE);
    CComBSTR id;
    component->get_SymbolID(&id);
    CComPtr<IPoint> offset = Make<IPoint>(CLSID_Point), anchor = Make<IPoint>(CLSID_Point);
    offset->PutCoords(1, 2);
    anchor->PutCoords(0, 0);
    CComPtr<IGeometryCollection> placed = Make<IGeometryCollection>(CLSID_GeometryBag);
    IGeometryCollection* target = placed;
    component->Transform(offset, anchor, 3, &target);
    if (CComQIPtr<IFrameGraphicComponent2> frame{object}) {
      CComPtr<IPoint> corner;
      frame->get_LowerLeftCorner(&corner);
      SHORT standard = 0;
      frame->get_Standard(&standard);
    }
    if (CComQIPtr<IIconGraphicComponent2> icon{object}) {
      SHORT standard = 0;
      icon->get_Standard(&standard);
      CComBSTR hierarchy;
      icon->get_Hierarchy(&hierarchy);
    }
  }
  if (CComQIPtr<IPrimitiveComponent> primitive{object}) {
    CComBSTR id, name;
    primitive->get_ID(&id);
    primitive->get_Name(&name);
    primitive->Verify(VARIANT_TRUE);
    if (CComQIPtr<IClone> original{object}) {
      CComPtr<IClone> copy;
      if (SUCCEEDED(original->Clone(&copy)) && copy) {
        VARIANT_BOOL equal = VARIANT_FALSE;
        original->IsEqual(copy, &equal);
      }
    }
  }
  if (CComQIPtr<IPrimitiveCharacter> glyph{object}) {
    double descender = 0, lowerCase = 0;
    glyph->get_Descender(&descender);
    glyph->get_LowerCaseHeight(&lowerCase);
  }
}

}  // namespace
}  // namespace fuzzsystemrows

int FuzzSystemRows(const uint8_t* data, size_t size) {
  using namespace fuzzsystemrows;
  const Database& database = TheDatabase();
  if (size < kRowInputHeader) return 0;
  Reader in(data, size);
  const RowKind& kind = database.kinds[in.Byte() % database.kinds.size()];
  IRow* row = kind.rows[in.U16() % kind.rows.size()];
  CComPtr<IFields> fields;
  row->get_Fields(&fields);
  LONG fieldCount = 0;
  if (fields) fields->get_FieldCount(&fieldCount);
  Require(fieldCount > 0, "a row has fields");

  // The damage, each field's value kept to be put back.
  std::vector<std::pair<LONG, CComVariant>> originals;
  while (!in.AtEnd()) {
    const LONG field = in.Byte() % fieldCount;
    CComVariant original;
    row->get_Value(field, &original);
    originals.emplace_back(field, original);
    row->put_Value(field, DamagedValue(in));
  }
  SetErrorInfo(0, nullptr);

  CComPtr<IUnknown> object = Make<IUnknown>(*kind.clsid);
  CComQIPtr<IPersistedObject> persisted(object);
  Require(persisted != nullptr, "a decoder loads from rows");
  VARIANT_BOOL loaded = VARIANT_FALSE;
  const HRESULT hr = persisted->Load(row, &loaded);
  if (FAILED(hr)) Require(!fuzzsupport::TakeErrorText().empty() || hr == E_POINTER || hr == E_INVALIDARG,
                          "a row that is not loaded says why");
  SetErrorInfo(0, nullptr);
  if (SUCCEEDED(hr)) Use(object, kind, database);
  SetErrorInfo(0, nullptr);

  for (auto it = originals.rbegin(); it != originals.rend(); ++it) row->put_Value(it->first, it->second);
  return 0;
}
