#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/io/helper/log_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QFile>
#include <QImage>

namespace {
// The form of the exam with the paper's student written in; the blank form is drawn once per call.
std::optional<QByteArray> kagitServisFormResmi(const OptikFormEntity& form, const KagitEntity& kagit)
{
    if (form.alanlar.empty())
        return std::nullopt;
    const std::unique_ptr<KoordinatForm> kf = KoordinatForm::getInstance(form);
    if (!kf)
        return std::nullopt;
    const std::optional<QByteArray> bos =
        ResimOlusturucu::formImageTekil(*kf, 2, false, QColor(Qt::black), true, false);
    if (!bos)
        return std::nullopt;
    const QImage bosResim = QImage::fromData(*bos);
    if (bosResim.isNull())
        return std::nullopt;
    OgrenciEntity ogrenci;
    ogrenci.d = kagit.d;
    ogrenci.e = kagit.getNumara().value_or(0);
    ogrenci.f = kagit.e;
    return ResimOlusturucu::formImageOgrenci(*kf, bosResim, ogrenci, false, int(kagit.g));
}
}

QCoro::Task<std::optional<QByteArray>> KagitServis::getKagitResim(bool isFotograf, KagitEntity kagit) const
{
    if (!isFotograf) {
        try {
            co_return kagitServisFormResmi(cevapServis->optikForm, kagit);
        } catch (const std::exception& e) {
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("KagitServis->getKagitResim"));
            co_return std::nullopt;
        }
    }
    const std::optional<QString> yol = getKagitResimYol(kagit);
    if (!yol)
        co_return std::nullopt;
    QFile f(*yol);
    if (!f.exists())
        co_return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        LogHelper::inst().ekle(f.errorString(), QStringLiteral("KagitServis->getKagitResim"));
        co_return std::nullopt;
    }
    QByteArray bayt = f.readAll();
    if (bayt.isEmpty())
        co_return std::nullopt;
    co_return bayt;
}
