// The files one run reads and writes, checked before anything is written: no output may be an input, lie
// inside an input folder or be another output of the run. Files are compared by identity (the same file under
// another name, through a link or a relative path, is the same file); outputs that do not exist yet by their
// absolute, normalised paths.
#pragma once

#include <string>
#include <vector>

namespace quolmap {

class RunFiles {
 public:
  // `role` names the file in messages: "--data", "the world file of --out".
  void Input(const std::string& role, const std::string& path);
  void Output(const std::string& role, const std::string& path);

  // The first clash, as a sentence for a usage error; "" when there is none.
  std::string Clash() const;

 private:
  struct File {
    std::string role;
    std::string path;
  };
  std::vector<File> m_inputs;
  std::vector<File> m_outputs;
};

}  // namespace quolmap
