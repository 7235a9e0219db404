// quolmap graphics: every catalogue entry of the family renderers the all-graphics renderers reach (or of one
// of them) drawn from its sample element, an image each, and optionally one contact sheet of them all.
#include <cstdio>
#include <set>
#include <string_view>
#include <system_error>

#include "apps/quolmap/commands/Command.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/ContactSheet.h"
#include "apps/quolmap/commands/FamilyRenderers.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/OutputFolder.h"
#include "host/data/DataInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/HostDisplay.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/TacticalRendererClassIds.h"

namespace quolmap {
// File-local, named apart from the other commands' (the program is built in unity batches).
namespace graphicscommand {

constexpr long kMinPixels = 8;
constexpr long kDefaultPixels = 256;
// The samples are made in a reference square of this side about its middle, drawn at these sizes.
constexpr double kReferenceSide = 100;
constexpr double kGraphicSize = 4;
constexpr double kGraphicTextSize = 2.5;

const std::vector<quolapp::OptionSpec>& Options() {
  static const std::vector<quolapp::OptionSpec> options = {
      {"outdir", 0, "DIR", false,
       "the folder the images go to (SIDC.png each; SIDC.CLASS.png for an identifier that an\n"
       "earlier family lists too), made when missing"},
      {"px", 0, "N", false, "the side of each square image in pixels (8 to 8192; 256 when not given)"},
      {"affiliation", 0, "LETTER", false,
       "the affiliation of the samples: F (the default), H, N or U (the weather and\n"
       "ocean graphics carry their category, A or O, in its place, and black labels)"},
      {"sheet", 0, "FILE", false, "also a contact sheet of all of them"},
      {"renderer", 0, "CLASS", false, "only the graphics of this family renderer (a class name, Points2525B)"},
      kRegistryOption,
  };
  return options;
}

void Help() {
  std::printf(
      "usage: quolmap graphics --outdir DIR [options]\n"
      "\n"
      "Draws every catalogue entry of the tactical-graphic family renderers that the all-graphics renderers\n"
      "hold, and the graphics of APP-6A alone under TacticalGraphicAPP6ARenderer (or, with --renderer, of\n"
      "that one family, also one whose codes another family lists first, or the curved arrows) from its\n"
      "sample element, with a name, second name and date-time group (a wind plot a wind of 65 knots from\n"
      "the north), into DIR/SIDC.png, and prints a line for each on standard output: the identifier, \"ok\"\n"
      "or \"error: ...\", the catalogue's description and the renderer's class name, separated by tabs.\n"
      "An identifier that several families list is drawn by each, the first into DIR/SIDC.png and the\n"
      "others into DIR/SIDC.CLASS.png, CLASS the renderer's class name.\n"
      "\n"
      "options:\n%s\n%s\n%s",
      quolapp::OptionsHelp(Options()).c_str(), ExitStatusHelp(), quolapp::RegistryHelp());
}

template <class I>
HRESULT Make(REFCLSID clsid, CComPtr<I>& object) {
  return platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object.p));
}

std::string Narrow(BSTR text) { return platform::NarrowUtf8(std::wstring(text ? text : L"", SysStringLen(text))); }

// Whether the identifier is of a wind barb or wind plot, which shows its wind only when given one.
bool IsWindPlot(BSTR identifier) {
  if (SysStringLen(identifier) < 10 || identifier[0] != L'W') return false;
  const std::wstring_view function(identifier + 4, 6);
  return function == L"W-----" || function == L"WP----";
}

// Whether the entry is a meteorological or oceanographic graphic (coding scheme "W").
bool IsWeatherOrOcean(IGraphicDef* entry) {
  CComBSTR scheme;
  if (CComQIPtr<IGraphicDef2> full{entry}) full->get_CodingScheme(&scheme);
  return scheme.Length() > 0 && scheme.m_str[0] == L'W';
}

// The letter in the affiliation's place of an entry's sample identifier: a meteorological or oceanographic
// identifier carries its category there (atmospheric "A" or oceanic "O", after the entry's category path), the
// others the affiliation asked for.
quol2525BAffiliationsEnum SampleLetter(IGraphicDef* entry, quol2525BAffiliationsEnum affiliation) {
  if (!IsWeatherOrOcean(entry)) return affiliation;
  CComBSTR path;
  entry->get_Hierarchy(&path);
  const std::wstring_view oceanic = L"METOC/Oceanic";
  return std::wstring_view(path.m_str ? path.m_str : L"", path.Length()).starts_with(oceanic)
             ? quolAffiliationOceanic
             : quolAffiliationAtmospheric;
}

// The sample element of an entry, with texts to show, built into a graphic on the display; false with the
// reason.
bool Prepare(ITacticalGraphicRenderer* renderer, IGraphicDef* entry, quol2525BAffiliationsEnum affiliation,
             IDisplay* display, PreparedSymbol* prepared, std::string* why) {
  CComPtr<IEnvelope> reference;
  CComPtr<IPoint> middle;
  if (HRESULT hr = Make(CLSID_Envelope, reference); FAILED(hr)) return *why = FailureText(hr), false;
  if (HRESULT hr = Make(CLSID_Point, middle); FAILED(hr)) return *why = FailureText(hr), false;
  reference->PutCoords(0, 0, kReferenceSide, kReferenceSide);
  middle->PutCoords(kReferenceSide / 2, kReferenceSide / 2);
  CComPtr<ITacticalElement> element;
  HRESULT hr = CComQIPtr<IConstructTacticalElement>(renderer)->ReturnSampleElement(
      SampleLetter(entry, affiliation), quolEchelonBattalion, entry, reference, middle, VARIANT_FALSE, &element);
  if (FAILED(hr) || !element) return *why = "no sample element: " + FailureText(FAILED(hr) ? hr : E_POINTER), false;
  CComBSTR identifier;
  element->get_MessageString(&identifier);
  prepared->identifier = Narrow(identifier);
  CComPtr<IPropertySet> texts;
  element->get_PropertySet(&texts);
  if (texts) {
    for (auto [key, value] : {std::pair{L"Name", L"ALPHA"}, {L"Name1", L"BRAVO"}, {L"DTG", L"081200Z"}})
      texts->SetProperty(CComBSTR(key), CComVariant(value));
    // 65 knots from the north: a pennant, a full and a half barb on an upright staff.
    if (IsWindPlot(identifier))
      for (auto [key, value] : {std::pair{L"Speed", L"65"}, {L"Direction", L"0"}})
        texts->SetProperty(CComBSTR(key), CComVariant(value));
  }
  CComPtr<ICachedGraphic> graphic;
  hr = renderer->GraphicByTacticalElement(display, element, &graphic);
  if (FAILED(hr) || !graphic) return *why = "not drawn: " + FailureText(FAILED(hr) ? hr : E_FAIL), false;
  CComPtr<IEnvelope> bounds;
  if (hr = Make(CLSID_Envelope, bounds); FAILED(hr)) return *why = FailureText(hr), false;
  IEnvelope* filled = bounds;
  if (hr = graphic->QueryBounds(display, &filled); FAILED(hr)) return *why = "no bounds: " + FailureText(hr), false;
  bounds->QueryCoords(&prepared->xMin, &prepared->yMin, &prepared->xMax, &prepared->yMax);
  if (!(prepared->xMax > prepared->xMin) && !(prepared->yMax > prepared->yMin))
    return *why = "the graphic is empty", false;
  prepared->graphic = graphic;
  return true;
}

// The image file of an entry: SIDC.png, or SIDC.CLASS.png for an identifier an earlier entry was drawn as
// (numbered on where that is taken too), so that every entry keeps an image of its own.
std::string ImageName(const std::string& identifier, const std::string& family, std::set<std::string>* taken) {
  std::string name = identifier + ".png";
  if (taken->count(name)) name = identifier + "." + family + ".png";
  for (int n = 2; taken->count(name); ++n) name = identifier + "." + family + "-" + std::to_string(n) + ".png";
  taken->insert(name);
  return name;
}

int Run(const std::vector<std::string>& arguments) {
  quolapp::CommandLine line;
  if (int status = ReadCommand(arguments, Options(), Help, &line); status >= 0) return status;
  const char* command = "graphics";
  if (!line.Has("outdir")) return Usage(command, "--outdir is required");
  std::string why;
  long px = kDefaultPixels;
  if (line.Has("px") && !quolapp::ReadWhole("px", *line.One("px"), kMinPixels, SymbolRenderer::kMaxPixels, &px, &why))
    return Usage(command, why);
  quol2525BAffiliationsEnum affiliation = quolAffiliationFriend;
  if (const std::string* letter = line.One("affiliation")) {
    const std::string known = "FHNU";
    if (letter->size() != 1 || known.find(static_cast<char>(std::toupper(static_cast<unsigned char>((*letter)[0])))) ==
                                   std::string::npos)
      return Usage(command, "--affiliation takes one of F, H, N or U, not \"" + *letter + "\"");
    affiliation = static_cast<quol2525BAffiliationsEnum>(std::toupper(static_cast<unsigned char>((*letter)[0])));
  }
  std::unique_ptr<Engine> engine = Engine::Start(line, quolSymbologyStandard2525B);
  if (!engine) return kNoneDrawn;
  quolapp::ErrorReport unreached;
  std::vector<FamilyRenderer> families = ReachedFamilies(&unreached);
  if (families.empty()) {
    engine->Tell(unreached);
    return kNoneDrawn;
  }
  if (const std::string* only = line.One("renderer")) {
    std::string known;
    for (const FamilyRenderer& family : families) known += (known.empty() ? "" : ", ") + family.className;
    FamilyRenderer apart;
    const bool alone = FamilyByClassName(families, *only, &apart);
    std::erase_if(families, [&](const FamilyRenderer& family) { return family.className != *only; });
    if (families.empty() && alone) families.push_back(apart);
    if (families.empty())
      return Usage(command, "--renderer takes the class name of a family renderer, not \"" + *only + "\"",
                   "the family renderers: " + known);
  }

  const std::filesystem::path outdir = *line.One("outdir");
  RunFiles files = CommandFiles(line);
  if (const std::string* sheet = line.One("sheet")) files.Image("--sheet", *sheet, false);
  if (const std::string clash = files.Clash(); !clash.empty()) return Usage(command, clash);
  if (quolapp::ErrorReport unwritable; !files.FoldersTakeOutputs(&unwritable)) {
    Tell(unwritable);
    return kNoneDrawn;
  }
  if (!MakeOutputFolder(outdir)) return kNoneDrawn;
  CComPtr<IDisplay> display;
  if (HRESULT hr = Make(CLSID_SimpleDisplay, display); FAILED(hr)) {
    engine->Tell(quolapp::FailedCall("cannot create the host display", hr));
    return kNoneDrawn;
  }

  std::vector<SheetEntry> entries;
  std::set<std::string> imageNames;
  size_t asked = 0, drawn = 0;
  for (const FamilyRenderer& family : families) {
    ITacticalGraphicRenderer* renderer = family.renderer;
    renderer->put_TextSize(kGraphicTextSize);
    CComQIPtr<ITacticalGraphicRenderer2>(renderer)->put_Size(kGraphicSize);
    for (const CComPtr<IGraphicDef>& entry : family.entries) {
      ++asked;
      // The graphics of the forces in their affiliation's colour; a weather or ocean graphic has no
      // affiliation, its glyphs keep their own colours and its labels are black (in the affiliation colours
      // they would take the unknown's pale yellow, which does not read on white).
      renderer->put_UsesAffiliationColor(IsWeatherOrOcean(entry) ? VARIANT_FALSE : VARIANT_TRUE);
      CComBSTR description;
      entry->get_Description(&description);
      SheetEntry sheetEntry;
      bool ok = Prepare(renderer, entry, affiliation, display, &sheetEntry.symbol, &why);
      sheetEntry.identifier = sheetEntry.symbol.identifier;
      std::string result = "ok";
      const std::string image = (outdir / ImageName(sheetEntry.identifier, family.className, &imageNames)).string();
      if (std::string clash; ok && !(clash = files.ClashOf("the image of " + sheetEntry.identifier, image)).empty()) {
        result = "error: " + clash;
        ok = false;
      } else if (ok) {
        quolapp::ErrorReport report;
        std::unique_ptr<ImageFile> file = ImageFile::Open(image, false, false, &report);
        ok = file && engine->Renderer().WriteImage({sheetEntry.symbol}, static_cast<LONG>(px), *file, &report);
        if (!ok) result = "error: " + ReportLine(report);
      } else {
        result = "error: " + why;
      }
      if (!ok) sheetEntry.symbol.graphic = nullptr;
      std::printf("%s\t%s\t%s\t%s\n", sheetEntry.identifier.c_str(), result.c_str(), Narrow(description).c_str(),
                  family.className.c_str());
      std::fflush(stdout);
      drawn += ok ? 1 : 0;
      entries.push_back(std::move(sheetEntry));
    }
  }
  std::fprintf(stderr, "quolmap: %zu of %zu graphics drawn into %s\n", drawn, asked, outdir.c_str());
  if (const std::string* sheet = line.One("sheet")) {
    quolapp::ErrorReport report;
    if (!ContactSheet(engine->Renderer()).Write(entries, *sheet, &report)) {
      engine->Tell(report);
      return kNoneDrawn;
    }
  }
  return asked == 0 ? kNoneDrawn : ExitFor(drawn, asked);
}

}  // namespace graphicscommand

const Command& GraphicsCommand() {
  static const Command command{"graphics",
                               "draw every tactical graphic of the family renderers, an image each",
                               graphicscommand::Help, graphicscommand::Run};
  return command;
}

}  // namespace quolmap
