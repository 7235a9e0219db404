#include "sysdb/generator/StringTableWriter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sysdb/generator/SourceText.h"

namespace sysdb {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size())
      throw std::runtime_error("malformed UTF-8 text: " + text);
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((d & 0xC0) != 0x80) throw std::runtime_error("malformed UTF-8 text: " + text);
      cp = (cp << 6) | (d & 0x3F);
    }
    out += cp;
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

std::string WideLiteral(const std::u32string& text) {
  std::string out = "L\"";
  for (char32_t c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  return out + "\"";
}

std::vector<const StringResource*> Entries(const Schema& schema, const std::string& library) {
  std::vector<const StringResource*> list;
  for (const StringResource& s : schema.Strings())
    if (s.library == library) list.push_back(&s);
  if (list.empty()) throw std::runtime_error("schema has no strings of " + library);
  std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->number < b->number; });
  return list;
}

void WriteIfChanged(const std::string& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == text) return;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string StringTableWriter::HeaderText(const Schema& schema, const std::string& library) {
  std::ostringstream h;
  const std::string macro = Upper(library) + "_STRING_ENTRIES";
  h << "// Generated from sysdb/schema.txt: the string table of " << library << ". Do not edit.\n"
    << "#pragma once\n\n#include \"platform/Resources.h\"\n\nnamespace " << library << "_strings {\n\n";
  for (const StringResource* s : Entries(schema, library))
    h << "inline constexpr UINT " << s->constant << " = " << s->number << ";  // \"" << s->text << "\"\n";
  h << "\n// The entries as an array (defined in " << library << "_strings.cpp).\n"
    << "extern const ::platform::ResourceEntry kEntries[];\nextern const uint32_t kEntryCount;\n\n}  // namespace "
    << library << "_strings\n\n"
    << "// The entries as an initializer list, to put into the library's own resource array:\n"
    << "//   static const platform::ResourceEntry kResources[] = {" << macro << ", {...REGISTRY...}};\n"
    << "#define " << macro;
  for (const StringResource* s : Entries(schema, library)) {
    std::u32string wide = DecodeUtf8(s->text);
    h << " \\\n  {::platform::ResourceKind::String, " << s->number << ", " << WideLiteral(wide) << ", " << wide.size()
      << "},";
  }
  h << "\n";
  return h.str();
}

std::string StringTableWriter::SourceText(const Schema& schema, const std::string& library) {
  std::ostringstream c;
  c << "// Generated from sysdb/schema.txt. Do not edit.\n#include \"" << library << "_strings.h\"\n\nnamespace "
    << library << "_strings {\n\nconst ::platform::ResourceEntry kEntries[] = {" << Upper(library)
    << "_STRING_ENTRIES};\nconst uint32_t kEntryCount = static_cast<uint32_t>(sizeof(kEntries) / sizeof(kEntries[0]));\n\n}  // namespace "
    << library << "_strings\n";
  return c.str();
}

void StringTableWriter::Write(const Schema& schema, const std::string& library, const std::string& outDir) {
  WriteIfChanged(outDir + "/" + library + "_strings.h", HeaderText(schema, library));
  WriteIfChanged(outDir + "/" + library + "_strings.cpp", SourceText(schema, library));
}

}  // namespace sysdb
