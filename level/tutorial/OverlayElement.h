#pragma once

// One cell the tutorial's darkening leaves open.
struct OverlayElement {
    OverlayElement(int row, int column) : r(row), c(column) {}

    int r = 0;
    int c = 0;

    bool operator==(const OverlayElement&) const = default;
};
