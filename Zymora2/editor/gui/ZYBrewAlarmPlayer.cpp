#include "Zymora2/editor/gui/ZYBrewAlarmPlayer.h"

#include <memory>

#include <canberra.h>
#include <wx/filefn.h>

#include "VLib/core/store/KOpts.h"
#include "Zymora2/recipe/ZYBrewDayAlarm.h"

namespace {

struct ContextDeleter {
    void operator()(ca_context* context) const { ca_context_destroy(context); }
};

// Made on the first alarm and kept for the process; a failure leaves it
// unmade, so the next alarm tries again.
std::unique_ptr<ca_context, ContextDeleter>& SoundContext() {
    static std::unique_ptr<ca_context, ContextDeleter> context;
    if (!context) {
        ca_context* made = nullptr;
        if (ca_context_create(&made) == CA_SUCCESS)
            context.reset(made);
    }
    return context;
}

void PlayAlarmFile() {
    const wxString path = KOpts::GetResourceFolder() + "alarm.wav";
    if (!wxFileExists(path))
        return;
    if (auto& context = SoundContext())
        ca_context_play(context.get(), 0, CA_PROP_MEDIA_FILENAME, path.utf8_str().data(), CA_PROP_EVENT_DESCRIPTION,
                        "Brew-day step", nullptr);
}

}  // namespace

void InstallBrewAlarmPlayer() { SetStepAlarmPlayer(PlayAlarmFile); }
