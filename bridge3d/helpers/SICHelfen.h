// SICHelfen: the image keys under which symbol pictures and their texture materials are cached, so that
// symbols drawn alike share one picture.
//  - A force element's key: its symbol identifier upper-cased (the country code, characters 13 and 14, made
//    "--"), the style's fill, frame and line-colour options and the colours of the twenty per-affiliation
//    fill and line symbols. Empty for a null graphic, and when the identifier, the style or one of its
//    symbols or colours cannot be had.
//  - A tactical graphic's key: "identifier_switch_ProgID" (the uses-affiliation-colour switch as -1 or 0),
//    "identifier_switch" without a renderer ProgID.
#pragma once

#include <string>

#include "platform/atl/ComPtr.h"
#include "typelib/Forward.h"

namespace quolddd {

class SICHelfen {
 public:
  SICHelfen() = delete;

  static std::wstring HashSIC(IFEGraphic* graphic);
  static std::wstring HashSIC(const std::wstring& symbolId, VARIANT_BOOL useAffiliationColor,
                              ITacticalGraphicRenderer* renderer);
  // The first 15 characters of a key, upper-cased; "" (with a warning) for a shorter key.
  static std::wstring DeHashSIC(const std::wstring& key);
};

}  // namespace quolddd
