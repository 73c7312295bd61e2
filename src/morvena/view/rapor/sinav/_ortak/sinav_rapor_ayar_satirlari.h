/*
 * Makes the setting rows of a report, each one a widget that starts at the report's current value
 * and carries a handler for changes. A row method wraps the matching setter in tam() or metin(),
 * and both go through sonra(), which appends the optional rebuild. The object itself is only a
 * small builder: handlers keep their own copy of it, so it may be gone before the first change,
 * while the report must outlive every row.
 */
#pragma once

#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include <QStringList>

#include <functional>
#include <map>
#include <utility>

// The data-setting rows of the exam reports. Each row shows the report's stored value; a choice
// is stored at once and, with `isDegisinceYenile`, the report's content is built again.
class SinavRaporAyarSatirlari {
public:
    // Takes a reference but stores a pointer, which keeps the object copyable into handlers; it
    // does not own the report.
    SinavRaporAyarSatirlari(RaporBase& rapor, bool isDegisinceYenile) : _rapor(&rapor), _yenilenir(isDegisinceYenile) {}

    // Builds the content again when changes do.
    void yenile() const
    {
        if (_yenilenir) {
            // The task is dropped and not awaited, so a handler can return before the new content
            // is in place.
            auto g = _rapor->setIcerik();
            Q_UNUSED(g);
        }
    }
    // A handler that stores with `yaz`, then rebuilds as `yenile` does.
    template <class T>
    std::function<void(T)> sonra(std::function<void(T)> yaz) const
    {
        // Copying `*this` instead of capturing the pointer keeps the handler valid after the
        // builder is destroyed. The setter must run before the rebuild, or the content would be
        // made from the old setting.
        return [yaz = std::move(yaz), s = *this](T v) {
            yaz(v);
            s.yenile();
        };
    }
    // Naming the type spares callers a std::function of their own, as `T` cannot be deduced from a
    // plain lambda.
    std::function<void(int)> tam(std::function<void(int)> yaz) const { return sonra<int>(std::move(yaz)); }
    std::function<void(QString)> metin(std::function<void(QString)> yaz) const
    {
        return sonra<QString>(std::move(yaz));
    }

    QWidget* negatifPuan() const
    {
        // The local pointer is what the handler captures; using `_rapor` inside the lambda would
        // capture `this` and tie the row to the builder's lifetime. The other rows do the same.
        RaporBase* r = _rapor;
        return new NegatifPuanWidget(r->negatifPuanType(), tam([r](int v) { r->setNegatifPuanType(v); }));
    }
    // A std::map sorts by key, so the order in which a caller writes the sort keys does not reach
    // the widget.
    QWidget* siralama(std::map<QString, bool> sunulan, QStringList ekstra = {}) const
    {
        RaporBase* r = _rapor;
        return new SiralamaWidget(r->siralamaTuru(), metin([r](QString v) { r->setSiralamaTuru(v); }),
                                  std::move(sunulan), std::move(ekstra));
    }
    // Name, number and score offered; average, date and net named as not offered.
    QWidget* siralamaAdNumaraPuan() const
    {
        return siralama({{SiralamaTuru::ad, true},
                         {SiralamaTuru::numara, true},
                         {SiralamaTuru::puan, true},
                         {SiralamaTuru::ortalama, false},
                         {SiralamaTuru::tarih, false},
                         {SiralamaTuru::net, false}});
    }
    QWidget* siralamaYon() const
    {
        RaporBase* r = _rapor;
        return new SiralamaYonTypeWidget(r->siralamaYonType(), tam([r](int v) { r->setSiralamaYonType(v); }));
    }
    QWidget* gruplandirma() const
    {
        RaporBase* r = _rapor;
        return new GruplandirmaTypeWidget(r->gruplandirmaType(), tam([r](int v) { r->setGruplandirmaType(v); }));
    }
    // Count and percentage, shares only with `payli`.
    QWidget* dataType(bool payli = false) const
    {
        RaporBase* r = _rapor;
        // Types 0 and 1 are offered in either case: dataType() marks 2 as false, dataType(true)
        // marks it as true.
        return new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }),
                                  {{0, true}, {1, true}, {2, payli}});
    }
    QWidget* yuzdeGorunum() const
    {
        RaporBase* r = _rapor;
        return new YuzdeGorunumTypeWidget(r->yuzdeGorunumType(), tam([r](int v) { r->setYuzdeGorunumType(v); }));
    }
    QWidget* ondalikBasamak() const
    {
        RaporBase* r = _rapor;
        return new OndalikliSayiBasamakAdedWidget(r->ondalikliSayiBasamakAded(),
                                                  tam([r](int v) { r->setOndalikliSayiBasamakAded(v); }));
    }
    QWidget* gizleme() const
    {
        RaporBase* r = _rapor;
        return new GizlemeTypeWidget(r->gizlemeType(), tam([r](int v) { r->setGizlemeType(v); }));
    }
    QWidget* gizlenecekAlanlar() const
    {
        RaporBase* r = _rapor;
        // The hidden fields are stored as one text, hence metin() here where the on/off choice in
        // gizleme() uses tam().
        return new GizlenecekAlanlarWidget(r->gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                           metin([r](QString v) { r->setGizlenecekListe(v); }));
    }
    QWidget* dokumanTema() const
    {
        RaporBase* r = _rapor;
        return new DokumanTemaTypeWidget(r->dokumanTemaType(), tam([r](int v) { r->setDokumanTemaType(v); }));
    }
    QWidget* fontSize() const
    {
        RaporBase* r = _rapor;
        return new DokumanFontSizeTypeWidget(r->fontSizeType(), tam([r](int v) { r->setFontSizeType(v); }));
    }

private:
    RaporBase* _rapor;
    // Fixed at construction and copied into each handler, so rows with and without a rebuild need
    // separate builders.
    bool _yenilenir;
};
