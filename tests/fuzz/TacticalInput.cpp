/*
 * Turns raw bytes into a TacticalInput and back. Read pulls the members one after another through
 * a Reader, a cursor that never fails: past the end it yields zero bytes, so an input of whatever
 * length gives a complete structure. Bytes pushes the members through a Writer in the same order,
 * so a change to the layout has to be made in both. Values are written in the long raw form even
 * when they were read from a one-byte tag, so the output can be longer than the input.
 */
#include "tests/fuzz/TacticalInput.h"

#include <cstring>
#include <limits>

namespace fuzztactical {
namespace {

constexpr uint8_t kFirstSpecial = 0xF0, kRawDouble = 0xF8, kSmallZero = 120;
constexpr double kSmallStep = 5;
constexpr const wchar_t* kFieldKeys[] = {L"Name",  L"Name1", L"DTG",       L"DTG1",     L"Location",
                                         L"Info",  L"Info1", L"Info2",     L"EType",    L"Type",
                                         L"Speed", L"Direction", L"Quantity", L"Alt_Depth", L"DirectVis"};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  uint16_t U16() {
    // The low byte is read in a statement of its own, because the order in which the operands of |
    // are evaluated is unspecified.
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  uint32_t U32() {
    const uint32_t low = U16();
    // Widened before the shift: a uint16_t would promote to int, and its top bit would be shifted
    // into the sign.
    return low | static_cast<uint32_t>(U16()) << 16;
  }
  double Double() {
    uint64_t bits = U32();
    bits |= static_cast<uint64_t>(U32()) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double Value() {
    const uint8_t tag = Byte();
    // The subtraction is done in int, so tags under 120 go negative: 0 gives -600, 121 gives 5,
    // 239 gives 595. A tag missing at the end of the input reads as 0 and so gives -600 too.
    if (tag < kFirstSpecial) return (tag - kSmallZero) * kSmallStep;
    using limits = std::numeric_limits<double>;
    switch (tag) {
      case 0xF0: return limits::infinity();
      case 0xF1: return -limits::infinity();
      case 0xF2: return limits::quiet_NaN();
      case 0xF3: return limits::max();
      case 0xF4: return limits::lowest();
      case 0xF5: return 1e300;
      case 0xF6: return limits::denorm_min();
      case 0xF7: return 1e15;
      default: return Double();
    }
  }
  bool AtEnd() const { return m_at >= m_size; }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

class Writer {
 public:
  void Byte(uint8_t value) { m_bytes.push_back(value); }
  void U16(uint16_t value) {
    Byte(static_cast<uint8_t>(value));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
  }
  void Value(double value) {
    Byte(kRawDouble);
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
  }
  std::vector<uint8_t> Take() { return std::move(m_bytes); }

 private:
  std::vector<uint8_t> m_bytes;
};

}  // namespace

std::span<const wchar_t* const> TacticalFieldKeys() { return kFieldKeys; }

TacticalInput TacticalInput::Read(const uint8_t* data, size_t size) {
  Reader in(data, size);
  TacticalInput input;
  input.flags = in.Byte();
  input.entry = in.U16();
  input.view = static_cast<int8_t>(in.Byte());
  input.shift = static_cast<int8_t>(in.Byte());
  input.size = in.Byte();
  input.textSize = in.Byte();
  input.repeat = in.U16();
  input.keep = in.Byte();
  // A count larger than the data holds ends with the data, but an edit begun on the last bytes is
  // still kept, its rest read as zeros.
  for (uint8_t count = in.Byte(); count > 0 && !in.AtEnd(); --count) {
    VertexEdit edit;
    edit.vertex = in.U16();
    edit.axes = in.Byte();
    edit.value = in.Value();
    input.edits.push_back(edit);
  }
  // Ends because each pass takes at least the key byte.
  while (!in.AtEnd()) {
    FieldValue field;
    field.key = in.Byte();
    // The remainder keeps the cast within the four enumerators: 6 becomes kNull.
    field.kind = static_cast<FieldValue::Kind>(in.Byte() % 4);
    switch (field.kind) {
      case FieldValue::kText:
        for (uint8_t length = in.Byte(); length > 0 && !in.AtEnd(); --length)
          field.text.push_back(static_cast<char>(in.Byte()));
        break;
      case FieldValue::kNumber: field.number = in.Value(); break;
      case FieldValue::kInteger: field.integer = static_cast<int32_t>(in.U32()); break;
      case FieldValue::kNull: break;
    }
    input.fields.push_back(std::move(field));
  }
  return input;
}

std::vector<uint8_t> TacticalInput::Bytes() const {
  Writer out;
  out.Byte(flags);
  out.U16(entry);
  out.Byte(static_cast<uint8_t>(view));
  out.Byte(static_cast<uint8_t>(shift));
  out.Byte(size);
  out.Byte(textSize);
  out.U16(repeat);
  out.Byte(keep);
  // One byte is enough for whatever Read produced, as its own count is a byte.
  out.Byte(static_cast<uint8_t>(edits.size()));
  for (const VertexEdit& edit : edits) {
    out.U16(edit.vertex);
    out.Byte(edit.axes);
    out.Value(edit.value);
  }
  for (const FieldValue& field : fields) {
    out.Byte(field.key);
    out.Byte(field.kind);
    switch (field.kind) {
      case FieldValue::kText:
        out.Byte(static_cast<uint8_t>(field.text.size()));
        for (char c : field.text) out.Byte(static_cast<uint8_t>(c));
        break;
      case FieldValue::kNumber: out.Value(field.number); break;
      case FieldValue::kInteger: out.U32(static_cast<uint32_t>(field.integer)); break;
      case FieldValue::kNull: break;
    }
  }
  return out.Take();
}

}  // namespace fuzztactical
