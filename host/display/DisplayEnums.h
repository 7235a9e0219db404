// Enumerations of the host display, symbols and export. Codes are stored in streams: never renumber.
#pragma once

#include "platform/WinTypes.h"

enum vexoSimpleLineStyle : LONG {
  vexoSLSSolid = 0,
  vexoSLSDash = 1,
  vexoSLSDot = 2,
  vexoSLSDashDot = 3,
  vexoSLSDashDotDot = 4,
  vexoSLSNull = 5,  // invisible
  vexoSLSInsideFrame = 6,
};

enum vexoSimpleFillStyle : LONG {
  vexoSFSSolid = 0,
  vexoSFSNull = 1,
  vexoSFSHollow = 1,
  vexoSFSHorizontal = 2,
  vexoSFSVertical = 3,
  vexoSFSForwardDiagonal = 4,   // falling from upper left to lower right
  vexoSFSBackwardDiagonal = 5,  // rising from lower left to upper right
  vexoSFSCross = 6,
  vexoSFSDiagonalCross = 7,
};

enum vexoSimpleMarkerStyle : LONG {
  vexoSMSCircle = 0,
  vexoSMSSquare = 1,
  vexoSMSCross = 2,
  vexoSMSX = 3,
  vexoSMSDiamond = 4,
};

enum vexoLineCapStyle : LONG {
  vexoLCSButt = 0,
  vexoLCSRound = 1,
  vexoLCSSquare = 2,
};

enum vexoLineJoinStyle : LONG {
  vexoLJSMitre = 0,
  vexoLJSRound = 1,
  vexoLJSBevel = 2,
};

enum vexoMarkerFillStyle : LONG {
  vexoMFSGrid = 0,
  vexoMFSRandom = 1,
};

enum vexoTextHorizontalAlignment : LONG {
  vexoTHALeft = 0,
  vexoTHACenter = 1,
  vexoTHARight = 2,
  vexoTHAFull = 3,
};

enum vexoTextVerticalAlignment : LONG {
  vexoTVATop = 0,
  vexoTVACenter = 1,
  vexoTVABaseline = 2,
  vexoTVABottom = 3,
};

// Directions of IDisplayTransformation::TransformRect.
enum vexoTransformRectFlags : LONG {
  vexoTransformToDevice = 1,  // map envelope to device rectangle
  vexoTransformToMap = 4,     // device rectangle to map envelope
};

// StartDrawing cache identifiers.
inline constexpr SHORT vexoNoScreenCache = -1;
inline constexpr SHORT vexoAllScreenCaches = -2;

// The value IExport::StartExporting gives (as HRESULT and as device context) when the export cannot start.
inline constexpr HRESULT VEXO_E_EXPORT_FAILED = static_cast<HRESULT>(0x80040302);
