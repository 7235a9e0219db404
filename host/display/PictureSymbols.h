// PictureSymbols: the symbols named by the picture keys of one drawing, each found by its value: the first
// symbol of the same class and persisted form stands for every later one, so that symbols equal in value
// but distinct objects find the same pictures. Every symbol looked at is held until the drawing ends, so
// that no other object takes its address meanwhile.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/Unknown.h"
#include "platform/atl/ComPtr.h"

namespace hostdisplay {

class PictureSymbols {
 public:
  // The symbol that stands for `symbol`: the first of its value looked at; itself when it has no persisted
  // form (a symbol of another library) or is null.
  IUnknown* Of(IUnknown* symbol);
  // Every symbol of the key in turn, into `into`.
  void Resolve(const std::vector<IUnknown*>& symbols, std::vector<IUnknown*>& into);

 private:
  IUnknown* Intern(IUnknown* symbol);

  std::unordered_map<IUnknown*, IUnknown*> m_standsFor;
  std::map<std::vector<uint8_t>, IUnknown*> m_byValue;  // by class identifier and persisted bytes
  std::vector<CComPtr<IUnknown>> m_held;
};

}  // namespace hostdisplay
