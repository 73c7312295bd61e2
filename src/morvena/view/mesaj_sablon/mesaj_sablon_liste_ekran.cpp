/*
 * Builds the template list screen and keeps its buttons and title in step with the controller. The
 * frame from IkonluListeCercevesi supplies the buttons and the title label, the list draws a row
 * for each entry, and row actions go to the controller. Mode changes refresh the buttons and
 * title, while changes in count or settings rewrite the title alone.
 */
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QToolButton>

MesajSablonListeEkran::MesajSablonListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<MesajSablonListeController>());
    const DilGenel& dil = DilGenel::inst();
    liste_ekrani::IkonluListeCercevesi cer(this, _c, [this] { geri(); }, [this] { _c->onKapatIkonu(); });
    _geri = cer.geri;
    _kapat = cer.kapat;
    _sil = cer.sil;
    _baslik = cer.baslik;
    cer.menu->addAction(Ikonlar::sembol(QStringLiteral("▦")), dil.itemOlustur(dil.standartItem(_c->item)), this, [this] {
        auto t = _c->varsayilanSablonlariOlustur();
        Q_UNUSED(t);
    });

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            // The cast is unchecked, so the list may hold only MesajSablonEntity objects.
            const auto& s = *std::static_pointer_cast<MesajSablonEntity>(o);
            return SatirGorunum{s.c, s.d, Ikonlar::sembol(QStringLiteral("✉")), s.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = _c->item}, this);
    _liste->gorunum()->setAccessibleName(_c->baslik);
    _liste->gorunum()->setFocusPolicy(Qt::StrongFocus);
    liste_ekrani::satirTuslari(_liste->gorunum(), liste_ekrani::satirlariBagla<MesajSablonEntity>(_liste, this, _c));
    _ekle = cer.yerlestir(_liste, dil.itemEkle(_c->item), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });

    const auto yaz = [this] { basligiYaz(); };
    // Captures the frame by value because the bindings below outlive this constructor's local.
    const auto basDugmesi = [this, cer] {
        cer.basDugmesi(_c->secimModu() || _c->secimIcin(), _c->secimModu());
        basligiYaz();
    };
    _c->secimModu.bagla(this, [basDugmesi](bool) { basDugmesi(); });
    _c->secimIcin.bagla(this, [basDugmesi](bool) { basDugmesi(); });
    _c->secilenSayisi.bagla(this, [yaz](int) { yaz(); });
    _c->ayarNesli.bagla(this, [yaz](int) { yaz(); });
    liste_ekrani::satirlarDegisince(_liste->state(), this, yaz);
    cer.bitir(_liste->gorunum());
}

void MesajSablonListeEkran::basligiYaz()
{
    _baslik->setText(_c->ekranBasligi());
}

void MesajSablonListeEkran::geri()
{
    // Back undoes one layer at a time: first the search, then the selection, then the screen. In
    // pick mode the selection step is skipped and the screen closes without a template.
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    if (_c->secimModu() && !_c->secimIcin()) {
        _c->secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}
