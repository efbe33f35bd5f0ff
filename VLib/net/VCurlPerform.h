#pragma once

#include <atomic>
#include <string>

#include "VLib/net/VTransferRequest.h"
#include "VLib/net/VTransferSettings.h"

// How a transfer is performed, queued or synchronous. Private to vlib_net.
enum class VTransferKind {
    Queued,
    // Also sends the fixed request headers of the synchronous calls.
    Synchronous,
};

// Performs the transfer on the calling thread and stores its result: https
// only, time-outs and the reply limit of the settings (or the transfer's lower one), redirects followed by
// GETs alone (up to 5, to https). A reply status other than 2xx, a reply over
// the limit, a reply file that cannot be created and a handle that cannot be
// made fail the transfer with a text; a failed transfer leaves no reply file.
// The transfer is aborted as soon as `stop` is set.
// `caFile` is the settings' CA file in the file system's encoding.
void VPerformTransfer(TransferRequest& transfer, const VTransferSettings& settings, const std::string& caFile,
                      VTransferKind kind, const std::atomic<bool>& stop);
