/*
 * Holds one process-wide client pointer, null until a client is set.
 */
#include "Zymora2/document/commands/ZYCloudSeam.h"

namespace {
ZYCloudClient* g_cloud_client = nullptr;
}

ZYCloudClient* GetCloudClient() { return g_cloud_client; }

void SetCloudClient(ZYCloudClient* client) { g_cloud_client = client; }
