/*
 * Turns a small text script into registry writes or deletions. Replacements are filled in first,
 * then the whole text is parsed into records, and only then is the registry touched, so a syntax
 * error on the last line still changes nothing. Registering applies the records in script order,
 * while unregistering walks them backwards and deletes the trees of `key` lines. Both directions
 * open one RegistryBatch and end it explicitly only when every step succeeded.
 */
#include "platform/Registrar.h"

#include <vector>

#include "platform/Kernel.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/atl/ComError.h"

namespace platform {

namespace {

// One parsed line. `path` is relative to `root` and not empty once Parse accepts it; `name` is
// filled for `value` lines only. A bare `key` or `keep` line has neither flag set and just creates
// its key.
struct ScriptLine {
  enum Verb { Key, Keep, Value } verb;
  HKEY root;
  std::wstring path;
  std::wstring name;
  bool hasText = false;
  bool isDword = false;
  std::wstring text;
  DWORD number = 0;
};

// Line number 0 marks errors from Substitute, which works on the whole text before it is split
// into lines.
HRESULT Fail(size_t lineNumber, const std::wstring& what) {
  std::wstring message = L"Registry script line " + std::to_wstring(lineNumber) + L": " + what;
  return ReportErrorText(L"Registrar", IID_NULL, E_INVALIDARG, message.c_str());
}

// "%%" yields a single percent sign. Inserted text is not scanned for further replacements, but
// Parse reads it as script, so a quote inside a quoted value must arrive doubled. Comment lines
// are substituted too: a lone '%' there is an error.
HRESULT Substitute(const std::wstring& script, const RegistryReplacements& replacements, std::wstring* out) {
  out->clear();
  for (size_t i = 0; i < script.size(); ++i) {
    if (script[i] != L'%') {
      out->push_back(script[i]);
      continue;
    }
    size_t end = script.find(L'%', i + 1);
    if (end == std::wstring::npos) return Fail(0, L"unterminated replacement");
    std::wstring name = script.substr(i + 1, end - i - 1);
    if (name.empty()) {
      out->push_back(L'%');
    } else {
      auto it = replacements.find(name);
      if (it == replacements.end()) return Fail(0, L"unknown replacement %" + name + L"%");
      *out += it->second;
    }
    // Moves to the closing percent sign; the loop's increment then steps past it.
    i = end;
  }
  return S_OK;
}

// A forward-only cursor over one line. Each read skips blanks first, and a failed Literal consumes
// nothing else, so Parse can test for one form and then try another.
class Tokens {
 public:
  explicit Tokens(const std::wstring& line) : m_line(line) {}
  void Skip() {
    while (m_pos < m_line.size() && (m_line[m_pos] == L' ' || m_line[m_pos] == L'\t')) ++m_pos;
  }
  bool AtEnd() {
    Skip();
    return m_pos >= m_line.size();
  }
  // Stopping at '=' lets "name='x'" work without blanks, and means that key paths and value names
  // cannot contain blanks or '='. An empty result tells the caller that the word is missing.
  std::wstring Word() {
    Skip();
    size_t start = m_pos;
    while (m_pos < m_line.size() && m_line[m_pos] != L' ' && m_line[m_pos] != L'\t' && m_line[m_pos] != L'=') ++m_pos;
    return m_line.substr(start, m_pos - start);
  }
  bool Literal(wchar_t c) {
    Skip();
    if (m_pos < m_line.size() && m_line[m_pos] == c) {
      ++m_pos;
      return true;
    }
    return false;
  }
  // A doubled quote stands for one quote, so 'it''s' reads as it's. Without an opening quote the
  // output is left untouched; without a closing one the rest of the line is consumed before it
  // fails.
  bool Quoted(std::wstring* text) {
    Skip();
    if (m_pos >= m_line.size() || m_line[m_pos] != L'\'') return false;
    ++m_pos;
    text->clear();
    while (m_pos < m_line.size()) {
      if (m_line[m_pos] == L'\'') {
        if (m_pos + 1 < m_line.size() && m_line[m_pos + 1] == L'\'') {
          text->push_back(L'\'');
          m_pos += 2;
          continue;
        }
        ++m_pos;
        return true;
      }
      text->push_back(m_line[m_pos++]);
    }
    return false;
  }

 private:
  // Only a reference is kept, so the line must outlive this object.
  const std::wstring& m_line;
  size_t m_pos = 0;
};

std::wstring RegistryRootName(const std::wstring& head) {
  std::wstring upper = head;
  for (wchar_t& c : upper) c = ToUpper(c);
  if (upper == L"HKCR" || upper == L"HKEY_CLASSES_ROOT") return L"HKCR";
  if (upper == L"HKLM" || upper == L"HKEY_LOCAL_MACHINE") return L"HKLM";
  if (upper == L"HKCU" || upper == L"HKEY_CURRENT_USER") return L"HKCU";
  return L"";
}

// "HKCU\Software\X" splits into HKEY_CURRENT_USER and "Software\X". A root with no backslash
// succeeds with an empty path, which Parse refuses, so no script line can create or delete at a
// bare root.
bool SplitRoot(const std::wstring& full, HKEY* root, std::wstring* path) {
  size_t cut = full.find(L'\\');
  std::wstring head = RegistryRootName(full.substr(0, cut));
  if (head == L"HKCR") *root = HKEY_CLASSES_ROOT;
  else if (head == L"HKLM") *root = HKEY_LOCAL_MACHINE;
  else if (head == L"HKCU") *root = HKEY_CURRENT_USER;
  else return false;
  *path = cut == std::wstring::npos ? L"" : full.substr(cut + 1);
  return true;
}

HRESULT Parse(const std::wstring& script, std::vector<ScriptLine>* lines) {
  size_t number = 0, start = 0;
  while (start <= script.size()) {
    size_t end = script.find(L'\n', start);
    if (end == std::wstring::npos) end = script.size();
    std::wstring raw = script.substr(start, end - start);
    start = end + 1;
    // Blank and comment lines count too, so the numbers in messages match the substituted text.
    ++number;
    if (!raw.empty() && raw.back() == L'\r') raw.pop_back();
    Tokens tokens(raw);
    if (tokens.AtEnd() || tokens.Literal(L'#')) continue;
    ScriptLine line{};
    std::wstring verb = tokens.Word();
    if (verb == L"key") line.verb = ScriptLine::Key;
    else if (verb == L"keep") line.verb = ScriptLine::Keep;
    else if (verb == L"value") line.verb = ScriptLine::Value;
    else return Fail(number, L"unknown verb '" + verb + L"'");
    std::wstring path = tokens.Word();
    if (!SplitRoot(path, &line.root, &line.path) || line.path.empty()) return Fail(number, L"bad key path");
    if (line.verb == ScriptLine::Value) {
      line.name = tokens.Word();
      if (line.name.empty()) return Fail(number, L"value without a name");
      if (!tokens.Literal(L'=')) return Fail(number, L"'=' expected");
      // An unterminated quote leaves the cursor at the end, so the Word call below returns nothing
      // and the line is refused.
      if (tokens.Quoted(&line.text)) {
        line.hasText = true;
      } else if (tokens.Word() == L"dword") {
        std::wstring digits = tokens.Word();
        wchar_t* stop = nullptr;
        // Base 0 accepts prefixes: "16", "0x10" and "020" all give 16. "-1" wraps to a huge 64-bit
        // value and fails the range check below.
        unsigned long long v = std::wcstoull(digits.c_str(), &stop, 0);
        if (digits.empty() || *stop || v > 0xFFFFFFFFull) return Fail(number, L"bad dword");
        line.isDword = true;
        line.number = static_cast<DWORD>(v);
      } else {
        return Fail(number, L"text or dword expected");
      }
    } else if (tokens.Literal(L'=')) {
      if (!tokens.Quoted(&line.text)) return Fail(number, L"quoted text expected");
      line.hasText = true;
    }
    if (!tokens.AtEnd()) return Fail(number, L"unexpected text at the end");
    lines->push_back(std::move(line));
  }
  return S_OK;
}

HRESULT Win32(LONG status) { return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status); }

HRESULT Apply(const ScriptLine& line) {
  HKEY key = nullptr;
  // Opens the key or creates it, so `keep` and `value` lines also bring their key into being.
  LONG status = RegCreateKeyExW(line.root, line.path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return Win32(status);
  if (line.verb == ScriptLine::Value && line.isDword) {
    status = RegSetValueExW(key, line.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&line.number), 4);
  } else if (line.hasText) {
    // A null name addresses the key's default value, which is where the text of a `key` or `keep`
    // line goes.
    const wchar_t* name = line.verb == ScriptLine::Value ? line.name.c_str() : nullptr;
    status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(line.text.c_str()),
                            static_cast<DWORD>((line.text.size() + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
  return Win32(status);
}

}  // namespace

HRESULT RunRegistryScript(const std::string& script, bool doRegister, const RegistryReplacements& replacements) {
  std::wstring text;
  HRESULT hr = Substitute(WidenUtf8(script), replacements, &text);
  if (FAILED(hr)) return hr;
  std::vector<ScriptLine> lines;
  hr = Parse(text, &lines);
  if (FAILED(hr)) return hr;
  RegistryBatch batch;
  if (doRegister) {
    for (const ScriptLine& line : lines) {
      hr = Apply(line);
      // Stops at the first failure, without reaching the End call.
      if (FAILED(hr)) return hr;
    }
    return batch.End() == ERROR_SUCCESS ? S_OK : REGDB_E_WRITEREGDB;
  }
  // Deepest keys first; keys named by "keep" and keys already gone are left alone.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    // Values vanish with the tree of their `key` line; those written under a `keep` key alone
    // stay.
    if (it->verb != ScriptLine::Key) continue;
    LONG status = RegDeleteTreeW(it->root, it->path.c_str());
    // A missing key counts as success, so unregistering twice works.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) return Win32(status);
  }
  return batch.End() == ERROR_SUCCESS ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT RunRegistryResource(HMODULE module, UINT id, bool doRegister, const RegistryReplacements& replacements) {
  const ResourceEntry* entry = FindResourceEntry(module, ResourceKind::Registry, id);
  if (!entry) return HRESULT_FROM_WIN32(ERROR_RESOURCE_NAME_NOT_FOUND);
  // Copies by the entry's size, so the resource data needs no terminator.
  std::string script(static_cast<const char*>(entry->data), entry->size);
  return RunRegistryScript(script, doRegister, replacements);
}

}  // namespace platform
