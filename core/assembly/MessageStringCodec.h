// The 15-character symbol identifier and its record of nine fields: decoding, encoding, the parse into
// type, mobility, echelon and function, and the masks that turn an identifier into the key of one kind of
// symbol component. Letters are compared exactly, case included.
//
// An identifier shorter than 15 characters decodes with the fields of its missing positions empty (a field
// cut by the end keeps the characters that exist); characters after position 15 are ignored.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "typelib/QuolTypes.h"

namespace symbolid {

inline constexpr size_t kIdentifierLength = 15;
inline constexpr size_t kFieldCount = 9;
// The fall-back components and the identifier that stands for an empty one.
inline constexpr wchar_t kDefaultIconKey[] = L"S***??????*****";
inline constexpr wchar_t kDefaultFrameKey[] = L"*UG*******-****";
inline constexpr wchar_t kEmptyIdentifier[] = L"SPGP-----------";
inline constexpr wchar_t kNoFunction[] = L"------";
// The key of no component: every position a star.
inline constexpr wchar_t kBlankKey[] = L"***************";
inline constexpr wchar_t kHeadquartersFunction[] = L"UH----";

// Engine status numbers: the frame mask dropped a letter, the default icon was looked up, a component was
// replaced by its default.
inline constexpr LONG kStatusInstallationDropped = 10001;
inline constexpr LONG kStatusEquipmentDropped = 10002;
inline constexpr LONG kStatusDefaultIcon = 10003;
inline constexpr LONG kStatusSofModifierDropped = 10004;
inline constexpr LONG kStatusDefaultSubstituted = 10005;

// Field indices, in record order.
enum Field : size_t {
  kCodingScheme,
  kAffiliation,
  kDimension,
  kStatus,
  kFunction,
  kModifierA,
  kModifierB,
  kCountry,
  kOrderOfBattle,
};

// The nine fields as plain strings.
using Fields = std::array<std::wstring, kFieldCount>;

// Whether an identifier holds only characters an identifier can hold: none of the control characters (NUL
// among them), no surrogate and nothing beyond U+10FFFF. Other characters are held, quotes included.
bool HoldsOnlyIdentifierCharacters(std::wstring_view identifier);

Fields Split(std::wstring_view identifier);
std::wstring Join(const Fields& fields);

// The record's nine strings, in field order (a null string reads as empty).
Fields FromRecord(const quolMessageStringType& record);
// Replaces the record's nine strings by new copies of `fields`, freeing what it held.
void ReplaceRecord(quolMessageStringType& record, const Fields& fields);
// Fills the record with new copies of `fields` without freeing what it held.
HRESULT FillRecord(quolMessageStringType& record, const Fields& fields);
// Frees the record's nine strings and leaves them null.
void FreeRecord(quolMessageStringType& record);
BSTR& FieldOf(quolMessageStringType& record, size_t index);

struct Parse {
  quol2525BTypeEnum type = quolTypeNone;
  quol2525BMobilityEnum mobility = quolMobilityUnknown;
  quol2525BEchelonsEnum echelon = quolEchelonNone;
  std::wstring function;
};
Parse ParseFields(const Fields& fields);

// The component letter of an affiliation letter.
using AffiliationLookup = std::function<std::wstring(const std::wstring& affiliation)>;

// Masks the fields for one component kind in place; returns the engine status that the frame rules set,
// 0 when none applied.
LONG Mask(Fields& fields, quolGraphicComponentEnum kind, const AffiliationLookup& lookup);

}  // namespace symbolid
