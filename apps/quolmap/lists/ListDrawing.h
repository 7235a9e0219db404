// Drawing every identifier of a list, one PNG image each, with a line each on standard output and progress
// on standard error: shared by the sheet and the demo.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/ContactSheet.h"
#include "apps/quolmap/data/IdentifierList.h"

namespace quolmap {

// The --field option: the column of identifiers of a CSV list; its value, Symbol_ID when not given.
extern const quolapp::OptionSpec kListFieldOption;
std::string ListColumn(const quolapp::CommandLine& line);

// The identifiers of the list (those of a CSV list from the column named) and the output folder, made when
// missing and found writable; none after telling why either fails.
std::optional<std::vector<ListedIdentifier>> ReadListInput(const std::string& ids, const std::string& column,
                                                           const std::filesystem::path& outdir);

// Draws each identifier to outdir/SIDC.png and prints "SIDC<TAB>RESULT<TAB>status N[: message]", RESULT
// "ok", "warning: ..." or "error: ..."; with `strict` a warning is an error, and an image that clashes with
// the run's `files` is one. The entries for a contact sheet, when `entries` is given (each holds its built
// graphic until the caller lets it go); the number drawn. A part of a list drawn for another process
// (`forWorkers`) starts each line with "1<TAB>" when drawn, else "0<TAB>", and shows no progress.
size_t DrawList(Engine& engine, const std::vector<ListedIdentifier>& identifiers, long px,
                const std::filesystem::path& outdir, bool strict, const RunFiles& files,
                std::vector<SheetEntry>* entries, bool forWorkers = false);

// The list-file format as help lines.
const char* ListFileHelp();

}  // namespace quolmap
