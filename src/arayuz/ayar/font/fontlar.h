#pragma once

#include "arayuz/ayar/font/font_aile_data.h"
#include "arayuz/ayar/font/font_grup_data.h"

#include <memory>
#include <vector>

// The fixed catalogue of report fonts: the script groups in the order of their keys and the
// downloadable families in catalogue order. Every screen builds its own; the records are shared,
// not copied, when handed on.
class Fontlar {
public:
    using Grup = std::shared_ptr<const FontGrupData>;
    using Aile = std::shared_ptr<const FontAileData>;

    Fontlar();

    const std::vector<Grup>& grupListe() const { return _grupListe; }
    const std::vector<Aile>& aileListe() const { return _aileListe; }

    // Every family whose keys hold this one exactly (case-sensitive, whole key), in catalogue order.
    std::vector<Aile> getListeFromSubset(const QString& subset) const;

private:
    std::vector<Grup> _grupListe;
    std::vector<Aile> _aileListe;
};
