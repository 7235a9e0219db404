/*
 * Exercises object records inside a plain stream, and the memory stream that carries them. Over
 * binds a new object stream to an existing stream, so consecutive records share nothing but that
 * stream's position. The tests mix records with raw fields, check that failures report an error
 * and write nothing, and cover seeking, short reads, files and cloning. Reading has to follow the
 * order of writing, with a Rewind in between.
 */
#include <filesystem>

#include "host/base/HostBase.h"
#include "tests/host/data/DataTestSupport.h"

namespace datatest {
namespace {

class ObjectStreamTest : public DataTest {};

// Keeps no state between calls: the underlying stream's position alone decides where the next
// record is written or read.
CComPtr<IObjectStream> Over(IStream* stream) {
  CComPtr<IObjectStream> objects = Create<IObjectStream>(CLSID_ObjectStream);
  objects->putref_Stream(stream);
  return objects;
}

TEST_F(ObjectStreamTest, RecordsSitBetweenRawFieldsWithNoReadAhead) {
  CComPtr<IPropertySet> style = Create<IPropertySet>(CLSID_PropertySet);
  style->SetProperty(CComBSTR(L"Base"), CComVariant(0.25));
  CComPtr<ITestItem> item = NewTestItem(L"leader", nullptr);
  CComPtr<IStream> stream = NewMemoryStream();
  const double textSize = 8.5;
  const LONG marker = 9300;
  // The layout is an 8-byte double, the style record, a 4-byte marker, a null record, the item
  // record and the marker again. If a load took one byte too many or too few, the marker after it
  // would read wrong.
  stream->Write(&textSize, 8, nullptr);
  ASSERT_EQ(S_OK, Over(stream)->SaveObject(style));  // a new object stream per call, as callers do
  stream->Write(&marker, 4, nullptr);
  ASSERT_EQ(S_OK, Over(stream)->SaveObject(nullptr));
  ASSERT_EQ(S_OK, Over(stream)->SaveObject(item));  // an object that saves only as variant items
  stream->Write(&marker, 4, nullptr);

  Rewind(stream);
  double size = 0;
  LONG read = 0;
  stream->Read(&size, 8, nullptr);
  EXPECT_EQ(textSize, size);
  CComPtr<IUnknown> loaded;
  ASSERT_EQ(S_OK, Over(stream)->LoadObject(IID_IPropertySet, nullptr, &loaded));
  VARIANT_BOOL equal = 0;
  // The loaded set is a new object, so it is compared by content through IClone.
  CComQIPtr<IClone>(loaded)->IsEqual(CComQIPtr<IClone>(style), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  stream->Read(&read, 4, nullptr);
  EXPECT_EQ(marker, read);
  loaded = nullptr;
  ASSERT_EQ(S_OK, Over(stream)->LoadObject(IID_IUnknown, nullptr, &loaded));
  // A null object is a record of its own: loading it succeeds and gives null, which differs from a
  // failed load.
  EXPECT_EQ(nullptr, loaded.p);
  ASSERT_EQ(S_OK, Over(stream)->LoadObject(IID_ITestItem, nullptr, &loaded));
  CComBSTR name;
  CComQIPtr<ITestItem>(loaded)->get_Name(&name);
  EXPECT_EQ(CComBSTR(L"leader"), name);
  // The variable still holds the marker from the first read; clearing it keeps a failed read from
  // passing the check below.
  read = 0;
  stream->Read(&read, 4, nullptr);
  EXPECT_EQ(marker, read);
  // Nothing is left, so the read comes up short and returns S_FALSE. This shows that the last
  // record and marker used up the stream exactly.
  EXPECT_EQ(S_FALSE, stream->Read(&read, 4, nullptr));
}

TEST_F(ObjectStreamTest, FailuresReportAndWriteNothing) {
  CComPtr<IStream> stream = NewMemoryStream();
  CComPtr<IObjectStream> objects = Over(stream);
  EXPECT_EQ(E_INVALIDARG, objects->SaveObject(Create<IUnknown>(CLSID_XMLAttributes)));
  EXPECT_FALSE(TakeErrorText().empty());
  // The refusal must come before any byte is written, or a half record would stay in the stream.
  EXPECT_TRUE(StreamBytes(stream).empty());
  CComPtr<IUnknown> loaded;
  // The stream is still empty, so there is no record to read and the load ends in a read fault.
  EXPECT_EQ(STG_E_READFAULT, objects->LoadObject(IID_IUnknown, nullptr, &loaded));
  EXPECT_FALSE(TakeErrorText().empty());
  // A record whose object lacks the interface asked for.
  objects->SaveObject(Create<IUnknown>(CLSID_UID));
  Rewind(stream);
  // The record itself is sound, but an identifier is no property set. The load fails and the
  // output stays null.
  EXPECT_EQ(E_NOINTERFACE, objects->LoadObject(IID_IPropertySet, nullptr, &loaded));
  EXPECT_EQ(nullptr, loaded.p);
  CComPtr<IObjectStream> unbound = Create<IObjectStream>(CLSID_ObjectStream);
  // With no stream bound, even saving null fails.
  EXPECT_EQ(E_FAIL, unbound->SaveObject(nullptr));
}

TEST_F(ObjectStreamTest, MemoryStreamReadsSeeksAndSavesToFiles) {
  CComPtr<IStream> stream = NewMemoryStream();
  const char text[] = "quol";
  ULONG count = 0;
  LARGE_INTEGER gap{};
  gap.QuadPart = 2;
  // Seeking past the end is allowed; the stream is empty, and the write at position 2 makes it 6
  // bytes long.
  stream->Seek(gap, STREAM_SEEK_SET, nullptr);
  stream->Write(text, 4, &count);  // the first two bytes are the zero-filled gap
  EXPECT_EQ((std::vector<uint8_t>{0, 0, 'q', 'u', 'o', 'l'}), StreamBytes(stream));
  LARGE_INTEGER back{};
  back.QuadPart = -3;
  ULARGE_INTEGER position{};
  ASSERT_EQ(S_OK, stream->Seek(back, STREAM_SEEK_END, &position));
  // The offset counts back from the end: 6 - 3 = 3, the position of 'u'.
  EXPECT_EQ(3u, position.QuadPart);
  char read[8] = {};
  // Eight bytes are asked for and three remain, so the data is delivered with S_FALSE and a count
  // of 3. The zero-filled buffer supplies the terminator for the string below.
  EXPECT_EQ(S_FALSE, stream->Read(read, 8, &count));
  EXPECT_EQ(3u, count);
  EXPECT_EQ(std::string("uol"), std::string(read));
  back.QuadPart = -10;
  // The position is 6 after the read, and 6 - 10 would fall before the start, so the seek is
  // refused.
  EXPECT_EQ(STG_E_INVALIDFUNCTION, stream->Seek(back, STREAM_SEEK_CUR, nullptr));

  CComQIPtr<IMemoryStream> memory(stream);
  std::filesystem::path file = TempDir() / "bytes.bin";
  ASSERT_EQ(S_OK, memory->SaveToFile(CComBSTR(file.wstring().c_str())));
  // The file holds the six bytes alone, with no header.
  EXPECT_EQ(6u, std::filesystem::file_size(file));
  CComPtr<IMemoryStream> loaded = Create<IMemoryStream>(CLSID_MemoryStream);
  ASSERT_EQ(S_OK, loaded->LoadFromFile(CComBSTR(file.wstring().c_str())));
  EXPECT_EQ(StreamBytes(stream), StreamBytes(CComQIPtr<IStream>(loaded)));

  // A missing file fails with error information and leaves the content; a missing folder writes nothing.
  std::wstring missing = (TempDir() / "none" / "bytes.bin").wstring();
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), loaded->LoadFromFile(CComBSTR(missing.c_str())));
  EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"bytes.bin"));
  ULONG size = 0;
  loaded->get_Size(&size);
  EXPECT_EQ(6u, size);
  EXPECT_TRUE(FAILED(memory->SaveToFile(CComBSTR(missing.c_str()))));
  // Saving does not create the missing folder.
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "none"));

  CComPtr<IStream> clone;
  ASSERT_EQ(S_OK, stream->Clone(&clone));
  // StreamBytes exports the whole content whatever the position is, so neither stream needs a
  // Rewind first.
  EXPECT_EQ(StreamBytes(stream), StreamBytes(clone));
}

}  // namespace
}  // namespace datatest
