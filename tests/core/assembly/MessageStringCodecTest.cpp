// The symbol identifier's fields, its parse and the component-key masks with the engine status of the
// frame rules, on tables of identifiers. Affiliations map as a factory's map would: F, A, J and K to F,
// H to H, N to N, U to U, anything else to U.
#include <gtest/gtest.h>

#include "core/assembly/MessageStringCodec.h"
#include "platform/Bstr.h"

namespace symbolid {
namespace {

std::wstring MapAffiliation(const std::wstring& letter) {
  if (letter == L"F" || letter == L"A" || letter == L"J" || letter == L"K") return L"F";
  if (letter == L"H" || letter == L"N") return letter;
  return L"U";
}

std::wstring KeyOf(const std::wstring& identifier, quolGraphicComponentEnum kind, LONG* status = nullptr) {
  Fields fields = Split(identifier);
  LONG s = Mask(fields, kind, MapAffiliation);
  if (status) *status = s;
  return Join(fields);
}

struct KeyCase {
  const wchar_t* identifier;
  const wchar_t* echelon;
  const wchar_t* frame;
  LONG frameStatus;
  const wchar_t* mobility;
  const wchar_t* icon;
  const wchar_t* iconByAffiliation;
};

const KeyCase kKeyCases[] = {
    // The examples of the mask rules, one per kind of identifier.
    {L"SFGPUCI----D---", L"*F*********D***", L"*FG*******-****", 0, L"*F********-D***", L"S*G*UCI---*****",
     L"SFG*UCI---*****"},
    {L"SFGPEVAT--MO---", L"*F*********O***", L"*FG*******M****", 0, L"*F********MO***", L"S*G*EVAT--*****",
     L"SFG*EVAT--*****"},
    {L"SHGPEVAT--MO---", L"*H*********O***", L"*HG*******M****", 0, L"*H********MO***", L"S*G*EVAT--*****",
     L"SHG*EVAT--*****"},
    // Installation letter dropped outside ground installations (rule 1).
    {L"SFGPUCI---H----", L"*F*********-***", L"*FG*******-****", kStatusInstallationDropped, L"*F********H-***",
     L"S*G*UCI---*****", L"SFG*UCI---*****"},
    // Special operations forces lose their modifier letter (rule 3).
    {L"SFFPA-----B----", L"*F*********-***", L"*FF*******-****", kStatusSofModifierDropped, L"*F********B-***",
     L"S*F*A-----*****", L"SFF*A-----*****"},
    // Auxiliary equipment of a friend becomes "M" (rule 4); the hostile one keeps its letter.
    {L"SFGPEVAT--NO---", L"*F*********O***", L"*FG*******M****", 0, L"*F********NO***", L"S*G*EVAT--*****",
     L"SFG*EVAT--*****"},
    {L"SHGPEVAT--NO---", L"*H*********O***", L"*HG*******N****", 0, L"*H********NO***", L"S*G*EVAT--*****",
     L"SHG*EVAT--*****"},
    // Equipment letter on a unit is dropped (rule 2).
    {L"SFGPUCI---M----", L"*F*********-***", L"*FG*******-****", kStatusEquipmentDropped, L"*F********M-***",
     L"S*G*UCI---*****", L"SFG*UCI---*****"},
    {L"SHGPUCI---N----", L"*H*********-***", L"*HG*******-****", kStatusEquipmentDropped, L"*H********N-***",
     L"S*G*UCI---*****", L"SHG*UCI---*****"},
    // A ground installation keeps its letter.
    {L"SFGPIB----H----", L"*F*********-***", L"*FG*******H****", 0, L"*F********H-***", L"S*G*IB----*****",
     L"SFG*IB----*****"},
    // The frame keeps the raw affiliation; the other keys map it (a joker is stored as a friend).
    {L"SJGPEVAT--MO---", L"*F*********O***", L"*JG*******M****", 0, L"*F********MO***", L"S*G*EVAT--*****",
     L"SFG*EVAT--*****"},
    // Signals intelligence: the installation rule runs first, then a friend's frame becomes "M" (rule 5).
    {L"IFGPSCC---H----", L"*F*********-***", L"*FG*******M****", kStatusInstallationDropped, L"*F********H-***",
     L"I*G*SCC---*****", L"IFG*SCC---*****"},
    {L"IHGPSCC--------", L"*H*********-***", L"*HG*******-****", 0, L"*H********--***", L"I*G*SCC---*****",
     L"IHG*SCC---*****"},
    // A headquarters letter stays; an affiliation the map lacks is stored as unknown.
    {L"SFGPUH----A----", L"*F*********-***", L"*FG*******A****", 0, L"*F********A-***", L"S*G*UH----*****",
     L"SFG*UH----*****"},
    {L"SQGPUCI----D---", L"*U*********D***", L"*QG*******-****", 0, L"*U********-D***", L"S*G*UCI---*****",
     L"SUG*UCI---*****"},
    // Letters compare exactly: lower-case letters trigger no rule.
    {L"sfgpuci---h----", L"*U*********-***", L"*fg*******h****", 0, L"*U********h-***", L"s*g*uci---*****",
     L"sUg*uci---*****"},
};

TEST(MessageStringCodecTest, KeysAndFrameStatusOfEachKind) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(::testing::Message() << "identifier " << std::wstring(c.identifier));
    LONG status = -1;
    EXPECT_EQ(KeyOf(c.identifier, quolEchelonComponent), c.echelon);
    EXPECT_EQ(KeyOf(c.identifier, quolFrameComponent, &status), c.frame);
    EXPECT_EQ(status, c.frameStatus);
    EXPECT_EQ(KeyOf(c.identifier, quolMobilityComponent), c.mobility);
    EXPECT_EQ(KeyOf(c.identifier, quolIconComponent), c.icon);
    EXPECT_EQ(KeyOf(c.identifier, quolIconAffiliationComponent), c.iconByAffiliation);
  }
}

TEST(MessageStringCodecTest, OnlyTheFrameMaskSetsAStatus) {
  for (quolGraphicComponentEnum kind :
       {quolEchelonComponent, quolMobilityComponent, quolIconComponent, quolIconAffiliationComponent}) {
    LONG status = -1;
    KeyOf(L"SFGPUCI---H----", kind, &status);
    EXPECT_EQ(status, 0) << kind;
  }
}

TEST(MessageStringCodecTest, ShortIdentifierKeysLackOnlyKeptFields) {
  // Seven characters: the function is cut, positions 11 to 15 are absent. Blanked fields still get their
  // stars; the kept echelon letter and modifier are simply missing.
  EXPECT_EQ(KeyOf(L"SFGPUCI", quolEchelonComponent), L"*F************");
  EXPECT_EQ(KeyOf(L"SFGPUCI", quolMobilityComponent), L"*F***********");
  EXPECT_EQ(KeyOf(L"SFGPUCI", quolIconComponent), L"S*G*UCI*****");
  // Characters after position 15 are ignored.
  EXPECT_EQ(KeyOf(L"SFGPUCI----D---EXTRA", quolEchelonComponent), L"*F*********D***");
}

struct ParseCase {
  const wchar_t* identifier;
  quol2525BTypeEnum type;
  quol2525BMobilityEnum mobility;
  quol2525BEchelonsEnum echelon;
  const wchar_t* function;
};

const ParseCase kParseCases[] = {
    {L"SFGPUCI----D---", quolTypeUnit, quolMobilityUnknown, quolEchelonPlatoon, L"UCI---"},
    {L"SFGPEVAT--NO---", quolTypeAuxiliaryEquipment, quolMobilityLimitedCrossCountry, quolEchelonNone, L"EVAT--"},
    {L"SFGPEVAT--MS---", quolTypeEquipment, quolMobilityTowed, quolEchelonNone, L"EVAT--"},
    {L"SFGPUCI---M----", quolTypeEquipment, quolMobilityUnknown, quolEchelonNone, L"UCI---"},
    // Position 12 "-" with a unit type is the null echelon (45), which the factory treats as none.
    {L"SFGPUCI---H----", quolTypeInstallation, quolMobilityUnknown, quolEchelonNull, L"UCI---"},
    {L"SFGPUH----A----", quolTypeHQ, quolMobilityUnknown, quolEchelonNull, L"UH----"},
    // Letters outside the enumerations pass through as their character codes.
    {L"SFGPUCI---X*---", static_cast<quol2525BTypeEnum>('X'), quolMobilityUnknown,
     static_cast<quol2525BEchelonsEnum>('*'), L"UCI---"},
    {L"sfgpuci----d---", quolTypeUnit, quolMobilityUnknown, static_cast<quol2525BEchelonsEnum>('d'), L"uci---"},
    // Missing positions: no type, no echelon, no function.
    {L"SFGPUCI----", quolTypeUnit, quolMobilityUnknown, quolEchelonNone, L"UCI---"},
    {L"SFGPUCI---", quolTypeNone, quolMobilityUnknown, quolEchelonNone, L"UCI---"},
    {L"SFGP", quolTypeNone, quolMobilityUnknown, quolEchelonNone, L"------"},
};

TEST(MessageStringCodecTest, ParseReadsTypeMobilityEchelonAndFunction) {
  for (const ParseCase& c : kParseCases) {
    SCOPED_TRACE(::testing::Message() << "identifier " << std::wstring(c.identifier));
    Parse parse = ParseFields(Split(c.identifier));
    EXPECT_EQ(parse.type, c.type);
    EXPECT_EQ(parse.mobility, c.mobility);
    EXPECT_EQ(parse.echelon, c.echelon);
    EXPECT_EQ(parse.function, c.function);
  }
}

TEST(MessageStringCodecTest, FieldsHaveTheirWidthsAndJoinBack) {
  Fields fields = Split(L"SFGPUCI----D-X6");
  const Fields expected = {L"S", L"F", L"G", L"P", L"UCI---", L"-", L"D", L"-X", L"6"};
  EXPECT_EQ(fields, expected);
  EXPECT_EQ(Join(fields), L"SFGPUCI----D-X6");
  // Fourteen characters: the country keeps the position that exists, the order of battle is empty.
  Fields cut = Split(L"SFGPUCI----D-X");
  EXPECT_EQ(cut[kCountry], L"-X");
  EXPECT_EQ(cut[kOrderOfBattle], L"");
  EXPECT_EQ(Split(L"SFGPUCI----D-")[kCountry], L"-");
}

TEST(MessageStringCodecTest, RecordsHoldNewStringsAndFreeOnReplace) {
  quolMessageStringType record{};
  ASSERT_EQ(S_OK, FillRecord(record, Split(L"SFGPUCI----D---")));
  EXPECT_EQ(std::wstring(record.strFunction5, SysStringLen(record.strFunction5)), L"UCI---");
  EXPECT_EQ(SysStringLen(record.strCountry13), 2u);
  ReplaceRecord(record, Split(kBlankKey));
  EXPECT_EQ(Join(FromRecord(record)), kBlankKey);
  FreeRecord(record);
  EXPECT_EQ(record.strCodingScheme1, nullptr);
  // A null field reads as empty.
  EXPECT_EQ(Join(FromRecord(record)), L"");
}

}  // namespace
}  // namespace symbolid
