#include "sysdb/generator/SourceText.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sysdb/generator/Schema.h"

namespace sysdb {

std::string SourceLine::RestFrom(size_t index) const {
  if (index >= m_offsets.size()) return {};
  std::string rest = text.substr(m_offsets[index]);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' && words.size() == index + 1)
    return words[index];
  return rest;
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    lines.push_back(std::move(raw));
  }
  return lines;
}

std::vector<std::string> TabCells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) cells.push_back(cell);
  if (!line.empty() && line.back() == '\t') cells.emplace_back();
  return cells;
}

SourceText::SourceText(const std::string& text, std::string fileName) : m_fileName(std::move(fileName)) {
  int number = 0;
  for (std::string raw : TextLines(text)) {
    ++number;
    // Cut the comment: a '#' outside quotes at the start or after a blank.
    bool quoted = false;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"') quoted = !quoted;
      if (raw[i] == '#' && !quoted && (i == 0 || raw[i - 1] == ' ' || raw[i - 1] == '\t')) {
        raw.resize(i);
        break;
      }
    }
    SourceLine line;
    line.number = number;
    size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    line.indent = static_cast<int>(start);
    size_t end = raw.find_last_not_of(" \t");
    line.text = raw.substr(start, end - start + 1);
    const std::string& t = line.text;
    size_t i = 0;
    while (i < t.size()) {
      while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
      if (i >= t.size()) break;
      line.m_offsets.push_back(i);
      std::string word;
      if (t[i] == '"') {
        size_t close = t.find('"', i + 1);
        if (close == std::string::npos) throw SourceError(m_fileName, number, "unclosed quote");
        word = t.substr(i + 1, close - i - 1);
        i = close + 1;
      } else {
        while (i < t.size() && t[i] != ' ' && t[i] != '\t') word += t[i++];
      }
      line.words.push_back(word);
    }
    m_lines.push_back(std::move(line));
  }
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

unsigned long ParseUnsigned(const std::string& word, const std::string& file, int line) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
    throw SourceError(file, line, "'" + word + "' is not a whole number");
  return std::stoul(word);
}

double ParseNumber(const std::string& word, const std::string& file, int line) {
  char* end = nullptr;
  double value = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0') throw SourceError(file, line, "'" + word + "' is not a number");
  return value;
}

}  // namespace sysdb
