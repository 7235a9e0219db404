// Text from data or the command line made safe to print on a terminal: control characters (C0, DEL and C1,
// newlines and tabs too), the characters that turn the direction of text or break a line, and bytes that are
// not UTF-8 are written as escapes ("\n", "\t", "\r", "\x1b", "\u202e"), so that a value can neither move the
// cursor, clear the screen nor forge a line of the program's own; every other character stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace quolapp {

std::string Printable(std::string_view text);
// The same, keeping the newlines of a text of several lines (the program's own words around values).
std::string PrintableLines(std::string_view text);

}  // namespace quolapp
