/*
 * Builds the account list screen from a shared frame, the list and a floating add button, and ties
 * them to the list controller. The title comes from the controller's ekranBasligi and is written
 * again when the selection mode, the selected count, the settings or the rows change. Back is
 * handled here, since it may first have to end a search or a selection.
 */
#include "morvena/view/sms_api/sms_api_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_ekran_parcalari.h"

#include <QLabel>
#include <QListView>
#include <QToolButton>

SmsApiListeEkran::SmsApiListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<SmsApiListeController>());
    const DilGenel& dil = DilGenel::inst();
    // The leading control: back, or in selection mode the close of the selection.
    liste_ekrani::IkonluListeCercevesi cer(this, _c, [this] { geri(); }, [this] { _c->secimModunuDegistir(); });
    _geri = cer.geri;
    _kapat = cer.kapat;
    _sil = cer.sil;
    _baslik = cer.baslik;

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            // The cast is static and checks nothing at run time; it holds because the rows of this
            // list are SmsApiEntity objects.
            const auto& h = *std::static_pointer_cast<SmsApiEntity>(o);
            return SatirGorunum{h.c, SmsApiListeController::saglayiciAdi(h.d), Ikonlar::telefon(), h.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = _c->item}, this);
    _liste->gorunum()->setAccessibleName(_c->baslik);
    _liste->gorunum()->setFocusPolicy(Qt::StrongFocus);
    liste_ekrani::satirTuslari(_liste->gorunum(), liste_ekrani::satirlariBagla<SmsApiEntity>(_liste, this, _c));
    // The floating add button, over the list's end corner.
    _ekle = cer.yerlestir(_liste, dil.itemEkle(_c->item), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });

    const auto yaz = [this] { basligiYaz(); };
    // cer is captured by value, because the local frame object ends with the constructor while
    // this binding goes on being called.
    _c->secimModu.bagla(this, [this, cer](bool secim) {
        cer.basDugmesi(secim, secim);
        basligiYaz();
    });
    _c->secilenSayisi.bagla(this, [yaz](int) { yaz(); });
    _c->ayarNesli.bagla(this, [yaz](int) { yaz(); });
    // The title can carry the number of records, so it has to follow the rows too.
    liste_ekrani::satirlarDegisince(_liste->state(), this, yaz);
    cer.bitir(_liste->gorunum());
}

void SmsApiListeEkran::basligiYaz()
{
    _baslik->setText(_c->ekranBasligi());
}

void SmsApiListeEkran::geri()
{
    // Each call undoes one layer: search first, then selection, and only then is the screen left.
    // With both modes on, leaving can take three presses.
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    if (_c->secimModu()) {
        _c->secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}
