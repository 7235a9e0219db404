// FEOrvel: the feature table, the host feature of every force-element graphic that got a billboard, by the
// graphic's UID (which is the billboard's).
#include "bridge3d/feorvel/FEOrvel.h"
#include "host/geodatabase/TableInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

// Keeps host features in m_FeatureMap under their graphic's UID, so that the frame update can get
// from a billboard to its feature without asking the host again. LookupAddFeatureFromGraphic fills
// the map on demand; LookupFeature only reads it.
constexpr wchar_t kFEOrvelFeaturesSource[] = L"./FEOrvelFeatures";

}  // namespace

void FEOrvel::AddFeature(const std::wstring& uid, IFeature* feature) {
  try {
    Logger::Debug(L"Entering AddFeature...");
    m_FeatureMap[uid] = feature;
    Logger::Debug(L"Exiting AddFeature...");
  } catch (...) {
    LogException(kFEOrvelFeaturesSource, __LINE__);
  }
}

CComPtr<IFeature> FEOrvel::LookupAddFeatureFromGraphic(IFEGraphic* graphic) {
  try {
    Logger::Debug(L"Entering LookupFeatureFromGraphic...");
    CComBSTR uid;
    IFEGraphicPtr(graphic)->get_UID(&uid);
    const std::wstring key = Text(uid);
    auto found = m_FeatureMap.find(key);
    // An entry holding null counts as missing, so a graphic that had no feature at first is asked
    // again at the next call, and AddFeature overwrites the entry.
    if (found != m_FeatureMap.end() && found->second) return found->second;
    IFeaturePtr feature;
    IFeatureGraphicPtr(graphic)->get_Feature(&feature);
    AddFeature(key, feature);
    return CComPtr<IFeature>(feature.GetInterfacePtr());
  } catch (...) {
    LogException(kFEOrvelFeaturesSource, __LINE__);
    return nullptr;
  }
}

// Null for an unknown UID, and no entry is made for it. UpdateEchelonVisibility leaves out members
// for which this gives null.
CComPtr<IFeature> FEOrvel::LookupFeature(const std::wstring& uid) {
  try {
    Logger::Debug(L"Entering LookupFeature...");
    auto found = m_FeatureMap.find(uid);
    return found == m_FeatureMap.end() ? nullptr : found->second;
  } catch (...) {
    LogException(kFEOrvelFeaturesSource, __LINE__);
    return nullptr;
  }
}

}  // namespace quolddd
