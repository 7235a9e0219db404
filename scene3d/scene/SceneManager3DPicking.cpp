// SceneManager3D: the selection look, picking by window point and rectangle, the track rectangle and the
// conversions between window pixels and geographic positions. Each asks the viewer for a frame, whose
// after-draw event carries the request out with the frame's GL state.
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/helpers/Corvath.h"
#include "scene3d/renderables/GraphicBase.h"
#include "scene3d/scene/SceneManager3D.h"
#include "scene3d/scene/SceneSupport.h"
#include "typelib/Logger.h"

namespace halvo {

using scene::kSource;
using scene::UIDOf;


STDMETHODIMP SceneManager3D::get_SelectionOption(vexoGLSelectionOption* Option) {
  Logger::Debug(L"Entering get_SelectionOption...");
  if (!Option) return E_POINTER;
  *Option = m_SelectionOption;
  Logger::Debug(L"Exiting get_SelectionOption...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::put_SelectionOption(vexoGLSelectionOption Option) {
  Logger::Debug(L"Entering put_SelectionOption...");
  m_SelectionOption = Option;
  Logger::Debug(L"Exiting put_SelectionOption...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::get_SelectionColor(IRgbColor** ppColor) {
  Logger::Debug(L"Entering get_SelectionColor...");
  if (!ppColor) return E_POINTER;
  *ppColor = m_SelectionColor;
  if (*ppColor) (*ppColor)->AddRef();
  Logger::Debug(L"Exiting get_SelectionColor...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::putref_SelectionColor(IRgbColor* pColor) {
  Logger::Debug(L"Entering putref_SelectionColor...");
  m_SelectionColor = pColor;
  Logger::Debug(L"Exiting putref_SelectionColor...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::ClearSelection() {
  Logger::Debug(L"Entering ClearSelection...");
  Logger::Warning(L"ClearSelection is not currently implemented...");
  Logger::Debug(L"Exiting ClearSelection...");
  return S_OK;
}

bool SceneManager3D::RunPick(LONG X, LONG Y, LONG DX, LONG DY, bool clear) {
  // Without a viewer, or with rendering off, no after-draw event would end selection mode: no pick at all.
  m_SelectHits = 0;
  if (!m_Viewer || !m_RenderingOn) return false;
  m_Selecting = true;
  m_X = X;
  m_Y = Y;
  m_Dx = DX;
  m_Dy = DY;
  if (clear) std::memset(m_SelectBuffer, 0, sizeof m_SelectBuffer);
  glSelectBuffer(kSelectBufferSize, m_SelectBuffer);
  glRenderMode(GL_SELECT);
  try {
    Refresh3D();
  } catch (...) {
    EndPendingSelection();
    throw;
  }
  EndPendingSelection();
  return m_SelectHits > 0;
}

void SceneManager3D::EndPendingSelection() {
  if (!m_Selecting) return;
  // The frame did not carry the pick out: leave selection mode, nothing was hit.
  glRenderMode(GL_RENDER);
  m_Selecting = false;
  m_SelectHits = 0;
}

void SceneManager3D::ForEachHitName(const std::function<void(GLuint, GLuint)>& take) const {
  // Records are: name count, nearest depth, farthest depth, the names. Only whole records inside the buffer
  // are read; a renderable's record carries its own name last (names 0 and above the issued ones are none).
  const GLuint max = Corvath::GetNextGLNameNoInc();
  size_t at = 0;
  for (LONG record = 0; record < m_SelectHits; ++record) {
    if (at + 3 > static_cast<size_t>(kSelectBufferSize)) break;
    const size_t names = m_SelectBuffer[at];
    if (names > static_cast<size_t>(kSelectBufferSize) || at + 3 + names > static_cast<size_t>(kSelectBufferSize))
      break;
    const GLuint nearest = m_SelectBuffer[at + 1];
    if (names > 0) {
      const GLuint name = m_SelectBuffer[at + 2 + names];
      if (name != 0 && name < max) take(nearest, name);
    }
    at += 3 + names;
  }
}

IGraphic3DPtr SceneManager3D::FindGraphicByName(GLuint name) {
  Logger::Debug(L"Entering FindGraphicByName...");
  IGraphic3DPtr found;
  try {
    for (const RenderMap* map : {&m_BillboardMap, &m_OtherMap}) {
      for (const auto& entry : *map) {
        auto* renderable = dynamic_cast<GraphicBase*>(entry.second);
        if (!renderable || renderable->GetGLName() != name) continue;
        CComBSTR uid = renderable->GetUID();
        FindGraphic(uid, &found);
        break;
      }
      if (found) break;
    }
  } catch (...) {
    Fail(kSource, __LINE__);
    found = nullptr;
  }
  Logger::Debug(L"Exiting FindGraphicByName...");
  return found;
}

STDMETHODIMP SceneManager3D::HitTestPoint(LONG X, LONG Y, IGraphic3D** ppGraphic) {
  Logger::Debug(L"Entering HitTestPoint...");
  try {
    IGraphic3DPtr hit;
    if (RunPick(X, Y, 3, 3, true)) {
      bool chosen = false;
      GLuint depth = 0, name = 0;
      ForEachHitName([&](GLuint nearest, GLuint hitName) {
        if (!chosen || nearest < depth) {
          chosen = true;
          depth = nearest;
          name = hitName;
        }
      });
      if (chosen) hit = FindGraphicByName(name);
    }
    if (!ppGraphic) return E_POINTER;
    *ppGraphic = hit.Detach();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting HitTestPoint...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::HitTestRect(LONG X, LONG Y, LONG DX, LONG DY, ISet** ppSet) {
  Logger::Debug(L"Entering HitTestRect...");
  try {
    const bool any = RunPick(X + DX / 2, Y + DY / 2, DX, DY, false);
    ISetPtr set;
    platform::ThrowIfFailed(set.CreateInstance(CLSID_Set));
    if (any) {
      ForEachHitName([&](GLuint, GLuint hitName) {
        if (IGraphic3DPtr graphic = FindGraphicByName(hitName)) set->Add(graphic);
      });
    }
    if (!ppSet) return E_POINTER;
    *ppSet = set.Detach();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting HitTestRect...");
  return S_OK;
}

// Track rectangle

STDMETHODIMP SceneManager3D::StartTrackRect(LONG X, LONG Y) {
  Logger::Debug(L"Entering StartTrackRect...");
  try {
    m_TrackRect.Start(X, Y);
    if (m_AutoRefreshGlobe) Refresh3D();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting StartTrackRect...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::UpdateTrackRect(LONG X, LONG Y) {
  Logger::Debug(L"Entering UpdateTrackRect...");
  try {
    m_TrackRect.Update(X, Y);
    m_Tracking = true;
    if (m_AutoRefreshGlobe) Refresh3D();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting UpdateTrackRect...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::FinishTrackRect(double* GLWidth, double* GLHeight) {
  Logger::Debug(L"Entering FinishTrackRect...");
  if (!GLWidth || !GLHeight) {
    Logger::Debug(L"GLWidth or GLHeight is NULL...");
    return E_POINTER;
  }
  try {
    *GLWidth = m_TrackRect.GetGLWidth();
    *GLHeight = m_TrackRect.GetGLHeight();
    m_Tracking = false;
    m_TrackRect.Reset();
    if (m_AutoRefreshGlobe) Refresh3D();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting FinishTrackRect...");
  return S_OK;
}

// Location conversion

STDMETHODIMP SceneManager3D::WindowToGeographic(LONG X, LONG Y, IPoint** ppLocation) {
  Logger::Debug(L"Entering WindowToGeographic...");
  try {
    m_LocX = X;
    m_LocY = Y;
    m_LocationHelpMode = 1;
    Refresh3D();
    if (!ppLocation) return E_POINTER;
    *ppLocation = m_LocPoint;
    if (*ppLocation) (*ppLocation)->AddRef();
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting WindowToGeographic...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::GeographicToWindow(IPoint* pLocation, LONG* X, LONG* Y) {
  Logger::Debug(L"Entering GeographicToWindow...");
  if (!pLocation || !X || !Y) {
    Logger::Debug(L"pLocation or X or Y is NULL...");
    return E_POINTER;
  }
  try {
    m_LocPoint = pLocation;
    m_LocationHelpMode = 2;
    Refresh3D();
    *X = m_LocX;
    *Y = m_LocY;
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting GeographicToWindow...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::PixelsToDegrees(LONG Pixels, double* Degrees) {
  Logger::Debug(L"Entering PixelsToDegrees...");
  if (!Degrees) return E_POINTER;
  try {
    m_SizeRect.Start(0, 0);
    m_SizeRect.Update(0, Pixels);
    m_SizeRect.SetVisible(false);
    m_Sizing = true;
    try {
      Refresh3D();
    } catch (...) {
      m_Sizing = false;
      throw;
    }
    m_Sizing = false;
    *Degrees = Geopunctus::GLDistanceToGeoDegrees(static_cast<float>(m_SizeRect.GetGLHeight()), 0.0f);
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting PixelsToDegrees...");
  return S_OK;
}

STDMETHODIMP SceneManager3D::PixelsToMeters(LONG Pixels, double* Meters) {
  Logger::Debug(L"Entering PixelsToMeters...");
  if (!Meters) return E_POINTER;
  try {
    double degrees = 0;
    PixelsToDegrees(Pixels, &degrees);
    *Meters = Geopunctus::GeoDegreesToMeters(static_cast<float>(degrees), 0.0f);
  } catch (...) {
    return Fail(kSource, __LINE__);
  }
  Logger::Debug(L"Exiting PixelsToMeters...");
  return S_OK;
}

}  // namespace halvo
