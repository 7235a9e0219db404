/*
 * Checks the graphic definition object through its two definition interfaces and its geometry
 * limits interface. The tests cover the state of a new object, values written through one
 * interface and read through the other, limits stored as given, and an extension class identifier
 * held by reference. The strings common to both interfaces are driven from a table of member
 * pointers, so one loop tests them alike. Each test creates its own object, so their order does
 * not matter.
 */
#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "tests/core/records/RecordsTestSupport.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"

namespace recordstest {
namespace {

using GraphicDefTest = CoreTest;

// One string property reached through both interfaces.
struct StringProperty {
  // Shown in the failure trace, since the loop's assertions look the same for every row.
  const char* name;
  // A member pointer is tied to its interface, so each interface needs its own getter and setter
  // although the names match.
  HRESULT (IGraphicDef::*get1)(BSTR*);
  HRESULT (IGraphicDef::*put1)(BSTR);
  HRESULT (IGraphicDef2::*get2)(BSTR*);
  HRESULT (IGraphicDef2::*put2)(BSTR);
};

// Holds only the strings that both interfaces offer. CodingScheme and Category are checked
// separately through IGraphicDef2.
const StringProperty kSharedStrings[] = {
    {"Hierarchy", &IGraphicDef::get_Hierarchy, &IGraphicDef::put_Hierarchy, &IGraphicDef2::get_Hierarchy,
     &IGraphicDef2::put_Hierarchy},
    {"FunctionCode", &IGraphicDef::get_FunctionCode, &IGraphicDef::put_FunctionCode,
     &IGraphicDef2::get_FunctionCode, &IGraphicDef2::put_FunctionCode},
    {"Description", &IGraphicDef::get_Description, &IGraphicDef::put_Description, &IGraphicDef2::get_Description,
     &IGraphicDef2::put_Description},
    {"ConstructionNotes", &IGraphicDef::get_ConstructionNotes, &IGraphicDef::put_ConstructionNotes,
     &IGraphicDef2::get_ConstructionNotes, &IGraphicDef2::put_ConstructionNotes},
    {"Name", &IGraphicDef::get_Name, &IGraphicDef::put_Name, &IGraphicDef2::get_Name, &IGraphicDef2::put_Name},
};

TEST_F(GraphicDefTest, NewDefinitionIsEmpty) {
  CComPtr<IGraphicDef2> definition = Create<IGraphicDef2>(CLSID_GraphicDef);
  ASSERT_TRUE(definition);
  for (HRESULT (IGraphicDef2::*get)(BSTR*) :
       {&IGraphicDef2::get_Hierarchy, &IGraphicDef2::get_FunctionCode, &IGraphicDef2::get_Description,
        &IGraphicDef2::get_ConstructionNotes, &IGraphicDef2::get_Name, &IGraphicDef2::get_CodingScheme,
        &IGraphicDef2::get_Category}) {
    CComBSTR text;
    ASSERT_EQ(S_OK, (definition->*get)(&text));
    // Length is 0 for a null BSTR too, so the pointer is checked first: an unset string must read
    // back as an allocated empty one.
    ASSERT_TRUE(text.m_str);
    EXPECT_EQ(0u, text.Length());
    EXPECT_EQ(E_POINTER, (definition->*get)(nullptr));
  }
  // Starts at the opposite of the expected value, so a getter that succeeds without writing is
  // noticed. The -1 values below serve the same purpose.
  VARIANT_BOOL favourite = VARIANT_TRUE;
  ASSERT_EQ(S_OK, definition->get_IsFavorite(&favourite));
  EXPECT_EQ(VARIANT_FALSE, favourite);
  IUID* uid = nullptr;
  // Having no extension class is not an error: the getter succeeds and gives null.
  ASSERT_EQ(S_OK, definition->get_EXTCLSID(&uid));
  EXPECT_FALSE(uid);
  EXPECT_EQ(E_POINTER, definition->get_EXTCLSID(nullptr));

  CComQIPtr<IGeometryLimits> limits(definition);
  ASSERT_TRUE(limits);
  LONG count = -1;
  SHORT type = -1;
  limits->get_MinPointCount(&count);
  EXPECT_EQ(0, count);
  limits->get_MaxPointCount(&count);
  EXPECT_EQ(0, count);
  limits->get_GeometryType(&type);
  EXPECT_EQ(0, type);
  EXPECT_EQ(E_POINTER, limits->get_MinPointCount(nullptr));
  EXPECT_EQ(E_POINTER, limits->get_GeometryType(nullptr));
}

TEST_F(GraphicDefTest, BothInterfacesReachTheSameStrings) {
  CComPtr<IGraphicDef> definition = Create<IGraphicDef>(CLSID_GraphicDef);
  CComQIPtr<IGraphicDef2> definition2(definition);
  ASSERT_TRUE(definition2);
  for (const StringProperty& property : kSharedStrings) {
    SCOPED_TRACE(property.name);
    CComBSTR text;
    ASSERT_EQ(S_OK, (definition.p->*property.put1)(CComBSTR(L"through the first")));
    (definition2.p->*property.get2)(&text);
    EXPECT_STREQ(L"through the first", text);
    // The second text differs from the first, so a write that went nowhere would show up as the
    // old value.
    ASSERT_EQ(S_OK, (definition2.p->*property.put2)(CComBSTR(L"through the second")));
    (definition.p->*property.get1)(&text);
    EXPECT_STREQ(L"through the second", text);
    // Null stores null, which reads back as "".
    ASSERT_EQ(S_OK, (definition.p->*property.put1)(nullptr));
    (definition2.p->*property.get2)(&text);
    ASSERT_TRUE(text.m_str);
    EXPECT_EQ(0u, text.Length());
  }
  definition2->put_CodingScheme(CComBSTR(L"G"));
  definition2->put_Category(CComBSTR(L"M"));
  CComBSTR scheme;
  CComBSTR category;
  definition2->get_CodingScheme(&scheme);
  definition2->get_Category(&category);
  EXPECT_STREQ(L"G", scheme);
  EXPECT_STREQ(L"M", category);

  // Written through the first interface and read through the second, like the strings above.
  definition->put_IsFavorite(VARIANT_TRUE);
  VARIANT_BOOL favourite = VARIANT_FALSE;
  definition2->get_IsFavorite(&favourite);
  EXPECT_EQ(VARIANT_TRUE, favourite);
}

// A minimum of 5 above a maximum of 2 and a type of -7 are accepted and read back unchanged. Code
// that uses the limits cannot assume that they are in order or in range.
TEST_F(GraphicDefTest, LimitsAreStoredWithoutChecks) {
  CComPtr<IGeometryLimits> limits = Create<IGeometryLimits>(CLSID_GraphicDef);
  ASSERT_EQ(S_OK, limits->put_MinPointCount(5));
  ASSERT_EQ(S_OK, limits->put_MaxPointCount(2));
  ASSERT_EQ(S_OK, limits->put_GeometryType(-7));
  LONG minimum = 0;
  LONG maximum = 0;
  SHORT type = 0;
  limits->get_MinPointCount(&minimum);
  limits->get_MaxPointCount(&maximum);
  limits->get_GeometryType(&type);
  EXPECT_EQ(5, minimum);
  EXPECT_EQ(2, maximum);
  EXPECT_EQ(-7, type);
}

TEST_F(GraphicDefTest, ExtensionClassIsSharedNotCopied) {
  CComPtr<IGraphicDef> definition = Create<IGraphicDef>(CLSID_GraphicDef);
  CComPtr<IUID> uid = Create<IUID>(CLSID_UID);
  ASSERT_TRUE(uid);
  ASSERT_EQ(S_OK, definition->put_EXTCLSID(uid));
  // AddRef returns the count including the new reference, so one is subtracted, and the Release
  // below restores the count. With two holders AddRef returns 3 and held is 2.
  ULONG held = uid.p->AddRef() - 1;
  uid.p->Release();
  // Putting the object already held changes no reference count.
  ASSERT_EQ(S_OK, definition->put_EXTCLSID(uid));
  ULONG after = uid.p->AddRef() - 1;
  uid.p->Release();
  EXPECT_EQ(held, after);

  CComPtr<IUID> back;
  ASSERT_EQ(S_OK, definition->get_EXTCLSID(&back));
  // Equal pointers show that the getter returns the very object that was put, not a copy with the
  // same value.
  EXPECT_EQ(uid.p, back.p);
  // Null is accepted and clears the stored identifier.
  ASSERT_EQ(S_OK, definition->put_EXTCLSID(nullptr));
  // Gives up the old reference before the pointer is filled again, so the null seen below comes
  // from the getter.
  back.Release();
  definition->get_EXTCLSID(&back);
  EXPECT_FALSE(back);
}

TEST_F(GraphicDefTest, IdentityAndErrorInfoSupport) {
  CComPtr<IUnknown> definition = Create<IUnknown>(CLSID_GraphicDef);
  ExpectClassIdentity(definition, CLSID_GraphicDef, L"vexoMarvenn.GraphicDef", IID_IGraphicDef, IID_IGraphicDef2);
}

}  // namespace
}  // namespace recordstest
