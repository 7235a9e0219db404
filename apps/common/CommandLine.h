// The options of a program's command: "--name value", "--name=value" or a flag "--name", each declared with
// its value placeholder and help text; "-h" and "--help" ask for the help.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace quolapp {

struct OptionSpec {
  const char* name;         // without "--"
  char letter;              // a one-letter form ("-u"), or 0
  const char* placeholder;  // "FILE"; null for a flag
  bool repeatable;
  const char* help;
};

class CommandLine {
 public:
  // Reads arguments[first...]; when they hold "-h" or "--help" only that is read. False with the reason for an unknown
  // option, a missing value, a value of a flag, an option given twice that may be given once, or an argument that is no
  // option when `operands` is false (when true such arguments are the operands).
  bool Read(const std::vector<std::string>& arguments, size_t first, const std::vector<OptionSpec>& specs,
            bool operands, std::string* why);

  bool WantsHelp() const { return m_help; }
  bool Has(const std::string& name) const { return m_values.count(name) > 0; }
  // The value of an option given once; null when not given.
  const std::string* One(const std::string& name) const;
  // Every value of the option in order (empty when not given).
  const std::vector<std::string>& All(const std::string& name) const;
  const std::vector<std::string>& Operands() const { return m_operands; }

 private:
  std::vector<std::string> m_operands;
  std::map<std::string, std::vector<std::string>> m_values;
  bool m_help = false;
};

// The options as help lines: "  -l, --name VALUE   text", the texts aligned.
std::string OptionsHelp(const std::vector<OptionSpec>& specs);

// Whole-number option value within [low, high]; false with the reason.
bool ReadWhole(const std::string& name, const std::string& text, long low, long high, long* value, std::string* why);
// A decimal number as a user writes one: an optional sign, digits with a decimal point and an exponent, and a
// finite value; false for any other text (hexadecimal, "inf", "nan", blanks).
bool ParseDecimal(const std::string& text, double* value);
// Decimal option value within (low, high]; false with the reason.
bool ReadDecimal(const std::string& name, const std::string& text, double low, double high, double* value,
                 std::string* why);

}  // namespace quolapp
