// The localized resource library of the test server: strings only.
#include "platform/Resources.h"

namespace {
constexpr wchar_t kGreeting[] = L"Bonjour";
const platform::ResourceEntry g_resources[] = {{platform::ResourceKind::String, 1, kGreeting, 7}};
}  // namespace

QUOL_RESOURCE_TABLE(g_resources);
