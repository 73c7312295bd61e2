/*
 * Builds the ordered list of coach marks for the exam editor. initTargets empties the list, asks
 * the database whether a school is stored, adds the school mark when there is none, and then adds
 * the correction and grouping marks in either case. The three widget pointers must be set before
 * the call, because they are copied into the marks here.
 */
#include "morvena/view/sinav/ogretici_edit.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

QCoro::Task<void> OgreticiEdit::initTargets()
{
    // Clearing first keeps a second run from appending the same marks again.
    hedefler.clear();
    const Dil& dil = Dil::inst();
    const QColor sari(0xFFC107);
    // Stays false when the count throws, so a failed read is logged and leaves the school mark out
    // instead of claiming that no school exists.
    bool okulYok = false;
    try {
        okulYok = Veritabani::inst().okul().kayitSayisi() == 0;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OgreticiEdit->initTargets"));
    }
    if (okulYok) {
        OgreticiHedef h;
        h.kimlik = QStringLiteral("okullar");
        h.kontrol = okulEkle;
        h.sekil = OgreticiHedef::Sekil::daire;
        h.altta = true;
        h.resimYolu = QStringLiteral("assets/_standart/svg/el_tiklama.svg");
        h.satirlar = {{.metin = StringExtension::kelimelerinIlkHarfiniBuyut(DilGenel::inst().itemEkle(DilGenel::inst().okul())),
                       .renk = sari, .boy = 25, .kalin = true},
                      {.metin = dil.okulEkleyinOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
        hedefler.push_back(h);
    }
    OgreticiHedef d;
    d.kimlik = QStringLiteral("duzeltme");
    d.kontrol = duzeltme;
    d.altta = false;
    d.satirlar = {{.metin = dil.yanlisCevaplaraNeYapilsin(), .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.yanlisCevaplaraYapilacakOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(d);
    OgreticiHedef g;
    g.kimlik = QStringLiteral("gruplandirma");
    g.kontrol = grupEkle;
    g.sekil = OgreticiHedef::Sekil::daire;
    g.altta = false;
    g.satirlar = {{.metin = dil.sinavGruplari(), .renk = sari, .boy = 25, .kalin = true},
                  {.metin = dil.sinavGrupEkleyinOgretici(), .renk = Qt::white, .boy = 20, .ustBosluk = 10}};
    hedefler.push_back(g);
    co_return;
}
