// Enumerations of the host geodatabase. Values are stored and compared by callers: never renumber.
#pragma once

#include "platform/WinTypes.h"

enum vexoFieldType : LONG {
  vexoFieldTypeSmallInteger = 0,  // values VT_I2
  vexoFieldTypeInteger = 1,       // VT_I4
  vexoFieldTypeSingle = 2,        // VT_R4
  vexoFieldTypeDouble = 3,        // VT_R8
  vexoFieldTypeString = 4,        // VT_BSTR, with a declared length
  vexoFieldTypeDate = 5,          // VT_DATE
  vexoFieldTypeOID = 6,           // VT_I4, the object identifier
  vexoFieldTypeGeometry = 7,      // VT_UNKNOWN, a host geometry
  vexoFieldTypeBlob = 8,          // VT_ARRAY | VT_UI1
  vexoFieldTypeGUID = 10,         // VT_BSTR, "{…}"
};

enum vexoFeatureType : LONG {
  vexoFTSimple = 1,
  vexoFTSimpleJunction = 7,
  vexoFTSimpleEdge = 8,
};

enum vexoDatasetType : LONG {
  vexoDTAny = 1,
  vexoDTFeatureDataset = 4,
  vexoDTFeatureClass = 5,
  vexoDTTable = 10,
};

// How a spatial filter's geometry relates to the shapes it selects.
enum vexoSpatialRelEnum : LONG {
  vexoSpatialRelUndefined = 0,
  vexoSpatialRelIntersects = 1,
  vexoSpatialRelEnvelopeIntersects = 2,
  vexoSpatialRelTouches = 4,
  vexoSpatialRelOverlaps = 5,
  vexoSpatialRelCrosses = 6,
  vexoSpatialRelWithin = 7,
  vexoSpatialRelContains = 8,
};

// How a selection combines with another (ISelectionSet::Combine; also the feature-layer selection).
enum vexoSelectionResultEnum : LONG {
  vexoSelectionResultNew = 0,
  vexoSelectionResultAdd = 1,
  vexoSelectionResultSubtract = 2,
  vexoSelectionResultAnd = 3,
  vexoSelectionResultXOR = 4,
};

enum vexoSelectionType : LONG {
  vexoSelectionTypeIDSet = 1,
  vexoSelectionTypeSnapshot = 2,
  vexoSelectionTypeHybrid = 3,
};

enum vexoSelectionOption : LONG {
  vexoSelectionOptionNormal = 1,
  vexoSelectionOptionOnlyOne = 2,
  vexoSelectionOptionEmpty = 3,
};

enum vexoWorkspaceType : LONG {
  vexoFileSystemWorkspace = 0,
  vexoLocalDatabaseWorkspace = 1,
  vexoRemoteDatabaseWorkspace = 2,
};

// The action of IXmlPropertySet2::SetAttribute.
enum vexoXmlSetPropertyAction : LONG {
  vexoXSPAAddOrReplace = 0,  // replace the attribute of the first element of the path, creating it when missing
  vexoXSPAAddDuplicate = 1,  // add a new element at the path with the attribute
  vexoXSPAAddIfNotExists = 2,
  vexoXSPAReplaceIfExists = 3,
};

// What IWorkspaceFactory::Open gives, beside E_FAIL, when a server's database cannot be opened, judged by the
// server's own words: it let no connection in (a wrong password, user or database), it could not be reached
// (nothing listening, an unknown name), or it took the connection and gave no answer in the time allowed; the
// connection was closed before the work was done (at once, or while rows were read), or what answered is no
// PostgreSQL server. Reading a server's rows gives the last three too.
inline constexpr HRESULT VEXO_E_SERVER_REFUSED = static_cast<HRESULT>(0x80040310);
inline constexpr HRESULT VEXO_E_SERVER_UNREACHABLE = static_cast<HRESULT>(0x80040311);
inline constexpr HRESULT VEXO_E_SERVER_SILENT = static_cast<HRESULT>(0x80040312);
inline constexpr HRESULT VEXO_E_SERVER_LOST = static_cast<HRESULT>(0x80040313);
inline constexpr HRESULT VEXO_E_SERVER_FOREIGN = static_cast<HRESULT>(0x80040314);
