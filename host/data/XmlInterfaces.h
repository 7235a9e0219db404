// XML of the host: an XML byte stream, a writer and a reader of elements, attribute lists, and the
// serialization of objects (IXMLSerialize) through a serialization context (IXMLSerializeData).
//
// Serialized objects are elements whose xsi:type names their type (a type name in a type namespace). The
// class of a type is registered by the library that holds it, in its registry script:
//   keep HKCR\XmlTypes
//   keep HKCR\XmlTypes\<namespace URI, "-" for none>
//   key  HKCR\XmlTypes\<namespace URI>\<type name> = '{class identifier}'
// which HOST_XML_TYPE_SCRIPT writes. The host's own types use the namespace HOST_XML_NS_VEXO.
#pragma once

#include "platform/Automation.h"
#include "platform/Persist.h"
#include "platform/atl/SmartPtr.h"

// The schema namespace of the host's own XML types (narrow literal for registry scripts, wide for code).
#define HOST_XML_NS_VEXO "urn:vexo:schemas:9.2"
inline constexpr const wchar_t* kXmlNsVexo = L"" HOST_XML_NS_VEXO;
// The registry key under HKEY_CLASSES_ROOT that maps XML types to classes.
inline constexpr const wchar_t* kXmlTypesKey = L"XmlTypes";
// The registry script lines that register an XML type for a class (narrow literals).
#define HOST_XML_TYPE_SCRIPT(namespaceText, typeName, clsidText) \
  "keep  HKCR\\XmlTypes\n"                                       \
  "keep  HKCR\\XmlTypes\\" namespaceText "\n"                    \
  "key   HKCR\\XmlTypes\\" namespaceText "\\" typeName " = '" clsidText "'\n"

// A memory stream (IStream, IMemoryStream) of XML text in UTF-8.
QUOL_INTERFACE(IXMLStream, "523A0BED-CC3E-4C37-83AF-BEE6DCC4C985");
struct IXMLStream : IUnknown {
  // Replace the content (position 0); on failure it stays.
  STDMETHOD(LoadFromFile)(BSTR path) PURE;
  STDMETHOD(LoadFromString)(BSTR xml) PURE;
  // The whole content, to a file (replaced only once everything is written) or as text.
  STDMETHOD(SaveToFile)(BSTR path) PURE;
  STDMETHOD(SaveToString)(BSTR* xml) PURE;
};
QUOL_SMARTPTR(IXMLStream);

// An ordered list of attributes, each a local name, a namespace URI (empty: none) and a value.
QUOL_INTERFACE(IXMLAttributes, "3F5F6139-EDEE-4599-A03E-BEAF6634C57C");
struct IXMLAttributes : IUnknown {
  STDMETHOD(get_Count)(LONG* count) PURE;
  // E_INVALIDARG for a name that is not an XML name.
  STDMETHOD(AddAttribute)(BSTR localName, BSTR namespaceURI, BSTR value) PURE;
  STDMETHOD(get_LocalName)(LONG index, BSTR* localName) PURE;
  STDMETHOD(get_NamespaceURI)(LONG index, BSTR* namespaceURI) PURE;
  STDMETHOD(get_Value)(LONG index, BSTR* value) PURE;
  // S_OK with the index of the first match, or S_FALSE with -1.
  STDMETHOD(FindAttribute)(BSTR localName, BSTR namespaceURI, LONG* index) PURE;
  STDMETHOD(DeleteAttribute)(LONG index) PURE;
  STDMETHOD(DeleteAll)() PURE;
};
QUOL_SMARTPTR(IXMLAttributes);

// Writes XML text in UTF-8 straight into a byte stream, one call at a time.
QUOL_INTERFACE(IXMLWriter, "66669760-1A93-4AC8-86E7-1B550A64D15A");
struct IXMLWriter : IUnknown {
  STDMETHOD(WriteTo)(IStream* stream) PURE;
  // Begins the document with the XML declaration.
  STDMETHOD(WriteXMLDeclaration)() PURE;
  // A start tag with its attributes (may be null); an element in a namespace declares it where needed.
  // isEmpty closes the element at once.
  STDMETHOD(WriteStartTag)(BSTR localName, BSTR namespaceURI, IXMLAttributes* attributes, VARIANT_BOOL isEmpty) PURE;
  // The end tag of the innermost open element (E_UNEXPECTED when none is open).
  STDMETHOD(WriteEndTag)() PURE;
  STDMETHOD(WriteText)(BSTR text) PURE;
  STDMETHOD(WriteNewLine)() PURE;
};
QUOL_SMARTPTR(IXMLWriter);

// Reads a whole XML document and walks its elements with a cursor that starts at the root element.
QUOL_INTERFACE(IXMLReader, "2BB422B1-3CFE-4B3A-BED4-BDBD45C2A7FC");
struct IXMLReader : IUnknown {
  // Parses everything from the stream's position to its end. Malformed XML fails with E_FAIL and error
  // information naming the place; the reader then holds no document.
  STDMETHOD(ReadFrom)(IStream* stream) PURE;
  STDMETHOD(get_LocalName)(BSTR* localName) PURE;
  STDMETHOD(get_NamespaceURI)(BSTR* namespaceURI) PURE;
  // A new attribute list of the current element (namespace declarations left out).
  STDMETHOD(get_Attributes)(IXMLAttributes** attributes) PURE;
  // The text content of the current element.
  STDMETHOD(get_Text)(BSTR* text) PURE;
  // Into the current element: its first child element becomes current (S_FALSE, staying, when it has none).
  STDMETHOD(OpenElement)() PURE;
  // The next sibling element becomes current (S_FALSE, staying, after the last).
  STDMETHOD(NextElement)() PURE;
  // The parent element becomes current (S_FALSE at the root).
  STDMETHOD(CloseElement)() PURE;
};
QUOL_SMARTPTR(IXMLReader);

struct IXMLSerializeData;

// Objects that write themselves into, and read themselves from, a serialization context.
QUOL_INTERFACE(IXMLSerialize, "C833B503-EA39-4057-9896-9DDAD8C11209");
struct IXMLSerialize : IUnknown {
  STDMETHOD(Serialize)(IXMLSerializeData* data) PURE;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) PURE;
};
QUOL_SMARTPTR(IXMLSerialize);

// The serialization context of one object element: its type and its named child elements in order. Names
// need not be unique; Find gives the first.
QUOL_INTERFACE(IXMLSerializeData, "0202AADD-5EAF-4895-B6B9-3FCE526E7EC9");
struct IXMLSerializeData : IUnknown {
  STDMETHOD(get_TypeName)(BSTR* typeName) PURE;
  STDMETHOD(put_TypeName)(BSTR typeName) PURE;
  STDMETHOD(get_TypeNamespaceURI)(BSTR* namespaceURI) PURE;
  STDMETHOD(put_TypeNamespaceURI)(BSTR namespaceURI) PURE;

  STDMETHOD(get_Count)(LONG* count) PURE;
  STDMETHOD(get_ElementName)(LONG index, BSTR* name) PURE;
  // S_OK with the index of the first element of that name, or S_FALSE with -1.
  STDMETHOD(Find)(BSTR name, LONG* index) PURE;

  // A null string is written as nil and read back as null.
  STDMETHOD(AddString)(BSTR name, BSTR value) PURE;
  STDMETHOD(AddInteger)(BSTR name, LONG value) PURE;
  STDMETHOD(AddDouble)(BSTR name, DOUBLE value) PURE;
  STDMETHOD(AddBoolean)(BSTR name, VARIANT_BOOL value) PURE;
  // A value with its exact VARIANT type (scalars, texts, null and empty, objects).
  STDMETHOD(AddVariant)(BSTR name, VARIANT value) PURE;
  // An object that serializes itself (IXMLSerialize) under its own type; null is written as nil.
  // E_INVALIDARG when the object has no IXMLSerialize.
  STDMETHOD(AddObject)(BSTR name, IUnknown* object) PURE;

  // Element reads. A text that does not hold a value of the kind asked for fails with DISP_E_TYPEMISMATCH.
  STDMETHOD(GetString)(LONG index, BSTR* value) PURE;
  STDMETHOD(GetInteger)(LONG index, LONG* value) PURE;
  STDMETHOD(GetDouble)(LONG index, DOUBLE* value) PURE;
  STDMETHOD(GetBoolean)(LONG index, VARIANT_BOOL* value) PURE;
  STDMETHOD(GetVariant)(LONG index, VARIANT* value) PURE;
  // The object of the element: of the type the element records, else of the type given; a nil element
  // gives S_OK and null. REGDB_E_CLASSNOTREG when no class is registered for the type.
  STDMETHOD(GetObject)(LONG index, BSTR namespaceURI, BSTR typeName, IUnknown** object) PURE;
};
QUOL_SMARTPTR(IXMLSerializeData);

// The top-level serializer: one object as a whole XML document.
QUOL_INTERFACE(IXMLSerializer, "F0C94889-B6F8-4841-BC55-F660735FDD3E");
struct IXMLSerializer : IUnknown {
  // The root element is named elementName (the object's type name when null or empty).
  STDMETHOD(WriteObject)(IStream* stream, IUnknown* object, BSTR elementName) PURE;
  // Reads everything from the stream's position to its end.
  STDMETHOD(ReadObject)(IStream* stream, IUnknown** object) PURE;
  STDMETHOD(SaveToString)(IUnknown* object, BSTR elementName, BSTR* xml) PURE;
  STDMETHOD(LoadFromString)(BSTR xml, IUnknown** object) PURE;
};
QUOL_SMARTPTR(IXMLSerializer);

QUOL_CLASS_ID(XMLStream, "EC66A5AF-5C36-43CF-AFCA-D04E6572CF55");
QUOL_CLASS_ID(XMLWriter, "AFA7917E-8367-40AB-829B-92741900430B");
QUOL_CLASS_ID(XMLReader, "188211EE-C542-44FD-BDC7-E911D2E008CD");
QUOL_CLASS_ID(XMLAttributes, "6666E2D7-D19A-4587-A617-964A9ED062C4");
QUOL_CLASS_ID(XMLSerializer, "89CB0082-DE1D-47E9-82D1-7ECBCFFD4BB4");
