/*
 * Makes the widgets that change a report's settings and wires them to that report. A row method
 * reads the present value once, when the row is made, and gives the widget a handler from `sonra`
 * that calls the matching setter and then `yenile`. Settings held as one whole number mostly share
 * `_tamSatir`; rows that need an option map, a list or a text build their handler themselves. The
 * object holds just a pointer and a flag, so it may be a short-lived temporary, but the report
 * must outlive the rows.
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

// The data-setting rows of the reports. Each row shows the report's stored value; a choice
// is stored at once and, with `isDegisinceYenile`, the report's content is built again.
class RaporAyarSatirlari {
public:
    RaporAyarSatirlari(RaporBase& rapor, bool isDegisinceYenile) : _rapor(&rapor), _yenilenir(isDegisinceYenile) {}

    // Builds the content again when changes do.
    void yenile() const
    {
        if (_yenilenir) {
            // The task is not awaited: a QCoro task starts running when called and goes on after
            // its handle is dropped, so a handler does not block until the build ends. Quick
            // changes can therefore ask for a build while one runs, and ordering them is left to
            // the report's `setIcerik`.
            auto g = _rapor->setIcerik();
            Q_UNUSED(g);
        }
    }
    // A handler that stores with `yaz`, then rebuilds as `yenile` does.
    template <class T>
    std::function<void(T)> sonra(std::function<void(T)> yaz) const
    {
        // The handler keeps its own copy of this object, so it works after the original is gone.
        // Storing must come before the rebuild, because the build reads its settings from the
        // report.
        return [yaz = std::move(yaz), s = *this](T v) {
            yaz(v);
            s.yenile();
        };
    }
    std::function<void(int)> tam(std::function<void(int)> yaz) const { return sonra<int>(std::move(yaz)); }
    std::function<void(QString)> metin(std::function<void(QString)> yaz) const
    {
        return sonra<QString>(std::move(yaz));
    }

    QWidget* negatifPuan() const
    {
        return _tamSatir<NegatifPuanWidget>(&RaporBase::negatifPuanType, &RaporBase::setNegatifPuanType);
    }
    QWidget* siralama(std::map<QString, bool> sunulan, QStringList ekstra = {}) const
    {
        // The handler captures the report pointer rather than `this`, so it does not depend on the
        // life of this object.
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
        return _tamSatir<SiralamaYonTypeWidget>(&RaporBase::siralamaYonType, &RaporBase::setSiralamaYonType);
    }
    QWidget* gruplandirma() const
    {
        return _tamSatir<GruplandirmaTypeWidget>(&RaporBase::gruplandirmaType, &RaporBase::setGruplandirmaType);
    }
    // A braced option map picks this overload; no argument or a plain bool picks the other, which
    // builds its map and ends up here.
    QWidget* dataType(std::map<int, bool> secenekler) const
    {
        RaporBase* r = _rapor;
        return new DataTypeWidget(r->dataType(), tam([r](int v) { r->setDataType(v); }), std::move(secenekler));
    }
    // Count and percentage, shares only with `payli`.
    QWidget* dataType(bool payli = false) const { return dataType({{0, true}, {1, true}, {2, payli}}); }
    QWidget* yuzdeGorunum() const
    {
        return _tamSatir<YuzdeGorunumTypeWidget>(&RaporBase::yuzdeGorunumType, &RaporBase::setYuzdeGorunumType);
    }
    QWidget* ondalikBasamak() const
    {
        return _tamSatir<OndalikliSayiBasamakAdedWidget>(&RaporBase::ondalikliSayiBasamakAded,
                                                         &RaporBase::setOndalikliSayiBasamakAded);
    }
    QWidget* gizleme() const
    {
        return _tamSatir<GizlemeTypeWidget>(&RaporBase::gizlemeType, &RaporBase::setGizlemeType);
    }
    QWidget* gizlenecekAlanlar() const
    {
        RaporBase* r = _rapor;
        // The stored value is one text holding the chosen field ids, the same text
        // `RaporHucreHelper::gizle` searches.
        return new GizlenecekAlanlarWidget(r->gizlenecekListe(), GizlenecekAlanlarType::liste(),
                                           metin([r](QString v) { r->setGizlenecekListe(v); }));
    }
    QWidget* dokumanTema() const
    {
        return _tamSatir<DokumanTemaTypeWidget>(&RaporBase::dokumanTemaType, &RaporBase::setDokumanTemaType);
    }
    QWidget* fontSize() const
    {
        return _tamSatir<DokumanFontSizeTypeWidget>(&RaporBase::fontSizeType, &RaporBase::setFontSizeType);
    }

private:
    // A row of one whole-number framework setting, read by `oku` and stored by `yaz`.
    template <class Satir>
    QWidget* _tamSatir(int (RaporBase::*oku)() const, void (RaporBase::*yaz)(int)) const
    {
        // `Satir` must be constructible from the value and a handler, in that order. The widget is
        // created without a parent, so the caller has to place or delete it.
        RaporBase* r = _rapor;
        return new Satir((r->*oku)(), tam([r, yaz](int v) { (r->*yaz)(v); }));
    }

    // Not owned.
    RaporBase* _rapor;
    bool _yenilenir;
};
