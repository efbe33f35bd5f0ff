#include "Zymora2/shell/ZYRibbonGroups.h"

#include <cctype>
#include <sstream>
#include <string>

#include <wx/sizer.h>

#include "VLib/VLib.h"
#include "VLib/core/resources/KResource.h"
#include "VLib/core/resources/VResourceLookup.h"
#include "VLib/gui/forms/VGroup.h"

namespace {

constexpr int kToolButton = VGI_LABEL_BELOW | VGI_LARGE | VGI_BUTTON;
constexpr int kSmallButton = VGI_BUTTON;
constexpr int kCompactButton = VGI_MEDIUM | VGI_NO_LABEL | VGI_BUTTON;
// The busy animation of the Cloud view's title, expanding.
constexpr int kExpandingAnimation = 0x2000 | VGI_ANIMATION;

// A group as a line of tokens: T tool button, R small button, C compact
// button, B title button, N title button without label, B5001:7388 a title
// button with id 5001 worded and drawn by 7388, X static text, A animation,
// "|" a separator, S a stretch spacer, "{" and "}" around a pair of buttons
// stacked in one column.
struct GroupRow {
    int id;
    const char* normal;
    const char* compact;  // none: the group has no compact layout
};

const GroupRow kViewGroups[] = {
    // A tool page, or no view: printing, the new records a brewer starts anywhere, help.
    {7380, "T7365 | T7442 T7392 | T7477", "C7365 | C7442 C7392 | C7477"},
    {8268, "R7365", "C7365"},
    {8948, "T7365", "C7365"},
    {8956, "T7367 T8955 T7365", "C7367 C8955 C7365"},
    {7391, "T7368 {R7366 R7367} T7370 | T7392", "C7368 C7366 C7367 C7370 | C7392"},
    {7403, "T7368 {R7366 R7367} T7370 | T7404 | T8230", "C7368 C7366 C7367 C7370 | C7404 | C8230"},
    {7406, "T7368 {R7366 R7367} T7370 | T7407 | T8230", "C7368 C7366 C7367 C7370 | C7407 | C8230"},
    {7421, "T7368 {R7366 R7367} T7370 | T7422 | T8230", "C7368 C7366 C7367 C7370 | C7422 | C8230"},
    {7423, "T7368 {R7366 R7367} T7370 | T7424", "C7366 C7367 C7370 | C7424"},
    {7426, "T7368 {R7366 R7367} T7370 | T7427 | T8230", "C7368 C7366 C7367 C7370 | C7427 | C8230"},
    {7428, "T7368 {R7366 R7367} T7370 | T7429", "C7368 C7366 C7367 C7370 | C7429"},
    {7430, "T7368 {R7366 R7367} T7370 | T7431", "C7368 C7366 C7367 C7370 | C7431"},
    {7434, "T7368 {R7366 R7367} T7370 | T7435", "C7368 C7366 C7367 C7370 | C7435"},
    {7478, "T7368 {R7366 R7367} T7370 | T7480", "C7368 C7366 C7367 C7370 | C7480"},
    {7482, "T7368 {R7366 R7367} T7370 | T7485", "C7368 C7366 C7367 C7370 | C7485"},
    // The compact search groups hold the same commands as their normal ones.
    {8890, "T7367 T7371 T8217", "C7367 C7371 C8217"},
    {8903, "T8955 T8958", "C8955 C8958"},
    {9057, "T7367 T7370 T8958", "C7367 C7370 C8958"},
    {7501, "T7392 | T7514 T7511 T7512 T7510 T7513 | T7875", "C7392 | C7514 C7511 C7512 C7510 C7513 | C7875"},
    {7945, "T7368 {R7366 R7367} T7370 | T7442 | T7456 T8890 {R7898 R8813} | T7470 T7471 | T7499 T7498 | T8217",
     "C7368 C7366 C7367 C7370 | C7442 | C7456 C7898 C8813 C8890 | C7470 C7471 | C7499 C7498 | C8217"},
    {8717, "T7368 {R7366 R7367} T7370 | T7442 | T8753 | T8955 T8773 T8785 | T8774 |",
     "C7368 C7366 C7367 C7370 | C7442 | C8753 | C8955 C8773 C8785 | C8774"},
    {7372, "T7470 T7471 | T7469 T7468 T7472 | T7499 T7498 {R7946 R8597} | T8217",
     "C7470 C7471 | C7469 C7468 C7472 | C7499 C7498 C7946 C8597 | C8217"},
    {7448, "T7370 T7502 | T7861 | T7503 T7504 T7505 T7506 T7449 | T7507 T8230 T7508",
     "C7370 C7502 | C7861 | C7503 C7504 C7505 C7506 C7449 | C7507 C8230 C7508"},
    {7488, "T7370 | T7861 | T7490 T7491 T7492 T7493 | T8230", "C7370 | C7861 | C7490 C7491 C7492 C7493 | C8230"},
};

// The title bars of views and dialogs: normal layout only, items expanding.
const GroupRow kTitleGroups[] = {
    {7400, "N7400 B7477 B5001:7388", nullptr},
    {8949, "B7477 B5001:7388", nullptr},
    {8957, "B8955 B7477 B5001:7388", nullptr},
    {8753, "X8758 A8720 | N7400 B7477 B5001:7388", nullptr},
    {8904, "B7477 B5001:7388", nullptr},
    {7388, "B7477 B5001:7388", nullptr},
    {7509, "B7514 B7511 B7512 B7510 B7513 | B7477 B5001:7388", nullptr},
    {7393, "B7477 B5101:7394 B5100:7393", nullptr},
    {9035, "B7477 B9036 B5101:7394", nullptr},
    {9036, "B7477 B9037 B9041 B5101:7394", nullptr},
    {9041, "B7477 B9040 B5100:7393 B5101:7394", nullptr},
    {8554, "| B7443 B8168 B8054 B8811 B7475 B8359 B8222 | S B7477 B5003:8706 B5004:8554 B5101:7394 B5100:7393",
     nullptr},
};

bool Known(int resId) {
    const KResource* resources = VLib::GetResource();
    return resources && resources->FindRecord(resId) != 0;
}

wxString ShortName(int resId) { return ZYButtonLabel(resId); }

bool EndsInLine(const VGroup& group) {
    const int count = group.GetItemCount();
    return count == 0 || (group.GetItem(count - 1).kind & 0xFF) == VGI_LINE;
}

// The line's tokens; braces may touch their buttons: "{R7366 R7367}".
std::vector<std::string> Tokens(const char* line) {
    std::string spaced;
    for (const char* c = line; *c; ++c)
        spaced += (*c == '{' || *c == '}') ? std::string(" ") + *c + " " : std::string(1, *c);
    std::istringstream stream(spaced);
    std::vector<std::string> tokens;
    for (std::string token; stream >> token;)
        tokens.push_back(token);
    return tokens;
}

// The resource id of a button token; 0 for the structure tokens.
int TokenResourceId(const std::string& token) {
    if (token.size() < 2 || !std::isdigit(static_cast<unsigned char>(token[1])))
        return 0;
    const size_t colon = token.find(':');
    return std::stoi(colon == std::string::npos ? token.substr(1) : token.substr(colon + 1));
}

// Adds one token's item; false when the resources do not know its command.
bool AddToken(VGroup& group, const std::string& token) {
    const char kind = token[0];
    // "B5001:7388": the id ends at the colon.
    const int id = std::stoi(token.substr(1));
    const int resId = TokenResourceId(token);
    if (!Known(resId))
        return false;
    switch (kind) {
    case 'T':
        AddRibbonToolButton(group, id, 0);
        break;
    case 'R':
        AddRibbonButton(group, id, 0);
        break;
    case 'C':
        AddCompactRibbonButton(group, id, 0);
        break;
    case 'B':
        group.AddItem(id, ShortName(resId), resId, VGI_BUTTON);
        break;
    case 'N':
        group.AddItem(id, wxString(), resId, VGI_BUTTON | VGI_NO_LABEL);
        break;
    case 'X':
        group.AddItem(id, "Not Logged In", resId, VGI_STATIC_TEXT);
        break;
    case 'A':
        group.AddItem(id, wxString(), resId, kExpandingAnimation);
        break;
    default:
        return false;
    }
    return true;
}

std::unique_ptr<VGroup> NewHorizontalGroup() {
    auto group = std::make_unique<VGroup>();
    group->m_orient = wxHORIZONTAL;
    return group;
}

std::unique_ptr<VGroup> BuildGroup(const char* line, int itemSizerFlags) {
    std::unique_ptr<VGroup> group = NewHorizontalGroup();
    group->m_item_sizer_flags = itemSizerFlags;
    std::unique_ptr<VGroup> pair;
    for (const std::string& token : Tokens(line)) {
        if (token == "{") {
            pair = std::make_unique<VGroup>(2, 1, wxString(), 0);
            pair->m_border = 0;
            pair->m_item_sizer_flags = wxEXPAND;
        } else if (token == "}") {
            if (pair && pair->GetItemCount() > 0)
                group->AddGroup(pair.release(), 0);
            pair.reset();
        } else if (token == "|") {
            // A separator between buttons only: none first, none doubled.
            if (!EndsInLine(*group))
                group->AddItem(0, wxString(), 0, VGI_LINE);
        } else if (token == "S") {
            group->AddItem(-1, wxString(), 0, VGI_SPACER);
        } else {
            AddToken(pair ? *pair : *group, token);
        }
    }
    return group;
}

}  // namespace

ZYRibbonGroups::ZYRibbonGroups() {
    for (const GroupRow& row : kViewGroups) {
        normal_[row.id] = BuildGroup(row.normal, 0);
        compact_[row.id] = BuildGroup(row.compact, 0);
    }
    for (const GroupRow& row : kTitleGroups)
        normal_[row.id] = BuildGroup(row.normal, wxEXPAND);
}

ZYRibbonGroups::~ZYRibbonGroups() = default;

VGroup* ZYRibbonGroups::Find(int ribbonId, bool compact) const {
    if (compact) {
        const auto found = compact_.find(ribbonId);
        if (found != compact_.end())
            return found->second.get();
    }
    const auto found = normal_.find(ribbonId);
    return found == normal_.end() ? nullptr : found->second.get();
}

std::unique_ptr<VGroup> ZYBuildRibbonGroup(const char* line, int itemSizerFlags) {
    return BuildGroup(line, itemSizerFlags);
}

std::vector<int> ZYRibbonLineResourceIds(const char* line) {
    std::vector<int> ids;
    for (const std::string& token : Tokens(line)) {
        // A label or an animation is no command.
        if (token[0] == 'X' || token[0] == 'A')
            continue;
        if (const int id = TokenResourceId(token))
            ids.push_back(id);
    }
    return ids;
}

std::vector<int> ZYRibbonGroupResourceIds() {
    std::vector<int> ids;
    auto add = [&ids](const char* line) {
        if (!line)
            return;
        const std::vector<int> more = ZYRibbonLineResourceIds(line);
        ids.insert(ids.end(), more.begin(), more.end());
    };
    for (const GroupRow& row : kViewGroups) {
        add(row.normal);
        add(row.compact);
    }
    for (const GroupRow& row : kTitleGroups)
        add(row.normal);
    return ids;
}

std::vector<const VGroup*> ZYRibbonGroups::AllGroups() const {
    std::vector<const VGroup*> groups;
    for (const Map* map : {&normal_, &compact_})
        for (const auto& [ribbonId, group] : *map)
            groups.push_back(group.get());
    return groups;
}

wxString ZYButtonLabel(int id) {
    // A table's short name is the tag of its file; these two read as no words.
    constexpr struct {
        int id;
        int labelTextId;
    } kLabels[] = {{8344, 9196}, {8903, 9197}};
    for (const auto& label : kLabels)
        if (label.id == id)
            return VResourceText(label.labelTextId, K_RES_VALUE);
    return VResourceText(id, K_RES_SHORT_NAME);
}

int AddRibbonToolButton(VGroup& group, int id, int flags) {
    const int kind = group.m_orient == wxVERTICAL ? kToolButton | VGI_EXPAND : kToolButton;
    return group.AddItem(id, ShortName(id), id, kind, flags);
}

int AddRibbonButton(VGroup& group, int id, int flags) {
    return group.AddItem(id, ShortName(id), id, kSmallButton, flags);
}

int AddCompactRibbonButton(VGroup& group, int id, int flags) {
    return group.AddItem(id, ShortName(id), id, kCompactButton, flags);
}
