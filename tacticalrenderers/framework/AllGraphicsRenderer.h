// AllGraphicsRenderer: what the all-graphics renderers of the two standards share. It holds one instance of
// each family renderer of its child table in three lists (points, lines, polygons, each in asking order; a
// child the library cannot make is an empty entry that every walk skips) and the curved-arrow renderer apart,
// hands every drawing setting (affiliation colours, text size, style, size) to the curved arrows and to every
// child, keeps the curved-arrow switch, and persists the six settings (enabled, curved arrows, colour switch,
// text size, style, size) without a version item. Loads are staged: a damaged stream changes nothing.
#pragma once

#include <span>
#include <string>

#include "tacticalrenderers/framework/TacticalGraphicRenderer.h"

class AllGraphicsRenderer : public TacticalGraphicRenderer {
 public:
  enum class ChildList { Polygon, Line, Point };
  struct Child {
    ChildList list;
    const CLSID* clsid;
  };

  // Makes the lists, the curved arrows and the children, in the table's order.
  AllGraphicsRenderer(REFCLSID clsid, std::span<const Child> children);
  ~AllGraphicsRenderer() override;

  // Settings handed to the children.
  STDMETHOD(put_TextSize)(double textSize) override;
  STDMETHOD(put_UsesAffiliationColor)(VARIANT_BOOL usesAffiliationColor) override;
  STDMETHOD(putref_Style)(ITacticalGraphicStyle* style) override;
  STDMETHOD(put_Size)(double size) override;

  // Persistence.
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 protected:
  template <class I>
  static CComPtr<I> Face(IUnknown* object) {
    CComPtr<I> face;
    if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&face));
    return face;
  }
  static LONG ShapeTypeOf(IGeometry* shape);

  // The list asked for a geometry type; none for any type but point, polyline and polygon.
  IArray* ListFor(LONG geometryType) const;
  // The three lists in the order their catalogues are gathered: points, lines, polygons.
  std::span<IArray* const> Lists() const { return m_lists; }
  // Walks a list's children that answer I, first to last, until `visit` answers true.
  template <class I, class Visit>
  static bool WalkChildren(IArray* list, Visit&& visit) {
    if (!list) return false;
    LONG count = 0;
    list->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> entry;
      list->get_Element(i, &entry);
      CComPtr<I> child = Face<I>(entry);
      if (child && visit(child.p)) return true;
    }
    return false;
  }

  // The renderer that draws what the first child of the list accepting `test` accepts: that child, or the
  // curved arrows for a multipoint arrow while they are on and accept it too (a multipoint arrow they refuse
  // is drawn straight rather than lost); none when no child accepts.
  template <class I, class Test>
  CComPtr<ICacheRenderer> FirstAccepting(IArray* list, Test&& test) {
    CComPtr<ICacheRenderer> chosen;
    WalkChildren<I>(list, [&](I* child) {
      if (test(child) != VARIANT_TRUE) return false;
      chosen = Face<ICacheRenderer>(child);
      if (m_bUseSwoopy == VARIANT_TRUE && Face<IMultipointArrows>(child)) {
        CComPtr<I> swoop = Face<I>(m_ipSwoopRenderer);
        if (swoop && test(swoop.p) == VARIANT_TRUE) chosen = m_ipSwoopRenderer;
      }
      return true;
    });
    return chosen;
  }

  // Whether a catalogue row is one of an identifier's: the identifier's coding scheme (its first letter) and
  // function code (characters 5 to 10). A function code alone is not enough: tactical and meteorological
  // families list some of the same codes.
  static bool IsRowOf(IGraphicDef* row, const std::wstring& scheme, const std::wstring& code);
  // Whether a row's category is the identifier's (its third letter): families of one scheme share some codes
  // (the block task and the bearing line), and the category tells them apart.
  static bool IsOfCategory(IGraphicDef* row, const std::wstring& identifier);
  // The child whose catalogue holds the very row (compared as objects), which makes its sample element; none
  // when no child lists it.
  CComPtr<IConstructTacticalElement> ChildHolding(IGraphicDef* row) const;

  HRESULT GetUseSwoopyArrows(VARIANT_BOOL* useSwoopyArrows) const;
  HRESULT PutUseSwoopyArrows(VARIANT_BOOL useSwoopyArrows);

  CComPtr<IArray> m_ipPointRenderers;
  CComPtr<IArray> m_ipLineRenderers;
  CComPtr<IArray> m_ipPolyRenderers;
  CComPtr<ICacheRenderer> m_ipCurrentRenderer;
  VARIANT_BOOL m_bUseSwoopy = VARIANT_FALSE;
  CComPtr<ICacheRenderer> m_ipSwoopRenderer;

 private:
  // Hands a setting to the swoop renderer and every child answering I; E_FAIL when a list is missing.
  template <class I, class Apply>
  HRESULT HandToChildren(Apply&& apply);

  IArray* m_lists[3] = {};
  // Whether every child holds this renderer's text size, colour switch and size: a layer hands them over for
  // every feature it draws, and the same value again goes no further.
  bool m_childrenHoldTextSize = false, m_childrenHoldColours = false, m_childrenHoldSize = false;
};
