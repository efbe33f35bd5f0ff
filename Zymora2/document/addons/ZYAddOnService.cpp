/*
 * Holds the one process-wide service pointer, null until set, without owning it.
 */
#include "Zymora2/document/addons/ZYAddOnService.h"

namespace {
ZYAddOnService* g_add_on_service = nullptr;
}

ZYAddOnService* GetAddOnService() { return g_add_on_service; }

void SetAddOnService(ZYAddOnService* service) { g_add_on_service = service; }
