#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <wx/string.h>

class VGroup;

// The button groups of the ribbon's view tab (one per view kind, in a normal
// and a compact layout) and of the views' title bars, by ribbon id. Built
// once from the tables of ZYRibbonGroups.cpp; a command the resources do not
// know makes no button.
class ZYRibbonGroups {
public:
    ZYRibbonGroups();
    ~ZYRibbonGroups();
    ZYRibbonGroups(const ZYRibbonGroups&) = delete;
    ZYRibbonGroups& operator=(const ZYRibbonGroups&) = delete;

    // With `compact` and the id in the compact map: its compact group; else
    // the normal map's group; null when neither holds the id.
    VGroup* Find(int ribbonId, bool compact) const;
    bool HasCompact(int ribbonId) const { return compact_.count(ribbonId) != 0; }
    // Every group of both maps, in no particular order.
    std::vector<const VGroup*> AllGroups() const;

private:
    using Map = std::unordered_map<int, std::unique_ptr<VGroup>>;
    Map normal_;
    Map compact_;
};

// A horizontal group from a line of tokens: T tool button, R small button,
// C compact button, "|" a separator, "{" and "}" around a pair of buttons
// stacked in one column (the grammar of ZYRibbonGroups.cpp). `itemSizerFlags`
// expand, shrink or centre every item.
std::unique_ptr<VGroup> ZYBuildRibbonGroup(const char* line, int itemSizerFlags);
// The resource ids of every button the groups' tables name, known to the
// resources or not.
std::vector<int> ZYRibbonGroupResourceIds();
// The resource ids of a line's buttons.
std::vector<int> ZYRibbonLineResourceIds(const char* line);

// The label of a command's button and of the window it opens: the short name
// of its resource, in words.
wxString ZYButtonLabel(int id);

// The three kinds of ribbon button, for this file's groups and for the
// editors' and tools' own groups. `flags` are VGroup::AddItem's item flags.
// Large icon over its label (expanding in a vertical group).
int AddRibbonToolButton(VGroup& group, int id, int flags);
// Small icon beside its label.
int AddRibbonButton(VGroup& group, int id, int flags);
// Medium icon without a label.
int AddCompactRibbonButton(VGroup& group, int id, int flags);
