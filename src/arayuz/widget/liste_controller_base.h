#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/animasyonlu_liste.h"

#include <QString>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>
#include <vector>

// The base of every list screen's controller: the screen's flags and the selected count. The
// shown items live in the list's state, reached through `listeAnahtari`; the subclass keeps its
// full data, decides what is shown and hands it over here. Every operation on the shown items
// is skipped while the list is not built.
template <class T>
class ListeControllerBase : public ControllerBase {
public:
    using Oge = std::shared_ptr<T>;

    explicit ListeControllerBase(QObject* ebeveyn = nullptr) : ControllerBase(ebeveyn) {}

    Gozlenebilir<int> secilenSayisi{0};
    Gozlenebilir<bool> aramaModu{false};
    Gozlenebilir<bool> secimModu{false};
    Gozlenebilir<bool> mesgul{false};
    Gozlenebilir<QString> mesgulMesaji{QString()};
    ListeAnahtari listeAnahtari;

    virtual QCoro::Task<void> yuklendi() = 0;

    QCoro::Task<void> ekle(Oge oge)
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->ekle(std::move(oge));
            Q_UNUSED(t);
        }
        co_await tur();
    }
    QCoro::Task<void> ekleToplu(std::vector<Oge> ogeler)
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->ekleToplu(ogeSiz(ogeler));
            Q_UNUSED(t);
        }
        co_return;
    }
    QCoro::Task<void> sil(Oge oge)
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->sil(std::move(oge));
            co_await t;
        }
        co_await tur();
    }
    QCoro::Task<void> silToplu(std::vector<Oge> ogeler)
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->silToplu(ogeSiz(ogeler));
            co_await t;
        }
    }
    QCoro::Task<void> filtrele(std::vector<Oge> ogeler)
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->filtrele(ogeSiz(ogeler));
            Q_UNUSED(t);
        }
        co_return;
    }
    // Shown at once, without animation.
    void hemenGoster(std::vector<Oge> ogeler)
    {
        if (auto* s = listeAnahtari.state())
            s->hemenGoster(ogeSiz(ogeler));
    }
    // The whole list below the first rows already shown (see AnimasyonluListeState::tamamla).
    void tamamla(std::vector<Oge> ogeler)
    {
        if (auto* s = listeAnahtari.state())
            s->tamamla(ogeSiz(ogeler));
    }
    QCoro::Task<void> temizle()
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->temizle();
            co_await t;
        }
    }
    QCoro::Task<void> rebuild()
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->rebuild();
            co_await t;
        }
    }
    QCoro::Task<void> guncelle()
    {
        if (auto* s = listeAnahtari.state()) {
            auto t = s->guncelle();
            co_await t;
        }
    }

    // The shown items, top first; empty when the list is not built.
    std::vector<Oge> liste() const
    {
        std::vector<Oge> sonuc;
        if (auto* s = listeAnahtari.state()) {
            sonuc.reserve(s->gosterilenler().size());
            for (const ListeOgesi& o : s->gosterilenler())
                sonuc.push_back(std::static_pointer_cast<T>(o));
        }
        return sonuc;
    }
    int kayitSayisi() const
    {
        auto* s = listeAnahtari.state();
        return s ? int(s->gosterilenler().size()) : 0;
    }
    // The shown items that are selected, in shown order: an item filtered out is never selected.
    virtual std::vector<Oge> secilenler() const
    {
        std::vector<Oge> sonuc;
        if (auto* s = listeAnahtari.state()) {
            for (const ListeOgesi& o : s->gosterilenler()) {
                auto t = std::static_pointer_cast<T>(o);
                if (t->isSecildi)
                    sonuc.push_back(std::move(t));
            }
        }
        return sonuc;
    }

    // Selects or clears every shown item and enters or leaves selection mode.
    void secimDegistir(bool deger)
    {
        for (const Oge& o : liste())
            o->isSecildi = deger;
        secimModu.set(deger);
        secilenSayisi.set(int(secilenler().size()));
        auto t = guncelle();
        Q_UNUSED(t);
    }
    // Leaves selection mode; the selected count is set again by the next selection step.
    virtual void secimModunuDegistir()
    {
        for (const Oge& o : liste())
            o->isSecildi = false;
        secimModu.set(false);
        auto t = guncelle();
        Q_UNUSED(t);
    }

protected:
    void onReady() override
    {
        auto t = yuklendi();
        Q_UNUSED(t);
    }

    // Flips an item's selection and tells the count and the rows.
    void secimiCevir(const Oge& oge)
    {
        oge->isSecildi = !oge->isSecildi;
        secilenSayisi.set(int(secilenler().size()));
        auto t = guncelle();
        Q_UNUSED(t);
    }

    static QCoro::Task<void> tur()
    {
        auto t = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await t;
    }

private:
    static std::vector<ListeOgesi> ogeSiz(const std::vector<Oge>& ogeler)
    {
        return std::vector<ListeOgesi>(ogeler.begin(), ogeler.end());
    }
};
