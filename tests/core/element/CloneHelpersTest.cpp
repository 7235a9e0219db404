/*
 * Tests the helpers that copy an object and compare two objects through IClone. Real line symbols
 * cover copying and comparing by value, while small fakes cover objects that cannot be cloned,
 * count what they are asked, or fail the query. Together the tests separate three outcomes: a
 * result, a quiet null or false, and a raised ComError.
 */
#include <vector>

#include "core/records/CloneHelpers.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "tests/core/style/CoreObjectTest.h"

namespace {

// An object that records the interfaces it is asked for and answers none of them but IUnknown, or fails the
// query for IClone with a code of its own.
class AskedObject final : public IUnknown {
 public:
  explicit AskedObject(HRESULT cloneAnswer = E_NOINTERFACE) : m_cloneAnswer(cloneAnswer) {}
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Recorded before the answer is chosen, so refused queries appear in the list too.
    asked.push_back(iid);
    if (iid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(this);
      return S_OK;
    }
    // With the default code the object merely lacks IClone; with another code, such as
    // E_UNEXPECTED, the query itself fails.
    return iid == IID_IClone ? m_cloneAnswer : E_NOINTERFACE;
  }
  // The counts are fixed because the object lives on the test's stack and must not delete itself.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  std::vector<IID> asked;

 private:
  HRESULT m_cloneAnswer;
};

class CloneHelpersTest : public coreobjects::CoreObjectTest {
 protected:
  CComPtr<ILineSymbol> Line(double width) {
    CComPtr<ILineSymbol> line = Create<ILineSymbol>(CLSID_SimpleLineSymbol);
    line->put_Width(width);
    return line;
  }
};

TEST_F(CloneHelpersTest, CopyIsANewEqualObjectOrNothing) {
  CComPtr<ILineSymbol> line = Line(3.0);
  CComPtr<IUnknown> copy = GetClonedPtrFnc(line);
  ASSERT_TRUE(copy);
  CComQIPtr<ILineSymbol> copiedLine(copy);
  ASSERT_TRUE(copiedLine);
  // Equal width alone would also hold for the same object handed back, so identity is checked
  // separately.
  EXPECT_FALSE(platform::IsSameObject(line, copy));
  double width = 0.0;
  copiedLine->get_Width(&width);
  EXPECT_DOUBLE_EQ(3.0, width);
  EXPECT_EQ(VARIANT_TRUE, IsCloneEqual<ILineSymbol>(line, copiedLine));

  // Null and an object that yields no copy both give null here, without an exception.
  EXPECT_FALSE(GetClonedPtrFnc(nullptr));
  recordstest::CountedObject plain;
  EXPECT_FALSE(GetClonedPtrFnc(&plain));
  EXPECT_FALSE(GetClonedPtr<ILineSymbol>(nullptr));
}

TEST_F(CloneHelpersTest, EqualityByIdentityThenByTheFirstObjectsComparison) {
  CComPtr<ILineSymbol> line = Line(1.0);
  EXPECT_EQ(VARIANT_TRUE, IsCloneEqual<ILineSymbol>(line, line));
  EXPECT_EQ(VARIANT_TRUE, IsCloneEqual<ILineSymbol>(nullptr, nullptr));
  EXPECT_EQ(VARIANT_FALSE, IsCloneEqual<ILineSymbol>(line, nullptr));
  EXPECT_EQ(VARIANT_FALSE, IsCloneEqual<ILineSymbol>(nullptr, line));
  // Two separate objects of width 2.0 are equal by their contents; 2.0 against 2.5 shows that the
  // width takes part.
  EXPECT_EQ(VARIANT_TRUE, IsCloneEqual<ILineSymbol>(Line(2.0), Line(2.0)));
  EXPECT_EQ(VARIANT_FALSE, IsCloneEqual<ILineSymbol>(Line(2.0), Line(2.5)));

  recordstest::CountedObject first;
  recordstest::CountedObject second;
  // Two different objects that cannot be compared count as unequal, not as an error.
  EXPECT_EQ(VARIANT_FALSE, IsCloneEqual<IUnknown>(&first, &second));
}

TEST_F(CloneHelpersTest, AnObjectComparedWithItselfIsAskedForNothingButItsIdentity) {
  AskedObject object;
  EXPECT_EQ(VARIANT_TRUE, IsCloneEqual<IUnknown>(&object, &object));
  // Any query for IClone would show up here as a foreign identifier.
  for (const IID& iid : object.asked) EXPECT_EQ(IID_IUnknown, iid);
}

TEST_F(CloneHelpersTest, AFailingQueryOtherThanNoInterfaceIsRaised) {
  AskedObject object(E_UNEXPECTED);
  try {
    GetClonedPtrFnc(&object);
    // Reached only if nothing was raised; without it the test would pass silently in that case.
    ADD_FAILURE() << "no ComError";
  } catch (const ComError& error) {
    EXPECT_EQ(E_UNEXPECTED, error.Error());
  }
  CComPtr<ILineSymbol> line = Line(1.0);
  // The failing object stands first, because the first object is the one asked to compare.
  EXPECT_THROW(IsCloneEqual<IUnknown>(&object, line), ComError);
}

}  // namespace
