// GeometryKey: its stream form byte by byte, damaged streams, dirty state, copies that own their geometry,
// comparison and the XML form.
#include "tests/symbols/elements/ElementsTestSupport.h"

namespace symboltest {
namespace {

// Helpers for building keys and for spelling out the expected bytes of their stream form by hand,
// so the tests do not depend on the code they check for the numbers.
class GeometryKeyTest : public ElementsTest {
 protected:
  static CComPtr<IGeometryKey> NewKey(const wchar_t* uid, IGeometry* geometry = nullptr) {
    CComPtr<IGeometryKey> key = Make<IGeometryKey>(CLSID_GeometryKey);
    // A null uid becomes a null BSTR, while L"" would become an empty string that is not null. The
    // stream form tells the two apart, so the helper must not merge them.
    EXPECT_EQ(S_OK, key->put_UID(uid ? CComBSTR(uid) : CComBSTR()));
    // The geometry is set only when there is one, because put_Geometry refuses null with
    // E_POINTER.
    if (geometry) {
      EXPECT_EQ(S_OK, key->put_Geometry(geometry));
    }
    return key;
  }
  static std::vector<uint8_t> Le32(int32_t value) {
    std::vector<uint8_t> bytes;
    // Lowest byte first: 9300 is 0x2454 and gives 54 24 00 00. The cast to unsigned keeps the
    // shift well defined for negative values.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
    return bytes;
  }
  // IsDirty answers S_FALSE for an unchanged object, which is a success code, so the test is for
  // S_OK.
  static bool Dirty(IUnknown* key) { return As<IPersistStream>(key)->IsDirty() == S_OK; }
};

TEST_F(GeometryKeyTest, StreamFormByteByByte) {
  // A new key: 9300, the empty UID (count 2 and one 0 unit), no geometry.
  CComPtr<IGeometryKey> fresh = Make<IGeometryKey>(CLSID_GeometryKey);
  std::vector<uint8_t> expected = Le32(9300);
  for (uint8_t b : {2, 0, 0, 0, 0, 0}) expected.push_back(b);
  for (uint8_t b : Le32(0)) expected.push_back(b);
  EXPECT_EQ(expected, SavedBytes(fresh));
  // 4 bytes for 9300, 4 for the count, 2 for the zero unit and 4 for the missing geometry make 14.
  EXPECT_EQ(14u, SizeMaxOf(fresh));

  // A null UID is the count 0 alone.
  CComPtr<IGeometryKey> nullUid = NewKey(nullptr);
  std::vector<uint8_t> nullForm = Le32(9300);
  for (uint8_t b : Le32(0)) nullForm.push_back(b);
  for (uint8_t b : Le32(0)) nullForm.push_back(b);
  EXPECT_EQ(nullForm, SavedBytes(nullUid));
  // The key starts with another UID, so a load that failed to replace it would be noticed.
  CComPtr<IGeometryKey> loaded = NewKey(L"something");
  ASSERT_EQ(S_OK, As<IPersistStream>(loaded.p)->Load(StreamOf(nullForm)));
  CComBSTR uid;
  ASSERT_EQ(S_OK, loaded->get_UID(&uid));
  // The null UID does not survive the round trip as null: it comes back as an empty string that is
  // allocated.
  EXPECT_TRUE(uid && uid.Length() == 0);

  // "AB" with a point: count 6, the units, the point's type, then the point's own form.
  CComPtr<IPoint> point = NewPoint(3, 4);
  CComPtr<IGeometryKey> key = NewKey(L"AB", point);
  std::vector<uint8_t> withPoint = Le32(9300);
  // The count is in bytes and includes the closing zero: three units of two bytes make 6.
  for (uint8_t b : {6, 0, 0, 0, 0x41, 0, 0x42, 0, 0, 0}) withPoint.push_back(b);
  for (uint8_t b : Le32(1)) withPoint.push_back(b);
  for (uint8_t b : SavedBytes(point)) withPoint.push_back(b);
  const std::vector<uint8_t> saved = SavedBytes(key);
  EXPECT_EQ(withPoint, saved);
  // The announced size is exact here and not just an upper bound.
  EXPECT_EQ(saved.size(), SizeMaxOf(key));

  CComPtr<IGeometryKey> back = Make<IGeometryKey>(CLSID_GeometryKey);
  ASSERT_EQ(S_OK, As<IPersistStream>(back.p)->Load(StreamOf(saved)));
  VARIANT_BOOL equal = VARIANT_FALSE;
  As<IClone>(back.p)->IsEqual(As<IClone>(key.p), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
  // A character above U+FFFF keeps its low 16 bits.
  CComPtr<IGeometryKey> wide = NewKey(L"\U0001F600");
  const std::vector<uint8_t> wideForm = SavedBytes(wide);
  // The units begin at byte 8, after 9300 and the count. 0x1F600 cut to 16 bits is 0xF600, stored
  // as 00 F6.
  EXPECT_EQ(0x00, wideForm[8]);
  EXPECT_EQ(0xF6, wideForm[9]);
}

TEST_F(GeometryKeyTest, DamagedStreamsFailAndChangeNothing) {
  // Layout of these bytes: 0 to 3 hold 9300, 4 to 7 the count, 8 to 13 the UID, 14 to 17 the
  // geometry type, and the point's own form follows.
  const std::vector<uint8_t> saved = SavedBytes(NewKey(L"AB", NewPoint(3, 4)));
  std::vector<uint8_t> odd = saved;
  odd[4] = 5;  // an odd UID byte count
  std::vector<uint8_t> huge = saved;
  // Byte 7 is the highest of the count, which turns 6 into 0x7F000006.
  huge[7] = 0x7F;  // a count far beyond the stream
  std::vector<uint8_t> badType = saved;
  badType[14] = 77;  // no geometry type
  // The first cut, after 9 bytes, ends inside the first UID unit; the second takes 3 bytes off the
  // point's form, when the UID and type have already been read.
  for (const auto& bytes : {std::vector<uint8_t>(saved.begin(), saved.begin() + 9),
                            std::vector<uint8_t>(saved.begin(), saved.end() - 3), odd, huge, badType}) {
    CComPtr<IPoint> kept = NewPoint(1, 1);
    // A new key for each case, so a change left by one stream cannot hide behind the next.
    CComPtr<IGeometryKey> key = NewKey(L"kept", kept);
    EXPECT_TRUE(FAILED(As<IPersistStream>(key.p)->Load(StreamOf(bytes))));
    CComBSTR uid;
    key->get_UID(&uid);
    EXPECT_EQ(std::wstring(L"kept"), std::wstring(uid));
    CComPtr<IGeometry> geometry;
    key->get_Geometry(&geometry);
    // Compares object identity: the key must still hold the very same point, not an equal one.
    EXPECT_TRUE(geometry.IsEqualObject(kept));
  }
}

TEST_F(GeometryKeyTest, DirtyStateAndMoving) {
  CComPtr<IGeometryKey> key = NewKey(L"abc");
  // Saving with TRUE clears the dirty state, which gives each following check a clean start.
  SavedBytes(key, TRUE);
  EXPECT_FALSE(Dirty(key));
  // Setting the UID it already has is not a change.
  key->put_UID(CComBSTR(L"abc"));
  EXPECT_FALSE(Dirty(key));
  // Without a geometry there is nothing to move, so the call succeeds and the key stays clean.
  EXPECT_EQ(S_OK, As<ITransform2D>(key.p)->Move(10, 0));
  EXPECT_FALSE(Dirty(key));

  CComPtr<IPoint> point = NewPoint(1, 2);
  key->put_Geometry(point);
  SavedBytes(key, TRUE);
  // Unlike the UID, a geometry marks the key dirty even when it is the same object.
  key->put_Geometry(point);
  EXPECT_TRUE(Dirty(key));
  SavedBytes(key, TRUE);
  EXPECT_EQ(S_OK, As<ITransform2D>(key.p)->Move(10, 0));
  EXPECT_TRUE(Dirty(key));
  // The key holds the caller's point and not a copy, so moving the key by 10 moves this point from
  // x 1 to 11.
  EXPECT_EQ(std::make_pair(11.0, 2.0), XY(point));
  EXPECT_EQ(E_POINTER, key->put_Geometry(nullptr));

  // The geometry's answers come through the key.
  vexoGeometryType type = vexoGeometryNull;
  EXPECT_EQ(S_OK, As<IGeometry>(key.p)->get_GeometryType(&type));
  EXPECT_EQ(vexoGeometryPoint, type);
}

TEST_F(GeometryKeyTest, CopiesAreEqualAndOwnTheirGeometry) {
  CComPtr<IPoint> point = NewPoint(5, 5);
  CComPtr<IGeometryKey> key = NewKey(L"abc", point);
  CComPtr<IClone> copy;
  ASSERT_EQ(S_OK, As<IClone>(key.p)->Clone(&copy));
  // Each flag starts at the opposite of the expected answer, so a call that writes nothing fails
  // the test.
  VARIANT_BOOL equal = VARIANT_FALSE, identical = VARIANT_TRUE;
  copy->IsEqual(As<IClone>(key.p), &equal);
  copy->IsIdentical(As<IClone>(key.p), &identical);
  EXPECT_EQ(VARIANT_TRUE, equal);
  EXPECT_EQ(VARIANT_FALSE, identical);
  // Moving the copy leaves the original where it was.
  As<ITransform2D>(copy.p)->Move(1, 0);
  // The copy now stands at (6, 5); had the clone shared the point, the original would have moved
  // along.
  EXPECT_EQ(std::make_pair(5.0, 5.0), XY(point));
  copy->IsEqual(As<IClone>(key.p), &equal);
  EXPECT_EQ(VARIANT_FALSE, equal);
  // A point can be cloned but is no geometry key, so it cannot be assigned to one.
  EXPECT_EQ(E_INVALIDARG, As<IClone>(key.p)->Assign(As<IClone>(point.p)));

  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    // UIDs are compared with regard to case, and a null UID equals an empty one.
    bool equal;
  } cases[] = {{L"abc", L"ABC", false}, {nullptr, L"", true}, {L"abc", L"abc", true}};
  for (const Case& c : cases) {
    // Both keys get their own point at the same place, so the geometries are equal and the UID
    // alone decides.
    CComPtr<IGeometryKey> first = NewKey(c.a, NewPoint(1, 1));
    CComPtr<IGeometryKey> second = NewKey(c.b, NewPoint(1, 1));
    VARIANT_BOOL same = VARIANT_FALSE;
    As<IClone>(first.p)->IsEqual(As<IClone>(second.p), &same);
    EXPECT_EQ(c.equal ? VARIANT_TRUE : VARIANT_FALSE, same);
  }
}

TEST_F(GeometryKeyTest, XmlForm) {
  CComBSTR bare = XmlOf(Make<IGeometryKey>(CLSID_GeometryKey));
  EXPECT_NE(std::wstring::npos, std::wstring(bare).find(L"GeometryKey"));
  // An empty UID and a missing geometry are left out of the XML altogether, not written as empty
  // elements.
  EXPECT_EQ(std::wstring::npos, std::wstring(bare).find(L"UID"));
  EXPECT_EQ(std::wstring::npos, std::wstring(bare).find(L"GeometryType"));
  CComPtr<IGeometryKey> readBare = As<IGeometryKey>(FromXml(bare).p);
  ASSERT_TRUE(readBare);
  CComPtr<IGeometry> none;
  readBare->get_Geometry(&none);
  // Reading the bare form back must not invent a geometry.
  EXPECT_FALSE(none);

  CComPtr<IGeometryKey> key = NewKey(L"K-1", NewPoint(7, 8));
  CComBSTR xml = XmlOf(key);
  CComPtr<IGeometryKey> read = As<IGeometryKey>(FromXml(xml).p);
  ASSERT_TRUE(read);
  VARIANT_BOOL equal = VARIANT_FALSE;
  As<IClone>(read.p)->IsEqual(As<IClone>(key.p), &equal);
  // Equality covers the UID and the point, so both must have come through the XML.
  EXPECT_EQ(VARIANT_TRUE, equal);
}

}  // namespace
}  // namespace symboltest
