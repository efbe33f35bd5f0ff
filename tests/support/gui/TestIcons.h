#pragma once

#include <memory>
#include <vector>

#include "VLib/core/resources/KResource.h"

class VResourceImages;

// Resource images for window tests, installed as the process's images while
// this lives: square icons of 16, 24 and 32 pixels for each of the given
// resources, and the column header arrows "Up" and "Down".
class ZyTestIcons {
public:
    static constexpr int kUpArrow = 7090;
    static constexpr int kDownArrow = 7091;

    explicit ZyTestIcons(const std::vector<int>& resIds);
    ~ZyTestIcons();
    ZyTestIcons(const ZyTestIcons&) = delete;
    ZyTestIcons& operator=(const ZyTestIcons&) = delete;

    VResourceImages& Images() { return *images_; }

private:
    KResource resources_;
    std::unique_ptr<VResourceImages> images_;
};
