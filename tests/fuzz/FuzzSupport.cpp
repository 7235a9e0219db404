/*
 * Failed requirements go through one process-wide handler, and the helpers that set up libraries,
 * streams and error text rest on it or abort by themselves. UseLibraries must run before anything
 * creates a class, since it points the environment at the registry and fills it. Its directory and
 * its set of registered names live in function statics, so a target can call it for every input at
 * little cost.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <vector>

#include "host/data/StreamInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"
#include "platform/atl/ComBSTR.h"
#include "tests/support/TestEnvironment.h"

namespace fuzzsupport {
namespace {

constexpr const char* kHostLibraries[] = {"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so"};

void Register(const char* name) { RegisterKeptLibrary(testsupport::LibraryPath(name)); }

// An empty std::function tests false, which is how Require knows to print and abort.
FailureHandler& Handler() {
  static FailureHandler handler;
  return handler;
}

}  // namespace

// When a handler is set and returns, the caller goes on past the failed requirement.
void Require(bool holds, const std::string& what) {
  if (holds) return;
  if (Handler()) {
    Handler()(what);
    return;
  }
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::abort();
}

void SetFailureHandler(FailureHandler handler) { Handler() = std::move(handler); }

void UseLibraries(std::initializer_list<const char*> fileNames) {
  static testsupport::TempDirectory* directory = new testsupport::TempDirectory;  // until the process ends
  static std::set<std::string> registered;
  const std::string file = (directory->Path() / "registry").string();
  // Set on every call, so a value changed in between is replaced.
  setenv("QUOL_REGISTRY", file.c_str(), 1);
  // The host first: the deliverables create its classes as they start.
  std::vector<const char*> names(std::begin(kHostLibraries), std::end(kHostLibraries));
  names.insert(names.end(), fileNames.begin(), fileNames.end());
  for (const char* name : names) {
    if (registered.count(name)) continue;
    Register(name);
    // Recorded only after Register returns; a failed registration aborts first.
    registered.insert(name);
  }
}

void RegisterKeptLibrary(const std::filesystem::path& library) {
  // Loaded for good: the fuzzer counts coverage in the library's memory, which an unload would take away.
  const bool loaded = LoadLibraryW(platform::WidenUtf8(library.string()).c_str()) != nullptr;
  const HRESULT hr = loaded ? testsupport::RegisterLibrary(library) : CO_E_DLLNOTFOUND;
  if (FAILED(hr)) {
    std::fprintf(stderr, "fuzz target: %s cannot be registered (0x%08X)\n", library.c_str(), static_cast<unsigned>(hr));
    std::abort();
  }
}

// Keeps no record of names, so each call registers again, in whichever registry is current.
void RegisterHostLibraries() {
  for (const char* name : kHostLibraries) Register(name);
}

CComPtr<IStream> StreamOver(const uint8_t* data, size_t size) {
  CComPtr<IStream> stream;
  Require(SUCCEEDED(platform::CreateAndRun(CLSID_MemoryStream, IID_IStream, reinterpret_cast<void**>(&stream))),
          "a memory stream can be created");
  ULONG written = 0;
  // Empty input skips the write, and 0 == 0 still meets the requirement below.
  if (size > 0) stream->Write(data, static_cast<ULONG>(size), &written);
  Require(written == size, "the input fits in a memory stream");
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

std::vector<uint8_t> StreamBytes(IStream* stream) {
  LARGE_INTEGER start{};
  ULARGE_INTEGER end{};
  stream->Seek(start, STREAM_SEEK_END, &end);
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  std::vector<uint8_t> bytes(static_cast<size_t>(end.QuadPart));
  ULONG read = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  // A short or failed read leaves only the bytes that arrived.
  bytes.resize(read);
  return bytes;
}

std::wstring TakeErrorText() {
  CComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, &info) != S_OK || !info) return std::wstring();
  CComBSTR description;
  info->GetDescription(&description);
  return std::wstring(description.View());
}

}  // namespace fuzzsupport
