// A localized resource library for a copy of the core library named "quolcore2loc.so": strings only.
#include "platform/Resources.h"

namespace {
constexpr wchar_t kRendererTable[] = L"LokaleRenderer";
const platform::ResourceEntry g_resources[] = {{platform::ResourceKind::String, 72, kRendererTable, 14}};
}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
