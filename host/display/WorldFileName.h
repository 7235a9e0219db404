// The name of an image's world file: the image's extension becomes its first and last letter and "w"
// ("map.png" → "map.pgw"); an image without such an extension gets ".wld" added.
#pragma once

#include <string>

namespace hostdisplay {

template <class Char>
std::basic_string<Char> WorldFilePath(const std::basic_string<Char>& imagePath) {
  const size_t dot = imagePath.find_last_of(Char('.'));
  const size_t slash = imagePath.find_last_of(Char('/'));
  if (dot == std::basic_string<Char>::npos || (slash != std::basic_string<Char>::npos && dot < slash) ||
      imagePath.size() - dot < 3) {
    const Char suffix[] = {Char('.'), Char('w'), Char('l'), Char('d'), Char(0)};
    return imagePath + suffix;
  }
  const std::basic_string<Char> extension = imagePath.substr(dot + 1);
  return imagePath.substr(0, dot + 1) + extension.front() + extension.back() + Char('w');
}

}  // namespace hostdisplay
