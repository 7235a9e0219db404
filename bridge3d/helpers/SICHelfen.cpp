/*
 * Builds text keys from what decides a symbol's look, and gets the symbol identifier back out of a
 * key. One HashSIC reads everything from a force element and its style, the other joins values its
 * caller already has. Both put the identifier first, which DeHashSIC relies on. Both log an
 * exception and answer an empty key, so a partly built one is never returned.
 */
#include "bridge3d/helpers/SICHelfen.h"

#include <cwchar>
#include <string>

#include "bridge3d/com/BridgeSupport.h"
#include "host/base/HostBase.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/Kernel.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/Logger.h"
#include "typelib/RendererInterfaces.h"

namespace quolddd {

namespace {

constexpr wchar_t kSICHelfenSource[] = L"./SICHelfen";
constexpr size_t kSymbolIdLength = 15;
// Characters 13 and 14 (from 1) of an identifier: its country.
constexpr size_t kCountryAt = 12;

// Works on its own copy of the text, as CharUpperW changes the buffer in place.
std::wstring Upper(std::wstring text) {
  if (!text.empty()) CharUpperW(text.data());
  return text;
}

// The RGB value of a symbol's colour; a missing symbol or colour raises.
template <class Symbol>
unsigned ColourOf(IFEGraphicStyle* style, HRESULT (STDMETHODCALLTYPE IFEGraphicStyle::*get)(Symbol**)) {
  // Symbol is deduced from the getter passed in, so that one body serves the fill and the line
  // symbols.
  ComSmartPtr<Symbol> symbol;
  LogComError((style->*get)(&symbol), kSICHelfenSource, __LINE__);
  IColorPtr colour;
  LogComError(symbol->get_Color(&colour), kSICHelfenSource, __LINE__);
  LONG rgb = 0;
  LogComError(colour->get_RGB(&rgb), kSICHelfenSource, __LINE__);
  return static_cast<unsigned>(rgb);
}

// "_" and the value in lower-case hexadecimal digits (as "_%x" writes it).
void AppendHexadecimal(unsigned value, std::wstring* key) {
  // Two digits for each byte, the most that an unsigned can need.
  wchar_t digits[2 * sizeof value];
  size_t count = 0;
  // The digits come out lowest first and are pushed back in reverse: 0xFF00 is stored as 0, 0, f,
  // f and written "_ff00". Testing the value at the end gives 0 its one digit.
  do {
    digits[count++] = L"0123456789abcdef"[value & 0xF];
    value >>= 4;
  } while (value);
  key->push_back(L'_');
  while (count) key->push_back(digits[--count]);
}

}  // namespace

std::wstring SICHelfen::HashSIC(IFEGraphic* graphic) {
  Logger::Debug(L"Entering HashSIC...");
  std::wstring key;
  if (!graphic) {
    Logger::Warning(L"Cannot Hash the SIC for a NULL force element graphic!");
    return key;
  }
  try {
    CComBSTR symbolId;
    std::wstring sic;
    if (LogComError(graphic->get_SymbolID(&symbolId), kSICHelfenSource, __LINE__) == S_OK) sic = Upper(Text(symbolId));
    // Symbols that differ only in country share a key: "SFGPUCI----KUSG" becomes
    // "SFGPUCI----K--G". The length stays the same, so DeHashSIC still cuts in the right place; an
    // identifier under 14 characters is left alone.
    if (sic.size() >= kCountryAt + 2) sic.replace(kCountryAt, 2, L"--");
    IFEGraphicStylePtr style;
    LogComError(graphic->get_Style(&style), kSICHelfenSource, __LINE__);
    quolStyleFrameEnum frame{};
    quolStyleLineColorEnum lineColour{};
    quolStyleFillEnum fill{};
    LogComError(style->get_FrameOption(&frame), kSICHelfenSource, __LINE__);
    LogComError(style->get_LineColorOption(&lineColour), kSICHelfenSource, __LINE__);
    LogComError(style->get_FillOption(&fill), kSICHelfenSource, __LINE__);
    using S = IFEGraphicStyle;
    // The order is part of the key: a colour is known only by its position, so moving an entry
    // changes the keys of styles whose colours differ. One symbol or colour that cannot be read
    // raises and empties the whole key.
    const unsigned colours[20] = {
        ColourOf(style, &S::get_FriendlyFill), ColourOf(style, &S::get_FriendlyFutureFrameFill),
        ColourOf(style, &S::get_FriendlyLine), ColourOf(style, &S::get_FriendlyNoFill),
        ColourOf(style, &S::get_FriendlyPresentFrameFill),
        ColourOf(style, &S::get_HostileFill), ColourOf(style, &S::get_HostileFutureFrameFill),
        ColourOf(style, &S::get_HostileLine), ColourOf(style, &S::get_HostileNoFill),
        ColourOf(style, &S::get_HostilePresentFrameFill),
        ColourOf(style, &S::get_NeutralFill), ColourOf(style, &S::get_NeutralFutureFrameFill),
        ColourOf(style, &S::get_NeutralLine), ColourOf(style, &S::get_NeutralNoFill),
        ColourOf(style, &S::get_NeutralPresentFrameFill),
        ColourOf(style, &S::get_UnknownFill), ColourOf(style, &S::get_UnknownFutureFrameFill),
        ColourOf(style, &S::get_UnknownLine), ColourOf(style, &S::get_UnknownNoFill),
        ColourOf(style, &S::get_UnknownPresentFrameFill),
    };
    // Fill 1, frame 0, line colour 2 and a first colour of 255 continue the identifier with
    // "_1_0_2_ff".
    key = sic + platform::FormatWide(L"_%d_%d_%d", static_cast<int>(fill), static_cast<int>(frame),
                                     static_cast<int>(lineColour));
    for (unsigned colour : colours) AppendHexadecimal(colour, &key);
  } catch (...) {
    LogException(kSICHelfenSource, __LINE__);
    key.clear();
  }
  Logger::Debug(L"Exiting HashSIC...");
  return key;
}

// The identifier goes in as given, its case and country kept, unlike in the force element's key.
std::wstring SICHelfen::HashSIC(const std::wstring& symbolId, VARIANT_BOOL useAffiliationColor,
                                ITacticalGraphicRenderer* renderer) {
  Logger::Debug(L"Entering HashSIC...");
  std::wstring key;
  try {
    CComBSTR progId;
    if (renderer) {
      IClassIDPtr classId(renderer);
      IProgIDPtr named(renderer);
      // The second interface is asked only when the renderer lacks the first, not when the first
      // yields no ProgID. With neither, the key ends after the switch.
      if (classId) classId->GetProgID(&progId);
      else if (named) named->get_ProgID(&progId);
    }
    // VARIANT_TRUE is -1, so a set switch reads "_-1" and a cleared one "_0".
    key = symbolId + platform::FormatWide(L"_%d", static_cast<int>(useAffiliationColor));
    if (progId.Length() > 0) key += L"_" + Text(progId);
  } catch (...) {
    LogException(kSICHelfenSource, __LINE__);
    key.clear();
  }
  Logger::Debug(L"Exiting HashSIC...");
  return key;
}

std::wstring SICHelfen::DeHashSIC(const std::wstring& key) {
  Logger::Debug(L"Entering DeHashSIC...");
  std::wstring sic;
  // Only the length is checked, so the key must begin with a full 15-character identifier. From a
  // force element's key the country comes back as "--", not as the original code.
  if (key.size() >= kSymbolIdLength) sic = Upper(key.substr(0, kSymbolIdLength));
  else Logger::Warning(L"Cannot de-hash SIC: %ls!", key.c_str());
  Logger::Debug(L"Exiting DeHashSIC...");
  return sic;
}

}  // namespace quolddd
