// Shared ground of the fuzz targets: the properties a target requires of what it runs, a registry of the
// targets' own with the built libraries in it, and byte streams over an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ComRuntime.h"
#include "platform/Persist.h"
#include "platform/atl/ComPtr.h"

namespace fuzzsupport {

// A property the target requires. When it does not hold the failure handler is called with `what`: by
// default it prints `what` and aborts, so that the fuzzer keeps the input; the corpus replay records a test
// failure instead.
void Require(bool holds, const std::string& what);
using FailureHandler = std::function<void(const std::string& what)>;
void SetFailureHandler(FailureHandler handler);

// A new object of a class of the libraries, required to be made.
template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  Require(SUCCEEDED(platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object))) && object,
          "a class of the libraries can be created");
  return object;
}

// Points QUOL_REGISTRY at one registry of the process (in a temporary directory) and registers the host's
// libraries and the built libraries named that it does not hold yet. Aborts when one cannot be registered.
void UseLibraries(std::initializer_list<const char*> fileNames);
// Registers the host's libraries, or the library at that path, in the registry that QUOL_REGISTRY names now.
// Registered libraries stay loaded until the process ends.
void RegisterHostLibraries();
void RegisterKeptLibrary(const std::filesystem::path& library);

// A new memory stream holding the bytes, positioned at its start; the bytes of a whole stream.
CComPtr<IStream> StreamOver(const uint8_t* data, size_t size);
std::vector<uint8_t> StreamBytes(IStream* stream);

// The description of the thread's error information, taken and cleared; empty when there is none.
std::wstring TakeErrorText();

}  // namespace fuzzsupport
