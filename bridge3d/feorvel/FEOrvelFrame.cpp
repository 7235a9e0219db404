// FEOrvel::BeforeDraw: before every globe frame, the layer groups brought in step with the layers: changed
// transparency, the size of ratio-sized layers (every 11th frame) and the echelon scale filter's visibility
// and size of every billboard (every 8th frame). Nothing while the globe has more than 6 tiles left.
#include "bridge3d/feorvel/FEOrvel.h"

#include "bridge3d/com/GroupMembers.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "host/data/DataInterfaces.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"
#include "typelib/RendererInterfaces.h"

namespace quolddd {

namespace {

// Brings the scene's layer groups up to date just before the globe draws. BeforeDraw refreshes the
// layer settings first, then runs three passes over m_LayerUIDs: transparency, scale size and
// echelon filter. The last two count calls in members of their own and do their work only now and
// then, as they touch every member of a group. All three find a layer's group through GroupOf and
// end with UpdateGraphic.
constexpr wchar_t kFEOrvelFrameSource[] = L"./FEOrvelFrame";
constexpr double kMostTilesLeft = 6.0;
// The count is tested before it is raised: calls that find 0 to 9 are skipped, ten in all, and the
// eleventh finds 10, does the work and sets it back to 0.
constexpr LONG kScaleFramesSkipped = 9;
constexpr LONG kEchelonFramesSkipped = 6;
// Stands when the filter reports no size; times kFilterSizeFactor it gives 0.00012.
constexpr double kFilterSizeUnknown = 0.004;
constexpr double kFilterSizeFactor = 0.03;

// The layer's graphic in the scene (null when none) and it as a group (null when it is none).
IGroupGraphic3DPtr GroupOf(ISceneManager3D* scene, const std::wstring& uid, IGraphic3DPtr& graphic) {
  scene->FindGraphic(CComBSTR(uid.c_str()), &graphic);
  return IGroupGraphic3DPtr(graphic);
}

}  // namespace

STDMETHODIMP FEOrvel::BeforeDraw(ISceneViewer* pViewer, VARIANT_BOOL*) {
  Logger::Debug(L"Entering BeforeDraw...");
  if (m_GlobeStat) {
    double tilesLeft = 0;
    m_GlobeStat->GetStatistic(vexoGlobeStatTilesLeft, &tilesLeft);
    // With 6 tiles left the work goes on, with 7 it does not. This exit comes before the lock and
    // the counters, so such frames do not count towards the skipped ones.
    if (tilesLeft > kMostTilesLeft) {
      Logger::Debug(L"Quick-Exiting BeforeDraw...");
      return S_OK;
    }
  }
  CComCritSecLock<CComCriticalSection> lock(m_Critical);
  try {
    ICameraPtr camera;
    if (pViewer) pViewer->get_Camera(&camera);
    IGlobeCameraPtr globeCamera(camera);
    // Must run before UpdateTransparencies, which acts only on layers that the settings report as
    // changed.
    m_LayerSettings.UpdateTranspercentages();
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) {
      UpdateTransparencies(scene);
      UpdateScaleSizes(scene, globeCamera);
      UpdateEchelonVisibility(scene);
    }
  } catch (...) {
    // A failure is logged and S_OK returned all the same, so an error in the bridge is not
    // reported to the globe as a failed draw event.
    LogException(kFEOrvelFrameSource, __LINE__);
  }
  Logger::Debug(L"Exiting BeforeDraw...");
  return S_OK;
}

void FEOrvel::UpdateTransparencies(ISceneManager3D* scene) {
  for (const auto& [uid, value] : m_LayerUIDs) {
    if (uid.empty()) continue;
    // The change mark is cleared only after the new value has been applied. A layer under a hidden
    // parent, or one whose graphic is not in the scene yet, keeps its mark and gets the value in a
    // later frame.
    if (!m_LayerSettings.LookupParentVisibility(uid) || !m_LayerSettings.TranspercentageChanged(uid)) continue;
    IGraphic3DPtr graphic;
    IGroupGraphic3DPtr group = GroupOf(scene, uid, graphic);
    if (!graphic) continue;
    graphic->put_Transparency(OpacityOf(m_LayerSettings.LookupTranspercent(uid)));
    if (group) group->put_ControlAsGroup(VARIANT_TRUE);
    scene->UpdateGraphic(graphic);
    m_LayerSettings.ClearTranspercentageChange(uid);
  }
}

void FEOrvel::UpdateScaleSizes(ISceneManager3D* scene, IGlobeCamera* camera) {
  // Without a globe camera there is nothing to work the sizes out from; the counter stands still
  // meanwhile.
  if (!m_EnableScaleSizing || !camera) return;
  if (m_SinceLastScaleFrameCount <= kScaleFramesSkipped) {
    ++m_SinceLastScaleFrameCount;
    return;
  }
  m_SinceLastScaleFrameCount = 0;
  m_LayerSettings.UpdateFEScaleSizes(camera);
  for (const auto& [uid, value] : m_LayerUIDs) {
    if (uid.empty()) continue;
    const double size = m_LayerSettings.LookupFEScaleSize(uid);
    // Written as a negation so that a NaN size is turned away as well as zero and negative ones.
    if (!(size > 0.0)) continue;
    IGraphic3DPtr graphic;
    IGroupGraphic3DPtr group = GroupOf(scene, uid, graphic);
    if (!group) continue;
    const CComPtr<IMaterial3D> labelsAlone = LabelsAloneMaterial();
    for (const IUnknownPtr& member : GroupMembers(group))
      if (IBillboard3DPtr billboard{member}) {
        CComBSTR memberUid;
        IGraphic3DPtr(member)->get_UID(&memberUid);
        const double shown = ShownSize(IGraphic3DPtr(member), Text(memberUid), size, labelsAlone);
        billboard->PutSize(shown, shown);
      }
    group->put_ControlAsGroup(VARIANT_TRUE);
    scene->UpdateGraphic(graphic);
  }
}

// Picks between the plain layer size and the size times the billboard's share: for a layer size of
// 200 and a share of 1.5 it is 300, but 200 for a billboard whose material is the labels-alone
// one. If that material is null, the share is used.
double FEOrvel::ShownSize(IGraphic3D* billboard, const std::wstring& uid, double layerSize,
                          IMaterial3D* labelsAlone) const {
  CComPtr<IMaterial3D> material;
  billboard->get_Material(&material);
  // A billboard of labels alone keeps the layer's size.
  return labelsAlone && material == labelsAlone ? layerSize : BillboardSize(uid, layerSize);
}

void FEOrvel::UpdateEchelonVisibility(ISceneManager3D* scene) {
  double ratio = 0.0;
  GetGlobeScaleRatio(&ratio);
  // A ratio that could not be had stays 0 and ends the pass before the frame is counted.
  if (!(ratio > 0)) return;
  if (m_SinceLastEchelonScaleFrameCount <= kEchelonFramesSkipped) {
    ++m_SinceLastEchelonScaleFrameCount;
    return;
  }
  m_SinceLastEchelonScaleFrameCount = 0;
  for (const auto& [uid, value] : m_LayerUIDs) {
    if (uid.empty()) continue;
    IScaleFilterManagerPtr filters(m_LayerSettings.LookupSettings(uid).p);
    if (!filters) continue;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    filters->get_IsEnabled(&enabled);
    if (enabled != VARIANT_TRUE) continue;
    IGraphic3DPtr graphic;
    IGroupGraphic3DPtr group = GroupOf(scene, uid, graphic);
    if (!group) continue;
    const CComPtr<IMaterial3D> labelsAlone = LabelsAloneMaterial();
    for (const IUnknownPtr& element : GroupMembers(group)) {
      IGraphic3DPtr member(element);
      if (!member) continue;
      CComBSTR memberUid;
      member->get_UID(&memberUid);
      // Members without a known feature, such as graphics that are no force elements, keep their
      // visibility and size, since the filter can judge only a feature.
      CComPtr<IFeature> feature = LookupFeature(Text(memberUid));
      if (!feature) continue;
      VARIANT_BOOL visible = VARIANT_TRUE;
      IScaleFilterPtr filter;
      filters->IsVisible(feature, ratio, &filter, &visible);
      member->put_Visible(visible);
      // Visibility has been set by now; without a matching filter the size is left as it was.
      if (!filter) continue;
      double size = kFilterSizeUnknown;
      filter->get_Size(&size);
      size *= kFilterSizeFactor;
      if (IBillboard3DPtr billboard{element}) {
        const double shown = ShownSize(member, Text(memberUid), size, labelsAlone);
        double height = 0;
        billboard->get_YSize(&height);
        // The size is written only when it differs, which spares unchanged billboards the call.
        if (height != shown) billboard->PutSize(shown, shown);
      }
    }
    // The flag is off for this update, after members were given visibility of their own, and on
    // again afterwards, as the other passes leave it.
    group->put_ControlAsGroup(VARIANT_FALSE);
    scene->UpdateGraphic(graphic);
    group->put_ControlAsGroup(VARIANT_TRUE);
  }
}

}  // namespace quolddd
