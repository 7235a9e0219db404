/*
 * Looks up graphics by feature or by object id, builds where filters and walks a display list's
 * graphics. The two lookups share Find, differ in the key's type and raise the error of a failed
 * search.
 */
#include "core/tacticallayer/LayerQueries.h"

#include "core/style/HostObject.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/atl/ComVariant.h"

namespace tacticallayer {

CComPtr<IFeatureGraphic> GraphicOfFeature(IFeatureGraphicSet* set, IFeature* feature) {
  CComPtr<IFeatureGraphic> graphic;
  platform::ThrowIfFailed(set->Find(CComVariant(static_cast<IUnknown*>(feature)), &graphic));
  return graphic;
}

CComPtr<IFeatureGraphic> GraphicOfOID(IFeatureGraphicSet* set, LONG oid) {
  CComPtr<IFeatureGraphic> graphic;
  // VT_I4 marks the key as an object id; the lookup above passes an object pointer instead.
  platform::ThrowIfFailed(set->Find(CComVariant(static_cast<int>(oid), VT_I4), &graphic));
  return graphic;
}

CComPtr<IQueryFilter> WhereFilter(const std::wstring& where) {
  CComPtr<IQueryFilter> filter = NewHostObject<IQueryFilter>(CLSID_QueryFilter);
  platform::ThrowIfFailed(filter->put_WhereClause(CComBSTR(where.c_str())));
  return filter;
}

void ForEachGraphic(IDisplayList* list, const std::function<void(IUnknown*)>& each) {
  CComQIPtr<ITacticalGraphicDisplayList> tactical(list);
  if (!tactical) platform::ThrowComError(E_POINTER);
  CComPtr<ISet> graphics;
  platform::ThrowIfFailed(tactical->get_Graphics(&graphics));
  if (!graphics) return;
  // The set has a cursor of its own, so the walk starts with a reset, and `each` must not walk the
  // same set.
  graphics->Reset();
  for (;;) {
    CComPtr<IUnknown> member;
    if (graphics->Next(&member) != S_OK || !member) break;
    each(member);
  }
}

}  // namespace tacticallayer
