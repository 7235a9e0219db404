// The stream target: a persistable class loads the input; what loads must save, load again into a new
// object with the same saved form, clone into an equal object and compare equal.
#include "tests/fuzz/StreamFuzz.h"

#include <string_view>

#include "apps/quolmap/layers/ProximityRule.h"
#include "host/base/HostBase.h"
#include "host/data/StreamInterfaces.h"
#include "platform/ComRuntime.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"

namespace fuzzstreams {
namespace {

using fuzzsupport::Require;
using Bytes = std::vector<uint8_t>;

constexpr size_t kLongestName = 64;
constexpr char kVariantForm = 'V';

void UseClassLibraries() {
  static const bool ready = [] {
    for (size_t i = 0; i < kPersistableClassCount; ++i) fuzzsupport::UseLibraries({kPersistableClasses[i].library});
    // The grouping rule quolmap saves in its force-element layers, which layers of its documents hold.
    quolmap::ProximityRule::RegisterClass();
    return true;
  }();
  (void)ready;
}

CComPtr<IUnknown> NewObject(const PersistableClass& row) {
  CComPtr<IUnknown> object;
  const HRESULT hr = platform::CreateAndRun(*row.clsid, IID_IUnknown, reinterpret_cast<void**>(&object));
  Require(SUCCEEDED(hr) && object, std::string("a new ") + row.name + " can be created");
  return object;
}

CComPtr<IVariantStream> ItemsOver(IStream* stream) {
  CComPtr<IVariantStream> items;
  platform::CreateAndRun(CLSID_VariantStream, IID_IVariantStream, reinterpret_cast<void**>(&items));
  CComQIPtr<IVariantStreamIO> io(items);
  Require(io != nullptr, "a variant stream can be created");
  io->putref_Stream(stream);
  return items;
}

HRESULT Load(IUnknown* object, bool variantForm, const uint8_t* data, size_t size) {
  CComPtr<IStream> stream = fuzzsupport::StreamOver(data, size);
  if (variantForm) return CComQIPtr<IPersistVariant>(object)->Load(ItemsOver(stream));
  return CComQIPtr<IPersistStream>(object)->Load(stream);
}

HRESULT Save(IUnknown* object, bool variantForm, Bytes* saved) {
  CComPtr<IStream> stream = fuzzsupport::StreamOver(nullptr, 0);
  const HRESULT hr = variantForm ? CComQIPtr<IPersistVariant>(object)->Save(ItemsOver(stream))
                                 : CComQIPtr<IPersistStream>(object)->Save(stream, TRUE);
  *saved = fuzzsupport::StreamBytes(stream);
  return hr;
}

// Where two saved forms part: "" when they are the same, else the first differing byte and both lengths.
std::string Difference(const Bytes& a, const Bytes& b) {
  if (a == b) return std::string();
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return " (they differ from byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ")";
}

bool Equal(IUnknown* a, IUnknown* b) {
  VARIANT_BOOL equal = VARIANT_FALSE;
  CComQIPtr<IClone> left(a), right(b);
  return SUCCEEDED(left->IsEqual(right, &equal)) && equal == VARIANT_TRUE;
}

// Which form of the class an input asks for: the variant form when asked and the class has it, or when it
// has no stream form.
bool UsesVariantForm(IUnknown* object, bool asked) {
  CComQIPtr<IPersistVariant> variant(object);
  CComQIPtr<IPersistStream> stream(object);
  return variant && (asked || !stream);
}

void RoundTrip(const PersistableClass& row, IUnknown* loaded, bool variantForm) {
  const std::string name = row.name;
  Bytes saved;
  Require(SUCCEEDED(Save(loaded, variantForm, &saved)), name + ": what loads can be saved");

  CComPtr<IUnknown> again = NewObject(row);
  Require(SUCCEEDED(Load(again, variantForm, saved.data(), saved.size())), name + ": what it saves loads again");
  Bytes savedAgain;
  Require(SUCCEEDED(Save(again, variantForm, &savedAgain)), name + ": the reloaded object can be saved");
  Require(saved == savedAgain, name + ": the reloaded object saves the same bytes" + Difference(saved, savedAgain));

  CComQIPtr<IClone> clonable(loaded);
  if (!clonable) return;
  Require(Equal(loaded, again), name + ": the reloaded object is equal to the loaded one");
  CComPtr<IClone> copy;
  Require(SUCCEEDED(clonable->Clone(&copy)) && copy, name + ": what loads can be cloned");
  Require(Equal(loaded, copy), name + ": the clone is equal to what it was cloned from");
  // The clone's own form may differ where a getter hands out what it copies in another form (an unset name
  // as an empty one), but it reads back as it is.
  Bytes savedCopy;
  Require(SUCCEEDED(Save(copy, variantForm, &savedCopy)), name + ": the clone can be saved");
  CComPtr<IUnknown> copyAgain = NewObject(row);
  Require(SUCCEEDED(Load(copyAgain, variantForm, savedCopy.data(), savedCopy.size())), name + ": the clone's form loads");
  Bytes savedCopyAgain;
  Require(SUCCEEDED(Save(copyAgain, variantForm, &savedCopyAgain)) && Equal(copy, copyAgain),
          name + ": the clone's form loads into an equal object");
  Require(savedCopy == savedCopyAgain, name + ": the clone's form saves the same bytes again" +
                                           Difference(savedCopy, savedCopyAgain));
}

}  // namespace

Bytes StreamInput(const PersistableClass& row, bool variantForm, const Bytes& saved) {
  const std::string_view name(row.name);
  Bytes input(name.begin(), name.end());
  input.push_back('\n');
  input.push_back(variantForm ? kVariantForm : 'S');
  input.insert(input.end(), saved.begin(), saved.end());
  return input;
}

bool SavedFormOfNewObject(const PersistableClass& row, bool variantForm, Bytes* saved) {
  UseClassLibraries();
  return SavedForm(row, NewObject(row), variantForm, saved);
}

bool SavedForm(const PersistableClass& row, IUnknown* object, bool variantForm, Bytes* saved) {
  if (variantForm ? !CComQIPtr<IPersistVariant>(object) : !CComQIPtr<IPersistStream>(object)) return false;
  Require(SUCCEEDED(Save(object, variantForm, saved)), std::string(row.name) + ": the object can be saved");
  return true;
}

}  // namespace fuzzstreams

int FuzzStreams(const uint8_t* data, size_t size) {
  using namespace fuzzstreams;
  UseClassLibraries();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = input.substr(0, kLongestName + 1).find('\n');
  const PersistableClass* row = lineEnd == std::string_view::npos ? nullptr : FindPersistableClass(input.substr(0, lineEnd));
  size_t offset = row ? lineEnd + 1 : 0;
  if (!row) {
    size_t pick = 0;
    for (size_t i = 0; i < std::min(size, kLongestName); ++i) pick = pick * 31 + data[i];
    row = &kPersistableClasses[pick % kPersistableClassCount];
  }
  const bool askedVariant = offset < size && data[offset] == kVariantForm;
  if (offset < size) ++offset;

  CComPtr<IUnknown> object = NewObject(*row);
  const bool variantForm = UsesVariantForm(object, askedVariant);
  if (FAILED(Load(object, variantForm, data + offset, size - offset))) {
    SetErrorInfo(0, nullptr);
    return 0;
  }
  RoundTrip(*row, object, variantForm);
  return 0;
}
