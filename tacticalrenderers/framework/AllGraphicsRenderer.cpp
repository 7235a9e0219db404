/*
 * Builds a composite renderer: it creates the family renderers named in a table, sorts them into
 * point, line and polygon lists, and creates the swoop renderer beside them. Lookups pick a list
 * by geometry type or search the children's catalogues for a row. Setters keep a value here and
 * pass it on through HandToChildren, and both Load methods use those setters so that restored
 * values reach the children too. The lists are made once in the constructor and must exist before
 * any setting can be handed on.
 */
#include "tacticalrenderers/framework/AllGraphicsRenderer.h"

#include <memory>

#include "host/geometry/GeometryInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "tacticalrenderers/framework/RendererStreams.h"
#include "typelib/CoreClassIds.h"
#include "typelib/TacticalRendererClassIds.h"

AllGraphicsRenderer::AllGraphicsRenderer(REFCLSID clsid, std::span<const Child> children)
    : TacticalGraphicRenderer(clsid) {
  m_bIsEnabled = VARIANT_TRUE;
  // std::addressof is needed because CComPtr overloads the & operator to give the address of the
  // raw pointer inside, not of the CComPtr itself.
  for (CComPtr<IArray>* list :
       {std::addressof(m_ipPointRenderers), std::addressof(m_ipLineRenderers), std::addressof(m_ipPolyRenderers)})
    platform::CreateAndRun(CLSID_Array, IID_IArray, reinterpret_cast<void**>(list));
  // These are plain pointers without a reference of their own, so they are copied only after the
  // lists exist and stay valid only while the CComPtr members hold the lists. Their order is the
  // order of every walk: points, lines, polygons.
  m_lists[0] = m_ipPointRenderers;
  m_lists[1] = m_ipLineRenderers;
  m_lists[2] = m_ipPolyRenderers;
  platform::CreateAndRun(CLSID_SwoopArrows, IID_ICacheRenderer, reinterpret_cast<void**>(&m_ipSwoopRenderer));
  for (const Child& child : children) {
    CComPtr<ICacheRenderer> renderer;
    platform::CreateAndRun(*child.clsid, IID_ICacheRenderer, reinterpret_cast<void**>(&renderer));
    // Any value other than Point or Line lands in the polygon list. Entries keep the table's
    // order, which matters because a walk stops at the first child that accepts.
    IArray* list = child.list == ChildList::Point  ? m_ipPointRenderers.p
                   : child.list == ChildList::Line ? m_ipLineRenderers.p
                                                   : m_ipPolyRenderers.p;
    if (list) list->Add(renderer);  // an empty entry when the child could not be made
  }
}

AllGraphicsRenderer::~AllGraphicsRenderer() {
  // The lists are emptied through the plain pointers before the owning members let go, so the
  // children are released even if someone else still holds a list.
  for (IArray* list : m_lists)
    if (list) list->RemoveAll();
  if (m_ipDefSet) m_ipDefSet->RemoveAll();
  m_ipPointRenderers = nullptr;
  m_ipLineRenderers = nullptr;
  m_ipPolyRenderers = nullptr;
  m_ipCurrentRenderer = nullptr;
  m_ipSwoopRenderer = nullptr;
  m_ipStyle = nullptr;
}

// A null shape, or one whose type call leaves the variable untouched, yields vexoGeometryNull.
// ListFor turns that into no list, and WalkChildren treats no list as nothing found.
LONG AllGraphicsRenderer::ShapeTypeOf(IGeometry* shape) {
  vexoGeometryType type = vexoGeometryNull;
  if (shape) shape->get_GeometryType(&type);
  return type;
}

IArray* AllGraphicsRenderer::ListFor(LONG geometryType) const {
  switch (geometryType) {
    case vexoGeometryPoint:
      return m_ipPointRenderers;
    case vexoGeometryPolyline:
      return m_ipLineRenderers;
    case vexoGeometryPolygon:
      return m_ipPolyRenderers;
    default:
      return nullptr;
  }
}

bool AllGraphicsRenderer::IsRowOf(IGraphicDef* row, const std::wstring& scheme, const std::wstring& code) {
  if (!row) return false;
  CComBSTR rowCode, rowScheme;
  row->get_FunctionCode(&rowCode);
  // The strings are built from pointer and length, with L"" standing in for a null BSTR, since a
  // null pointer cannot be given to std::wstring. The code is compared first, so the scheme is
  // fetched only for rows that can still match.
  if (std::wstring(rowCode.m_str ? rowCode.m_str : L"", rowCode.Length()) != code) return false;
  CComPtr<IGraphicDef2> full = Face<IGraphicDef2>(row);
  if (full) full->get_CodingScheme(&rowScheme);
  // A row that does not answer IGraphicDef2 keeps an empty scheme here and so matches only an
  // empty `scheme`.
  return std::wstring(rowScheme.m_str ? rowScheme.m_str : L"", rowScheme.Length()) == scheme;
}

// Compares exactly one category letter: for an identifier starting "GFTP" the row's category must
// be "T". A shorter identifier, a failed call or a category of any other length answers false.
bool AllGraphicsRenderer::IsOfCategory(IGraphicDef* row, const std::wstring& identifier) {
  CComPtr<IGraphicDef2> full = Face<IGraphicDef2>(row);
  CComBSTR category;
  if (!full || identifier.size() < 3 || FAILED(full->get_Category(&category)) || category.Length() != 1) return false;
  return category.m_str[0] == identifier[2];
}

CComPtr<IConstructTacticalElement> AllGraphicsRenderer::ChildHolding(IGraphicDef* row) const {
  // COM promises one fixed IUnknown pointer per object, so both sides are brought to IUnknown
  // before comparing. Pointers to other interfaces of the same object may differ.
  CComPtr<IUnknown> wanted = Face<IUnknown>(row);
  CComPtr<IConstructTacticalElement> holder;
  if (!wanted) return holder;
  for (IArray* list : m_lists) {
    const bool found = WalkChildren<IGraphicDefSet>(list, [&](IGraphicDefSet* child) {
      CComPtr<ISet> rows;
      child->get_GraphicDefSet(&rows);
      if (!rows) return false;
      // The set keeps its own position between calls, so it is rewound before reading; otherwise
      // rows passed by an earlier reading would be missed.
      rows->Reset();
      // `member` is cleared after each round, including rounds ended by `continue`, because Next
      // writes over the raw pointer and a reference still held there would leak.
      for (CComPtr<IUnknown> member; rows->Next(&member) == S_OK; member = nullptr) {
        if (Face<IUnknown>(member).p != wanted.p) continue;
        // The walk ends at this child even if it does not answer IConstructTacticalElement; the
        // result is then null.
        holder = Face<IConstructTacticalElement>(child);
        return true;
      }
      return false;
    });
    if (found) break;
  }
  return holder;
}

HRESULT AllGraphicsRenderer::GetUseSwoopyArrows(VARIANT_BOOL* useSwoopyArrows) const {
  if (!useSwoopyArrows) return E_POINTER;
  *useSwoopyArrows = m_bUseSwoopy;
  return S_OK;
}

HRESULT AllGraphicsRenderer::PutUseSwoopyArrows(VARIANT_BOOL useSwoopyArrows) {
  m_bUseSwoopy = useSwoopyArrows;
  return S_OK;
}

// Settings: kept here and handed to the curved arrows and to every child.

template <class I, class Apply>
HRESULT AllGraphicsRenderer::HandToChildren(Apply&& apply) {
  if (CComPtr<I> swoop = Face<I>(m_ipSwoopRenderer)) apply(swoop.p);
  for (IArray* list : m_lists) {
    if (!list) return E_FAIL;
    WalkChildren<I>(list, [&](I* child) {
      apply(child);
      return false;
    });
  }
  return S_OK;
}

STDMETHODIMP AllGraphicsRenderer::put_TextSize(double textSize) {
  // The flag is checked as well as the value: until a hand-over has succeeded, even a value equal
  // to the stored one must go out, because the children may hold something else.
  if (m_childrenHoldTextSize && textSize == m_dTextSize) return S_OK;
  m_dTextSize = textSize;
  const HRESULT hr =
      HandToChildren<ITacticalGraphicRenderer>([&](ITacticalGraphicRenderer* child) { child->put_TextSize(textSize); });
  m_childrenHoldTextSize = SUCCEEDED(hr);
  return hr;
}

STDMETHODIMP AllGraphicsRenderer::put_UsesAffiliationColor(VARIANT_BOOL usesAffiliationColor) {
  if (m_childrenHoldColours && usesAffiliationColor == m_bUseAffiliationColor) return S_OK;
  m_bUseAffiliationColor = usesAffiliationColor;
  const HRESULT hr = HandToChildren<ITacticalGraphicRenderer>(
      [&](ITacticalGraphicRenderer* child) { child->put_UsesAffiliationColor(usesAffiliationColor); });
  m_childrenHoldColours = SUCCEEDED(hr);
  return hr;
}

STDMETHODIMP AllGraphicsRenderer::putref_Style(ITacticalGraphicStyle* style) {
  m_ipStyle = style;
  // Unlike the number and switch settings, a style is handed on every time, even when it is the
  // same object.
  return HandToChildren<ITacticalGraphicRenderer>([&](ITacticalGraphicRenderer* child) { child->putref_Style(style); });
}

STDMETHODIMP AllGraphicsRenderer::put_Size(double size) {
  if (m_childrenHoldSize && size == m_dSize) return S_OK;
  m_dSize = size;
  // Size belongs to ITacticalGraphicRenderer2, so a child answering only the first interface does
  // not receive it.
  const HRESULT hr =
      HandToChildren<ITacticalGraphicRenderer2>([&](ITacticalGraphicRenderer2* child) { child->put_Size(size); });
  m_childrenHoldSize = SUCCEEDED(hr);
  return hr;
}

// Persistence: enabled, swoopy, colour switch, text size, style, size; no version gate. Loads are staged.

using namespace rendererstream;

STDMETHODIMP AllGraphicsRenderer::Save(IStream* stream, BOOL) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    // The stream has no names or tags for its items, so this order must stay the same as the
    // reading order in Load.
    WriteBool(stream, m_bIsEnabled);
    WriteBool(stream, m_bUseSwoopy);
    WriteBool(stream, m_bUseAffiliationColor);
    WriteDouble(stream, m_dTextSize);
    WriteStyle(stream, m_ipStyle);
    WriteDouble(stream, m_dSize);
    return S_OK;
  });
}

STDMETHODIMP AllGraphicsRenderer::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    // All six values are read into locals before the first member changes, so a read that throws
    // leaves the renderer as it was.
    const VARIANT_BOOL enabled = ReadBool(stream);
    const VARIANT_BOOL swoopy = ReadBool(stream);
    const VARIANT_BOOL colours = ReadBool(stream);
    const double textSize = ReadDouble(stream);
    bool loaded = false;
    CComPtr<ITacticalGraphicStyle> style = ReadStyle(stream, &loaded);
    const double size = ReadDouble(stream);
    m_bIsEnabled = enabled;
    m_bUseSwoopy = swoopy;
    // The setters are used instead of plain assignments so that the children and the swoop
    // renderer follow the loaded values.
    put_UsesAffiliationColor(colours);
    put_TextSize(textSize);
    // When ReadStyle reports nothing loaded, the present style stays in place.
    if (loaded) putref_Style(style);
    put_Size(size);
    return S_OK;
  });
}

STDMETHODIMP AllGraphicsRenderer::Save(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    WriteItem(stream, BoolItem(m_bIsEnabled));
    WriteItem(stream, BoolItem(m_bUseSwoopy));
    WriteItem(stream, BoolItem(m_bUseAffiliationColor));
    WriteItem(stream, CComVariant(m_dTextSize));
    // The cast selects the IUnknown constructor of CComVariant, which gives VT_UNKNOWN even for a
    // null style, the type Load looks for.
    WriteItem(stream, CComVariant(static_cast<IUnknown*>(m_ipStyle.p)));
    WriteItem(stream, CComVariant(m_dSize));
    return S_OK;
  });
}

STDMETHODIMP AllGraphicsRenderer::Load(IVariantStream* stream) {
  if (!stream) return E_POINTER;
  return platform::ComInvoke([&] {
    CComVariant items[6];
    for (CComVariant& item : items) item = ReadItem(stream);
    // Each item is applied only if it has the expected type; one of another type leaves that
    // setting at its present value while the rest still load.
    if (items[0].vt == VT_BOOL) m_bIsEnabled = items[0].boolVal;
    if (items[1].vt == VT_BOOL) m_bUseSwoopy = items[1].boolVal;
    if (items[2].vt == VT_BOOL) put_UsesAffiliationColor(items[2].boolVal);
    if (items[3].vt == VT_R8) put_TextSize(items[3].dblVal);
    if (items[4].vt == VT_UNKNOWN) putref_Style(StyleOfItem(items[4]));
    if (items[5].vt == VT_R8) put_Size(items[5].dblVal);
    return S_OK;
  });
}
