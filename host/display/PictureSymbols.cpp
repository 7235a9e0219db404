/*
 * Looks a symbol up first by address in m_standsFor and, only when that misses, by its class
 * identifier and saved bytes in m_byValue, so a symbol is serialised at most once however often
 * its pictures are asked for.
 */
#include "host/display/PictureSymbols.h"

#include <cstring>

#include "host/display/ByteStream.h"
#include "platform/Persist.h"

namespace hostdisplay {

IUnknown* PictureSymbols::Of(IUnknown* symbol) {
  if (!symbol) return nullptr;
  auto known = m_standsFor.find(symbol);
  if (known != m_standsFor.end()) return known->second;
  IUnknown* standsFor = Intern(symbol);
  m_held.emplace_back(symbol);
  m_standsFor.emplace(symbol, standsFor);
  return standsFor;
}

void PictureSymbols::Resolve(const std::vector<IUnknown*>& symbols, std::vector<IUnknown*>& into) {
  into.clear();
  for (IUnknown* symbol : symbols) into.push_back(Of(symbol));
}

IUnknown* PictureSymbols::Intern(IUnknown* symbol) {
  CComPtr<IPersistStream> persist;
  if (FAILED(symbol->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist.p))) || !persist)
    return symbol;
  CLSID clsid = GUID_NULL;
  ByteStream stream;
  if (FAILED(persist->GetClassID(&clsid)) || FAILED(persist->Save(&stream, FALSE))) return symbol;
  std::vector<uint8_t> value(sizeof clsid);
  std::memcpy(value.data(), &clsid, sizeof clsid);
  value.insert(value.end(), stream.Bytes().begin(), stream.Bytes().end());
  // An entry already there is left as it is, so the first symbol of a value goes on standing for
  // those that follow.
  return m_byValue.try_emplace(std::move(value), symbol).first->second;
}

}  // namespace hostdisplay
