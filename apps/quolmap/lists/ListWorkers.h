// A long list drawn by several processes of the program at once, each drawing its part of the list as a
// single run does (into the same folder), started afresh before anything is loaded, so that no library,
// thread or open file is shared. This process hands each its identifiers on its standard input, reads the
// lines each prints, and tells them in the list's order with the progress counted across all; an identifier
// listed again goes to the process drawing its first, which replaces its image in turn. A process that ends
// before telling all of its part leaves its identifiers told as not drawn, with the reason, and none of its
// temporaries, and so does one stopped on its own for five seconds, which is killed; SIGINT, SIGTERM, SIGHUP
// or SIGPIPE to this process ends them all first (each removing its temporaries, within two seconds or
// killed), and they end when this process is killed outright, stopped ones too.
#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "apps/quolmap/data/IdentifierList.h"

namespace quolmap {

// The argument after the command that makes a run draw the part of a list it is handed (followed by the
// id of the process that started it).
extern const char kWorkerArgument[];

// The processes to draw a list of `count` identifiers with: `asked` ones (no more than the list holds),
// else as many as the processors this process may run on allow, at most 4, each drawing 100 or more.
size_t WorkersFor(size_t count, std::optional<long> asked);

// Draws the list in `workers` processes of this program, each run with `arguments` (those of this run,
// arguments[1] the command) and `environment`; prints a line for each identifier as a single run does, and
// the progress on standard error, and what they write there, each text once. The number drawn; none when no
// process could start drawing (the libraries cannot be used: nothing printed but their reason).
std::optional<size_t> DrawListInWorkers(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment,
                                        const std::vector<ListedIdentifier>& identifiers,
                                        const std::filesystem::path& outdir, size_t workers);

// The part of a list a worker is handed: an identifier a line, as listed.
std::vector<ListedIdentifier> ReadHandedIdentifiers(std::istream& in);

// In a worker, run with `parent` the process that started it: ends this process (as SIGTERM would) when that
// one ends first; false when it is already gone.
bool EndWithParent(const std::string& parent);

}  // namespace quolmap
