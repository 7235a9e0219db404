/*
 * Tests how graphics held in a keyed dictionary of COM objects are emptied out, removed one at a
 * time and looked up by a feature's identifier. Each test gets a new dictionary and three graphics
 * that live in the fixture, and fills the dictionary under keys that decide which route the helper
 * must take. Results are read back from the dictionary's count and keys and from the graphics'
 * reference counts. The tests also separate failures returned as a result code from those raised
 * as a ComError.
 */
#include "core/services/InternalHelper.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/core/drawing/TestGraphic.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace drawingtest {
namespace {

// A feature that only knows its object identifier.
class TestFeature : public IFeature {
 public:
  explicit TestFeature(LONG oid) : m_oid(oid) {}
  // The one pointer serves all three identifiers, since the row methods are part of the feature
  // interface. No reference is added because this object does not count them.
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IFeature && iid != IID_IRow) return E_NOINTERFACE;
    *object = static_cast<IFeature*>(this);
    return S_OK;
  }
  // The fixed counts let the object live on the stack: no release by the helper can bring it to
  // zero.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  // Everything but the object identifier answers E_NOTIMPL, so a lookup that needed more of the
  // feature would not get it here.
  STDMETHOD(get_Value)(LONG, VARIANT*) override { return E_NOTIMPL; }
  STDMETHOD(put_Value)(LONG, VARIANT) override { return E_NOTIMPL; }
  STDMETHOD(get_Fields)(IFields**) override { return E_NOTIMPL; }
  STDMETHOD(get_HasOID)(VARIANT_BOOL*) override { return E_NOTIMPL; }
  STDMETHOD(get_OID)(LONG* oid) override {
    *oid = m_oid;
    return S_OK;
  }
  STDMETHOD(get_Table)(ITable**) override { return E_NOTIMPL; }
  STDMETHOD(Store)() override { return E_NOTIMPL; }
  STDMETHOD(Delete)() override { return E_NOTIMPL; }
  STDMETHOD(get_Class)(IObjectClass**) override { return E_NOTIMPL; }
  STDMETHOD(get_Shape)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(putref_Shape)(IGeometry*) override { return E_NOTIMPL; }
  STDMETHOD(get_ShapeCopy)(IGeometry**) override { return E_NOTIMPL; }
  STDMETHOD(get_Extent)(IEnvelope**) override { return E_NOTIMPL; }
  STDMETHOD(get_FeatureType)(vexoFeatureType*) override { return E_NOTIMPL; }

 private:
  LONG m_oid;
};

class GraphicCollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseSharedRegistry({"hostdata.so", "quolcore2.so"});
    // A fatal failure here keeps the test body from running with a null dictionary.
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_ObjectDictionary, IID_IObjectDictionary,
                                           reinterpret_cast<void**>(&dictionary)));
  }
  void TearDown() override {
    dictionary.Release();
  }
  void Add(IUnknown* object, const wchar_t* key) { ASSERT_EQ(S_OK, dictionary->Add(object, CComBSTR(key))); }
  // Starting at -1 keeps a failed call from passing for an empty dictionary.
  LONG Count() {
    LONG count = -1;
    dictionary->get_Count(&count);
    return count;
  }
  // The dictionary fails the request for an unknown key, and that failure is taken as the answer
  // no.
  bool Holds(const wchar_t* key) {
    CComVariant item;
    return SUCCEEDED(dictionary->Item(CComVariant(key), &item));
  }

  // Declared before the dictionary, so that they outlive it.
  TestGraphic first{0, 0, 1, 1};
  TestGraphic second{0, 0, 1, 1};
  TestGraphic third{0, 0, 1, 1};
  CComPtr<IObjectDictionary> dictionary;
};

TEST_F(GraphicCollectionsTest, EmptyingRemovesEveryEntry) {
  // Emptying a dictionary that has no entries yet is a success.
  EXPECT_EQ(S_OK, InternalHelper::EmptyCollection(dictionary));
  Add(first.Identity(), L"a");
  Add(second.Identity(), L"b");
  Add(third.Identity(), L"c");
  EXPECT_EQ(S_OK, InternalHelper::EmptyCollection(dictionary));
  EXPECT_EQ(0, Count());
  // The dictionary held the only counted references, so all of them must be gone once it is empty.
  EXPECT_EQ(0u, first.m_refs + second.m_refs + third.m_refs);
  try {
    InternalHelper::EmptyCollection(nullptr);
    ADD_FAILURE() << "no COM error raised";
  } catch (const ComError& error) {
    EXPECT_EQ(E_POINTER, error.Error());
  }
}

TEST_F(GraphicCollectionsTest, RemovesByNameThenByUIDThenByScanning) {
  // The third graphic gets no name or UID here, and its key is unrelated to it, so just a
  // comparison of object pointers can find it.
  first.name = L"graphic 1";
  second.name = L"graphic 2";
  second.uid = L"9F0C2A6E-4B1D-4E1A-8E1B-2C3D4E5F6071";
  Add(first.Identity(), L"graphic 1");
  Add(second.Identity(), second.uid.c_str());
  Add(third.Identity(), L"elsewhere");

  InternalHelper::RemoveFromCollection(dictionary, first.Identity());
  EXPECT_FALSE(Holds(L"graphic 1"));
  // Its name is no key, its UID is.
  InternalHelper::RemoveFromCollection(dictionary, second.Identity());
  EXPECT_FALSE(Holds(second.uid.c_str()));
  // Found by scanning only when its IUnknown is passed.
  InternalHelper::RemoveFromCollection(dictionary, static_cast<IFeatureGraphic*>(&third));
  EXPECT_TRUE(Holds(L"elsewhere"));
  // A null object is ignored and removes nothing; the one entry left is the third graphic's.
  InternalHelper::RemoveFromCollection(dictionary, nullptr);
  EXPECT_EQ(1, Count());
  InternalHelper::RemoveFromCollection(dictionary, third.Identity());
  EXPECT_EQ(0, Count());
}

// The first call finds the key equal to the graphic's name, although that entry was added last.
// The second finds no such key any more and reaches the entry "other" by scanning.
TEST_F(GraphicCollectionsTest, ObjectHeldTwiceLosesOneEntryPerCall) {
  first.name = L"named";
  Add(first.Identity(), L"other");
  Add(first.Identity(), L"named");
  InternalHelper::RemoveFromCollection(dictionary, first.Identity());
  EXPECT_FALSE(Holds(L"named"));
  EXPECT_TRUE(Holds(L"other"));
  InternalHelper::RemoveFromCollection(dictionary, first.Identity());
  EXPECT_EQ(0, Count());
}

TEST_F(GraphicCollectionsTest, FeatureGraphicIsFoundByItsObjectIdentifier) {
  first.answersFeatureGraphic = true;
  second.answersFeatureGraphic = true;
  Add(first.Identity(), L"17");
  Add(second.Identity(), L"-3");
  Add(third.Identity(), L"5");  // no feature graphic
  TestFeature feature(17);

  // A feature, a long, a text and a double all lead to the same key, the identifier written as
  // decimal text: 17.0 becomes "17", not "17.0".
  const CComVariant designations[] = {CComVariant(static_cast<IUnknown*>(&feature)), CComVariant(17, VT_I4),
                                      CComVariant(L"17"), CComVariant(17.0)};
  for (const CComVariant& designation : designations) {
    SCOPED_TRACE(designation.vt);
    CComPtr<IFeatureGraphic> found;
    ASSERT_EQ(S_OK, InternalHelper::FindFeatureInCollection(designation, dictionary, &found));
    EXPECT_EQ(static_cast<IFeatureGraphic*>(&first), found.p);
  }
  CComPtr<IFeatureGraphic> found;
  ASSERT_EQ(S_OK, InternalHelper::FindFeatureInCollection(CComVariant(-3, VT_I4), dictionary, &found));
  EXPECT_EQ(static_cast<IFeatureGraphic*>(&second), found.p);

  // 18 has no entry, 5 has one whose object is no feature graphic, and the word matches no key.
  // None of these is an error: the result is S_OK with a null pointer, so callers must test the
  // pointer.
  for (const CComVariant& absent : {CComVariant(18, VT_I4), CComVariant(5, VT_I4), CComVariant(L"seventeen")}) {
    found.Release();
    EXPECT_EQ(S_OK, InternalHelper::FindFeatureInCollection(absent, dictionary, &found));
    EXPECT_FALSE(found);
  }
  // A missing place for the result is reported by the return value, whereas an object that is no
  // feature, below, raises the same code.
  EXPECT_EQ(E_POINTER, InternalHelper::FindFeatureInCollection(CComVariant(17, VT_I4), dictionary, nullptr));
  // An object that is no feature.
  try {
    found.Release();
    InternalHelper::FindFeatureInCollection(CComVariant(third.Identity()), dictionary, &found);
    ADD_FAILURE() << "no COM error raised";
  } catch (const ComError& error) {
    EXPECT_EQ(E_POINTER, error.Error());
  }
}

}  // namespace
}  // namespace drawingtest
