#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace sinav::acik_uclu_sinav {

// One success range: inclusive whole-number bounds and a label. The label is its identity.
struct BasariAraligiData {
    int64_t a = 0;  // low bound
    int64_t b = 0;  // high bound
    QString c;      // label

    // {"a": low, "b": high, "c": label}; a missing or mistyped key reads as 0, 0 or "".
    QString toJsonText() const;
    static std::optional<BasariAraligiData> fromJsonText(const QString& metin);
    bool operator==(const BasariAraligiData&) const = default;
};

// The application's one list of success ranges, kept in the preferences store. Right after a
// load the list is ordered by low bound; an added or edited range stands at the end until the
// next load. Every change writes the whole list in its in-memory order.
class BasariAraligiServis {
public:
    static inline const QString anahtar = QStringLiteral("basari_araligi_listesi");

    static BasariAraligiServis& inst();

    std::vector<BasariAraligiData> basariAraliklari;

    // Reloads the list from the store; always true. An unreadable stored value loads empty and
    // stays stored until a range changes.
    QCoro::Task<bool> listele();
    void yukle();
    // Loads once when nothing has loaded yet in this process.
    void ilkKullanimdaYukle();

    // The first range whose label equals `ad` once both are lower-cased and trimmed.
    std::optional<BasariAraligiData> getirFromAd(const QString& ad) const;
    // False, with a warning naming the quoted label, when the label exists; else the write's result.
    QCoro::Task<bool> ekle(BasariAraligiData aralik);
    // Replaces the range of that label, moving it to the end; adds it when the label is new.
    QCoro::Task<bool> guncelle(BasariAraligiData aralik);
    // Asks first; false when declined, else the write's result.
    QCoro::Task<bool> sil(BasariAraligiData aralik);
    // The add (isEkle) or edit dialog. Adding stays open for the next range until closed;
    // editing closes after one save with true.
    QCoro::Task<bool> editDialog(bool isEkle, std::optional<BasariAraligiData> basariAraligiData = std::nullopt);

    // The label of the first range holding the score rounded half away from zero, else the
    // general text for undefined.
    QString getBasariDurumu(double puan);
    // Rows label, count, percentage of each range in list order for the given scores; the
    // percentage has no decimals and carries the percent sign when asked.
    std::vector<QStringList> getBasariAraligiTablo(const std::vector<double>& puanlar, bool isYuzde);

    bool isYuklendi() const { return _yuklendi; }
    // Forgets the load, as a fresh process would (tests).
    void _sifirla();

private:
    BasariAraligiServis() = default;
    bool _yaz();
    std::optional<size_t> _indis(const QString& ad) const;

    bool _yuklendi = false;
};

}
