#include "apps/quolmap/commands/FamilyRenderers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "host/data/DataInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/TacticalRendererClassIds.h"

namespace quolmap {
namespace familyrenderers {

std::string Narrow(BSTR text) { return platform::NarrowUtf8(std::wstring(text ? text : L"", SysStringLen(text))); }

// The class name of a renderer: its programmatic identifier after the last dot.
std::string ClassNameOf(IUnknown* renderer) {
  CComQIPtr<IProgID> identity(renderer);
  CComBSTR progId;
  if (identity) identity->get_ProgID(&progId);
  const std::string text = Narrow(progId);
  return text.substr(text.rfind('.') == std::string::npos ? 0 : text.rfind('.') + 1);
}

// An identifier of the entry's scheme and function code, enough for the all-graphics lookup.
CComBSTR LookupIdentifier(IGraphicDef* entry) {
  CComBSTR scheme, code;
  if (CComQIPtr<IGraphicDef2> full{entry}) full->get_CodingScheme(&scheme);
  entry->get_FunctionCode(&code);
  std::wstring id = scheme.Length() == 1 ? std::wstring(scheme.m_str, 1) : L"G";
  id += L"***" + std::wstring(code.m_str ? code.m_str : L"", code.Length()) + L"*****";
  return CComBSTR(id.c_str());
}

// The catalogue entries of a renderer, in its order.
std::vector<CComPtr<IGraphicDef>> EntriesOf(IUnknown* renderer) {
  std::vector<CComPtr<IGraphicDef>> entries;
  CComQIPtr<IGraphicDefSet> catalogue(renderer);
  CComPtr<ISet> rows;
  if (!catalogue || FAILED(catalogue->get_GraphicDefSet(&rows)) || !rows) return entries;
  rows->Reset();
  CComPtr<IUnknown> member;
  while (rows->Next(&member) == S_OK) {
    if (CComQIPtr<IGraphicDef> entry{member.p}) entries.emplace_back(entry.p);
    member.Release();
  }
  return entries;
}

bool Holds(const std::vector<CComPtr<IGraphicDef>>& entries, IGraphicDef* entry) {
  for (const CComPtr<IGraphicDef>& held : entries)
    if (held.IsEqualObject(entry)) return true;
  return false;
}

// The row's name and function code ("2.X.2.1.2.1", "GLB---").
std::pair<std::wstring, std::wstring> RowOf(IGraphicDef* entry) {
  CComBSTR name, code;
  entry->get_Name(&name);
  entry->get_FunctionCode(&code);
  return {std::wstring(name.m_str ? name.m_str : L"", name.Length()),
          std::wstring(code.m_str ? code.m_str : L"", code.Length())};
}

// Whether a family already lists the row: the same entry, or the same row of another instance of the family (the
// children of the other all-graphics renderer, made of the same table).
bool ListsRow(const std::vector<CComPtr<IGraphicDef>>& entries, IGraphicDef* entry) {
  if (Holds(entries, entry)) return true;
  const auto row = RowOf(entry);
  for (const CComPtr<IGraphicDef>& held : entries)
    if (RowOf(held) == row) return true;
  return false;
}

// Adds the entries of one all-graphics renderer to the families, each to the child whose catalogue holds it.
// The children are found by looking the entries' codes up; a code that two children list (a line and an area
// of the same graphic) finds the first, so the owner of an entry is the child that holds that very entry.
template <class AllGraphics>
void Gather(IUnknown* all, std::vector<FamilyRenderer>* families) {
  CComQIPtr<AllGraphics> lookup(all);
  if (!lookup) return;
  struct Child {
    std::string name;
    CComPtr<ITacticalGraphicRenderer> renderer;
    std::vector<CComPtr<IGraphicDef>> catalogue;
  };
  std::vector<Child> children;
  const std::vector<CComPtr<IGraphicDef>> entries = EntriesOf(all);
  for (const CComPtr<IGraphicDef>& entry : entries) {
    SHORT type = 0;
    CComPtr<ITacticalGraphicRenderer> child;
    CComPtr<IGraphicDef> found;
    VARIANT_BOOL known = VARIANT_FALSE;
    if (FAILED(lookup->CanRenderSymbolID(LookupIdentifier(entry), &type, &child, &found, &known)) || !known || !child)
      continue;
    const std::string name = ClassNameOf(child);
    // The all-graphics renderer itself draws the codes of no family (the APP-6A graphics): its catalogue holds
    // every entry, but it owns only those its lookup gives to itself.
    const bool self = CComPtr<IUnknown>(all).IsEqualObject(child);
    auto held = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.name == name; });
    if (held == children.end())
      held = children.insert(children.end(),
                             {name, child, self ? std::vector<CComPtr<IGraphicDef>>{} : EntriesOf(child)});
    if (self) held->catalogue.push_back(entry);
  }
  for (const CComPtr<IGraphicDef>& entry : entries) {
    auto owner = std::find_if(children.begin(), children.end(), [&](const Child& c) { return Holds(c.catalogue, entry); });
    if (owner == children.end()) continue;
    auto family = std::find_if(families->begin(), families->end(),
                               [&](const FamilyRenderer& f) { return f.className == owner->name; });
    if (family == families->end()) family = families->insert(families->end(), FamilyRenderer{owner->name, owner->renderer, {}});
    if (!ListsRow(family->entries, entry)) family->entries.push_back(entry);
  }
}

}  // namespace familyrenderers

std::vector<FamilyRenderer> ReachedFamilies(quolapp::ErrorReport* report) {
  std::vector<FamilyRenderer> families;
  HRESULT first = S_OK;
  CComPtr<IUnknown> all;
  if (HRESULT hr = platform::CreateAndRun(CLSID_TacticalGraphic2525BRenderer, IID_IUnknown,
                                          reinterpret_cast<void**>(&all));
      SUCCEEDED(hr))
    familyrenderers::Gather<ITacticalGraphic2525BRenderer>(all, &families);
  else
    first = hr;
  all.Release();
  // The APP-6A all-graphics renderer joins when the library holds it.
  if (SUCCEEDED(platform::CreateAndRun(CLSID_TacticalGraphicAPP6ARenderer, IID_IUnknown,
                                       reinterpret_cast<void**>(&all))))
    familyrenderers::Gather<ITacticalGraphicAPP6ARenderer>(all, &families);
  if (families.empty()) {
    *report = quolapp::FailedCall("cannot create the all-graphics renderer of the tactical graphics",
                                  FAILED(first) ? first : E_FAIL);
    report->subject = "class TacticalGraphic2525BRenderer of quoltacticalrenderers2.so";
  }
  return families;
}

bool FamilyByClassName(const std::vector<FamilyRenderer>& reached, const std::string& className,
                       FamilyRenderer* family) {
  if (reached.empty() || className.empty()) return false;
  CComQIPtr<IProgID> identity(reached.front().renderer.p);
  CComBSTR progId;
  if (!identity || FAILED(identity->get_ProgID(&progId))) return false;
  std::string name = familyrenderers::Narrow(progId);
  name = name.substr(0, name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1) + className;
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(platform::WidenUtf8(name).c_str(), &clsid))) return false;
  CComPtr<ITacticalGraphicRenderer> renderer;
  if (FAILED(platform::CreateAndRun(clsid, IID_ITacticalGraphicRenderer, reinterpret_cast<void**>(&renderer))) ||
      !renderer || familyrenderers::ClassNameOf(renderer) != className)
    return false;
  std::vector<CComPtr<IGraphicDef>> entries = familyrenderers::EntriesOf(renderer);
  if (entries.empty()) return false;
  *family = FamilyRenderer{className, renderer, std::move(entries)};
  return true;
}

}  // namespace quolmap
