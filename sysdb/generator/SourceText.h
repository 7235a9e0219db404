// Line reader shared by the source files of the system database: "#" starts a comment (at the start of
// a line or after a blank), words are separated by blanks, and "double quoted" words may hold blanks.
#pragma once

#include <string>
#include <vector>

namespace sysdb {

struct SourceLine {
  int number = 0;
  int indent = 0;  // leading blanks
  std::vector<std::string> words;
  std::string text;  // the line without its comment and outer blanks

  // The text from word `index` to the end of the line, as written.
  std::string RestFrom(size_t index) const;

 private:
  friend class SourceText;
  std::vector<size_t> m_offsets;
};

class SourceText {
 public:
  SourceText(const std::string& text, std::string fileName);
  const std::vector<SourceLine>& Lines() const { return m_lines; }
  const std::string& FileName() const { return m_fileName; }

 private:
  std::string m_fileName;
  std::vector<SourceLine> m_lines;  // non-empty lines only
};

std::string ReadTextFile(const std::string& path);
// The lines of a text without their line ends ("\n" or "\r\n"), numbered from 1 by their index + 1.
std::vector<std::string> TextLines(const std::string& text);
// The tab-separated cells of a line; a trailing tab ends in an empty cell.
std::vector<std::string> TabCells(const std::string& line);
unsigned long ParseUnsigned(const std::string& word, const std::string& file, int line);
double ParseNumber(const std::string& word, const std::string& file, int line);

}  // namespace sysdb
