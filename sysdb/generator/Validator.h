// Checks the content of a system database against what its readers rely on: table and field names,
// aliases, component keys in their mask patterns, links to existing primitives and components, one
// frame area per frame with a clockwise ring whose open side lies where the open-frame outline expects
// it, the attribute indexes of the stored tables and the upper case of the text keys they index, the
// preloaded default icon and frame, icon twins, frame flags, drawing codes, ring orientation,
// label names, glyph identifiers and the echelon filter texts; icons that stay inside every frame they
// are drawn in; and, given an identifier catalogue, that
// every catalogue identifier draws an icon of its own unless the catalogue's not-drawable list says why not.
#pragma once

#include <string>
#include <vector>

#include "sysdb/generator/Database.h"
#include "sysdb/generator/SymbolCatalogue.h"

namespace sysdb {

enum class FindingKind {
  MissingTable,
  MissingField,
  SchemaMismatch,
  NotBareName,
  AliasMismatch,
  BadKey,
  DuplicateKey,
  UnknownPrimitive,
  UnknownComponent,
  OrphanShape,
  FrameAreaCount,
  FrameRingOrientation,
  FrameOpenSide,
  MissingDefault,
  DefaultNotPreloaded,
  MissingTwin,
  NullFrameFlag,
  BadDrawingCode,
  RingOrientation,
  DuplicateLabel,
  BadGlyphId,
  EmptyGlyph,
  EchelonFilterText,
  EmptyString,
  BadTranslationKey,
  UncoveredIdentifier,
  StaleNotDrawable,
  IconOutsideFrame,
  MissingIndex,
  LowerCaseKey,
};

const char* FindingKindName(FindingKind kind);

struct Finding {
  FindingKind kind;
  std::string message;
};

class Validator {
 public:
  explicit Validator(const Schema& schema) : m_schema(schema) {}
  std::vector<Finding> Validate(const Database& db, const SymbolCatalogue* catalogue = nullptr) const;

 private:
  const Schema& m_schema;
};

}  // namespace sysdb
