// The settings store of the renderer library (favourite symbols): the system keeps none, so a read gives the
// default converted to the wanted type and a write keeps nothing.
#pragma once

#include "platform/WinTypes.h"
#include "platform/atl/ComVariant.h"

// Where the favourite flags of the catalogue rows are kept, keyed by the row's name.
inline constexpr char kFavouritesApplication[] = "QUOL 2.0";
inline constexpr char kFavouritesSection[] = "FavoriteSymbols";

// A copy of `defaultValue` converted to `wanted`; a default that cannot be converted gives VT_ERROR holding
// the conversion's failure. The application, section and key are not used.
CComVariant GetSetting(const char* application, const char* section, const char* key, const VARIANT& defaultValue,
                       VARTYPE wanted);
void SaveSetting(const char* application, const char* section, const char* key, const char* value);
