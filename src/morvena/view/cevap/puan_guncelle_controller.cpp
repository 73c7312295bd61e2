/*
 * Sets one points value on a range of questions for each ticked course and booklet, saving the
 * entries one by one. The points per question and the total can each be worked out from the other
 * through the question count, but only the value per question is stored. onGuncelle checks the
 * form and the ticks before it changes an entry, then counts saved and failed entries. A snapshot
 * of the texts and ticks decides whether closing asks first.
 */
#include "morvena/view/cevap/puan_guncelle_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/deger_sinirlari.h"

#include <QDebug>
#include <QLocale>

#include <cmath>

namespace {

std::optional<int64_t> puanGuncelleTamSayi(const QString& metin)
{
    bool tamam = false;
    // The whole text must be an integer, apart from spaces around it: " 12 " gives 12, while "",
    // "5a" and "2,5" give nothing.
    const qlonglong x = metin.trimmed().toLongLong(&tamam);
    return tamam ? std::optional<int64_t>(x) : std::nullopt;
}

}  // namespace

QString PuanGuncelleController::tamSayiKurali(const QString& metin)
{
    return puanGuncelleTamSayi(metin) ? QString() : DilGenel::inst().sayisalDegerGiriniz();
}

QString PuanGuncelleController::reelKurali(const QString& metin)
{
    const auto x = MatematikHelper::toDouble(metin);
    // NaN and infinity are rejected. The limit applies to the absolute value, so negative points
    // pass within the same bound.
    return x && std::isfinite(*x) && std::abs(*x) <= DegerSinirlari::enFazlaSoruPuani ? QString()
                                                                                   : DilGenel::inst().sayisalDegerGiriniz();
}

QString PuanGuncelleController::sonSoruKurali(const QString& metin) const
{
    const auto ilk = puanGuncelleTamSayi(ilkSoru.metin());
    const auto son = puanGuncelleTamSayi(metin);
    // Complains only when both ends can be read; unreadable text is left to each field's own rule.
    // Equal ends are valid and mean a single question.
    return ilk && son && *son < *ilk ? DilGenel::inst().sayisalDegerGiriniz() : QString();
}

std::optional<int64_t> PuanGuncelleController::aralikSayisi() const
{
    const auto ilk = puanGuncelleTamSayi(ilkSoru.metin());
    const auto son = puanGuncelleTamSayi(sonSoru.metin());
    if (!ilk || !son || *son < *ilk)
        return std::nullopt;
    // Both ends count: 5 to 10 is 6 questions. The result is therefore at least 1.
    return *son - *ilk + 1;
}

QString PuanGuncelleController::reelYaz(double deger)
{
    // Gives the fewest digits that read back as the same double. A whole number gets ".0", so 15
    // becomes "15.0", while exponent forms such as "1e+20" are left alone.
    QString s = QString::number(deger, 'g', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

bool PuanGuncelleController::yuklendi()
{
    const auto* a = argumentAs<PuanGuncelleControllerArgument>();
    if (!a || !a->cevapServis) {
        hata = QStringLiteral("PuanGuncelleController arguments error");
        qWarning() << hata;
        return false;
    }
    cevapServis = a->cevapServis;
    for (const AdDeger& d : cevapServis->dersSecenekleri)
        dersler.emplace_back(d.ad, d.deger, false);
    for (const AdDeger& k : cevapServis->kitapcikListe)
        kitapciklar.emplace_back(k.ad, k.deger, false);
    // Must follow the filling of both lists, because girdiler adds a mark for each option; an
    // earlier snapshot would look like an unsaved change.
    _saklananlar = girdiler();
    emit seceneklerHazir();
    return true;
}

QStringList PuanGuncelleController::girdiler() const
{
    QStringList l{ilkSoru.metin(), sonSoru.metin(), tekSoruPuani.metin(), toplamPuan.metin()};
    QString isaretler;
    // Courses come first, then booklets: with two of each and only the second course ticked, the
    // marks are "0100".
    for (const auto* liste : {&dersler, &kitapciklar})
        for (const AdDeger& x : *liste)
            isaretler += x.isSecildi ? QLatin1Char('1') : QLatin1Char('0');
    l << isaretler;
    return l;
}

void PuanGuncelleController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

void PuanGuncelleController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    // Pops only while this screen is on top. The flag is never reset, so one successful save
    // counts even if a later attempt fails.
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(isGuncellendi);
}

void PuanGuncelleController::soruSayisinaGoreHesapla()
{
    const auto sayi = aralikSayisi();
    const auto puan = MatematikHelper::toDouble(tekSoruPuani.metin());
    if (!sayi || !puan)
        return;
    // Questions 5 to 10 at 2.5 points each give 6 * 2.5, written as "15.0".
    toplamPuan.yaz(reelYaz(double(*sayi) * *puan));
}

void PuanGuncelleController::toplamSoruyaGoreHesapla()
{
    const auto sayi = aralikSayisi();
    const auto toplam = MatematikHelper::toDouble(toplamPuan.metin());
    if (!sayi || !toplam)
        return;
    // The count is never zero here, as aralikSayisi gives nothing for a reversed range. A total of
    // 20 over 3 questions is written as "6.666666666666667".
    tekSoruPuani.yaz(reelYaz(*toplam / double(*sayi)));
}

QCoro::Task<bool> PuanGuncelleController::onGuncelle()
{
    const DilGenel& dil = DilGenel::inst();
    if (!cevapServis)
        co_return false;
    // The total is left out of the check, because it only helps to work out the value per question
    // and is not stored.
    if (!formuDogrula({&ilkSoru, &sonSoru, &tekSoruPuani})) {
        ServisBildirim::uyari(dil.gerekliAlanlariDoldurunuz());
        co_return false;
    }
    // These three can be dereferenced because the rules just checked accept only readable numbers.
    const int64_t ilk = *puanGuncelleTamSayi(ilkSoru.metin());
    const int64_t son = *puanGuncelleTamSayi(sonSoru.metin());
    const double puan = *MatematikHelper::toDouble(tekSoruPuani.metin());
    auto secilenler = [](const std::vector<AdDeger>& l) {
        std::vector<int64_t> s;
        for (const AdDeger& x : l)
            if (x.isSecildi)
                s.push_back(x.deger.toLongLong());
        return s;
    };
    // Without course options the single id 0 stands in, so an empty list can only mean that
    // options exist and none is ticked. Booklets follow the same rule.
    std::vector<int64_t> dersIdleri = dersler.empty() ? std::vector<int64_t>{0} : secilenler(dersler);
    if (dersIdleri.empty()) {
        ServisBildirim::uyari(dil.itemSecmediniz(Dil::inst().ders()));
        co_return false;
    }
    std::vector<int64_t> kitapcikIdleri = kitapciklar.empty() ? std::vector<int64_t>{0} : secilenler(kitapciklar);
    if (kitapcikIdleri.empty()) {
        ServisBildirim::uyari(dil.itemSecmediniz(Dil::inst().kitapcik()));
        co_return false;
    }
    // Keeps the cache alive across the waits in the loop.
    std::shared_ptr<CevapServis> servis = cevapServis;
    int kaydedilen = 0;
    int basarisiz = 0;
    for (int64_t ders : dersIdleri) {
        for (int64_t kitapcik : kitapcikIdleri) {
            // An exception ends only the current pair of course and booklet: it counts as one
            // failure, the pair's remaining entries are skipped, and the loop goes on with the
            // next pair.
            try {
                for (const auto& x : servis->getCevapAnahtari(ders, kitapcik)) {
                    // Cancelled and wrong-answer entries keep their points.
                    if (x->h == -1 || x->h == -2 || x->f < ilk || x->f > son)
                        continue;
                    x->k = puan;
                    if (co_await servis->cevapKaydet(x))
                        ++kaydedilen;
                    else
                        ++basarisiz;
                }
            } catch (const std::exception& e) {
                ++basarisiz;
                qDebug() << "PuanGuncelleController->onGuncelle" << e.what();
            }
        }
    }
    // One saved entry is enough to make the current form the new baseline, even when others
    // failed.
    if (kaydedilen > 0) {
        isGuncellendi = true;
        _saklananlar = girdiler();
    }
    if (basarisiz > 0)
        ServisBildirim::uyari(dil.itemGuncellenemedi(dil.puan()));
    else
        ServisBildirim::olumlu(dil.itemGuncellendi(dil.puan()));
    co_return kaydedilen > 0;
}

void PuanGuncelleController::onClose()
{
    ilkSoru.birak();
    sonSoru.birak();
    tekSoruPuani.birak();
    toplamPuan.birak();
}
