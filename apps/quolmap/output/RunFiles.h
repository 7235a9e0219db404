// The files one run reads and writes, checked before anything is written: no output may be an input (of a
// shapefile or a folder of them, any file of a shapefile, there or not), lie inside an input folder read whole
// (a file geodatabase), hold an input (a folder that is replaced whole), bear the name of one of its own
// temporaries that an input has (those of runs gone are removed), be a device, pipe or socket (which a run
// would replace with a file, or wait on), or be another output of the run. Files
// are compared by identity (the same file under another name, through a symbolic or hard link or a relative
// path, is the same file); outputs that do not exist yet by their absolute, normalised paths. Each output's
// folder is checked too, before the run draws anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "apps/common/ErrorReport.h"

namespace quolmap {

class RunFiles {
 public:
  // `role` names the file in messages: "--data", "the world file of --out".
  void Input(const std::string& role, const std::string& path);
  void Output(const std::string& role, const std::string& path);
  // An image file, and with `worldFile` the world file and coordinate system file written beside it; none for
  // standard output ("-").
  void Image(const std::string& role, const std::string& path, bool worldFile);

  // The first clash, as a sentence for a usage error; "" when there is none.
  std::string Clash() const;
  // The clash of one more output with the inputs and outputs given; "" when there is none.
  std::string ClashOf(const std::string& role, const std::string& path) const;

  // Whether the folder of every output is there for the run to write into: false, with the report of the
  // first that is not (see OutputFolder.h).
  bool FoldersTakeOutputs(quolapp::ErrorReport* report) const;

 private:
  // A file as named and as it is when given: its absolute path with links resolved, and its identity.
  struct File {
    std::string role;
    std::string path;
    std::filesystem::path normalised;
    bool exists = false;
    bool folder = false;
    bool special = false;  // a device, pipe or socket
    bool whole = false;  // an input folder read whole (a file geodatabase), which no output may lie in
    uint64_t device = 0;
    uint64_t inode = 0;
  };
  File Facts(const std::string& role, const std::string& path) const;
  std::string ClashWith(const File& output, size_t earlierOutputs) const;

  std::vector<File> m_inputs;
  std::vector<File> m_outputs;
  // The last folder normalised, as named and resolved: the images of a list share theirs.
  mutable std::pair<std::filesystem::path, std::filesystem::path> m_lastFolder;
};

}  // namespace quolmap
