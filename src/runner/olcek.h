#pragma once

// A window rectangle in whole pixels.
struct PencereDikdortgen {
    int x = 0;
    int y = 0;
    int genislik = 0;
    int yukseklik = 0;
    bool operator==(const PencereDikdortgen&) const = default;
};

// Logical pixels to the monitor's pixels: each value times DPI/96, truncated toward zero.
PencereDikdortgen dpiIleOlcekle(const PencereDikdortgen& mantiksal, double dpi);
