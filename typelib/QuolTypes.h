// The type library identifier, the enumerations and the structure of the shared type library. Enumerations are
// 32-bit.
#pragma once

#include "platform/Guid.h"
#include "platform/WinTypes.h"

// The type library identifier, recorded by every library module.
inline constexpr GUID LIBID_vexoMarvenn = ::platform::MakeGuid("F2BCE611-E998-402B-B66D-1771A9F6CF8B");

// Affiliation (identifier position 2). Values are the character codes of the identifier's letters, so any
// letter is a valid value; several names share one value.
enum quol2525BAffiliationsEnum : LONG {
  quolAffiliationPending = 80,
  quolAffiliationUnknown = 85,
  quolAffiliationAssumedFriend = 65,
  quolAffiliationFriend = 70,
  quolAffiliationNeutral = 78,
  quolAffiliationSuspect = 83,
  quolAffiliationHostile = 72,
  quolAffiliationJoker = 74,
  quolAffiliationFaker = 75,
  quolAffiliationNone = 79,
  quolAffiliationAtmospheric = 65,
  quolAffiliationOceanic = 79,
  quolAffiliationSpace = 83,
  quolAffiliationExerciseAssumedFriend = 77,
  quolAffiliationExerciseFriend = 68,
  quolAffiliationExerciseNeutral = 76,
  quolAffiliationExercisePending = 71,
  quolAffiliationExerciseUnknown = 87,
};

// Echelon (identifier position 12), as a character code; none is 0.
enum quol2525BEchelonsEnum : LONG {
  quolEchelonNull = 45,
  quolEchelonTeam = 65,
  quolEchelonSquad = 66,
  quolEchelonSection = 67,
  quolEchelonPlatoon = 68,
  quolEchelonCompany = 69,
  quolEchelonBattalion = 70,
  quolEchelonRegiment = 71,
  quolEchelonBrigade = 72,
  quolEchelonDivision = 73,
  quolEchelonCorps = 74,
  quolEchelonArmy = 75,
  quolEchelonArmyGroup = 76,
  quolEchelonRegion = 77,
  quolEchelonNone = 0,
};

// Mobility (identifier position 12 when position 11 is "M" or "N"), as a character code; several names share
// one value.
enum quol2525BMobilityEnum : LONG {
  quolMobilityUnknown = 45,
  quolMobilityLimitedCrossCountry = 79,
  quolMobilityCrossCountry = 80,
  quolMobilityTracked = 81,
  quolMobilityHalfTracked = 82,
  quolMobilityTowed = 83,
  quolMobilityRail = 84,
  quolMobilityOverSnow = 85,
  quolMobilitySled = 86,
  quolMobilityPackAnimals = 87,
  quolMobilityBarge = 88,
  quolMobilityAmphibious = 89,
  quolMobilityTowedArrayShort = 83,
  quolMobilityTowedArrayLong = 76,
};

// Status (identifier position 4), as a character code; none is 0.
enum quol2525BStatusEnum : LONG {
  quolStatusAnticipated = 65,
  quolStatusPresent = 80,
  quolStatusNone = 0,
};

// Unit type (identifier position 11), as a character code; none is 0.
enum quol2525BTypeEnum : LONG {
  quolTypeUnit = 45,
  quolTypeHQ = 65,
  quolTypeTaskForceHQ = 66,
  quolTypeDummyHQ = 67,
  quolTypeDummyTaskForceHQ = 68,
  quolTypeTaskForce = 69,
  quolTypeDummyUnit = 70,
  quolTypeDummyTaskForce = 71,
  quolTypeInstallation = 72,
  quolTypeEquipment = 77,
  quolTypeAuxiliaryEquipment = 78,
  quolTypeNone = 0,
};

// How a layer shows on the globe: draped on the surface, extruded, or both.
enum quol3DDisplayEnum : LONG {
  quol3DDisplayBoth = 0,
  quol3DDisplayDrape = 1,
  quol3DDisplayExtrude = 2,
};

// Declutter mode of a group element.
enum quolDeclutterOptionEnum : LONG {
  quolDeclutterNone = 0,
  quolDeclutterLeader = 1,
  quolDeclutterManual = 2,
  quolDeclutterStack = 3,
};

// Kinds of force-element symbol components.
enum quolGraphicComponentEnum : LONG {
  quolEchelonComponent = 0,
  quolFrameComponent = 1,
  quolMobilityComponent = 2,
  quolIconComponent = 3,
  quolIconAffiliationComponent = 4,
};

// Quadrants for stacks and leaders: lower right, lower left, upper right, upper left.
enum quolQuadrantEnum : LONG {
  quolQuadrantLR = 0,
  quolQuadrantLL = 1,
  quolQuadrantUR = 2,
  quolQuadrantUL = 3,
};

// Why a renderer refused a feature.
enum quolRendererStatusEnum : LONG {
  quolRendererStatusOK = 0,
  quolRendererStatusWrongGeometry = 1,
  quolRendererStatusSymbolIDField = 2,
  quolRendererStatusPoint1 = 3,
  quolRendererStatusPoint2 = 4,
  quolRendererStatusPoint3 = 5,
  quolRendererStatusPoint4 = 6,
  quolRendererStatusPoint5 = 7,
  quolRendererStatusAngle = 8,
  quolRendererStatusLength = 9,
  quolRendererStatusSymbolID = 10,
  quolRendererStatusClassExtension = 11,
  quolRendererStatusNoneCanRender = 12,
  quolRendererStatusArc = 13,
  quolRendererStatusOtherField = 14,
  quolRendererStatusWrongNumberOfPoints = 15,
  quolRendererStatusUnknownError = 16,
  quolRendererStatusWrongStandard = 17,
};

// Frame fill of force-element graphics.
enum quolStyleFillEnum : LONG {
  quolStyleFillSolid = 0,
  quolStyleFillSemiTransparent = 1,
  quolStyleFillTransparent = 2,
};

// Whether force-element frames are drawn.
enum quolStyleFrameEnum : LONG {
  quolStyleFrameOn = 0,
  quolStyleFrameOff = 1,
};

// Line colour of force-element graphics.
enum quolStyleLineColorEnum : LONG {
  quolStyleLineColorBlack = 0,
  quolStyleLineColorGray = 1,
  quolStyleLineColorAffiliation = 2,
  quolStyleLineColorWhite = 3,
};

// Symbology standard.
enum quolSymbologyStandardEnum : LONG {
  quolSymbologyStandard2525B = 0,
  quolSymbologyStandardAPP6A = 1,
};

// Symbology style of the military symbols and renderers.
enum quolSymbologyStyleEnum : LONG {
  quolSS2525B = 0,
  quolSSAPP6A = 1,
};

// Horizontal justification of text.
enum quolTextJustifyEnum : LONG {
  quolTextJustifyLeft = 0,
  quolTextJustifyCenter = 1,
  quolTextJustifyRight = 2,
};

// Text modifiers of a force-element symbol.
enum quolTextLabelEnum : LONG {
  quolLabelName = 0,
  quolLabelName1 = 1,
  quolLabelInfo = 2,
  quolLabelInfo1 = 3,
  quolLabelInfo2 = 4,
  quolLabelLocation = 5,
  quolLabelDTG = 6,
  quolLabelDTG1 = 7,
  quolLabelEType = 8,
  quolLabelQuantity = 9,
  quolLabelSpeed = 10,
  quolLabelParent = 11,
  quolLabelStaffComment = 12,
  quolLabelStrength = 13,
  quolLabelEvalRating = 14,
  quolLabelAltDepth = 15,
  quolLabelHQ = 16,
  quolLabelEffective = 17,
  quolLabelSignature = 18,
  quolLabelIFFSIF = 19,
};

// Style options of tactical graphics.
enum quolTGStyleEnum : LONG {
  quolTGStyleSymbols = 0,
  quolTGStyleAlternates = 1,
  quolTGStyleSizes = 2,
  quolTGStyleText = 3,
};

// A symbol identifier split into its fields; each field is a string of the positions its name ends with
// (for instance strFunction5 holds positions 5 to 10).
struct tagquolMessageStringType {
  BSTR strCodingScheme1;
  BSTR strAffiliation2;
  BSTR strDimension3;
  BSTR strStatus4;
  BSTR strFunction5;
  BSTR strModifierA11;
  BSTR strModifierB12;
  BSTR strCountry13;
  BSTR strOOB15;
};
using quolMessageStringType = tagquolMessageStringType;
