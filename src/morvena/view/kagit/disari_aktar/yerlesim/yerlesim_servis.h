#pragma once

#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_data.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

// How one deletion ended.
enum class YerlesimSilSonuc { silindi, reddedildi, yazilamadi };

// The export layouts: one compact JSON text per layout in a list of texts under one preferences
// key. Not synchronised, not backed up, raises no data-change event. The in-memory list holds the
// layouts of the last read plus the changes since; every write stores the whole list.
class YerlesimServis {
public:
    static inline const QString anahtar = QStringLiteral("kagit_disari_aktar_yerlesim");

    static YerlesimServis& inst();

    // Reads the stored layouts anew, sorted by name in code-unit order. A text that is not a JSON
    // object is left out and logged. Always true.
    QCoro::Task<bool> listele();
    const std::vector<YerlesimPtr>& liste() const { return _liste; }

    YerlesimPtr getirFromId(int64_t id);
    // Names compare lower-cased and trimmed.
    YerlesimPtr getirFromAd(const QString& ad);

    // Refuses a known id with a warning. The write's result; a failed write keeps the change in
    // memory for the next one.
    QCoro::Task<bool> ekle(YerlesimPtr yerlesim);
    // Replaces the layout of the same id and puts it last; an unknown id is added.
    QCoro::Task<bool> guncelle(YerlesimPtr yerlesim);
    // Asks first; removes the layout and one of the same id.
    QCoro::Task<bool> sil(YerlesimPtr yerlesim);
    QCoro::Task<YerlesimSilSonuc> silSonucu(YerlesimPtr yerlesim);

    std::optional<QStringList> _getJsons() const;
    bool _setJsons() const;

    // Forgets the in-memory list, as a new process would (tests).
    void bellegiBosalt();

    // Code-unit order of the names, as every layout list shows them.
    static void adaGoreSirala(std::vector<YerlesimPtr>& liste);

private:
    YerlesimServis() = default;
    // A change before any read would otherwise write over the stored layouts.
    void okunmadiysaOku();
    void oku();

    std::vector<YerlesimPtr> _liste;
    bool _okundu = false;
};
