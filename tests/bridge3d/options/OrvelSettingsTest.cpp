// OrvelSettings: its properties and their effect on the bridge library's log, and its byte and variant
// forms, byte for byte.
#include <fstream>

#include "tests/bridge3d/Bridge3dTestSupport.h"

namespace bridgetest {
namespace {

// Drives a settings object through its property, stream, variant and dispatch interfaces and
// checks that they agree on the same four values. The fixture makes a fresh object for each test;
// ValuesOf takes a snapshot through the getters, and Saved gives the stream bytes and clears the
// dirty mark on the way. The round-trip tests save one object, load the result into a second and
// compare the two snapshots. A put of the level or the path also acts on the library's log, which
// is why some tests restore the level or bring the path in through a load.
class OrvelSettingsTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    settings = Make<IOrvelSettings>(CLSID_OrvelSettings);
  }
  CComPtr<IPersistStream> AsStream() const { return CComQIPtr<IPersistStream>(settings); }
  CComPtr<IPersistVariant> AsVariant() const { return CComQIPtr<IPersistVariant>(settings); }
  std::vector<uint8_t> Saved(IOrvelSettings* saved) const {
    CComPtr<IStream> stream = NewStream();
    // TRUE asks Save to clear the dirty mark, so a caller that still needs the mark must read it
    // before calling this.
    EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(saved)->Save(stream, TRUE));
    return BytesOf(stream);
  }
  // The zero level and exaggeration differ from an object's defaults of 1 and 1.0, so a getter
  // that writes nothing shows up in a comparison with those defaults.
  struct Values {
    VARIANT_BOOL timing = 0;
    double exaggeration = 0;
    LONG level = 0;
    std::wstring path;
    bool operator==(const Values&) const = default;
  };
  static Values ValuesOf(IOrvelSettings* of) {
    Values values;
    CComBSTR path;
    of->get_EnableTiming(&values.timing);
    of->get_BaseExaggeration(&values.exaggeration);
    of->get_MinimumLogLevel(&values.level);
    of->get_LogFilePath(&path);
    // A null BSTR and an empty one both become an empty string, so snapshots do not tell them
    // apart.
    values.path = path ? std::wstring(path.View()) : std::wstring();
    return values;
  }

  CComPtr<IOrvelSettings> settings;
};

TEST_F(OrvelSettingsTest, StartsWithTheDefaultsAndClean) {
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ((Values{VARIANT_FALSE, 1.0, 1, L""}), ValuesOf(settings));
  EXPECT_EQ(S_FALSE, AsStream()->IsDirty());
  EXPECT_EQ(E_POINTER, settings->get_BaseExaggeration(nullptr));
}

TEST_F(OrvelSettingsTest, TimingIsOnOnlyForTrueAndEveryPutMarksDirty) {
  VARIANT_BOOL timing = VARIANT_TRUE;
  // VARIANT_TRUE is -1, so 1 is stored as false. The value was false already, yet the put still
  // sets the dirty mark.
  EXPECT_EQ(S_OK, settings->put_EnableTiming(1));
  settings->get_EnableTiming(&timing);
  EXPECT_EQ(VARIANT_FALSE, timing);
  EXPECT_EQ(S_OK, AsStream()->IsDirty());
  settings->put_EnableTiming(VARIANT_TRUE);
  settings->get_EnableTiming(&timing);
  EXPECT_EQ(VARIANT_TRUE, timing);

  CComPtr<IOrvelSettings> other = Make<IOrvelSettings>(CLSID_OrvelSettings);
  EXPECT_EQ(S_OK, other->put_LogFilePath(CComBSTR(L"")));  // opens nothing, still a change
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(other)->IsDirty());
  Saved(other);
  EXPECT_EQ(S_FALSE, CComQIPtr<IPersistStream>(other)->IsDirty());
}

// One level put: the level passed in, the level read back, whether a trace line still reaches the
// log afterwards, and the line the put itself must log.
struct LevelCase {
  LONG level;
  LONG stored;
  bool traceWritten;
  const char* warning;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* out) { *out << "level " << c.level; }

class OrvelSettingsLevelTest : public OrvelSettingsTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(OrvelSettingsLevelTest, LevelSwitchesTheLogAndSaysSo) {
  StartLog();
  EXPECT_EQ(S_OK, settings->put_MinimumLogLevel(GetParam().level));
  // No case expects -7, so a getter that leaves its argument alone fails the comparison.
  LONG stored = -7;
  settings->get_MinimumLogLevel(&stored);
  EXPECT_EQ(GetParam().stored, stored);
  EXPECT_TRUE(Logged(GetParam().warning)) << GetParam().warning;
  settings->put_EnableTiming(VARIANT_TRUE);  // a trace line
  EXPECT_EQ(GetParam().traceWritten, Logged("Changing Setting: EnableTiming=-1"));
  // The level belongs to the library's log as well as to this object, so it goes back to 1 before
  // the next test.
  settings->put_MinimumLogLevel(1);
}

// Levels 0 and 1 let the trace line through and 2 holds it back. Out-of-range levels such as 5 and
// -1 are not refused: the put succeeds, stores 1 and names the rejected number in the log.
INSTANTIATE_TEST_SUITE_P(
    Levels, OrvelSettingsLevelTest,
    ::testing::Values(LevelCase{0, 0, true, "Changing Minimum Log Level to Debug"},
                      LevelCase{1, 1, true, "Changing Minimum Log Level to Trace"},
                      LevelCase{2, 2, false, "Changing Minimum Log Level to Warning"},
                      LevelCase{5, 1, true, "Supplied LogLevel out of range, level=5, setting to Trace"},
                      LevelCase{-1, 1, true, "Supplied LogLevel out of range, level=-1, setting to Trace"}));

TEST_F(OrvelSettingsTest, LogFilePathOpensTheLogAndSaysSo) {
  testsupport::TempDirectory folder;
  const std::string path = (folder.Path() / "bridge.log").string();
  ASSERT_EQ(S_OK, settings->put_LogFilePath(CComBSTR(platform::WidenUtf8(path).c_str())));
  // The file is read while the settings object is still alive, so the line has to be in the file
  // by the time the put returns.
  std::ifstream log(path);
  std::string first;
  std::getline(log, first);
  EXPECT_EQ("Setting Logfile to " + path, first);
}

// A path and the exact stream it gives: one byte of timing, eight of exaggeration (1.0 ends in F0
// 3F), four of level and four of path length, then the path. All numbers are little-endian.
struct StreamCase {
  const wchar_t* path;
  std::vector<uint8_t> bytes;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
  *out << testing::PrintToString(std::wstring(c.path ? c.path : L""));
}

class OrvelSettingsStreamTest : public OrvelSettingsTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(OrvelSettingsStreamTest, StreamFormIsExactAndLoadsBack) {
  // The path is stored only: setting it here directly would open it as the log.
  CComPtr<IVariantStream> items = ItemsOver(NewStream());
  // The items go in the order timing, exaggeration, level, path. The level is a SHORT because a
  // VT_I4 item is not taken as a level.
  items->Write(CComVariant(false));
  items->Write(CComVariant(1.0));
  items->Write(CComVariant(static_cast<SHORT>(1)));
  items->Write(CComVariant(GetParam().path));
  CComPtr<IStream> itemBytes;
  // The underlying stream was passed in as a temporary, so it is fetched back here. The writes
  // left it at its end, hence the rewind before the load.
  CComQIPtr<IVariantStreamIO>(items)->get_Stream(&itemBytes);
  Rewind(itemBytes);
  ASSERT_EQ(S_OK, AsVariant()->Load(ItemsOver(itemBytes)));

  const std::vector<uint8_t> bytes = Saved(settings);
  EXPECT_EQ(GetParam().bytes, bytes);
  ULARGE_INTEGER size{};
  EXPECT_EQ(S_OK, AsStream()->GetSizeMax(&size));
  EXPECT_EQ(bytes.size(), size.QuadPart);

  CComPtr<IOrvelSettings> loaded = Make<IOrvelSettings>(CLSID_OrvelSettings);
  // The extra byte shows that a load stops at its own end: the position afterwards must be the
  // saved size, not one more.
  std::vector<uint8_t> followed = bytes;
  followed.push_back(0x5A);  // what the enclosing stream holds next
  CComPtr<IStream> stream = StreamOf(followed);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->Load(stream));
  EXPECT_EQ(bytes.size(), PositionOf(stream));
  EXPECT_EQ(ValuesOf(settings), ValuesOf(loaded));
  // A stream load leaves this object marked dirty, although it now equals what the stream holds.
  EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(loaded)->IsDirty());
}

// An empty path has length 0 and no terminator, which gives 17 bytes. "/tmp/a.l" has eight
// characters and is stored with length 9, counting the closing zero, which gives 17 + 9 = 26
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Paths, OrvelSettingsStreamTest,
    ::testing::Values(StreamCase{L"", {0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0, 0, 0, 0, 0}},
                      StreamCase{L"/tmp/a.l", {0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0, 9, 0, 0, 0,
                                               '/', 't', 'm', 'p', '/', 'a', '.', 'l', 0}}));

TEST_F(OrvelSettingsTest, TruncatedStreamIsRefusedAndChangesNothing) {
  settings->put_BaseExaggeration(3.5);
  settings->put_EnableTiming(VARIANT_TRUE);
  const std::vector<uint8_t> bytes = Saved(settings);
  CComPtr<IOrvelSettings> loaded = Make<IOrvelSettings>(CLSID_OrvelSettings);
  // The path is empty, so the whole form is 17 bytes. The cuts leave nothing, end inside the
  // exaggeration, and drop the last byte of the path length. With the cut at 16 the timing and 3.5
  // are complete in the stream, yet neither may reach the object: values are taken over after the
  // whole form has been read.
  for (size_t cut : {size_t{0}, size_t{5}, bytes.size() - 1}) {
    CComPtr<IStream> stream = StreamOf(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
    EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(loaded)->Load(stream))) << cut;
    EXPECT_EQ((Values{VARIANT_FALSE, 1.0, 1, L""}), ValuesOf(loaded)) << cut;
  }
  // A path length that no stream of a path holds is refused too.
  std::vector<uint8_t> huge = bytes;
  // Bytes 13 to 16 are the path length; this makes it 0x7FFFFFFF, the largest positive 32-bit
  // value, with no path bytes behind it.
  huge[13] = 0xFF;
  huge[14] = 0xFF;
  huge[15] = 0xFF;
  huge[16] = 0x7F;
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistStream>(loaded)->Load(StreamOf(huge))));
}

TEST_F(OrvelSettingsTest, VariantFormRoundTripsAndFallsBackOnForeignTypes) {
  settings->put_BaseExaggeration(2.25);
  settings->put_MinimumLogLevel(2);
  CComPtr<IStream> stream = NewStream();
  ASSERT_EQ(S_OK, AsVariant()->Save(ItemsOver(stream)));
  EXPECT_EQ(S_OK, AsStream()->IsDirty());  // a variant save leaves the mark
  Rewind(stream);
  CComPtr<IOrvelSettings> loaded = Make<IOrvelSettings>(CLSID_OrvelSettings);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(ItemsOver(stream)));
  EXPECT_EQ(ValuesOf(settings), ValuesOf(loaded));
  // The load brought in level 2, so the level is set back to 1 before the log is used below.
  loaded->put_MinimumLogLevel(1);

  // VT_BOOL 1 is no true, and a VT_I4 level is no level.
  StartLog();
  CComPtr<IStream> foreign = NewStream();
  CComPtr<IVariantStream> items = ItemsOver(foreign);
  // Built by hand because CComVariant made from a bool holds either VARIANT_TRUE or VARIANT_FALSE,
  // never 1.
  VARIANT one{};
  one.vt = VT_BOOL;
  one.boolVal = 1;
  items->Write(one);
  items->Write(CComVariant(4.0));
  // An item of the wrong type counts as level -1, which then goes through the same range check as
  // a put: it is logged and becomes 1.
  items->Write(CComVariant(2, VT_I4));
  items->Write(CComVariant(L"/tmp/x.log"));
  Rewind(foreign);
  ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(loaded)->Load(ItemsOver(foreign)));
  EXPECT_EQ((Values{VARIANT_FALSE, 4.0, 1, L"/tmp/x.log"}), ValuesOf(loaded));
  EXPECT_TRUE(Logged("Supplied LogLevel out of range, level=-1, setting to Trace"));

  // Items that end early are refused.
  const std::vector<uint8_t> whole = BytesOf(foreign);
  CComPtr<IStream> cut = StreamOf(std::vector<uint8_t>(whole.begin(), whole.begin() + 6));
  // A new object is needed here, since the loaded one no longer has the defaults that the refusal
  // must leave in place.
  CComPtr<IOrvelSettings> untouched = Make<IOrvelSettings>(CLSID_OrvelSettings);
  EXPECT_TRUE(FAILED(CComQIPtr<IPersistVariant>(untouched)->Load(ItemsOver(cut))));
  EXPECT_EQ((Values{VARIANT_FALSE, 1.0, 1, L""}), ValuesOf(untouched));
}

TEST_F(OrvelSettingsTest, IdentityIsTheBracedClassIdentifier) {
  CComPtr<IUID> id;
  ASSERT_EQ(S_OK, AsVariant()->get_ID(&id));
  CComVariant value;
  id->get_Value(&value);
  ASSERT_EQ(VT_BSTR, value.vt);
  // Both sides are made into wstring so that the text is compared and not the pointers.
  EXPECT_EQ(std::wstring(L"{5505E56F-6BEF-43DC-B817-94A647D8B2E4}"), std::wstring(value.bstrVal));
  CLSID clsid = GUID_NULL;
  AsStream()->GetClassID(&clsid);
  EXPECT_EQ(CLSID_OrvelSettings, clsid);
}

TEST_F(OrvelSettingsTest, PropertiesAnswerThroughDispatch) {
  CComQIPtr<IDispatch> dispatch(settings);
  ASSERT_TRUE(dispatch);
  LPOLESTR name = const_cast<LPOLESTR>(L"BaseExaggeration");
  DISPID id = 0;
  ASSERT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
  // A property put through Invoke passes its value as one argument named DISPID_PROPERTYPUT. The
  // result is read back through the direct getter, which shows that both routes reach the same
  // value.
  CComVariant argument(6.5);
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&argument, &named, 1, 1};
  ASSERT_EQ(S_OK, dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr));
  double exaggeration = 0;
  settings->get_BaseExaggeration(&exaggeration);
  EXPECT_EQ(6.5, exaggeration);
}

}  // namespace
}  // namespace bridgetest
