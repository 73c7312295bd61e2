/*
 * Fills the list of tour steps, first the add button and then the field heading, from the widgets
 * the screen has assigned to arti and alanlar.
 */
#include "morvena/view/optik_form/edit/gelismis_ogretici.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

QCoro::Task<void> GelismisOgretici::initTargets()
{
    // Without this, a second run would append the same two steps again.
    hedefler.clear();
    const Dil& dil = Dil::inst();
    const QColor sari(0xFFC107);
    OgreticiHedef a;
    a.kimlik = QStringLiteral("arti");
    a.kontrol = arti;
    a.sekil = OgreticiHedef::Sekil::daire;
    a.altta = false;
    a.satirlar = {{.metin = StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().itemEkle(dil.optikFormAlan())),
                   .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.optikFormAlanEkleOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(a);
    OgreticiHedef b;
    b.kimlik = QStringLiteral("alanlar");
    b.kontrol = alanlar;
    b.altta = false;
    b.koseYaricapi = 8;
    b.satirlar = {{.metin = dil.optikFormAlan(), .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.optikFormAlanDuzenleOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(b);
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}
