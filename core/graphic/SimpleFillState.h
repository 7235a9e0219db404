// SimpleFillState: everything a solid fill of the host display library keeps (its style, colour and simple or
// cartographic line outline with their colours and the outline's dash pattern), read through their
// interfaces, so that a fill can be compared with how it was without saving it. Fills, colours, outlines and
// patterns of other classes have no such state: they are compared the general way.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"

struct SimpleFillState {
  struct Colour {
    bool present = false;
    LONG rgb = 0;
    BYTE transparency = 0;
    bool operator==(const Colour&) const = default;
  };
  // A cartographic line's own properties; numbers compared bit for bit.
  struct Cartographic {
    LONG cap = 0, join = 0;
    uint64_t miterLimitBits = 0, offsetBits = 0;
    bool patterned = false;
    uint64_t intervalBits = 0;
    std::vector<uint64_t> markAndGapBits;
    bool operator==(const Cartographic&) const = default;
  };
  struct Outline {
    bool present = false;
    Colour colour;
    uint64_t widthBits = 0;  // compared bit for bit, as the saved form is
    LONG style = 0;          // of a simple line
    std::optional<Cartographic> cartographic;
    bool operator==(const Outline&) const = default;
  };
  struct Values {
    LONG style = 0;
    Colour colour;
    Outline outline;
    bool operator==(const Values&) const = default;
  };
  // The objects read, held: an object read again is known to be of its class.
  struct Objects {
    CComPtr<IUnknown> fill, colour, outline, outlineColour, pattern;
  };
  Values values;
  Objects objects;

  // Equal in what the objects hold, whichever objects hold it.
  bool operator==(const SimpleFillState& other) const { return values == other.values; }

  // The state of a host simple fill with host colours and a host simple outline (or none); nothing for any
  // other fill. Objects among `known` are not asked for their class again.
  static std::optional<SimpleFillState> Of(IFillSymbol* fill, const Objects* known = nullptr);
};
