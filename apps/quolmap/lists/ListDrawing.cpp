#include "apps/quolmap/lists/ListDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <optional>
#include <system_error>

#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/ImageFile.h"
#include "apps/quolmap/output/ImageWritingPool.h"
#include "apps/quolmap/output/OutputFolder.h"
#include "apps/quolmap/output/Progress.h"
#include "apps/quolmap/output/SymbolIdentifiers.h"
#include "platform/Registry.h"

namespace quolmap {
namespace {

// The engine's status; "-" beside an error whose cause is not the engine's (an identifier it never drew, an
// image that cannot be written), where its status 0 would read as success.
std::string StatusText(const EngineStatus& status, bool ok) {
  if (!ok && status.number == 0) return "-";
  std::string text = "status " + std::to_string(status.number);
  if (status.number != 0 && !status.message.empty()) text += ": " + status.message;
  return text;
}

}  // namespace

const quolapp::OptionSpec kListFieldOption{"field", 0, "COLUMN", false,
                                           "the column of identifiers of a .csv list (default Symbol_ID)"};

std::string ListColumn(const quolapp::CommandLine& line) {
  const std::string* column = line.One("field");
  return column && !column->empty() ? *column : std::string("Symbol_ID");
}

const char* ListFileHelp() {
  return "list file:\n"
         "  One identifier a line, or tab-separated columns of which the first is the identifier (the others,\n"
         "  such as a description, are passed over). Blank lines and lines starting with \"#\" are skipped.\n"
         "  A .csv file is a table whose first line names its comma-separated columns, as GDAL and spreadsheets\n"
         "  write it, or by semicolons, tabs or bars where the first line holds that separator alone, as GDAL\n"
         "  reads them: the identifiers are those of the column --field names.\n";
}

std::optional<std::vector<ListedIdentifier>> ReadListInput(const std::string& ids, const std::string& column,
                                                           const std::filesystem::path& outdir) {
  std::string why;
  auto identifiers = ReadIdentifierList(ids, column, &why);
  if (!identifiers) {
    std::fprintf(stderr, "quolmap: %s\n", quolapp::Readable(why).c_str());
    return std::nullopt;
  }
  if (identifiers->empty()) {
    std::fprintf(stderr, "quolmap: %s holds no identifiers\n", quolapp::Readable(ids).c_str());
    return std::nullopt;
  }
  if (!MakeOutputFolder(outdir)) return std::nullopt;
  return identifiers;
}

namespace {

// Images drawn but not yet written, at most: the drawing goes on while the last few are written, and holds
// no more pixels waiting than these (one very large image waits alone).
constexpr size_t kMostWaiting = 8;
constexpr size_t kMostWaitingBytes = size_t{64} << 20;

// An identifier drawn, told once its image is written (or it failed before).
struct DrawnIdentifier {
  SheetEntry entry;
  EngineStatus status;
  std::string result;
  bool ok = false;
  size_t bytes = 0;
  std::string image;  // the file being written, when one is
  std::optional<std::future<ImageWritingPool::Finished>> writing;
};

}  // namespace

size_t DrawList(Engine& engine, const std::vector<ListedIdentifier>& identifiers, long px,
                const std::filesystem::path& outdir, bool strict, const RunFiles& files,
                std::vector<SheetEntry>* entries, bool forWorkers) {
  SymbolRenderer& renderer = engine.Renderer();
  std::optional<Progress> progress;
  if (!forWorkers) progress.emplace(stderr, identifiers.size(), "identifiers");
  std::string why;
  size_t drawn = 0;
  std::deque<DrawnIdentifier> waiting;
  size_t waitingBytes = 0;
  // The line of the identifier first in wait, once its image is written.
  auto tell = [&] {
    DrawnIdentifier& done = waiting.front();
    if (done.writing) {
      ImageWritingPool::Finished finished = done.writing->get();
      if (!finished.written) {
        done.ok = false;
        done.result = "error: " + ReportLine(finished.report);
      }
    }
    if (!done.ok) done.entry.symbol = PreparedSymbol{};
    if (forWorkers) std::fputs(done.ok ? "1\t" : "0\t", stdout);
    std::printf("%s\t%s\t%s\n", quolapp::Printable(done.entry.identifier).c_str(), quolapp::Printable(done.result).c_str(),
                quolapp::Printable(StatusText(done.status, done.ok)).c_str());
    std::fflush(stdout);
    drawn += done.ok ? 1 : 0;
    if (entries) entries->push_back(std::move(done.entry));
    if (progress) progress->Step();
    waitingBytes -= done.bytes;
    waiting.pop_front();
  };
  {
    // Declared after what waits on it: the files still being written are written before the line is told.
    ImageWritingPool writers(ImageWritingPool::ThreadsForMachine());
    for (const ListedIdentifier& listed : identifiers) {
      platform::RegistryLookups lookups;  // one look at the registry file for all the symbol's objects
      DrawnIdentifier item{SheetEntry{listed.identifier, {}}, {}, "ok", false, 0, {}, std::nullopt};
      bool ok = renderer.Prepare(listed.identifier, {}, &item.entry.symbol, &why);
      item.status = renderer.LastStatus();
      if (ok) {
        const std::vector<std::string> warnings = engine.Warnings(item.entry.symbol, {}, item.status);
        if (!warnings.empty()) {
          item.result = (strict ? "error: " : "warning: ") + warnings.front();
          for (size_t i = 1; i < warnings.size(); ++i) item.result += "; " + warnings[i];
          ok = !strict;
        }
      } else {
        item.result = "error: " + why;
        if (const std::string hint = SymbolIdentifiers::TacticalGraphicHint(listed.identifier); !hint.empty())
          item.result += "; " + hint;
      }
      const std::string image = (outdir / (listed.identifier + ".png")).string();
      if (std::string clash; ok && !(clash = files.ClashOf("the image of " + listed.identifier, image)).empty()) {
        item.result = "error: " + clash;
        ok = false;
      }
      if (ok) {
        // An identifier listed again replaces its image once the earlier one is written.
        auto same = [&image](const DrawnIdentifier& drawn) { return drawn.image == image; };
        while (std::any_of(waiting.begin(), waiting.end(), same)) tell();
        quolapp::ErrorReport report;
        std::unique_ptr<ImageFile> file = ImageFile::Open(image, false, false, &report);
        ok = file && renderer.DrawImage({item.entry.symbol}, static_cast<LONG>(px), *file, &report);
        if (ok) {
          item.bytes = static_cast<size_t>(px) * static_cast<size_t>(px) * 3;
          item.image = image;
          item.writing = writers.Finish(std::move(file));
        } else {
          item.result = "error: " + ReportLine(report);
        }
      }
      item.ok = ok;
      waitingBytes += item.bytes;
      waiting.push_back(std::move(item));
      while (!waiting.empty() && (waiting.size() > kMostWaiting || waitingBytes > kMostWaitingBytes)) tell();
    }
    while (!waiting.empty()) tell();
  }
  if (progress) progress->Finish();
  return drawn;
}

}  // namespace quolmap
