/*
 * Builds eight 32 by 32 fill patterns at compile time, in the 128-byte layout glPolygonStipple
 * takes, and picks one by style number. The public pointers lead into constant arrays that live as
 * long as the program, so callers must not free them.
 */
#include "scene3d/helpers/FillStipples.h"

#include <array>
#include <cstdint>

namespace halvo {
namespace {

using Pattern = std::array<GLubyte, 128>;

// Asks rowOf for each of the 32 rows as one 32-bit word and stores it highest byte first, whatever
// the machine's byte order: 0x00010001 becomes 00 01 00 01.
template <class RowOf>
constexpr Pattern Rows(RowOf rowOf) {
  Pattern pattern{};
  for (int r = 0; r < 32; ++r) {
    const uint32_t row = rowOf(r);
    for (int b = 0; b < 4; ++b) pattern[r * 4 + b] = static_cast<GLubyte>(row >> (24 - 8 * b));
  }
  return pattern;
}

// Eight rows repeated four times; 8 divides 32, so the crosses join up where patterns meet.
constexpr uint32_t kDiagonalCross[8] = {0x81818181, 0x42424242, 0x24242424, 0x18181818,
                                        0x18181818, 0x24242424, 0x42424242, 0x81818181};

constinit const Pattern kSolid = Rows([](int) { return 0xFFFFFFFFu; });
constinit const Pattern kHollow = Rows([](int) { return 0u; });
constinit const Pattern kHorizontal = Rows([](int r) { return r % 4 == 0 ? 0xFFFFFFFFu : 0u; });
constinit const Pattern kVertical = Rows([](int) { return 0x88888888u; });
// The set bits move one place a row, from 0x00010001 in row 0 to 0x80008000 in row 15, then start
// over. The remainder keeps the shift below 16, so no set bit is lost.
constinit const Pattern kForward = Rows([](int r) { return 0x00010001u << (r % 16); });
constinit const Pattern kBackward = Rows([](int r) { return 0x80008000u >> (r % 16); });
// Every fourth row is full; the others carry every fourth column.
constinit const Pattern kCross = Rows([](int r) { return r % 4 == 0 ? 0xFFFFFFFFu : 0x11111111u; });
constinit const Pattern kDiagCross = Rows([](int r) { return kDiagonalCross[r % 8]; });

}  // namespace

const GLubyte* const FillStipples::SOLID = kSolid.data();
const GLubyte* const FillStipples::HOLLOW = kHollow.data();
const GLubyte* const FillStipples::HORIZONTAL = kHorizontal.data();
const GLubyte* const FillStipples::VERTICAL = kVertical.data();
const GLubyte* const FillStipples::FWD_DIAG = kForward.data();
const GLubyte* const FillStipples::BCK_DIAG = kBackward.data();
const GLubyte* const FillStipples::CROSS = kCross.data();
const GLubyte* const FillStipples::DIAG_CROSS = kDiagCross.data();

// Style 0, negative and unknown numbers all fall to the solid pattern, so the result is never
// null.
const GLubyte* FillStipples::ForFillStyle(long style) {
  switch (style) {
    case 1: return HOLLOW;
    case 2: return HORIZONTAL;
    case 3: return VERTICAL;
    case 4: return FWD_DIAG;
    case 5: return BCK_DIAG;
    case 6: return CROSS;
    case 7: return DIAG_CROSS;
    default: return SOLID;
  }
}

}  // namespace halvo
