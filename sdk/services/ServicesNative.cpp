/*
 * Holds the process-wide pointer to the registered native services; it is null until SetCurrent
 * and not owned here.
 */
#include "sdk/services/ServicesNative.h"

namespace VanteloSDK::Helpers {

namespace {
ServicesNative* g_current = nullptr;
}

ServicesNative* ServicesNative::Current() { return g_current; }
void ServicesNative::SetCurrent(ServicesNative* native) { g_current = native; }

}  // namespace VanteloSDK::Helpers
