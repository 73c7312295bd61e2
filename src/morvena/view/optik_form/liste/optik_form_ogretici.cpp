/*
 * Builds the three coach marks of the form list in the order they are queued: add button, first
 * row, main menu. Two point at live widgets supplied by the screen, the middle one at a computed
 * rectangle.
 */
#include "morvena/view/optik_form/liste/optik_form_ogretici.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

QCoro::Task<void> OptikFormOgretici::initTargets()
{
    // Starting from an empty list keeps a second call from doubling the marks.
    hedefler.clear();
    const Dil& dil = Dil::inst();
    const QColor sari(0xFFC107);
    const QString el = QStringLiteral("assets/_standart/svg/el_tiklama.svg");

    OgreticiHedef a;
    a.kimlik = QStringLiteral("ekleme");
    a.kontrol = ekleme;
    a.sekil = OgreticiHedef::Sekil::daire;
    a.altta = false;
    a.satirlar = {{.metin = StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().yeniItem(dil.optikForm())),
                   .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.optikFormOlusturOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(a);

    OgreticiHedef b;
    b.kimlik = QStringLiteral("optik_form");
    // An area replaces a widget here because the list may have no row to point at. A
    // 400-pixel-wide screen gives x 15, y 112, width 380 and height 40.
    b.alan = ilkSatirAlani(baglam ? baglam->width() : 0);
    b.koseYaricapi = 5;
    b.altta = true;
    b.resimYolu = el;
    b.satirlar = {{.metin = DilGenel::inst().disariAktar(), .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.optikFormDisariAktarOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(b);

    OgreticiHedef c;
    c.kimlik = QStringLiteral("varsayilanekle");
    c.kontrol = menu;
    c.sekil = OgreticiHedef::Sekil::daire;
    c.altta = true;
    c.resimYolu = el;
    c.satirlar = {{.metin = dil.varsayilanFormlariOlustur(), .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.optikFormEkleyebilirsiniz3ve4Ogretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(c);
    co_return;
}
