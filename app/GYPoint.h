#pragma once

/// A point in the 800 x 480 design space with y counted down from the top edge.
class GYPoint {
public:
    GYPoint(int x, int y) : x_(x), y_(y) {}
    int getGl_X() const { return x_; }
    /// The bottom-up y.
    int getGl_Y() const { return 480 - y_; }

private:
    int x_, y_;
};
