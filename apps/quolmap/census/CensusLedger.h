// What a layer's drawing made of its features, written down by the watchers quolmap puts on the layer while
// it draws: each feature as it was offered to the renderers (object id, symbol identifier, whether it has a
// shape), whether a renderer took it, and why the renderers refused it, why the one that took it failed or
// what it left out; and, per identifier, a warning its first build gave (a default icon). A feature offered
// again (a second build of the same layer) keeps one entry, the latest. Identifiers and reasons are stored
// once each, so that a layer of many features costs a few words a feature.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/WinTypes.h"

namespace quolmap {

class CensusLedger {
 public:
  enum class Fate : uint8_t {
    kOffered,   // seen on its way to the renderers; what became of it is learnt from the display list
    kAccepted,  // a renderer took it
    kRefused,   // every renderer refused it: it went to the default renderer
    kFailed,    // the renderer that took it failed to draw it
    kUnbuilt,   // the renderer that took it made no graphic of it, and left a reason
    kInPart,    // the renderer that took it drew it without some of its parts, and said what and why
  };
  struct Entry {
    LONG oid = 0;
    uint32_t identifier = 0;  // see Identifier()
    uint32_t reason = 0;      // see Reason(); 0 for none
    uint32_t drawnAs = kNone;  // the identifier of the force element it was drawn as, when a watch saw it
    Fate fate = Fate::kOffered;
    bool hasShape = false;
  };

  static constexpr uint32_t kNone = UINT32_MAX;

  CensusLedger();

  // A feature on its way to the renderers; the outcomes below concern it until the next is offered.
  void Offer(LONG oid, const std::wstring& identifier, bool hasShape);
  // Forgets the features offered so far (the identifiers, reasons and build warnings are kept).
  void Forget();
  // Called at each offer (the run's progress).
  void OnOffer(std::function<void()> offered) { m_offered = std::move(offered); }
  void Accept();
  void Refuse(const std::string& why);
  void Fail(const std::string& why);
  void Unbuilt(const std::string& why);
  void InPart(const std::string& why);
  // The identifier the last offered feature was drawn as.
  void DrawnAs(const std::wstring& identifier);
  // The feature offered last; null before any.
  const Entry* Current() const;

  // Whether a build of the identifier was noted.
  bool NotedBuild(std::wstring_view identifier) const;
  // A warning of the first build of the identifier; later ones are not kept.
  void NoteBuild(std::wstring_view identifier, const std::string& warning);
  // The warning of the identifier's first build ("" for none).
  const std::string& BuildWarning(const std::wstring& identifier) const;

  const std::vector<Entry>& Entries() const { return m_entries; }
  bool Holds(LONG oid) const { return m_byOid.count(oid) > 0; }
  const std::wstring& Identifier(uint32_t index) const { return m_identifiers[index]; }
  const std::string& Reason(uint32_t index) const { return m_reasons[index]; }

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>{}(text); }
  };

  std::function<void()> m_offered;
  uint32_t Intern(const std::string& reason);
  uint32_t InternIdentifier(std::wstring_view identifier);
  void SetOutcome(Fate fate, const std::string& why);

  std::vector<Entry> m_entries;
  std::unordered_map<LONG, size_t> m_byOid;
  size_t m_current = SIZE_MAX;
  std::vector<std::wstring> m_identifiers;
  std::unordered_map<std::wstring, uint32_t, TextHash, std::equal_to<>> m_identifierIndex;
  std::vector<std::string> m_reasons;  // [0] is ""
  std::unordered_map<std::string, uint32_t> m_reasonIndex;
  std::map<std::wstring, std::string, std::less<>> m_buildWarnings;
};

}  // namespace quolmap
