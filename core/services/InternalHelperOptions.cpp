// The options file "quoloptions.xml" in the home directory and the symbology standard recorded in a
// dataset's metadata.
#include <cwchar>
#include <string>

#include "core/services/InternalHelper.h"
#include "host/data/XmlInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/FileSystem.h"
#include "platform/atl/ComVariant.h"

namespace {

constexpr wchar_t kOptionsFile[] = L"quoloptions.xml";
constexpr wchar_t kRootElement[] = L"quol";
constexpr wchar_t kSymbologyElement[] = L"symbology";
constexpr wchar_t kStandardAttribute[] = L"standard";
constexpr wchar_t kPromptAttribute[] = L"prompt";
constexpr wchar_t kStandardElementPath[] = L"idinfo/citation/citeinfo/title";
constexpr wchar_t kStandardMetadataAttribute[] = L"QUOL_Standard";
constexpr SHORT kNoStandard = -1;

CComBSTR OptionsPath() {
  CComBSTR path = InternalHelper::Home();
  path += kOptionsFile;
  return path;
}

// A null string matches nothing, and the comparison is exact, including case.
bool IsText(BSTR text, const wchar_t* expected) { return text && std::wcscmp(text, expected) == 0; }

// Writes straight into the process-wide options. An absent attribute leaves its option alone, and
// unknown attributes are ignored.
void ReadSymbologyAttributes(IXMLReader* reader) {
  IXMLAttributesPtr attributes;
  platform::ThrowIfFailed(reader->get_Attributes(&attributes));
  LONG count = 0;
  attributes->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComBSTR name;
    CComBSTR value;
    attributes->get_LocalName(i, &name);
    attributes->get_Value(i, &value);
    if (IsText(name, kStandardAttribute)) {
      // The number is read in base 10: "2" gives 2, while a null or non-numeric value gives 0.
      InternalHelper::s_sStandard = static_cast<SHORT>(value ? std::wcstol(value, nullptr, 10) : 0);
    } else if (IsText(name, kPromptAttribute)) {
      // SaveOptions writes VARIANT_TRUE as its number, -1, so only that text means true; "1" or
      // "true" would switch the prompt off.
      InternalHelper::s_bPromptForStandard = IsText(value, L"-1") ? VARIANT_TRUE : VARIANT_FALSE;
    }
  }
}

// The metadata document of a dataset as an XML property set; null when a link of the chain is missing.
IXmlPropertySet2Ptr MetadataDocument(IUnknown* dataset, IMetadataPtr& metadataOut, HRESULT* hr) {
  *hr = S_OK;
  IDatasetPtr ds(dataset);
  if (!ds) return nullptr;
  INamePtr fullName;
  ds->get_FullName(&fullName);
  IMetadataPtr metadata(fullName.GetInterfacePtr());
  if (!metadata) return nullptr;
  IPropertySetPtr properties;
  *hr = metadata->get_Metadata(&properties);
  // Handed out even if no document follows, which lets SetStandard tell a dataset without metadata
  // from one whose metadata gave no document.
  metadataOut = metadata;
  return IXmlPropertySet2Ptr(properties.GetInterfacePtr());
}

// Looks in the dataset's own metadata first; a feature class without a usable value there takes
// that of its feature dataset. The result is -1 when no value is found.
SHORT RecordedStandard(IUnknown* dataset) {
  HRESULT hr = S_OK;
  IMetadataPtr metadata;
  IXmlPropertySet2Ptr document = MetadataDocument(dataset, metadata, &hr);
  if (!document) return kNoStandard;
  VARIANT_BOOL isNew = VARIANT_FALSE;
  document->IsNew(&isNew);
  // Metadata reported as new is not searched; the lookup goes straight on to the feature dataset.
  if (!isNew) {
    CComVariant values;
    if (document->GetAttribute(CComBSTR(kStandardElementPath), CComBSTR(kStandardMetadataAttribute), &values) == S_OK &&
        (values.vt & VT_ARRAY) && values.parray) {
      CComVariant first;
      LONG index = 0;
      if ((values.vt & VT_TYPEMASK) == VT_VARIANT) {
        SafeArrayGetElement(values.parray, &index, &first);
      } else if ((values.vt & VT_TYPEMASK) == VT_BSTR) {
        BSTR text = nullptr;
        if (SUCCEEDED(SafeArrayGetElement(values.parray, &index, &text))) {
          // SafeArrayGetElement returned a copy of the string. Placing it in the variant hands
          // over ownership, so the variant frees it.
          first.vt = VT_BSTR;
          first.bstrVal = text;
        }
      }
      // The text "2" converts to 2; text that is no number fails to convert and the lookup falls
      // through to the feature dataset.
      if (SUCCEEDED(first.ChangeType(VT_I2))) return first.iVal;
    }
  }
  IFeatureClassPtr featureClass(dataset);
  if (!featureClass) return kNoStandard;
  IFeatureDatasetPtr featureDataset;
  featureClass->get_FeatureDataset(&featureDataset);
  if (!featureDataset) return kNoStandard;
  return RecordedStandard(featureDataset);
}

}  // namespace

// Returns S_OK whatever happens, so a caller cannot tell from the result whether a file was read.
HRESULT InternalHelper::LoadOptions() {
  try {
    CComBSTR path = OptionsPath();
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return S_OK;
    IXMLStreamPtr stream(CLSID_XMLStream);
    platform::ThrowIfFailed(stream->LoadFromFile(path));
    IXMLReaderPtr reader(CLSID_XMLReader);
    // This is the same stream object seen through IStream, so the reader gets the bytes that
    // LoadFromFile brought in.
    ComSmartPtr<IStream> bytes(stream.GetInterfacePtr());
    platform::ThrowIfFailed(reader->ReadFrom(bytes));
    CComBSTR root;
    reader->get_LocalName(&root);
    if (!IsText(root, kRootElement)) return S_OK;
    // Steps down to the first child of the root; NextElement then moves along its siblings. A root
    // without children ends the load here.
    if (reader->OpenElement() != S_OK) return S_OK;
    do {
      CComBSTR name;
      reader->get_LocalName(&name);
      if (IsText(name, kSymbologyElement)) ReadSymbologyAttributes(reader);
    } while (reader->NextElement() == S_OK);
  } catch (...) {
    // a missing or broken file leaves the options as they were
  }
  return S_OK;
}

// Builds the whole document in the stream object and touches the file only at SaveToFile, so a
// failure while writing leaves an earlier options file as it was. With standard 1 and the prompt
// on, the attribute values are "1" and "-1".
HRESULT InternalHelper::SaveOptions() {
  try {
    CComBSTR standard(std::to_wstring(s_sStandard));
    CComBSTR prompt(std::to_wstring(s_bPromptForStandard));
    IXMLStreamPtr stream(CLSID_XMLStream);
    IXMLWriterPtr writer(CLSID_XMLWriter);
    ComSmartPtr<IStream> bytes(stream.GetInterfacePtr());
    platform::ThrowIfFailed(writer->WriteTo(bytes));
    platform::ThrowIfFailed(writer->WriteXMLDeclaration());
    platform::ThrowIfFailed(writer->WriteNewLine());
    IXMLAttributesPtr attributes(CLSID_XMLAttributes);
    CComBSTR noNamespace(L"");
    platform::ThrowIfFailed(attributes->AddAttribute(CComBSTR(kStandardAttribute), noNamespace, standard));
    platform::ThrowIfFailed(attributes->AddAttribute(CComBSTR(kPromptAttribute), noNamespace, prompt));
    platform::ThrowIfFailed(writer->WriteStartTag(CComBSTR(kRootElement), noNamespace, nullptr, VARIANT_FALSE));
    platform::ThrowIfFailed(writer->WriteNewLine());
    platform::ThrowIfFailed(
        writer->WriteStartTag(CComBSTR(kSymbologyElement), noNamespace, attributes, VARIANT_FALSE));
    // End tags close from the inside out: the symbology element here, the root with the next one.
    platform::ThrowIfFailed(writer->WriteEndTag());
    platform::ThrowIfFailed(writer->WriteNewLine());
    platform::ThrowIfFailed(writer->WriteEndTag());
    stream->SaveToFile(OptionsPath());
  } catch (...) {
    // the save is abandoned
  }
  return S_OK;
}

HRESULT InternalHelper::SetStandard(IGeoDataset* dataset, SHORT standard) {
  if (!dataset) return S_OK;
  HRESULT hr = S_OK;
  IMetadataPtr metadata;
  IXmlPropertySet2Ptr document = MetadataDocument(dataset, metadata, &hr);
  // A dataset without metadata is passed over as a success; with metadata but no document, the
  // code from get_Metadata is returned.
  if (!metadata) return S_OK;
  if (!document) return hr;
  hr = document->SetAttribute(CComBSTR(kStandardElementPath), CComBSTR(kStandardMetadataAttribute),
                              CComVariant(standard), vexoXSPAAddOrReplace);
  if (hr != S_OK) return hr;
  IPropertySetPtr properties(document.GetInterfacePtr());
  // SetAttribute changed only the property set; this call writes it back to the dataset's
  // metadata.
  return metadata->put_Metadata(properties);
}

// A null dataset is answered with -1, like one without a recorded standard; only a null output
// pointer is an error.
HRESULT InternalHelper::GetStandard(IGeoDataset* dataset, SHORT* standard) {
  if (!standard) return E_POINTER;
  *standard = dataset ? RecordedStandard(dataset) : kNoStandard;
  return S_OK;
}
