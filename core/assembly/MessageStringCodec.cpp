/*
 * Cuts an identifier into nine fields and turns them into a component key or a parsed type. Split
 * or FromRecord yields the fields, Mask rewrites them in place for one component kind and Join
 * makes the key; ParseFields only reads them. Everything goes by field index, so the offset, width
 * and mask tables, FieldOf and the Field enum must keep one order. Strings put into a record
 * belong to it until ReplaceRecord or FreeRecord releases them.
 */
#include "core/assembly/MessageStringCodec.h"

#include "platform/Bstr.h"

namespace symbolid {

namespace {

// Offsets count from 0, while the numbers in the record's member names count from 1. Each offset
// is the previous one plus the previous width, and the widths add up to 15, so a change to one
// table needs the other.
constexpr size_t kOffsets[kFieldCount] = {0, 1, 2, 3, 4, 10, 11, 12, 14};
constexpr size_t kWidths[kFieldCount] = {1, 1, 1, 1, 6, 1, 1, 2, 1};

// What each mask does with a field.
enum class Treatment { Keep, Blank, MapAffiliation, AdjustFrameModifier };

constexpr Treatment K = Treatment::Keep;
constexpr Treatment B = Treatment::Blank;
constexpr Treatment M = Treatment::MapAffiliation;
constexpr Treatment A = Treatment::AdjustFrameModifier;

// Rows in quolGraphicComponentEnum order.
constexpr Treatment kMasks[5][kFieldCount] = {
    {B, M, B, B, B, B, K, B, B},  // echelon
    {B, K, K, B, B, A, B, B, B},  // frame
    {B, M, B, B, B, K, K, B, B},  // mobility
    {K, B, K, B, K, B, B, B, B},  // icon
    {K, M, K, B, K, B, B, B, B},  // icon by affiliation
};

bool StartsWith(const std::wstring& text, wchar_t c) { return !text.empty() && text[0] == c; }

bool FriendShaped(const std::wstring& affiliation) {
  return affiliation == L"F" || affiliation == L"A" || affiliation == L"J" || affiliation == L"K";
}

// The position-11 rules of the frame key, applied in order to the record as the earlier rules left it.
LONG AdjustFrameModifier(Fields& f) {
  LONG status = 0;
  const bool warfighting = f[kCodingScheme] == L"S";
  const bool ground = f[kDimension] == L"G";
  std::wstring& modifier = f[kModifierA];
  if (modifier == L"H" && !(warfighting && ground && StartsWith(f[kFunction], L'I'))) {
    modifier = L"-";
    status = kStatusInstallationDropped;
  }
  if ((modifier == L"M" || modifier == L"N") && !(warfighting && ground && StartsWith(f[kFunction], L'E'))) {
    modifier = L"-";
    status = kStatusEquipmentDropped;
  }
  // A modifier already dropped above is "-" here, so the status of that earlier rule survives.
  if (warfighting && f[kDimension] == L"F" && modifier != L"-") {
    modifier = L"-";
    status = kStatusSofModifierDropped;
  }
  // The last two rules set "M" without touching the status. With scheme S, affiliation F,
  // dimension G, function "E-----" and modifier "H", the first rule drops the "H" and sets 10001,
  // then this one writes "M"; the caller gets "M" together with 10001.
  if (warfighting && ground && StartsWith(f[kFunction], L'E') && FriendShaped(f[kAffiliation])) modifier = L"M";
  if (f[kCodingScheme] == L"I" && ground && FriendShaped(f[kAffiliation])) modifier = L"M";
  return status;
}

// The field must not be empty; ParseFields tests that before each call.
LONG CharacterCode(const std::wstring& field) { return static_cast<LONG>(field[0]); }

}  // namespace

bool HoldsOnlyIdentifierCharacters(std::wstring_view identifier) {
  for (wchar_t c : identifier) {
    const auto code = static_cast<uint32_t>(c);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    // Where wchar_t has 16 bits, a character above U+FFFF arrives as two surrogates and is refused
    // here; with 32 bits it is one code and passes up to U+10FFFF.
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (control || surrogate || code > 0x10FFFF) return false;
  }
  return true;
}

Fields Split(std::wstring_view identifier) {
  Fields fields;
  // The test keeps substr from throwing on an offset past the end. "SFGPUCI" gives S, F, G, P and
  // "UCI", with the other four fields empty.
  for (size_t i = 0; i < kFieldCount; ++i)
    if (kOffsets[i] < identifier.size()) fields[i] = identifier.substr(kOffsets[i], kWidths[i]);
  return fields;
}

std::wstring Join(const Fields& fields) {
  std::wstring joined;
  for (const std::wstring& field : fields) joined += field;
  return joined;
}

// Returns the slot itself, so callers can both read and replace the string. The index is not
// checked and must be below kFieldCount.
BSTR& FieldOf(quolMessageStringType& record, size_t index) {
  BSTR* fields[kFieldCount] = {&record.strCodingScheme1, &record.strAffiliation2, &record.strDimension3,
                               &record.strStatus4,       &record.strFunction5,    &record.strModifierA11,
                               &record.strModifierB12,   &record.strCountry13,    &record.strOOB15};
  return *fields[index];
}

Fields FromRecord(const quolMessageStringType& record) {
  auto& r = const_cast<quolMessageStringType&>(record);
  Fields fields;
  for (size_t i = 0; i < kFieldCount; ++i)
    if (BSTR s = FieldOf(r, i)) fields[i].assign(s, SysStringLen(s));
  return fields;
}

HRESULT FillRecord(quolMessageStringType& record, const Fields& fields) {
  for (size_t i = 0; i < kFieldCount; ++i) {
    FieldOf(record, i) = SysAllocStringLen(fields[i].data(), static_cast<UINT>(fields[i].size()));
    // An empty field still gets a non-null BSTR of length 0, so null means that memory ran out.
    // The slots after this one are then as the caller left them; they must have started as null if
    // FreeRecord is to follow.
    if (!FieldOf(record, i)) return E_OUTOFMEMORY;
  }
  return S_OK;
}

void ReplaceRecord(quolMessageStringType& record, const Fields& fields) {
  for (size_t i = 0; i < kFieldCount; ++i) {
    BSTR fresh = SysAllocStringLen(fields[i].data(), static_cast<UINT>(fields[i].size()));
    SysFreeString(FieldOf(record, i));
    FieldOf(record, i) = fresh;
  }
}

void FreeRecord(quolMessageStringType& record) {
  for (size_t i = 0; i < kFieldCount; ++i) {
    SysFreeString(FieldOf(record, i));
    FieldOf(record, i) = nullptr;
  }
}

Parse ParseFields(const Fields& f) {
  Parse parse;
  parse.function = f[kFunction].empty() ? std::wstring(kNoFunction) : f[kFunction];
  if (!f[kModifierA].empty()) parse.type = static_cast<quol2525BTypeEnum>(CharacterCode(f[kModifierA]));
  if (f[kModifierB].empty()) return parse;
  // The meaning of modifier B depends on the type, so modifier A has to be parsed first. The
  // letter's code becomes the enum value unchecked: "B" gives 66, as mobility for the two
  // equipment types and as echelon otherwise.
  if (parse.type == quolTypeEquipment || parse.type == quolTypeAuxiliaryEquipment)
    parse.mobility = static_cast<quol2525BMobilityEnum>(CharacterCode(f[kModifierB]));
  else
    parse.echelon = static_cast<quol2525BEchelonsEnum>(CharacterCode(f[kModifierB]));
  return parse;
}

LONG Mask(Fields& fields, quolGraphicComponentEnum kind, const AffiliationLookup& lookup) {
  LONG status = 0;
  if (kind < quolEchelonComponent || kind > quolIconAffiliationComponent) return status;
  const Treatment* row = kMasks[kind];
  // The frame rules read the fields before any of them is blanked.
  if (row[kModifierA] == Treatment::AdjustFrameModifier) status = AdjustFrameModifier(fields);
  for (size_t i = 0; i < kFieldCount; ++i) {
    switch (row[i]) {
      case Treatment::Keep:
      case Treatment::AdjustFrameModifier:
        break;
      case Treatment::Blank:
        // Stars fill the full width even when the field was empty or cut short. The icon mask
        // turns "SFGPUCI----F---" into "S*G*UCI---*****".
        fields[i].assign(kWidths[i], L'*');
        break;
      case Treatment::MapAffiliation:
        // The echelon, mobility and icon-by-affiliation kinds come here and need a callable
        // lookup; an empty result leaves the field empty.
        fields[i] = lookup(fields[i]).substr(0, 1);
        break;
    }
  }
  return status;
}

}  // namespace symbolid
