/*
 * Checks a list and its output folder, then takes the identifiers one at a time through preparing,
 * warnings, the clash check and writing the image. ReadListInput supplies the vector that DrawList
 * walks. A failure at any of DrawList's steps becomes that identifier's result text and clears
 * `ok`, which skips the later steps but not the identifiers that follow.
 */
#include "apps/quolmap/ListDrawing.h"

#include <cstdio>
#include <system_error>

#include "apps/quolmap/ImageFile.h"
#include "apps/quolmap/Progress.h"
#include "platform/Registry.h"

namespace quolmap {
namespace {

std::string StatusText(const EngineStatus& status) {
  std::string text = "status " + std::to_string(status.number);
  if (status.number != 0 && !status.message.empty()) text += ": " + status.message;
  return text;
}

// The first line of a report, for a line of the list's output.
std::string Brief(const quolapp::ErrorReport& report) {
  std::string text = report.Text("");
  // Drops the first two characters and stops before the newline: with one at position 12,
  // positions 2 to 11 remain. Without a newline the count is still huge, so the rest is taken. The
  // text must have at least two characters, or substr throws.
  text = text.substr(2, text.find('\n') - 2);
  for (const std::string& detail : report.details) text += "; " + detail;
  return text;
}

}  // namespace

const quolapp::OptionSpec kListFieldOption{"field", 0, "COLUMN", false,
                                           "the column of identifiers of a .csv list (default Symbol_ID)"};

// An absent --field and an empty one both mean Symbol_ID.
std::string ListColumn(const quolapp::CommandLine& line) {
  const std::string* column = line.One("field");
  return column && !column->empty() ? *column : std::string("Symbol_ID");
}

const char* ListFileHelp() {
  return "list file:\n"
         "  One identifier a line, or tab-separated columns of which the first is the identifier (the others,\n"
         "  such as a description, are passed over). Blank lines and lines starting with \"#\" are skipped.\n"
         "  A .csv file is a table whose first line names its comma-separated columns, as GDAL and spreadsheets\n"
         "  write it: the identifiers are those of the column --field names.\n";
}

// The list is read before the folder is made, so an unreadable or empty list leaves no new folder
// behind.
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
  std::error_code failure;
  // The returned bool is also false for a folder that already exists, so success is judged by the
  // error code and is_directory instead.
  std::filesystem::create_directories(outdir, failure);
  if (failure || !std::filesystem::is_directory(outdir)) {
    std::fprintf(stderr, "quolmap: %s: the folder cannot be made (%s)\n", outdir.c_str(),
                 failure ? failure.message().c_str() : "a file of that name is in the way");
    return std::nullopt;
  }
  return identifiers;
}

size_t DrawList(Engine& engine, const std::vector<ListedIdentifier>& identifiers, long px,
                const std::filesystem::path& outdir, bool strict, const RunFiles& files,
                std::vector<SheetEntry>* entries) {
  SymbolRenderer& renderer = engine.Renderer();
  Progress progress(stderr, identifiers.size(), "identifiers");
  std::string why;
  size_t drawn = 0;
  for (const ListedIdentifier& listed : identifiers) {
    platform::RegistryLookups lookups;  // one look at the registry file for all the symbol's objects
    SheetEntry entry{listed.identifier, {}};
    bool ok = renderer.Prepare(listed.identifier, {}, &entry.symbol, &why);
    // Taken before Warnings and WriteImage run, so the status printed below is the one Prepare
    // left.
    const EngineStatus status = renderer.LastStatus();
    std::string result = "ok";
    if (ok) {
      const std::vector<std::string> warnings = engine.Warnings(entry.symbol, {}, status);
      if (!warnings.empty()) {
        // With warnings "a" and "b" the result is "warning: a; b" and the image is still written;
        // with `strict` it is "error: a; b" and no file is opened.
        result = (strict ? "error: " : "warning: ") + warnings.front();
        for (size_t i = 1; i < warnings.size(); ++i) result += "; " + warnings[i];
        ok = !strict;
      }
    } else {
      result = "error: " + why;
    }
    const std::string image = (outdir / (listed.identifier + ".png")).string();
    // Asked only while `ok` holds, and before the image is opened, so a clashing path is never
    // opened for writing here.
    if (std::string clash; ok && !(clash = files.ClashOf("the image of " + listed.identifier, image)).empty()) {
      result = "error: " + clash;
      ok = false;
    }
    if (ok) {
      quolapp::ErrorReport report;
      std::unique_ptr<ImageFile> file = ImageFile::Open(image, false, false, &report);
      // When Open gives no file, WriteImage is not called; either way the reason is read from the
      // same report.
      ok = file && renderer.WriteImage({entry.symbol}, static_cast<LONG>(px), *file, &report);
      if (!ok) result = "error: " + Brief(report);
    }
    // A failed identifier keeps its entry with an empty symbol, so `entries` gains one element for
    // each identifier, in list order.
    if (!ok) entry.symbol = PreparedSymbol{};
    std::printf("%s\t%s\t%s\n", quolapp::Printable(listed.identifier).c_str(), quolapp::Printable(result).c_str(),
                quolapp::Printable(StatusText(status)).c_str());
    // Standard output is buffered in blocks when it goes to a pipe or file; flushing lets a reader
    // see each result as it comes.
    std::fflush(stdout);
    drawn += ok ? 1 : 0;
    // The entry is moved from, so this must stay after its last use. Without `entries` it ends
    // with this turn of the loop.
    if (entries) entries->push_back(std::move(entry));
    progress.Step();
  }
  progress.Finish();
  return drawn;
}

}  // namespace quolmap
