#pragma once

#include <memory>
#include <vector>

#include <wx/sizer.h>

class VSharedColumnsGridSizer;

// The grids that share their column widths: each column is as wide as the
// widest of that column in any of them, so a control in the same column of
// grids stacked one above another starts at one x at every layout, whatever
// the labels and the values shown.
class VSharedColumns {
public:
    void Join(VSharedColumnsGridSizer* grid);
    void Leave(VSharedColumnsGridSizer* grid);
    // The widest of each column among the grids, as far as each one's own
    // items last asked.
    std::vector<int> Widest() const;

private:
    std::vector<VSharedColumnsGridSizer*> grids_;
};

class VSharedColumnsGridSizer : public wxFlexGridSizer {
public:
    VSharedColumnsGridSizer(int rows, int cols, int vgap, int hgap, std::shared_ptr<VSharedColumns> shared);
    ~VSharedColumnsGridSizer() override;

    wxSize CalcMin() override;
    // The column widths its own items ask for (-1 for a column with none shown).
    const std::vector<int>& OwnWidths() const { return ownWidths_; }

private:
    std::shared_ptr<VSharedColumns> shared_;
    std::vector<int> ownWidths_;
};
