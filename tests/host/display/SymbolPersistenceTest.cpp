// Copies, comparisons, streams and XML of the colour and symbol classes.
#include <gtest/gtest.h>

#include <functional>

#include "host/data/StreamInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/ole/OleFont.h"
#include "platform/ole/OlePicture.h"
#include "tests/host/display/DisplayTestSupport.h"

namespace displaytest {
namespace {

// Takes the colour and symbol classes through Clone, Assign, IPersistStream, object streams and
// the XML serializer, and checks with IsEqual that the values come back. The cases sit in kCases:
// each row names a class and holds a function that moves a new object off its defaults. Four tests
// walk the whole table, building objects with Make, changing them and comparing with Equal, so a
// class added as a row is covered by all four. The other tests build particular objects to pin
// down stream versions, damaged streams, colour packing and default values.
struct PersistCase {
  // Also looked for in the saved XML, so it must be the class name as the serializer writes it,
  // not a free label.
  const char* name;
  const CLSID* clsid;
  // Gives the object values that differ from a new one.
  std::function<void(IUnknown*)> change;
};

// A failed query is recorded but does not stop the test: the result is then null, and a call made
// through it has no object to act on.
template <class I>
CComPtr<I> As(IUnknown* object) {
  CComPtr<I> typed;
  // QueryInterface has already added the reference that typed then holds, so no further AddRef is
  // needed.
  EXPECT_EQ(object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&typed)), S_OK);
  return typed;
}

// Rows 0 and 1 are also used by index, as a colour and a line symbol of different classes, so new
// rows belong after them. TextSymbol has two rows because a halo changes the form of stream it
// writes.
const PersistCase kCases[] = {
    {"RgbColor", &CLSID_RgbColor, [](IUnknown* o) { As<IRgbColor>(o)->put_Green(200); }},
    {"SimpleLineSymbol", &CLSID_SimpleLineSymbol,
     [](IUnknown* o) {
       As<ISimpleLineSymbol>(o)->put_Style(vexoSLSDot);
       As<ILineSymbol>(o)->put_Color(Color(1, 2, 3));
     }},
    {"CartographicLineSymbol", &CLSID_CartographicLineSymbol,
     [](IUnknown* o) {
       auto pattern = Create<ITemplate>(CLSID_Template);
       pattern->AddPatternElement(4, 4);
       As<ILineProperties>(o)->putref_Template(pattern);
       As<ILineProperties>(o)->put_Offset(-2);
     }},
    {"MarkerLineSymbol", &CLSID_MarkerLineSymbol,
     [](IUnknown* o) {
       auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
       marker->put_Style(vexoSMSX);
       // The marker was created through ISimpleMarkerSymbol, so CComQIPtr asks the same object for
       // the IMarkerSymbol that the call takes.
       As<IMarkerLineSymbol>(o)->put_MarkerSymbol(CComQIPtr<IMarkerSymbol>(marker));
       auto pattern = Create<ITemplate>(CLSID_Template);
       pattern->AddPatternElement(1, 2);
       As<ILineProperties>(o)->putref_Template(pattern);
       As<ILineProperties>(o)->put_Offset(3);
     }},
    {"Template", &CLSID_Template, [](IUnknown* o) { As<ITemplate>(o)->AddPatternElement(2, 2); }},
    {"MultiLayerLineSymbol", &CLSID_MultiLayerLineSymbol,
     [](IUnknown* o) { As<IMultiLayerLineSymbol>(o)->AddLayer(Create<ILineSymbol>(CLSID_SimpleLineSymbol)); }},
    {"SimpleFillSymbol", &CLSID_SimpleFillSymbol,
     [](IUnknown* o) {
       As<ISimpleFillSymbol>(o)->put_Style(vexoSFSBackwardDiagonal);
       // A new simple fill has an outline, so loading this state into a new object must take that
       // outline away, not just skip it.
       As<IFillSymbol>(o)->put_Outline(nullptr);
     }},
    {"MarkerFillSymbol", &CLSID_MarkerFillSymbol, [](IUnknown* o) { As<IMarkerFillSymbol>(o)->put_XSeparation(30); }},
    {"MultiLayerFillSymbol", &CLSID_MultiLayerFillSymbol,
     [](IUnknown* o) { As<IMultiLayerFillSymbol>(o)->AddLayer(Create<IFillSymbol>(CLSID_MarkerFillSymbol)); }},
    {"SimpleMarkerSymbol", &CLSID_SimpleMarkerSymbol,
     [](IUnknown* o) {
       As<ISimpleMarkerSymbol>(o)->put_Style(vexoSMSX);
       As<IMarkerSymbol>(o)->put_Angle(30);
     }},
    {"CharacterMarkerSymbol", &CLSID_CharacterMarkerSymbol,
     [](IUnknown* o) {
       As<ICharacterMarkerSymbol>(o)->put_CharacterIndex(35);
       CComPtr<IFontDisp> font;
       As<ICharacterMarkerSymbol>(o)->get_Font(&font);
       // No put_Font follows, so the bold setting reaches the symbol only if get_Font hands out
       // the font object the symbol itself uses.
       As<IFont>(font)->put_Bold(TRUE);
     }},
    {"PictureMarkerSymbol", &CLSID_PictureMarkerSymbol,
     [](IUnknown* o) {
       As<IPictureMarkerSymbol>(o)->put_BackgroundColor(Color(254, 254, 254));
       BITMAPINFO info{};
       // The height of -2 means two rows stored from the top down. At 24 bits a pixel, a row of 3
       // pixels takes 9 bytes, padded to 12, so the bitmap has 24 bytes.
       info.bmiHeader = {sizeof(BITMAPINFOHEADER), 3, -2, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
       void* bits = nullptr;
       HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
       // Pixels are stored blue, green, red, so byte 4 is the green of the second pixel in the top
       // row.
       static_cast<uint8_t*>(bits)[4] = 200;  // the pixels travel with the symbol
       PICTDESC description{20, static_cast<UINT>(PICTYPE_BITMAP), {}};
       description.bmp.hbitmap = bitmap;
       CComPtr<IPictureDisp> picture;
       // TRUE gives the bitmap to the picture, which deletes it when released; a DeleteObject here
       // would free it twice.
       OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture));
       As<IPictureMarkerSymbol>(o)->putref_Picture(picture);
     }},
    {"MultiLayerMarkerSymbol", &CLSID_MultiLayerMarkerSymbol,
     [](IUnknown* o) { As<IMultiLayerMarkerSymbol>(o)->AddLayer(Create<IMarkerSymbol>(CLSID_SimpleMarkerSymbol)); }},
    {"TextSymbol", &CLSID_TextSymbol,
     [](IUnknown* o) {
       As<ITextSymbol>(o)->put_Text(CComBSTR(L"Label"));
       As<ITextSymbol>(o)->put_HorizontalAlignment(vexoTHARight);
     }},
    {"TextSymbol", &CLSID_TextSymbol,
     [](IUnknown* o) {
       As<ITextHalo>(o)->put_HaloSize(1.5);
       As<ITextHalo>(o)->put_HaloColor(Color(20, 30, 40));
     }},
};

class SymbolPersistenceTest : public DisplayTest {
 protected:
  // Each call gives a separate object with default values, so two calls for one row never share
  // state.
  CComPtr<IUnknown> Make(const PersistCase& c) {
    CComPtr<IUnknown> object = Create<IUnknown>(*c.clsid);
    return object;
  }
  // IsEqual must succeed even for objects of different classes and answer VARIANT_FALSE; an error
  // code there is recorded as a test failure.
  bool Equal(IUnknown* a, IUnknown* b) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    EXPECT_EQ(As<IClone>(a)->IsEqual(As<IClone>(b), &equal), S_OK);
    return equal == VARIANT_TRUE;
  }
};

// The copy is changed first and then assigned back, so the original must first stay as it was and
// then take over the new values.
TEST_F(SymbolPersistenceTest, ClonesAreEqualAndIndependent) {
  for (const PersistCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IUnknown> object = Make(c);
    CComPtr<IClone> copy;
    ASSERT_EQ(As<IClone>(object)->Clone(&copy), S_OK);
    EXPECT_TRUE(Equal(object, copy));
    // Starts as true, so a call that leaves the result unset fails the check.
    VARIANT_BOOL identical = VARIANT_TRUE;
    As<IClone>(object)->IsIdentical(copy, &identical);
    EXPECT_EQ(identical, VARIANT_FALSE);
    c.change(copy);
    // This also checks the table: a row whose change only sets default values would leave the two
    // equal and fail here.
    EXPECT_FALSE(Equal(object, copy)) << "changing the copy changes only the copy";
    ASSERT_EQ(As<IClone>(object)->Assign(copy), S_OK);
    EXPECT_TRUE(Equal(object, copy));
  }
  // Objects of different classes are never equal, and cannot be assigned.
  CComPtr<IUnknown> line = Make(kCases[1]), colour = Make(kCases[0]);
  EXPECT_FALSE(Equal(line, colour));
  EXPECT_EQ(As<IClone>(line)->Assign(As<IClone>(colour)), E_INVALIDARG);
  // A null source is told apart from one of the wrong class: E_POINTER against E_INVALIDARG.
  EXPECT_EQ(As<IClone>(line)->Assign(nullptr), E_POINTER);
}

TEST_F(SymbolPersistenceTest, StreamsGiveBackEqualObjects) {
  for (const PersistCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IUnknown> object = Make(c);
    c.change(object);
    auto stream = Create<IStream>(CLSID_MemoryStream);
    ASSERT_EQ(As<IPersistStream>(object)->Save(stream, TRUE), S_OK);
    LARGE_INTEGER start{};
    // Save leaves the position behind the last byte written, so Load would find nothing without
    // this step back to the start.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    // The target starts with default values, which the clone test shows to be unequal to the
    // changed ones, so equality can only come from Load.
    CComPtr<IUnknown> loaded = Make(c);
    ASSERT_EQ(As<IPersistStream>(loaded)->Load(stream), S_OK);
    EXPECT_TRUE(Equal(object, loaded));
    CLSID clsid{};
    As<IPersistStream>(loaded)->GetClassID(&clsid);
    EXPECT_EQ(clsid, *c.clsid);
  }
}

// All rows go into one stream back to back. Each load must read exactly the bytes its save wrote,
// or the next object would start at the wrong place.
TEST_F(SymbolPersistenceTest, ObjectStreamsCarryTheSymbols) {
  auto bytes = Create<IStream>(CLSID_MemoryStream);
  auto objects = Create<IObjectStream>(CLSID_ObjectStream);
  objects->putref_Stream(bytes);
  for (const PersistCase& c : kCases) {
    CComPtr<IUnknown> object = Make(c);
    c.change(object);
    ASSERT_EQ(objects->SaveObject(object), S_OK) << c.name;
  }
  LARGE_INTEGER start{};
  bytes->Seek(start, STREAM_SEEK_SET, nullptr);
  for (const PersistCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IUnknown> expected = Make(c);
    // The expected object is built again from the row, which works because each change sets fixed
    // values.
    c.change(expected);
    CComPtr<IUnknown> loaded;
    // The caller passes no class: the object stream has to know from its own data which one to
    // create.
    ASSERT_EQ(objects->LoadObject(IID_IUnknown, nullptr, &loaded), S_OK);
    EXPECT_TRUE(Equal(expected, loaded));
  }
}

TEST_F(SymbolPersistenceTest, ACutStreamFailsWithoutHarm) {
  CComPtr<IUnknown> object = Make(kCases[1]);
  auto stream = Create<IStream>(CLSID_MemoryStream);
  ASSERT_EQ(As<IPersistStream>(object)->Save(stream, TRUE), S_OK);
  ULARGE_INTEGER size{};
  // Ten bytes leave the version at the front but not all the values, so the failure must come from
  // running out of data.
  size.QuadPart = 10;
  stream->SetSize(size);
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  CComPtr<IUnknown> loaded = Make(kCases[1]);
  EXPECT_TRUE(FAILED(As<IPersistStream>(loaded)->Load(stream)));
  // A stream of a later version is refused.
  auto later = Create<IStream>(CLSID_MemoryStream);
  LONG version = 99;
  later->Write(&version, sizeof(version), nullptr);
  later->Seek(start, STREAM_SEEK_SET, nullptr);
  // The object whose load has just failed is used again, so a failed Load must leave it able to
  // answer another one.
  EXPECT_EQ(As<IPersistStream>(loaded)->Load(later), E_FAIL);
}

// A text symbol without a halo keeps the first form, which older readers read; one with a halo writes the
// later form that holds it.
TEST_F(SymbolPersistenceTest, OnlyATextSymbolWithAHaloWritesTheLaterForm) {
  // Hands back the stream already rewound, ready for versionOf or Load.
  auto saved = [](IUnknown* object) {
    auto stream = Create<IStream>(CLSID_MemoryStream);
    EXPECT_EQ(As<IPersistStream>(object)->Save(stream, TRUE), S_OK);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
  };
  // The version is the first LONG in the stream. Reading it moves the position, so the stream is
  // rewound for the Load that follows further down.
  auto versionOf = [](IStream* stream) {
    LONG version = 0;
    stream->Read(&version, sizeof(version), nullptr);
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return version;
  };
  CComPtr<ITextSymbol> plain = Create<ITextSymbol>(CLSID_TextSymbol);
  EXPECT_EQ(1, versionOf(saved(plain)));
  CComPtr<ITextSymbol> haloed = Create<ITextSymbol>(CLSID_TextSymbol);
  As<ITextHalo>(haloed)->put_HaloSize(2);
  As<ITextHalo>(haloed)->put_HaloColor(Color(0, 0, 128));
  CComPtr<IStream> later = saved(haloed);
  EXPECT_EQ(2, versionOf(later));
  // Each form loads into a symbol that had a halo of its own: the first form's has none.
  for (auto [stream, size, rgb] : {std::tuple{saved(plain), 0.0, RGB(255, 255, 255)}, {later, 2.0, RGB(0, 0, 128)}}) {
    CComPtr<ITextSymbol> loaded = Create<ITextSymbol>(CLSID_TextSymbol);
    // The first form holds no halo values, so Load must reset the size to 0 and the colour to
    // white itself; a 5 left over here would show up below.
    As<ITextHalo>(loaded)->put_HaloSize(5);
    ASSERT_EQ(As<IPersistStream>(loaded)->Load(stream), S_OK);
    double loadedSize = -1;
    As<ITextHalo>(loaded)->get_HaloSize(&loadedSize);
    EXPECT_EQ(size, loadedSize);
    CComPtr<IColor> colour;
    As<ITextHalo>(loaded)->get_HaloColor(&colour);
    LONG loadedRgb = -1;
    colour->get_RGB(&loadedRgb);
    // RGB gives an unsigned value, hence the cast. RGB(0, 0, 128) is 128 * 65536 = 8388608.
    EXPECT_EQ(static_cast<LONG>(rgb), loadedRgb);
  }
}

TEST_F(SymbolPersistenceTest, XmlGivesBackEqualObjects) {
  auto serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  for (const PersistCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CComPtr<IUnknown> object = Make(c);
    c.change(object);
    CComBSTR xml;
    ASSERT_EQ(serializer->SaveToString(object, nullptr, &xml), S_OK);
    EXPECT_NE(std::wstring(xml.m_str).find(platform::WidenUtf8(c.name)), std::wstring::npos) << "typed by class name";
    CComPtr<IUnknown> loaded;
    ASSERT_EQ(serializer->LoadFromString(xml, &loaded), S_OK);
    // Stops here on a null object, which Equal would go on to query.
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(Equal(object, loaded));
  }
}

// The value is red + green * 256 + blue * 65536. Red and green at 255 give 255 + 65280 = 65535;
// 16776960 is 65280 + 16711680, so green and blue are 255 and red is 0.
TEST_F(SymbolPersistenceTest, ColoursPackRedInTheLowByte) {
  auto colour = Create<IRgbColor>(CLSID_RgbColor);
  colour->put_Red(255);
  colour->put_Green(255);
  LONG rgb = 0;
  colour->get_RGB(&rgb);
  EXPECT_EQ(rgb, 65535);  // yellow
  colour->put_RGB(16776960);  // cyan
  LONG red = -1, blue = -1;
  colour->get_Red(&red);
  colour->get_Blue(&blue);
  EXPECT_EQ(red, 0);
  EXPECT_EQ(blue, 255);
  colour->put_Green(300);  // clamped
  LONG green = 0;
  colour->get_Green(&green);
  EXPECT_EQ(green, 255);
  // Nothing above sets the transparency, so 255 is what a new colour has and what put_RGB leaves
  // alone.
  BYTE alpha = 0;
  colour->get_Transparency(&alpha);
  EXPECT_EQ(alpha, 255);
}

TEST_F(SymbolPersistenceTest, NewSymbolsHaveTheirDefaults) {
  auto fill = Create<IFillSymbol>(CLSID_SimpleFillSymbol);
  CComPtr<ILineSymbol> outline;
  ASSERT_EQ(fill->get_Outline(&outline), S_OK);
  ASSERT_TRUE(outline) << "a new simple fill carries an outline";
  outline->put_Width(2);
  fill->put_Outline(outline);
  fill->put_Outline(nullptr);
  // A second pointer is needed because outline still holds the old symbol, which would hide a
  // get_Outline that sets nothing.
  CComPtr<ILineSymbol> none;
  fill->get_Outline(&none);
  EXPECT_FALSE(none) << "a null outline means none";
  auto text = Create<ITextSymbol>(CLSID_TextSymbol);
  vexoTextHorizontalAlignment horizontal{};
  vexoTextVerticalAlignment vertical{};
  text->get_HorizontalAlignment(&horizontal);
  text->get_VerticalAlignment(&vertical);
  EXPECT_EQ(horizontal, vexoTHACenter);
  EXPECT_EQ(vertical, vexoTVABaseline);
  CComPtr<IFontDisp> font;
  text->get_Font(&font);
  CComBSTR name;
  As<IFont>(font)->get_Name(&name);
  EXPECT_STREQ(name.m_str, L"Arial");
  // The font's GDI font follows the symbol's size in points (20 points at 96 dots per inch: 27 pixels).
  text->put_Size(20);
  // The font was fetched before put_Size, so the same font object must follow the symbol. 20 * 96
  // / 72 is 26.67, rounded to 27; the minus sign in lfHeight means character height, not cell
  // height. The handle stays the font's own and is not deleted here.
  HFONT handle = 0;
  ASSERT_EQ(As<IFont>(font)->get_hFont(&handle), S_OK);
  LOGFONTW logFont{};
  GetObjectW(handle, sizeof(logFont), &logFont);
  EXPECT_EQ(logFont.lfHeight, -27);
}

}  // namespace
}  // namespace displaytest
