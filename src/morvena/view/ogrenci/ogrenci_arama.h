#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The search texts of one student, upper-cased once: OgrenciEntity::isEslesiyor without the
// upper-casing on every keystroke. An entry made for other values of the student (edited in
// place) or for another student is made again before it answers.
class OgrenciAramaGirdi {
public:
    // A bit per character code modulo 64: a text holds every character of one it contains.
    static uint64_t karakterler(QStringView metin);

    // Whether the student matches the search text already upper-cased, whose characters are
    // `arananKarakterler`, as isEslesiyor does.
    bool isEslesiyor(const OgrenciEntity& ogrenci, const QString& arananBuyuk, uint64_t arananKarakterler,
                     bool isAyiricili);

private:
    bool isGuncel(const OgrenciEntity& ogrenci) const;

    const OgrenciEntity* _ogrenci = nullptr;
    // Copies of the texts it was made from: a text changed since then has another buffer.
    QString _ad;
    std::optional<QString> _sinif;
    int64_t _numara = 0;
    uint64_t _karakterler = 0;
    // The upper-cased name, class and number, each after a U+0000 separator: a search text
    // without that character matches within one of them only.
    QString _birlesik;
    qsizetype _sinifBasi = 0;
    qsizetype _numaraBasi = 0;
};

// The entries of the students of some lists, by position: a moved or replaced student makes
// its entry again.
class OgrenciArama {
public:
    using Oge = std::shared_ptr<OgrenciEntity>;

    // The students of the lists, one list after the other, that match the search text (every
    // one for an empty text), in order.
    std::vector<Oge> ara(const std::vector<const std::vector<Oge>*>& listeler, const QString& metin);

private:
    std::vector<OgrenciAramaGirdi> _girdiler;
};
