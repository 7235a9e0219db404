/*
 * Walks the shared renderer list and lets the first suitable renderer make the element's graphic.
 * The renderer's settings are saved, replaced and restored around the making by a guard object on
 * the stack. The search ends at the first acceptance even if no graphic results, so the caller
 * tells "nobody accepted" from "accepted but nothing made" by the two result fields.
 */
#include "symbols/symbols/TacticalRendererChoice.h"

#include "host/data/DataInterfaces.h"
#include "typelib/CoreClassIds.h"
#include "typelib/RendererInterfaces.h"
#include "typelib/ServiceInterfaces.h"

namespace {

// Gives a renderer back the size and text size it had, however the making of the graphic ends.
class RendererSettingsKept {
 public:
  explicit RendererSettingsKept(ITacticalGraphicRenderer2Ptr renderer) : m_renderer(std::move(renderer)) {
    m_renderer->get_Size(&m_size);
    m_renderer->get_TextSize(&m_textSize);
  }
  // Runs on a normal return and while an error unwinds. The results of the two calls are not
  // checked, since raising from a destructor would end the program.
  ~RendererSettingsKept() {
    m_renderer->put_Size(m_size);
    m_renderer->put_TextSize(m_textSize);
  }
  // A copy would put the settings back a second time, at the end of its own life.
  RendererSettingsKept(const RendererSettingsKept&) = delete;
  RendererSettingsKept& operator=(const RendererSettingsKept&) = delete;

 private:
  ITacticalGraphicRenderer2Ptr m_renderer;
  double m_size = 0;
  double m_textSize = 0;
};

bool AskedForStyle(IUnknown* entry, quolSymbologyStyleEnum style) {
  // The query itself is the test: an entry that answers this interface is taken for the APP-6A
  // renderer, any other for a 2525B one.
  ITacticalGraphicAPP6ARendererPtr app6a(entry);
  if (style == quolSS2525B) return !app6a;
  if (style == quolSSAPP6A) return static_cast<bool>(app6a);
  return true;
}

}  // namespace

TacticalRendererChoice MakeGraphicByFirstRenderer(ITacticalElementPtr element, quolSymbologyStyleEnum style,
                                                  double size, double textSize, IDisplayPtr display) {
  TacticalRendererChoice choice;
  IQuolCoreHelperPtr helper(CLSID_QuolCoreHelper);
  IArray* rawList = nullptr;
  platform::ThrowIfFailed(helper->get_TacticalGraphicRenderers(&rawList));
  IArrayPtr renderers(rawList, false);
  if (!renderers) return choice;
  LONG count = 0;
  platform::ThrowIfFailed(renderers->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    IUnknown* rawEntry = nullptr;
    platform::ThrowIfFailed(renderers->get_Element(i, &rawEntry));
    ComSmartPtr<IUnknown> entry(rawEntry, false);
    ITacticalGraphicRenderer2Ptr renderer(entry);
    if (!renderer || !AskedForStyle(entry, style)) continue;
    VARIANT_BOOL accepts = VARIANT_FALSE;
    platform::ThrowIfFailed(renderer->CanRenderTacticalElement(element, &accepts));
    if (accepts != VARIANT_TRUE) continue;
    choice.accepted = true;
    // Must come before the two setters, so that it saves the old values and covers a failure of
    // the second setter or of the making.
    RendererSettingsKept kept(renderer);
    platform::ThrowIfFailed(renderer->put_Size(size));
    platform::ThrowIfFailed(renderer->put_TextSize(textSize));
    ICachedGraphic* made = nullptr;
    // A graphic the renderer refuses to build from what the element holds (E_INVALIDARG) is none.
    const HRESULT built = renderer->GraphicByTacticalElement(display, element, &made);
    // For E_INVALIDARG the result has `accepted` true and, with nothing returned in `made`, a null
    // graphic; later renderers are not asked.
    if (built != E_INVALIDARG) platform::ThrowIfFailed(built);
    choice.graphic = ICachedGraphicPtr(made, false);
    return choice;
  }
  return choice;
}
