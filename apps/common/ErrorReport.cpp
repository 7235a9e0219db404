#include "apps/common/ErrorReport.h"

#include "apps/common/HResultText.h"
#include "apps/common/PrintableText.h"
#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace quolapp {

namespace {

// The character boundary at or before `at`.
size_t CharacterStart(const std::string& text, size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// At most this many lines of a description are shown, the rest counted.
constexpr size_t kDescriptionLines = 12;

// A description of several lines (a server's message) as lines, each readable, those after the first indented
// under it: a line's leading tabs and blanks become the indentation, and no line can begin one of the program's.
std::string DescriptionLines(const std::string& description) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= description.size()) {
    size_t end = description.find('\n', start);
    if (end == std::string::npos) end = description.size();
    std::string line = description.substr(start, end - start);
    start = end + 1;
    for (char& c : line)
      if (c == '\t' || c == '\r') c = ' ';
    line.erase(0, line.find_first_not_of(' '));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  std::string text;
  for (size_t i = 0; i < lines.size() && i < kDescriptionLines; ++i)
    text += (i == 0 ? "" : "\n    ") + Readable(lines[i]);
  if (lines.size() > kDescriptionLines)
    text += "\n    [... " + std::to_string(lines.size() - kDescriptionLines) + " more lines ...]";
  return text;
}

}  // namespace

std::string Readable(const std::string& given) {
  const std::string text = Printable(given);
  if (text.size() <= kReadableLength) return text;
  const size_t head = CharacterStart(text, kReadableLength * 2 / 3);
  const size_t tail = CharacterStart(text, text.size() - kReadableLength / 4);
  return text.substr(0, head) + " [... " + std::to_string(tail - head) + " bytes left out ...] " + text.substr(tail);
}

std::string ErrorReport::Text(const std::string& program) const {
  std::string text = program + ": " + Readable(step);
  if (!subject.empty()) text += " (" + Readable(subject) + ")";
  text += "\n";
  if (FAILED(hr)) text += "  cause: " + HResultText(hr) + "\n";
  if (!description.empty()) text += "  error information: " + DescriptionLines(description) + "\n";
  for (const std::string& detail : details) text += "  " + Readable(detail) + "\n";
  if (!remedy.empty()) {
    // The program's own words, commands to run whole; its further lines stand under the first.
    std::string indented;
    for (char c : PrintableLines(remedy)) indented += c == '\n' ? std::string("\n        ") : std::string(1, c);
    text += "  to do: " + indented + "\n";
  }
  return text;
}

std::string TakeErrorDescription(GUID* guid) {
  if (guid) *guid = GUID_NULL;
  CComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, &info) != S_OK || !info) return std::string();
  if (guid) info->GetGUID(guid);
  CComBSTR description;
  info->GetDescription(&description);
  return platform::NarrowUtf8(std::wstring(description.View()));
}

ErrorReport FailedCall(const std::string& step, HRESULT hr) {
  ErrorReport report;
  report.step = step;
  report.hr = hr;
  report.description = TakeErrorDescription();
  return report;
}

}  // namespace quolapp
