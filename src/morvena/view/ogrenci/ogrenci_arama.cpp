/*
 * Finds the students whose name, class or number contains the searched text, ignoring case. Each
 * position across the given lists keeps an entry with its student's upper-cased text and a
 * character mask, rebuilt only when that student has changed, so repeated searches mostly compare
 * masks and scan ready text.
 */
#include "morvena/view/ogrenci/ogrenci_arama.h"

namespace {
constexpr QChar ogrenciAramaAyirici(u'\0');

bool ogrenciAramaAyni(const QString& a, const QString& b)
{
    // Equal text in another buffer counts as changed, which costs only a rebuild.
    return a.constData() == b.constData() && a.size() == b.size();
}
}

bool OgrenciAramaGirdi::isGuncel(const OgrenciEntity& ogrenci) const
{
    // A text shares its buffer with the copy kept here until it is changed or replaced.
    if (_ogrenci != &ogrenci || _numara != ogrenci.e || !ogrenciAramaAyni(_ad, ogrenci.d))
        return false;
    if (_sinif.has_value() != ogrenci.f.has_value())
        return false;
    return !_sinif || ogrenciAramaAyni(*_sinif, *ogrenci.f);
}

uint64_t OgrenciAramaGirdi::karakterler(QStringView metin)
{
    uint64_t k = 0;
    // Characters share bits modulo 64, so 'A' (65) sets bit 1: a set bit proves nothing, but a
    // missing one proves absence.
    for (QChar c : metin)
        k |= uint64_t(1) << (c.unicode() & 63);
    return k;
}

bool OgrenciAramaGirdi::isEslesiyor(const OgrenciEntity& ogrenci, const QString& arananBuyuk,
                                    uint64_t arananKarakterler, bool isAyiricili)
{
    if (!isGuncel(ogrenci)) {
        _ogrenci = &ogrenci;
        _ad = ogrenci.d;
        _sinif = ogrenci.f;
        _numara = ogrenci.e;
        _birlesik = _ad.toUpper();
        _birlesik += ogrenciAramaAyirici;
        _sinifBasi = _birlesik.size();
        if (_sinif)
            _birlesik += _sinif->toUpper();
        _birlesik += ogrenciAramaAyirici;
        _numaraBasi = _birlesik.size();
        _birlesik += QString::number(_numara);
        _karakterler = karakterler(_birlesik);
    }
    if ((arananKarakterler & ~_karakterler) != 0)
        return false;
    // Without a separator in the searched text, no match can span two fields, so one scan of the
    // joined text is enough.
    if (!isAyiricili)
        return _birlesik.contains(arananBuyuk);
    const QStringView b(_birlesik);
    // For "ALI", "5A" and 12 the class starts at 4 and the number at 7; each "- 1" leaves out a
    // separator.
    return b.first(_sinifBasi - 1).contains(arananBuyuk) ||
           (_sinif && b.sliced(_sinifBasi, _numaraBasi - 1 - _sinifBasi).contains(arananBuyuk)) ||
           b.sliced(_numaraBasi).contains(arananBuyuk);
}

std::vector<OgrenciArama::Oge> OgrenciArama::ara(const std::vector<const std::vector<Oge>*>& listeler,
                                                 const QString& metin)
{
    std::vector<Oge> kalan;
    if (metin.isEmpty()) {
        for (const std::vector<Oge>* l : listeler)
            kalan.insert(kalan.end(), l->begin(), l->end());
        return kalan;
    }
    size_t n = 0;
    for (const std::vector<Oge>* l : listeler)
        n += l->size();
    // Entries belong to positions, so students that shift are rebuilt by the isGuncel check.
    if (_girdiler.size() != n)
        _girdiler.resize(n);
    const QString aranan = metin.toUpper();
    const bool ayiricili = aranan.contains(ogrenciAramaAyirici);
    const uint64_t karakterler = OgrenciAramaGirdi::karakterler(aranan);
    size_t i = 0;
    for (const std::vector<Oge>* l : listeler)
        for (const Oge& o : *l)
            if (_girdiler[i++].isEslesiyor(*o, aranan, karakterler, ayiricili))
                kalan.push_back(o);
    return kalan;
}
