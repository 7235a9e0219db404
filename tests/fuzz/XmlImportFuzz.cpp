// The XML target: a document read by the host's XML serializer; what loads must be written again, read
// back into an object that writes the same document, and compare equal where the class compares.
#include "host/base/HostBase.h"
#include "host/data/XmlInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

using fuzzsupport::Require;

int FuzzXmlImport(const uint8_t* data, size_t size) {
  fuzzsupport::UseLibraries({"quolcore2.so"});
  CComPtr<IXMLSerializer> serializer;
  Require(SUCCEEDED(platform::CreateAndRun(CLSID_XMLSerializer, IID_IXMLSerializer, reinterpret_cast<void**>(&serializer))),
          "the XML serializer can be created");
  CComPtr<IUnknown> loaded;
  if (FAILED(serializer->ReadObject(fuzzsupport::StreamOver(data, size), &loaded))) {
    Require(!loaded, "a failed read gives no object");
    SetErrorInfo(0, nullptr);
    return 0;
  }
  Require(loaded != nullptr, "a read that succeeds gives an object");
  CComBSTR written;
  const HRESULT hr = serializer->SaveToString(loaded, nullptr, &written);
  Require(SUCCEEDED(hr), "what is read can be written (" + platform::NarrowUtf8(fuzzsupport::TakeErrorText()) + ")");
  CComPtr<IUnknown> again;
  Require(SUCCEEDED(serializer->LoadFromString(written, &again)) && again, "what is written can be read again");
  CComBSTR writtenAgain;
  Require(SUCCEEDED(serializer->SaveToString(again, nullptr, &writtenAgain)), "what is read again can be written");
  Require(written.View() == writtenAgain.View(), "what is read again writes the same document");
  CComQIPtr<IClone> left(loaded), right(again);
  if (left && right) {
    VARIANT_BOOL equal = VARIANT_FALSE;
    Require(SUCCEEDED(left->IsEqual(right, &equal)) && equal == VARIANT_TRUE, "what is read again is equal");
  }
  return 0;
}
