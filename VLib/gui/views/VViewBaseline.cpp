/*
 * Holds one duplicate record per view in a static map keyed by the view's address. An entry must
 * be dropped when its view goes, or a later view at the same address would find it.
 */
#include "VLib/gui/views/VViewBaseline.h"

#include <unordered_map>

namespace {

// GUI thread only, like the views.
std::unordered_map<const VView*, KData>& Baselines() {
    static std::unordered_map<const VView*, KData> baselines;
    return baselines;
}

}  // namespace

void VKeepBaseline(const VView* view, const KData& work, bool renew) {
    if (!work.IsValid())
        return;
    const auto kept = Baselines().find(view);
    if (kept != Baselines().end()) {
        if (!renew)
            return;
        // Dropped first, because emplace leaves an existing entry as it is.
        VDropBaseline(view);
    }
    Baselines().emplace(view, KData(work.GetDb(), work.Duplicate()));
}

KData VBaseline(const VView* view) {
    const auto kept = Baselines().find(view);
    return kept == Baselines().end() ? KData() : kept->second;
}

void VDropBaseline(const VView* view) {
    const auto kept = Baselines().find(view);
    if (kept == Baselines().end())
        return;
    if (kept->second.IsValid())
        kept->second.Delete();
    Baselines().erase(kept);
}
