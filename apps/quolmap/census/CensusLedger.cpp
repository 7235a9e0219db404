/*
 * Keeps one record per object id and lets the outcome calls fill it in. Offer makes a feature
 * current, and Accept, Refuse, Fail, Unbuilt, InPart and DrawnAs then write to that entry, so they
 * must follow the Offer they belong to. Texts are interned, and an entry holds their indices.
 */
#include "apps/quolmap/census/CensusLedger.h"

namespace quolmap {

// The empty reason is seeded at index 0 in both the list and its index, so an entry's default
// reason reads as "" and Accept stores 0 again.
CensusLedger::CensusLedger() : m_reasons{std::string()} { m_reasonIndex.emplace(std::string(), 0); }

uint32_t CensusLedger::InternIdentifier(std::wstring_view identifier) {
  if (auto known = m_identifierIndex.find(identifier); known != m_identifierIndex.end()) return known->second;
  const auto index = static_cast<uint32_t>(m_identifiers.size());
  m_identifiers.emplace_back(identifier);
  m_identifierIndex.emplace(m_identifiers.back(), index);
  return index;
}

void CensusLedger::Offer(LONG oid, const std::wstring& identifier, bool hasShape) {
  Entry entry;
  entry.oid = oid;
  entry.identifier = InternIdentifier(identifier);
  entry.hasShape = hasShape;
  // The map keeps the position of an id already known. Offering 7, 9, 7 leaves two entries: the
  // third call overwrites position 0, resets its fate to kOffered and makes it current.
  auto [at, fresh] = m_byOid.emplace(oid, m_entries.size());
  if (fresh) m_entries.push_back(entry);
  else m_entries[at->second] = entry;
  m_current = at->second;
  if (m_offered) m_offered();
}

void CensusLedger::Forget() {
  m_entries.clear();
  m_byOid.clear();
  // No entry has this position, so outcomes reported before the next Offer are dropped.
  m_current = SIZE_MAX;
}

void CensusLedger::Accept() { SetOutcome(Fate::kAccepted, std::string()); }
void CensusLedger::Refuse(const std::string& why) { SetOutcome(Fate::kRefused, why); }
void CensusLedger::Fail(const std::string& why) { SetOutcome(Fate::kFailed, why); }
void CensusLedger::Unbuilt(const std::string& why) { SetOutcome(Fate::kUnbuilt, why); }
void CensusLedger::InPart(const std::string& why) { SetOutcome(Fate::kInPart, why); }

void CensusLedger::DrawnAs(const std::wstring& identifier) {
  if (m_current < m_entries.size()) m_entries[m_current].drawnAs = InternIdentifier(identifier);
}

const CensusLedger::Entry* CensusLedger::Current() const {
  return m_current < m_entries.size() ? &m_entries[m_current] : nullptr;
}

bool CensusLedger::NotedBuild(std::wstring_view identifier) const {
  return m_buildWarnings.find(identifier) != m_buildWarnings.end();
}

void CensusLedger::NoteBuild(std::wstring_view identifier, const std::string& warning) {
  if (!NotedBuild(identifier)) m_buildWarnings.emplace(std::wstring(identifier), warning);
}

const std::string& CensusLedger::BuildWarning(const std::wstring& identifier) const {
  auto found = m_buildWarnings.find(identifier);
  // Static, because the caller receives a reference that must outlive the call.
  static const std::string none;
  return found == m_buildWarnings.end() ? none : found->second;
}

uint32_t CensusLedger::Intern(const std::string& reason) {
  auto [known, added] = m_reasonIndex.emplace(reason, static_cast<uint32_t>(m_reasons.size()));
  if (added) m_reasons.push_back(reason);
  return known->second;
}

void CensusLedger::SetOutcome(Fate fate, const std::string& why) {
  if (m_current >= m_entries.size()) return;
  m_entries[m_current].fate = fate;
  m_entries[m_current].reason = Intern(why);
}

}  // namespace quolmap
