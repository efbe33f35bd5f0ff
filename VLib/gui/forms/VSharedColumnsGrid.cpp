#include "VLib/gui/forms/VSharedColumnsGrid.h"

#include <algorithm>

void VSharedColumns::Join(VSharedColumnsGridSizer* grid) { grids_.push_back(grid); }

void VSharedColumns::Leave(VSharedColumnsGridSizer* grid) {
    grids_.erase(std::remove(grids_.begin(), grids_.end(), grid), grids_.end());
}

std::vector<int> VSharedColumns::Widest() const {
    std::vector<int> widest;
    for (const VSharedColumnsGridSizer* grid : grids_) {
        const std::vector<int>& own = grid->OwnWidths();
        if (widest.size() < own.size())
            widest.resize(own.size(), -1);
        for (size_t column = 0; column < own.size(); ++column)
            widest[column] = std::max(widest[column], own[column]);
    }
    return widest;
}

VSharedColumnsGridSizer::VSharedColumnsGridSizer(int rows, int cols, int vgap, int hgap,
                                                 std::shared_ptr<VSharedColumns> shared)
    : wxFlexGridSizer(rows, cols, vgap, hgap), shared_(std::move(shared)) {
    shared_->Join(this);
}

VSharedColumnsGridSizer::~VSharedColumnsGridSizer() { shared_->Leave(this); }

// A sizer's layout asks every nested sizer's minimum first and then places
// each one, asking again: by the time a grid places its items, every grid
// sharing its columns has measured its own items in this layout.
wxSize VSharedColumnsGridSizer::CalcMin() {
    wxSize minimum = wxFlexGridSizer::CalcMin();
    ownWidths_.assign(m_colWidths.begin(), m_colWidths.end());
    const std::vector<int> widest = shared_->Widest();
    for (size_t column = 0; column < ownWidths_.size() && column < widest.size(); ++column) {
        // A column this grid does not show stays hidden.
        if (ownWidths_[column] < 0 || widest[column] <= ownWidths_[column])
            continue;
        minimum.x += widest[column] - ownWidths_[column];
        m_colWidths[column] = widest[column];
    }
    return minimum;
}
