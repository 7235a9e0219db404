// Style files ("<set>.ServerStyle"): named symbols by class and category, each described as an indented
// tree of symbol lines (the format is explained at the top of the shipped "QUOL.ServerStyle").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Unknown.h"

namespace hostdisplay {

struct StyleNode {
  std::wstring kind;
  std::map<std::wstring, std::wstring> values;
  std::vector<StyleNode> children;
  int line = 0;
};

struct StyleItem {
  std::wstring className;
  std::wstring category;
  std::wstring name;
  std::wstring styleSet;  // the file's base name
  StyleNode symbol;
};

// Reads every item; a file that cannot be read, or a line that is not understood, fails with error
// information naming the file and the line, and gives no items.
HRESULT ReadStyleFile(const std::wstring& path, std::vector<StyleItem>* items);

// A new symbol object of the description.
HRESULT BuildStyleSymbol(const StyleNode& node, IUnknown** symbol);

}  // namespace hostdisplay
