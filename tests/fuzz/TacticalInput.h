// The input of the tactical-graphic target, read from any bytes (what is missing reads as zero) and written
// back for seeds. Little-endian:
//   flags        bit 0: APP-6A (else MIL-STD-2525B); bit 1: a stored feature (else an element); bit 2: status
//                anticipated; bits 3-4: affiliation (friend, hostile, neutral, unknown); bit 5: texts drawn
//                with fonts; bit 6: affiliation colours; bit 7: the vertices made into the next kind of shape
//                (point, line, area, point)
//   entry  u16   the catalogue entry (modulo the catalogue's size), made into its sample element
//   view   i8    the display shows 2^(view / 4) times the sample's box ...
//   shift  i8    ... moved by shift / 16 of its width and height
//   size, text size  u8 each, in eighths
//   repeat u16   each part's vertices repeated so many times more, each copy moved on by the part's width
//   keep   u8    0: every vertex of a part; else the first keep - 1
//   edits  u8    count, then each: vertex u16 (of all parts' vertices in turn), axes u8 (0: x, 1: y, else
//                both), a value
//   fields to the end: key u8 (of TacticalFieldKeys), kind u8 (0: text of a u8 length, UTF-8; 1: a number
//                value; 2: null; 3: i32)
// A value is a byte t: below 0xF0 the number (t - 120) * 5; 0xF0 to 0xF7 +inf, -inf, NaN, the largest and
// smallest finite double, 1e300, the smallest subnormal, 1e15; above them the double of the next 8 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace fuzztactical {

inline constexpr uint8_t kApp6a = 1, kFeature = 2, kAnticipated = 4, kFonts = 32, kAffiliationColours = 64,
                         kOtherShape = 128;
inline constexpr int kAffiliationShift = 3;
inline constexpr uint8_t kEighths = 8;

// The attribute keys a field may set: the modifiers' and the weather graphics' keys.
std::span<const wchar_t* const> TacticalFieldKeys();

struct VertexEdit {
  uint16_t vertex = 0;
  uint8_t axes = 2;
  double value = 0;
};

struct FieldValue {
  enum Kind : uint8_t { kText, kNumber, kNull, kInteger };
  uint8_t key = 0;
  Kind kind = kText;
  std::string text;
  double number = 0;
  int32_t integer = 0;
};

struct TacticalInput {
  uint8_t flags = 0;
  uint16_t entry = 0;
  int8_t view = 0, shift = 0;
  uint8_t size = 2 * kEighths, textSize = 12;
  uint16_t repeat = 0;
  uint8_t keep = 0;
  std::vector<VertexEdit> edits;
  std::vector<FieldValue> fields;

  static TacticalInput Read(const uint8_t* data, size_t size);
  std::vector<uint8_t> Bytes() const;
};

}  // namespace fuzztactical
