#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Persist.h"
#include "platform/StreamText.h"
#include "platform/atl/ComBSTR.h"

namespace {

// A sequential stream over a byte vector that can be told to stop accepting bytes.
class ByteStream : public ISequentialStream {
 public:
  std::vector<uint8_t> bytes;
  size_t position = 0;
  size_t writeLimit = SIZE_MAX;

  STDMETHOD(QueryInterface)(REFIID, void**) override { return E_NOINTERFACE; }
  STDMETHOD_(ULONG, AddRef)() override { return 1; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* read) override {
    size_t n = std::min<size_t>(cb, bytes.size() - position);
    std::memcpy(pv, bytes.data() + position, n);
    position += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == cb ? S_OK : S_FALSE;
  }
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* written) override {
    size_t n = std::min<size_t>(cb, writeLimit - std::min(writeLimit, bytes.size()));
    bytes.insert(bytes.end(), static_cast<const uint8_t*>(pv), static_cast<const uint8_t*>(pv) + n);
    if (written) *written = static_cast<ULONG>(n);
    return n == cb ? S_OK : STG_E_MEDIUMFULL;
  }
};

TEST(StreamTextTest, WritesCountAndSixteenBitUnits) {
  struct Case {
    const wchar_t* text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {nullptr, {0, 0, 0, 0}},
      {L"", {2, 0, 0, 0, 0, 0}},
      {L"abc", {8, 0, 0, 0, 97, 0, 98, 0, 99, 0, 0, 0}},
      {L"\u00FE\U0001F600", {6, 0, 0, 0, 0xFE, 0, 0x00, 0xF6, 0, 0}},  // above U+FFFF: the low 16 bits
  };
  for (const Case& c : cases) {
    ByteStream stream;
    CComBSTR text(c.text);
    ASSERT_EQ(S_OK, text.WriteToStream(&stream));
    EXPECT_EQ(c.bytes, stream.bytes);
  }
}

TEST(StreamTextTest, ReadsBackNullEmptyAndText) {
  for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L"", L"Default Style"}) {
    ByteStream stream;
    CComBSTR written(text);
    ASSERT_EQ(S_OK, written.WriteToStream(&stream));
    CComBSTR read(L"old");
    ASSERT_EQ(S_OK, read.ReadFromStream(&stream));
    EXPECT_EQ(text == nullptr, read.m_str == nullptr);
    EXPECT_TRUE(read == written);
  }
}

TEST(StreamTextTest, TruncatedStreamFailsAndKeepsTheOldValue) {
  ByteStream stream;
  stream.bytes = {8, 0, 0, 0, 97, 0};  // promises 8 bytes, holds 2
  CComBSTR read(L"kept");
  EXPECT_EQ(STG_E_READFAULT, read.ReadFromStream(&stream));
  EXPECT_TRUE(read == L"kept");
}

TEST(StreamTextTest, OddCountKeepsWholeUnitsOnly) {
  ByteStream stream;
  stream.bytes = {5, 0, 0, 0, 'x', 0, 'y', 0, 0};
  BSTR text = nullptr;
  ASSERT_EQ(S_OK, platform::ReadStreamText(&stream, &text));
  EXPECT_STREQ(L"x", text);  // two units, the last taken as the terminator
  SysFreeString(text);
}

TEST(StreamTextTest, ShortWriteIsReported) {
  ByteStream stream;
  stream.writeLimit = 6;
  EXPECT_TRUE(FAILED(platform::WriteStreamText(&stream, L"abc", 3)));
}

}  // namespace
