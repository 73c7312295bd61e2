/*
 * Keeps a map from question number to points, fills it with an even share and hands it back on
 * confirm. `yuklendi` must run first: it stores the exam and takes the snapshot in `_yuklenenler`
 * that later edits are compared with. Edits are accepted even when out of range; the check in
 * `onTamam` is what holds the screen open.
 */
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"

void SinavSoruPuanlariController::onReady()
{
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> SinavSoruPuanlariController::yuklendi()
{
    const auto* arg = argumentAs<SinavSoruPuanlariControllerArgument>();
    if (!arg) {
        LogHelper::inst().ekle(QStringLiteral("SinavSoruPuanlariControllerArgument arguments error"),
                               QStringLiteral("SinavSoruPuanlariController->yuklendi"));
        co_return;
    }
    sinav = arg->sinav;
    puanlar.clear();
    const int64_t h = sinav.h;
    // Integer division drops the remainder: 3 questions get 33 each, 99 together. With no
    // questions the loop does not run, so nothing is divided by zero.
    for (int64_t soru = 1; soru <= h; ++soru)
        puanlar[soru] = 100 / h;
    // The snapshot comes before `yuklendiMi`, whose observers build the fields from `puanlar`.
    _yuklenenler = puanlar;
    yuklendiMi.set(true);
}

void SinavSoruPuanlariController::onPuanDegisti(int64_t soru, const QString& metin)
{
    bool sayi = false;
    const qlonglong p = metin.trimmed().toLongLong(&sayi);
    // Text that is not a number, including an emptied field, counts as 0, so the entry stays in
    // the map.
    puanlar[soru] = sayi ? p : 0;
}

QString SinavSoruPuanlariController::puanHatasi(int64_t soru) const
{
    const auto i = puanlar.find(soru);
    if (i == puanlar.end() || i->second <= enFazlaPuan)
        return {};
    return DilGenel::inst().itemEnFazlaMiktarOlabilir(DilGenel::inst().puan(), QString::number(enFazlaPuan));
}

QString SinavSoruPuanlariController::etiket(int64_t soru)
{
    const QString soruMetni = SayiExtension::toInciDil(soru, Dil::inst().soru());
    if (GenelAyar::inst().isRtl())
        return DilGenel::inst().puan() + QLatin1Char(' ') + soruMetni;
    return soruMetni + QLatin1Char(' ') + DilGenel::inst().puan();
}

bool SinavSoruPuanlariController::onTamam()
{
    for (const auto& [soru, puan] : puanlar)
        if (puan < 0 || puan > enFazlaPuan) {
            // Counting up gives a new value for each refusal, so a second failed confirm is a
            // change as well.
            hatalariGoster.set(hatalariGoster() + 1);
            return false;
        }
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop(puanlar);
    return true;
}

void SinavSoruPuanlariController::onKapat()
{
    Dialoglar::degisiklikVarsaSorKapat(this, degisiklikVar(), [this] { ekrandanCik(); });
}

// Pops without a value, so the caller receives no points.
void SinavSoruPuanlariController::ekrandanCik()
{
    Navigasyon& nav = Navigasyon::instance();
    if (EkranBase* m = nav.mevcut(); m && m->controller() == this)
        nav.pop();
}
