// The identifier target: a symbol identifier made into a force-element graphic by the graphic factory,
// converted between the standards, bound to a force element, refreshed, bounded and drawn.
#include <string>

#include "core/assembly/MessageStringCodec.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/TestDisplay.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

using fuzzsupport::Make;
using fuzzsupport::Require;

constexpr uint8_t kApp6a = 1;
constexpr uint8_t kUtf16 = 2;
constexpr uint8_t kDraw = 4;
constexpr size_t kLongestText = 64;
constexpr LONG kPixels = 48;

// The text of the input after the mode byte, as UTF-16LE units (lone surrogates kept) or UTF-8.
std::wstring TextOf(const uint8_t* data, size_t size, bool utf16) {
  std::wstring text;
  if (utf16) {
    // Each unit takes two bytes, low byte first: 0x53 0x00 gives 'S'. An odd last byte is dropped,
    // so five bytes give two units.
    for (size_t i = 0; i + 1 < size && text.size() < kLongestText; i += 2)
      text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return text;
  }
  // A UTF-8 character takes at most four bytes, so 256 bytes are enough for 64 characters; a
  // character split by this cut lies past the 64th and is dropped below.
  text = platform::WidenUtf8(std::string(reinterpret_cast<const char*>(data), std::min(size, kLongestText * 4)));
  if (text.size() > kLongestText) text.resize(kLongestText);
  return text;
}

// The results are not compared: the conversions only have to run on whatever text comes in.
void Convert(const CComBSTR& identifier) {
  CComPtr<IConvertSymbolID> converter = Make<IConvertSymbolID>(CLSID_ConvertSymbolID);
  CComBSTR nato, milstd;
  if (SUCCEEDED(converter->MILSTDToNATO(identifier, &nato)) && nato) converter->NATOToMILSTD(nato, &milstd);
  CComBSTR back;
  // The same text is also read as if it were already in the other standard.
  converter->NATOToMILSTD(identifier, &back);
  SetErrorInfo(0, nullptr);
}

void Draw(IFEGraphic* graphic, const CComBSTR& identifier) {
  CComPtr<IForceElement> element = Make<IForceElement>(CLSID_ForceElement);
  CComPtr<IPoint> location = Make<IPoint>(CLSID_Point);
  // The origin is the middle of the -60 to 60 extent, and the hit test below asks at the same
  // point.
  location->PutCoords(0, 0);
  element->put_MessageString(identifier);
  element->putref_Shape(location);
  graphic->putref_ForceElement(element);
  CComQIPtr<ICachedGraphic> cached(graphic);
  Require(cached != nullptr, "a force-element graphic is a cached graphic");
  testsupport::TestDisplay display(kPixels, kPixels, -60, -60, 60, 60);
  // A refused refresh is an accepted outcome, but there is then nothing to bound or draw.
  if (FAILED(cached->Refresh(display.Display()))) return;
  CComPtr<IEnvelope> bounds = Make<IEnvelope>(CLSID_Envelope);
  // The call takes the address of a pointer to an existing envelope; bounds keeps the ownership.
  IEnvelope* target = bounds;
  cached->QueryBounds(display.Display(), &target);
  display.Display()->StartDrawing(display.DC(), 0);
  cached->Draw(display.Display(), nullptr);
  display.Display()->FinishDrawing();
  VARIANT_BOOL hit = VARIANT_FALSE;
  cached->HitTest(0, 0, 1, &hit);
}

}  // namespace

int FuzzIdentifier(const uint8_t* data, size_t size) {
  fuzzsupport::UseLibraries({"quolcore2.so"});
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::wstring text = TextOf(data + 1, size - 1, (mode & kUtf16) != 0);
  const CComBSTR identifier{std::wstring_view(text)};

  // One factory for the process, as the library's renderers share one: making it reads the whole database.
  static IFEGraphicFactory* const factory = Make<IFEGraphicFactory>(CLSID_FEGraphicFactory).Detach();
  CComQIPtr<IFactoryTooling> tooling(factory);
  Require(tooling != nullptr, "the graphic factory takes a standard");
  // The factory outlives the input, so the standard is set each time before Make; otherwise the
  // previous input's choice would still apply.
  tooling->put_SymbologyStandard((mode & kApp6a) ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B);

  CComPtr<IFEGraphic> graphic;
  const HRESULT made = factory->Make(identifier, &graphic);
  // Bad characters must give exactly this error, no graphic and a description. TakeErrorText also
  // clears the description.
  if (!symbolid::HoldsOnlyIdentifierCharacters(text)) {
    Require(made == E_INVALIDARG && !graphic, "an identifier with a character no identifier holds is refused");
    Require(!fuzzsupport::TakeErrorText().empty(), "the refusal of an identifier says why");
    return 0;
  }
  // Runs even when the factory refused the identifier, as its result is already kept in made.
  Convert(identifier);
  if (FAILED(made)) {
    SetErrorInfo(0, nullptr);
    return 0;
  }
  Require(graphic != nullptr, "a graphic is made for an identifier that is not refused");
  if (mode & kDraw) Draw(graphic, identifier);
  // Error information belongs to the thread and would otherwise be there when the next input
  // starts.
  SetErrorInfo(0, nullptr);
  return 0;
}
