// TacticalOrvel: its settings and render options, the values it copies out of them and hands to the shared
// scene manager (base exaggeration) and GL display (extrusion, text, point and outline options).
#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/tactical/TacticalOrvel.h"

namespace quolddd {

namespace {
constexpr wchar_t kTacticalOrvelOptionsSource[] = L"./TacticalOrvelOptions";

// Only VARIANT_TRUE, which is -1, counts as true; a value of 1 would be false.
bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }
}  // namespace

// Reads everything into locals and sets the members last, so an exception while the outline colour
// is fetched leaves the members as they were. Needs m_Options to be set. An option whose getter
// writes nothing takes the local's starting value, such as point mode 1.
void TacticalOrvel::CopyOptions() {
  CComPtr<IRgbColor> outline;
  m_Options->get_OutlineColor(&outline);
  CComPtr<IColor> colour = QueryOrRaise<IColor>(outline);
  BYTE alpha = 255;
  colour->get_Transparency(&alpha);
  VARIANT_BOOL extrusion = VARIANT_FALSE, flatText = VARIANT_FALSE, flatTextExtrusion = VARIANT_FALSE,
               parametric = VARIANT_FALSE;
  LONG pointMode = 1;
  m_Options->get_EnableGraphicExtrusion(&extrusion);
  m_Options->get_EnableFlatText(&flatText);
  m_Options->get_EnableFlatTextExtrusion(&flatTextExtrusion);
  m_Options->get_PointMode(&pointMode);
  m_Options->get_EnableParametricOutlineColor(&parametric);
  m_OutlineAlpha = alpha;
  m_EnableExtrusion = IsTrue(extrusion);
  m_EnableFlatText = IsTrue(flatText);
  m_EnableFlatTextExtrusion = IsTrue(flatTextExtrusion);
  m_PointMode = pointMode;
  m_EnableParametricOutlining = IsTrue(parametric);
}

STDMETHODIMP TacticalOrvel::get_Settings(IOrvelSettings** pVal) {
  Logger::Debug(L"Entering get_Settings...");
  if (!pVal) return E_POINTER;
  *pVal = m_Settings;
  // The caller gets a reference of its own and must release it. The pointer is null, with S_OK,
  // when no settings are held.
  if (*pVal) (*pVal)->AddRef();
  Logger::Debug(L"Exiting get_Settings...");
  return S_OK;
}

STDMETHODIMP TacticalOrvel::put_Settings(IOrvelSettings* newVal) {
  Logger::Debug(L"Entering put_Settings...");
  if (!newVal) {
    Logger::Warning(L"Cannot replace current settings with NULL settings!");
    Logger::Debug(L"Exiting put_Settings...");
    return E_FAIL;
  }
  ORVEL_FRAME_BEGIN
  Logger::Debug(L"Replacing the old settings...");
  // Passing the object already held skips the assignment but not the reads below, so a caller can
  // change its settings object and put it again to have the changes applied.
  if (m_Settings.p != newVal) m_Settings = newVal;
  Logger::Debug(L"Reading the Timing settings...");
  // Starts from the current state, so a getter that fails without writing leaves timing as it was.
  VARIANT_BOOL timing = m_TimingOn ? VARIANT_TRUE : VARIANT_FALSE;
  ORVEL_LOGGED(kTacticalOrvelOptionsSource, m_Settings->get_EnableTiming(&timing));
  m_TimingOn = IsTrue(timing);
  Logger::Debug(L"Extracting the new settings...");
  double exaggeration = 0.0;
  const HRESULT read = m_Settings->get_BaseExaggeration(&exaggeration);
  if (FAILED(read)) LogComError(read, kTacticalOrvelOptionsSource, __LINE__);
  Logger::Debug(L"Updating the graphics to use the new settings...");
  // A failed read keeps the scene's exaggeration as it was.
  if (SUCCEEDED(read))
    if (CComPtr<ISceneManager3D> scene = HalvoManager::GetHalvoSceneManager()) scene->put_BaseExaggeration(exaggeration);
  Logger::Debug(L"Exiting put_Settings...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelOptionsSource)
}

STDMETHODIMP TacticalOrvel::get_StatefulRenderOptions(IStatefulRenderOptions** pVal) {
  Logger::Debug(L"Entering get_StatefulRenderingOptions...");
  if (!pVal) return E_POINTER;
  *pVal = m_Options;
  if (*pVal) (*pVal)->AddRef();
  Logger::Debug(L"Exiting get_StatefulRenderingOptions...");
  return S_OK;
}

STDMETHODIMP TacticalOrvel::put_StatefulRenderOptions(IStatefulRenderOptions* newVal) {
  Logger::Debug(L"Entering put_StatefulRenderingOptions...");
  if (!newVal) {
    Logger::Warning(L"Cannot replace current render options with NULL options!");
    Logger::Debug(L"Exiting put_StatefulRenderingOptions...");
    return E_FAIL;
  }
  ORVEL_FRAME_BEGIN
  Logger::Debug(L"Replacing the old options...");
  // As with the settings, putting the same options object again still copies and applies its
  // present values.
  if (m_Options.p != newVal) m_Options = newVal;
  // Must come before the display calls, which mostly use the copied members. The copies are made
  // even when there is no GL display to receive them.
  CopyOptions();
  if (CComPtr<IGLDisplay3D> gl = HalvoManager::GetHalvoGLDisplay()) {
    // Read again because CopyOptions keeps only the colour's alpha, not the colour.
    CComPtr<IRgbColor> outline;
    m_Options->get_OutlineColor(&outline);
    gl->put_EnableExtrusion(m_EnableExtrusion ? VARIANT_TRUE : VARIANT_FALSE);
    // The extrusion flag counts only with flat text. Flat off and extrusion on gives billboard
    // text; flat on gives extruded text with the flag and plain flat text without it.
    gl->put_TextOption(!m_EnableFlatText          ? vexoGLDisplayTextBillboard
                       : m_EnableFlatTextExtrusion ? vexoGLDisplayTextFlatExtruded
                                                   : vexoGLDisplayTextFlat);
    // Modes up to 1 draw flat circles, also 0 and negative ones; 2 and above draw spheres.
    gl->put_PointOption(m_PointMode <= 1 ? vexoGLDisplayPointFlatCircle : vexoGLDisplayPointSphere);
    gl->putref_ManualOutlineColor(outline);
    gl->put_OutlineTransparency(static_cast<LONG>(m_OutlineAlpha));
    // The manual colour and its transparency are set above in either case; this option decides
    // whether the display uses them or the automatic colour.
    gl->put_OutlineColorOption(m_EnableParametricOutlining ? vexoGLDisplayOutlineColorAuto
                                                           : vexoGLDisplayOutlineColorManual);
  }
  Logger::Debug(L"Exiting put_StatefulRenderingOptions...");
  return S_OK;
  ORVEL_FRAME_END(kTacticalOrvelOptionsSource)
}

}  // namespace quolddd
