#pragma once

// A quadrilateral in the pixel coordinates of a read image: four corner points, in the order the
// reader finds them.
struct DataDortgen {
    double x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
    double x3 = 0, y3 = 0;
    double x4 = 0, y4 = 0;

    bool operator==(const DataDortgen&) const = default;
};
