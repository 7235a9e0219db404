// The system database target: one file of a copy of the shipped quolCore.gdb damaged, and a copy of the core
// library beside it asked for a graphic factory, symbols drawn, display strings and conversions. The copy
// has a registry of its own, so the other targets of a process keep the intact database; after each input
// its process-wide services are shut down, so that the next input opens the database again.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/ServiceInterfaces.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace {

namespace fs = std::filesystem;
using fuzzsupport::Require;

constexpr const wchar_t* kSymbols[] = {L"SFGPUCI----D---", L"SHGPUCA----E---", L"SNGPEVAT--MO---", L"SUGPUH---------"};
constexpr LONG kStrings[] = {1183, 10003, 21000};
constexpr size_t kHeader = 6;

// The home of the core library's copy: the library, its registry and its database.
class DamagedHome {
 public:
  DamagedHome() {
    m_pristine = testsupport::LibraryPath("quolCore.gdb");
    for (const fs::directory_entry& entry : fs::directory_iterator(m_pristine))
      if (entry.is_regular_file()) m_files.push_back(entry.path().filename().string());
    std::sort(m_files.begin(), m_files.end());
    Require(!m_files.empty(), "the shipped system database is built");
    fs::copy_file(testsupport::LibraryPath("quolcore2.so"), Library());
    fs::copy(m_pristine, Database(), fs::copy_options::recursive);
    Enter scope(*this);
    fuzzsupport::RegisterHostLibraries();
    fuzzsupport::RegisterKeptLibrary(Library());
  }

  // QUOL_REGISTRY names the home's registry while the object lives.
  class Enter {
   public:
    explicit Enter(const DamagedHome& home) {
      if (const char* previous = std::getenv("QUOL_REGISTRY")) m_previous = previous;
      setenv("QUOL_REGISTRY", (home.m_dir.Path() / "registry").c_str(), 1);
    }
    ~Enter() {
      if (m_previous.empty()) unsetenv("QUOL_REGISTRY");
      else setenv("QUOL_REGISTRY", m_previous.c_str(), 1);
    }

   private:
    std::string m_previous;
  };

  const std::vector<std::string>& Files() const { return m_files; }
  fs::path Library() const { return m_dir.Path() / "quolcore2.so"; }
  fs::path Database() const { return m_dir.Path() / "quolCore.gdb"; }

  // Damages one file; Restore puts it back as shipped.
  void Damage(const std::string& file, testsupport::Damage damage, uint32_t offset, const uint8_t* bytes, size_t size) {
    m_damaged = file;
    testsupport::DamageFile(Database() / file, damage, offset, std::vector<uint8_t>(bytes, bytes + size));
  }
  void Restore() {
    if (m_damaged.empty()) return;
    fs::copy_file(m_pristine / m_damaged, Database() / m_damaged, fs::copy_options::overwrite_existing);
    m_damaged.clear();
  }

 private:
  testsupport::TempDirectory m_dir;
  fs::path m_pristine;
  std::vector<std::string> m_files;
  std::string m_damaged;
};

template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

void DrawSymbols(IFEGraphicFactory* factory) {
  testsupport::TestDisplay display(48, 48, -60, -60, 60, 60);
  for (const wchar_t* symbol : kSymbols) {
    CComPtr<IFEGraphic> graphic;
    if (FAILED(factory->Make(CComBSTR(symbol), &graphic)) || !graphic) continue;
    CComPtr<IForceElement> element = Create<IForceElement>(CLSID_ForceElement);
    CComPtr<IPoint> location = Create<IPoint>(CLSID_Point);
    if (!element || !location) continue;
    location->PutCoords(0, 0);
    element->put_MessageString(CComBSTR(symbol));
    element->putref_Shape(location);
    graphic->putref_ForceElement(element);
    CComQIPtr<ICachedGraphic> cached(graphic);
    if (!cached || FAILED(cached->Refresh(display.Display()))) continue;
    display.Display()->StartDrawing(display.DC(), 0);
    cached->Draw(display.Display(), nullptr);
    display.Display()->FinishDrawing();
  }
}

void UseTheDatabase() {
  CComPtr<IFEGraphicFactory> factory = Create<IFEGraphicFactory>(CLSID_FEGraphicFactory);
  if (factory) DrawSymbols(factory);
  factory.Release();
  CComPtr<IQuolCoreHelper> helper = Create<IQuolCoreHelper>(CLSID_QuolCoreHelper);
  Require(helper != nullptr, "the core helper of the copy can be created");
  for (LONG number : kStrings) {
    CComBSTR text;
    helper->LoadDBString(number, &text);
  }
  CComPtr<IConvertSymbolID> converter = Create<IConvertSymbolID>(CLSID_ConvertSymbolID);
  if (converter) {
    CComBSTR nato;
    converter->MILSTDToNATO(CComBSTR(L"GFGPGLB----K---"), &nato);
  }
  // The next input opens the database again.
  helper->ReleaseForceElementRenderer();
  SetErrorInfo(0, nullptr);
}

}  // namespace

int FuzzSystemDatabase(const uint8_t* data, size_t size) {
  static DamagedHome* home = new DamagedHome;  // for the whole process: the copy stays loaded
  if (size < kHeader) return 0;
  const std::string& file = home->Files()[data[0] % home->Files().size()];
  const auto damage =
      static_cast<testsupport::Damage>(data[1] % static_cast<uint8_t>(testsupport::Damage::Count));
  const uint32_t offset = data[2] | (data[3] << 8) | (data[4] << 16) | (static_cast<uint32_t>(data[5]) << 24);
  DamagedHome::Enter scope(*home);
  home->Damage(file, damage, offset, data + kHeader, size - kHeader);
  UseTheDatabase();
  home->Restore();
  return 0;
}
