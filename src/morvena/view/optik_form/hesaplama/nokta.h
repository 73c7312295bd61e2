#pragma once

// A point of a form in grid cells (one cell is the pitch of one bubble).
struct Nokta {
    double x = 0;
    double y = 0;

    Nokta() = default;
    Nokta(double x, double y) : x(x), y(y) {}

    void setNokta(double yeniX, double yeniY)
    {
        x = yeniX;
        y = yeniY;
    }

    bool operator==(const Nokta&) const = default;
};
