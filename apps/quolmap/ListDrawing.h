// Drawing every identifier of a list, one PNG image each, with a line each on standard output and progress
// on standard error: shared by the sheet and the demo.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "apps/quolmap/CommandSupport.h"
#include "apps/quolmap/ContactSheet.h"
#include "apps/quolmap/IdentifierList.h"

namespace quolmap {

// The identifiers of the list and the output folder, made when missing; none after telling why either fails.
std::optional<std::vector<ListedIdentifier>> ReadListInput(const std::string& ids, const std::filesystem::path& outdir);

// Draws each identifier to outdir/SIDC.png and prints "SIDC<TAB>RESULT<TAB>status N[: message]", RESULT
// "ok", "warning: ..." or "error: ..."; with `strict` a warning is an error. The entries for a contact sheet,
// when `entries` is given (each holds its built graphic until the caller lets it go); the number drawn.
size_t DrawList(Engine& engine, const std::vector<ListedIdentifier>& identifiers, long px,
                const std::filesystem::path& outdir, bool strict, std::vector<SheetEntry>* entries);

// The list-file format as help lines.
const char* ListFileHelp();

}  // namespace quolmap
