// Builds the content of the system database from its sources: the tables of the schema, the rows of the
// row tables, the primitives and components described by the symbol files (frame keys as the cross
// product of frame sets, echelons and mobility indicators placed per mapped affiliation, icons with
// frame-touching parts cut into four affiliation variants, icons too large for the frames of an
// affiliation shrunk for it about the origin) and the glyphs of the vector font.
#pragma once

#include <map>
#include <set>
#include <string>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/GlyphOutlines.h"
#include "sysdb/generator/SymbolSource.h"

namespace sysdb {

class ContentBuilder {
 public:
  // `font` makes the glyphs of the vector font, `iconFont` (`font` when null) the texts of icons.
  ContentBuilder(const Schema& schema, const SymbolSource& symbols, const GlyphOutlines& font,
                 const GlyphOutlines* iconFont = nullptr);

  // Tables of the schema, empty.
  static Database EmptyDatabase(const Schema& schema);

  // Everything; `tablesDir` holds the row tables.
  Database Build(const std::string& tablesDir);

  // The pieces, for tests and for Build.
  void AddSymbols(Database& db);
  void AddGlyphs(Database& db);

  // Position-11 letters that frame keys of a dimension and affiliation take after the factory's rules.
  static std::string FrameModifiers(char dimension, char affiliation);
  // The frame family whose frame areas cut the frame-touching parts of an icon key.
  static std::string ClipFamily(const std::string& iconKey);
  static bool IsFriendShaped(char affiliation);  // F, A, J, K: the letters the frame rules treat as friends

 private:
  enum class Placement { Plain, Clip, Echelon, Mobility };
  // `scale` shrinks the part about the origin after its placement.
  const std::string& Primitive(Database& db, const std::string& part, Placement placement, char group,
                               const std::string& family = "ground", double scale = 1);
  const std::string& TextPrimitive(Database& db, const std::string& token, const std::string& where, double scale = 1);
  // The features of a text token "place:TEXT".
  PartFeature TextFeature(const std::string& token, const std::string& where) const;
  void Emit(Database& db, const std::string& id, const std::string& name, const std::vector<PartFeature>& features);
  // The features of a part with its "use" lines replaced by the features they name.
  std::vector<PartFeature> Features(const PartDef& part, int depth = 0) const;
  // The same with stroked lines turned into the areas they cover.
  std::vector<PartFeature> StrokedFeatures(const PartDef& part) const;
  void AddFrames(Database& db);
  void AddEchelonsAndMobility(Database& db);
  void AddIcons(Database& db);
  const PartDef& Part(const std::string& name) const;

  const Schema& m_schema;
  const SymbolSource& m_symbols;
  const GlyphOutlines& m_font;
  const GlyphOutlines& m_iconFont;
  double m_referenceHeight = 1;
  std::map<std::string, std::string> m_emitted;  // variant key -> primitive id
};

}  // namespace sysdb
