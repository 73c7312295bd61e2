#pragma once

#include "morvena/view/optik_form/hesaplama/nokta.h"

// A line of a form in grid cells. isKesinKoyu marks a line that stays solid when the form is
// printed for high reading performance, where the other field lines are dashed.
struct Cizgi {
    Nokta p1;
    Nokta p2;
    bool isKesinKoyu = false;

    Cizgi() = default;
    Cizgi(Nokta p1, Nokta p2, bool isKesinKoyu = false) : p1(p1), p2(p2), isKesinKoyu(isKesinKoyu) {}

    void setP1(double x, double y) { p1.setNokta(x, y); }
    void setP2(double x, double y) { p2.setNokta(x, y); }

    // The line from (x1, y1) to (x2, y2): both x values come first.
    static Cizgi getCizgi(double x1, double x2, double y1, double y2) { return Cizgi({x1, y1}, {x2, y2}); }

    bool operator==(const Cizgi&) const = default;
};
