#include <filesystem>

#include "host/base/HostBase.h"
#include "tests/host/data/DataTestSupport.h"

namespace datatest {
namespace {

class XmlTest : public DataTest {
 protected:
  std::string Text(IStream* stream) {
    std::vector<uint8_t> bytes = StreamBytes(stream);
    return std::string(bytes.begin(), bytes.end());
  }
  CComPtr<IXMLReader> ReaderOf(const char* xml) {
    CComPtr<IXMLStream> stream = Create<IXMLStream>(CLSID_XMLStream);
    stream->LoadFromString(CComBSTR(xml));
    CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
    EXPECT_EQ(S_OK, reader->ReadFrom(CComQIPtr<IStream>(stream)));
    return reader;
  }
  std::wstring Name(IXMLReader* reader) {
    CComBSTR name;
    reader->get_LocalName(&name);
    return std::wstring(name.View());
  }
  // "name=value" for each attribute of the reader's element, in order.
  std::vector<std::wstring> Attributes(IXMLReader* reader) {
    CComPtr<IXMLAttributes> attributes;
    EXPECT_EQ(S_OK, reader->get_Attributes(&attributes));
    LONG count = 0;
    attributes->get_Count(&count);
    std::vector<std::wstring> result;
    for (LONG i = 0; i < count; ++i) {
      CComBSTR name, value;
      attributes->get_LocalName(i, &name);
      attributes->get_Value(i, &value);
      result.push_back(std::wstring(name.View()) + L"=" + std::wstring(value.View()));
    }
    return result;
  }
};

TEST_F(XmlTest, WriterProducesTheOptionsDocumentAndTheReaderWalksIt) {
  CComPtr<IXMLStream> xml = Create<IXMLStream>(CLSID_XMLStream);
  CComQIPtr<IStream> stream(xml);
  CComPtr<IXMLWriter> writer = Create<IXMLWriter>(CLSID_XMLWriter);
  ASSERT_EQ(S_OK, writer->WriteTo(stream));
  CComPtr<IXMLAttributes> attributes = Create<IXMLAttributes>(CLSID_XMLAttributes);
  attributes->AddAttribute(CComBSTR(L"standard"), CComBSTR(L""), CComBSTR(L"1"));
  attributes->AddAttribute(CComBSTR(L"prompt"), CComBSTR(L""), CComBSTR(L"0"));
  CComBSTR none(L"");
  ASSERT_EQ(S_OK, writer->WriteXMLDeclaration());
  writer->WriteNewLine();
  writer->WriteStartTag(CComBSTR(L"quol"), none, nullptr, VARIANT_FALSE);
  writer->WriteNewLine();
  writer->WriteStartTag(CComBSTR(L"symbology"), none, attributes, VARIANT_FALSE);
  writer->WriteEndTag();
  writer->WriteNewLine();
  ASSERT_EQ(S_OK, writer->WriteEndTag());
  EXPECT_EQ(E_UNEXPECTED, writer->WriteEndTag());
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quol>\n<symbology standard=\"1\" prompt=\"0\"></symbology>\n</quol>",
      Text(stream));

  std::filesystem::path file = TempDir() / "quoloptions.xml";
  ASSERT_EQ(S_OK, xml->SaveToFile(CComBSTR(file.wstring().c_str())));
  CComPtr<IXMLStream> loaded = Create<IXMLStream>(CLSID_XMLStream);
  ASSERT_EQ(S_OK, loaded->LoadFromFile(CComBSTR(file.wstring().c_str())));
  CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
  ASSERT_EQ(S_OK, reader->ReadFrom(CComQIPtr<IStream>(loaded)));
  EXPECT_EQ(L"quol", Name(reader));
  ASSERT_EQ(S_OK, reader->OpenElement());
  EXPECT_EQ(L"symbology", Name(reader));
  EXPECT_EQ((std::vector<std::wstring>{L"standard=1", L"prompt=0"}), Attributes(reader));
  EXPECT_EQ(S_FALSE, reader->NextElement());
  EXPECT_EQ(S_OK, reader->CloseElement());
  EXPECT_EQ(S_FALSE, reader->CloseElement());
}

TEST_F(XmlTest, ReaderAcceptsEveryFormOfTheSameDocument) {
  const char* forms[] = {
      "<quol><symbology standard=\"1\" prompt=\"-1\"/></quol>",
      "<?xml version=\"1.0\"?>\n<quol>\n  <other/>\n  <symbology prompt=\"-1\" standard='1'>\n  </symbology>\n</quol>\n",
      "\xEF\xBB\xBF<q:quol xmlns:q=\"urn:quol\"><!-- c --><q:symbology standard=\"1\" prompt=\"-1\"></q:symbology></q:quol>",
  };
  for (const char* form : forms) {
    CComPtr<IXMLReader> reader = ReaderOf(form);
    EXPECT_EQ(L"quol", Name(reader)) << form;
    ASSERT_EQ(S_OK, reader->OpenElement()) << form;
    while (Name(reader) != L"symbology") ASSERT_EQ(S_OK, reader->NextElement()) << form;
    std::vector<std::wstring> attributes = Attributes(reader);
    std::sort(attributes.begin(), attributes.end());
    EXPECT_EQ((std::vector<std::wstring>{L"prompt=-1", L"standard=1"}), attributes) << form;
  }
  CComPtr<IXMLReader> reader = ReaderOf(forms[2]);
  CComBSTR uri;
  reader->get_NamespaceURI(&uri);
  EXPECT_EQ(CComBSTR(L"urn:quol"), uri);
}

TEST_F(XmlTest, MalformedXmlFailsWithItsPlaceAndLeavesNoDocument) {
  for (const char* bad : {"<quol><symbology></quol>", "", "just text", "<a><b></a></b>", "<a/><b/>"}) {
    CComPtr<IXMLStream> stream = Create<IXMLStream>(CLSID_XMLStream);
    stream->LoadFromString(CComBSTR(bad));
    CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
    EXPECT_EQ(E_FAIL, reader->ReadFrom(CComQIPtr<IStream>(stream))) << bad;
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"at byte")) << bad;
    CComBSTR name;
    EXPECT_EQ(E_UNEXPECTED, reader->get_LocalName(&name)) << bad;
  }
}

// The parser takes control characters as they come; a document holding one is not XML, and what it reads
// could not be written again.
TEST_F(XmlTest, ACharacterXmlCannotCarryFailsTheRead) {
  for (const char* bad : {"<a>\x0e</a>", "<a b=\"\x01\"/>", "<a><b>x\x1f</b></a>"}) {
    CComPtr<IXMLStream> stream = Create<IXMLStream>(CLSID_XMLStream);
    stream->LoadFromString(CComBSTR(bad));
    CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
    EXPECT_EQ(E_FAIL, reader->ReadFrom(CComQIPtr<IStream>(stream))) << bad;
    EXPECT_NE(std::wstring::npos, TakeErrorText().find(L"XML cannot carry")) << bad;
  }
  CComPtr<IStream> stream = Create<IStream>(CLSID_XMLStream);
  CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
  CComQIPtr<IXMLStream>(stream)->LoadFromString(CComBSTR("<a>\ttab\r\nlines</a>"));
  EXPECT_EQ(S_OK, reader->ReadFrom(stream)) << "tab, carriage return and line feed are XML";
}

TEST_F(XmlTest, WriterEscapesTextDeclaresNamespacesAndRefusesBadNames) {
  CComPtr<IStream> stream = NewMemoryStream();
  CComPtr<IXMLWriter> writer = Create<IXMLWriter>(CLSID_XMLWriter);
  writer->WriteTo(stream);
  CComPtr<IXMLAttributes> attributes = Create<IXMLAttributes>(CLSID_XMLAttributes);
  attributes->AddAttribute(CComBSTR(L"note"), CComBSTR(L"urn:notes"), CComBSTR(L"a \"b\" & <c>"));
  ASSERT_EQ(S_OK, writer->WriteStartTag(CComBSTR(L"root"), CComBSTR(L"urn:root"), attributes, VARIANT_FALSE));
  writer->WriteText(CComBSTR(L"x < y & z"));
  writer->WriteStartTag(CComBSTR(L"leaf"), CComBSTR(L"urn:root"), nullptr, VARIANT_TRUE);
  writer->WriteEndTag();
  EXPECT_EQ(
      "<root xmlns=\"urn:root\" xmlns:ns1=\"urn:notes\" ns1:note=\"a &quot;b&quot; &amp; &lt;c&gt;\">x &lt; y &amp; z<leaf/></root>",
      Text(stream));

  EXPECT_EQ(E_INVALIDARG, writer->WriteStartTag(CComBSTR(L"two words"), nullptr, nullptr, VARIANT_TRUE));
  EXPECT_EQ(E_INVALIDARG, attributes->AddAttribute(CComBSTR(L"1st"), nullptr, nullptr));
  const wchar_t control[] = {L'a', 0x1, 0};
  EXPECT_EQ(E_INVALIDARG, writer->WriteText(CComBSTR(control)));
  EXPECT_EQ(E_UNEXPECTED, writer->WriteXMLDeclaration());

  // The reader gives the escaped value back and names the attribute's namespace.
  Rewind(stream);
  CComPtr<IXMLReader> reader = Create<IXMLReader>(CLSID_XMLReader);
  ASSERT_EQ(S_OK, reader->ReadFrom(stream));
  CComPtr<IXMLAttributes> read;
  reader->get_Attributes(&read);
  LONG index = -1;
  ASSERT_EQ(S_OK, read->FindAttribute(CComBSTR(L"note"), CComBSTR(L"urn:notes"), &index));
  CComBSTR value;
  read->get_Value(index, &value);
  EXPECT_EQ(CComBSTR(L"a \"b\" & <c>"), value);
  EXPECT_EQ(S_FALSE, read->FindAttribute(CComBSTR(L"note"), CComBSTR(L""), &index));
  EXPECT_EQ(-1, index);
  CComBSTR text;
  reader->get_Text(&text);
  EXPECT_EQ(CComBSTR(L"x < y & z"), text);
}

TEST_F(XmlTest, PropertySetRoundTripsThroughXmlWithExactTypes) {
  CComPtr<IPropertySet> inner = Create<IPropertySet>(CLSID_PropertySet);
  inner->SetProperty(CComBSTR(L"Quantity"), Typed(VT_I4, 12));
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  CComVariant nullText;
  nullText.vt = VT_BSTR;
  nullText.bstrVal = nullptr;
  const std::pair<const wchar_t*, CComVariant> values[] = {
      {L"Short", Typed(VT_I2, -3)},       {L"Long", Typed(VT_I4, 100000)},   {L"Int", Typed(VT_INT, 22)},
      {L"Tiny", Typed(VT_I1, -1)},        {L"Byte", Typed(VT_UI1, 255)},     {L"Real", CComVariant(0.1)},
      {L"Single", CComVariant(2.5f)},     {L"Flag", CComVariant(true)},      {L"Text", CComVariant(L"O'Brien & <Co>")},
      {L"EmptyText", CComVariant(L"")},   {L"NullText", nullText},           {L"Empty", CComVariant()},
      {L"Null", Typed(VT_NULL, 0)},       {L"Error", Typed(VT_ERROR, E_OUTOFMEMORY)},
      {L"Nested", CComVariant(static_cast<IUnknown*>(inner))},
  };
  for (const auto& [name, value] : values) ASSERT_EQ(S_OK, set->SetProperty(CComBSTR(name), value));

  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(set, nullptr, &xml));
  EXPECT_NE(std::wstring::npos, std::wstring(xml.View()).find(L"<PropertySet"));
  CComPtr<IUnknown> loaded;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &loaded));
  CComQIPtr<IPropertySet> copy(loaded);
  ASSERT_TRUE(copy);
  for (const auto& [name, value] : values) {
    CComVariant read;
    ASSERT_EQ(S_OK, copy->GetProperty(CComBSTR(name), &read)) << name;
    EXPECT_EQ(value.vt, read.vt) << name;
    if (value.vt == VT_BSTR) {
      EXPECT_EQ(value.bstrVal == nullptr, read.bstrVal == nullptr) << name;
    }
  }
  VARIANT_BOOL equal = 0;
  CComQIPtr<IClone>(set)->IsEqual(CComQIPtr<IClone>(copy), &equal);
  EXPECT_EQ(VARIANT_TRUE, equal);
}

TEST_F(XmlTest, SerializerRefusesDocumentsItCannotMap) {
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  struct Case {
    const wchar_t* xml;
    HRESULT expected;
  };
  const Case cases[] = {
      {L"<A xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:t=\"urn:vexo:schemas:9.2\" xsi:type=\"t:Unknown\"/>",
       REGDB_E_CLASSNOTREG},
      {L"<PropertySet/>", E_FAIL},
      {L"<PropertySet", E_FAIL},
      {L"<A xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:t=\"urn:vexo:schemas:9.2\" xsi:type=\"t:PropertySet\">"
       L"<Key>a</Key><Value xsi:type=\"xs:int\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">seven</Value></A>",
       DISP_E_TYPEMISMATCH},
      {L"<A xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:t=\"urn:vexo:schemas:9.2\" xsi:type=\"t:PropertySet\">"
       L"<Key>a</Key></A>",
       E_FAIL},
  };
  for (const Case& c : cases) {
    CComPtr<IUnknown> object;
    EXPECT_EQ(c.expected, serializer->LoadFromString(CComBSTR(c.xml), &object)) << c.xml;
    EXPECT_EQ(nullptr, object.p);
    EXPECT_FALSE(TakeErrorText().empty()) << c.xml;
  }
  CComBSTR xml;
  EXPECT_EQ(E_INVALIDARG, serializer->SaveToString(Create<IUnknown>(CLSID_UID), nullptr, &xml));
}

TEST_F(XmlTest, RootElementTakesTheGivenName) {
  CComPtr<IPropertySet> set = Create<IPropertySet>(CLSID_PropertySet);
  set->SetProperty(CComBSTR(L"Size"), CComVariant(36.0));
  CComPtr<IXMLSerializer> serializer = Create<IXMLSerializer>(CLSID_XMLSerializer);
  CComBSTR xml;
  ASSERT_EQ(S_OK, serializer->SaveToString(set, CComBSTR(L"Labels"), &xml));
  EXPECT_EQ(0u, std::wstring(xml.View()).find(L"<?xml"));
  EXPECT_NE(std::wstring::npos, std::wstring(xml.View()).find(L"<Labels"));
  CComPtr<IUnknown> loaded;
  ASSERT_EQ(S_OK, serializer->LoadFromString(xml, &loaded));
  CComVariant size;
  CComQIPtr<IPropertySet>(loaded)->GetProperty(CComBSTR(L"size"), &size);
  EXPECT_EQ(CComVariant(36.0), size);
}

}  // namespace
}  // namespace datatest
