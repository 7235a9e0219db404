/*
 * Sorts a program's arguments into option values and operands by a table of OptionSpec, and turns
 * value texts into checked numbers. Read fills m_values and m_operands, which the other methods
 * only look into, so it has to run first. Short and long forms are both stored under the long name
 * without dashes. ReadWhole and ReadDecimal use the name only in their messages. OptionsHelp
 * formats the same table and adds the help option itself.
 */
#include "apps/common/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quolapp {

// Results are added to what the object already holds, so use one object for one command line.
// After a failure the options read before it remain stored.
bool CommandLine::Read(const std::vector<std::string>& arguments, size_t first, const std::vector<OptionSpec>& specs,
                       bool operands, std::string* why) {
  // Help is given whatever else the line holds.
  for (size_t i = first; i < arguments.size(); ++i) m_help = m_help || arguments[i] == "-h" || arguments[i] == "--help";
  if (m_help) return true;
  for (size_t i = first; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Exactly two characters: "-u" is a letter option, "-uFILE" is not, and "--" is excluded.
    const bool letter = argument.size() == 2 && argument[0] == '-' && argument[1] != '-';
    // A bare "--" is refused below even when operands are allowed; a lone "-" can be an operand.
    if (!letter && (argument.rfind("--", 0) != 0 || argument.size() == 2)) {
      if (operands && argument != "--") {
        m_operands.push_back(argument);
        continue;
      }
      *why = "unexpected argument \"" + argument + "\" (options start with --)";
      return false;
    }
    // The first "=" splits, so "--name=a=b" gives the value "a=b". A letter option has no such
    // form and takes its value from the next argument.
    const size_t equals = letter ? std::string::npos : argument.find('=');
    // For "--size=10" equals is 6, so four characters from position 2 give "size"; without "=" the
    // count is npos and the rest is taken.
    const std::string written =
        letter ? std::string() : argument.substr(2, equals == std::string::npos ? equals : equals - 2);
    auto spec = std::find_if(specs.begin(), specs.end(),
                             [&](const OptionSpec& s) { return letter ? s.letter == argument[1] : written == s.name; });
    if (spec == specs.end()) {
      *why = "unknown option " + argument.substr(0, equals);
      return false;
    }
    const std::string name = spec->name;
    std::string value;
    if (!spec->placeholder) {
      if (equals != std::string::npos) {
        *why = "--" + name + " takes no value";
        return false;
      }
    } else if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, so "--low -5" works; the increment
      // keeps the loop from reading it again as an option.
      value = arguments[++i];
    } else {
      *why = "--" + name + " needs a value (" + spec->placeholder + ")";
      return false;
    }
    std::vector<std::string>& values = m_values[name];
    if (!values.empty() && !spec->repeatable) {
      *why = "--" + name + " may be given once";
      return false;
    }
    // A flag stores an empty string, which is what makes Has true for it.
    values.push_back(value);
  }
  return true;
}

const std::string* CommandLine::One(const std::string& name) const {
  auto found = m_values.find(name);
  // back() needs a value to be there: Read stores one in each entry it makes.
  return found == m_values.end() ? nullptr : &found->second.back();
}

const std::vector<std::string>& CommandLine::All(const std::string& name) const {
  // Static, so that the reference returned stays valid after the call.
  static const std::vector<std::string> kNone;
  auto found = m_values.find(name);
  return found == m_values.end() ? kNone : found->second;
}

std::string OptionsHelp(const std::vector<OptionSpec>& specs) {
  std::vector<std::string> heads;
  size_t width = 0;
  for (const OptionSpec& spec : specs) {
    // Both beginnings are eight characters wide, so the long names line up with or without a
    // letter.
    std::string head = std::string(spec.letter ? std::string("  -") + spec.letter + ", --" : "      --") + spec.name +
                       (spec.placeholder ? std::string(" ") + spec.placeholder : "");
    width = std::max(width, head.size());
    heads.push_back(head);
  }
  std::string text;
  for (size_t i = 0; i < specs.size(); ++i) {
    text += heads[i] + std::string(width - heads[i].size() + 3, ' ');
    // Continuation lines of a help text (after "\n") line up under its first line.
    for (const char* c = specs[i].help; *c; ++c)
      text += *c == '\n' ? "\n" + std::string(width + 3, ' ') : std::string(1, *c);
    text += specs[i].repeatable ? " (may be repeated)\n" : "\n";
  }
  const std::string help = "  -h, --help";
  // The sizes are unsigned, so a difference below zero would wrap to a huge count; when the
  // table's heads are shorter than this one, three blanks are used.
  text += help + std::string(width > help.size() ? width - help.size() + 3 : 3, ' ') + "show this help\n";
  return text;
}

bool ReadWhole(const std::string& name, const std::string& text, long low, long high, long* value, std::string* why) {
  char* end = nullptr;
  *value = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test, as strtol gives 0 for it with *end at the terminator. *end
  // catches a rest such as the "x" of "12x".
  if (text.empty() || *end || *value < low || *value > high) {
    *why = "--" + name + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
           ", not \"" + text + "\"";
    return false;
  }
  return true;
}

bool ParseDecimal(const std::string& text, double* value) {
  // The form is checked by hand because strtod alone also takes hexadecimal, "inf" and leading
  // blanks. Digits on both sides of the point are counted together, so "5." and ".5" pass and "."
  // does not.
  size_t i = 0, digits = 0;
  auto isDigit = [&](size_t at) { return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  for (; isDigit(i); ++i) ++digits;
  if (i < text.size() && text[i] == '.')
    for (++i; isDigit(i); ++i) ++digits;
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return false;
    while (isDigit(i)) ++i;
  }
  if (i != text.size()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // "1e999" has the right form but becomes infinity, which isfinite refuses. The test of *end
  // catches strtod stopping early, as under a locale with another decimal point.
  return *end == '\0' && std::isfinite(*value);
}

bool ReadDecimal(const std::string& name, const std::string& text, double low, double high, double* value,
                 std::string* why) {
  // The parse stands first because *value may not be set when it fails. The low bound itself is
  // refused, so low 0 means "above zero".
  if (!ParseDecimal(text, value) || *value <= low || *value > high) {
    char range[64];
    std::snprintf(range, sizeof(range), "more than %g and at most %g", low, high);
    *why = "--" + name + " must be a number " + range + ", not \"" + text + "\"";
    return false;
  }
  return true;
}

}  // namespace quolapp
