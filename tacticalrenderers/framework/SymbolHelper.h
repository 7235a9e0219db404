// SymbolHelper: the affiliation colours and the four standard symbols of tactical graphics (solid and dashed
// lines of width 2, hollow fills outlined solid or dashed, solid fills), the style directory below the host's
// install directory and the symbol lookup in its style files. Static members only; every call makes new host
// symbols. The colour follows two process-wide switches: affiliation colours (else black) and green for black.
#pragma once

#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

class SymbolHelper {
 public:
  SymbolHelper() = delete;

  // The colour of the affiliation letter (the first character, upper-cased): friend 128,224,255, hostile
  // 255,128,128, neutral 170,255,170, pending and unknown 255,255,128, exercise unknown white; any other,
  // and every letter while affiliation colours are off, black, or green (0,255,0) while green is on.
  static CComPtr<IRgbColor> MakeColor(BSTR sAffiliation);
  static CComPtr<ISimpleLineSymbol> MakeSimpleLineSymbol(BSTR sAffiliation);
  static CComPtr<ICartographicLineSymbol> MakeDashedLineSymbol(BSTR sAffiliation);
  static CComPtr<ISimpleFillSymbol> MakeSimpleFillSymbol(BSTR sAffiliation);
  static CComPtr<ISimpleFillSymbol> MakeOutlinedFillSymbol(BSTR sAffiliation);
  static CComPtr<ISimpleFillSymbol> MakeDashedOutlinedFillSymbol(BSTR sAffiliation);

  // The "Styles" directory below the host's install directory (registry value "InstallDir" of
  // HKEY_LOCAL_MACHINE\SOFTWARE\Vexo\Palvestry), with a closing "/"; read once per process.
  static CComBSTR GetStylesDir();
  // The symbol named `Name` of the class and category in the style file `Style` + ".ServerStyle" of the
  // style directory; null when it is not found or anything fails.
  static CComPtr<ISymbol> ReturnSymbol(BSTR Style, BSTR Class, BSTR Category, BSTR Name);

  // Whatever would be black is green while it lives; the switch is off again however its scope is left.
  class GreenForBlack {
   public:
    GreenForBlack() { s_bUseGreenForBlack = VARIANT_TRUE; }
    ~GreenForBlack() { s_bUseGreenForBlack = VARIANT_FALSE; }
    GreenForBlack(const GreenForBlack&) = delete;
    GreenForBlack& operator=(const GreenForBlack&) = delete;
  };

  static VARIANT_BOOL s_bUseAffiliationColor;
  static VARIANT_BOOL s_bUseGreenForBlack;
  static CComBSTR s_OrdavinStyleDir;
};
