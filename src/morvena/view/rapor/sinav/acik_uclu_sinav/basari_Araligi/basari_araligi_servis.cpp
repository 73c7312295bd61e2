/*
 * Keeps a list of labelled score ranges in the preferences store, lets the user change it through
 * dialogs, and turns scores into labels and summary rows. Each range is stored as one JSON text
 * inside a string list; loading parses the texts, drops the unreadable ones and sorts the rest.
 * The changing methods make sure the list is loaded, alter the vector in memory and then write the
 * whole list back. The edit dialog hands its input to the add or update method. The summary table
 * classifies scores through the same lookup that serves a single score.
 */
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace sinav::acik_uclu_sinav {

namespace {
// Labels are compared through this key, so " Pass " and "pass" count as the same range.
QString basariAraligiAnahtar(const QString& ad) { return ad.trimmed().toLower(); }

// Reads a whole number leniently: an integer is taken as it is, a fraction is rounded (84.5 gives
// 85), and a missing key or another type gives 0.
int64_t basariAraligiTamsayi(const nlohmann::ordered_json& j, const char* ad)
{
    const auto it = j.find(ad);
    if (it == j.end())
        return 0;
    if (it->is_number_integer())
        return it->get<int64_t>();
    // The finite check comes first because rounding an infinite or NaN value to an integer has no
    // defined result.
    if (it->is_number() && std::isfinite(it->get<double>()))
        return int64_t(std::llround(it->get<double>()));
    return 0;
}

// The three fields of the edit dialog, shared by the dialog's control and its caller.
struct BasariAraligiAlanlar {
    // The bounds stay text while the dialog is in use and become numbers after it is accepted.
    QString alt;
    QString ust;
    QString ad;
};

// Empty text, and digits too large for 64 bits, fail the conversion and give 0.
int64_t basariAraligiOku(const QString& metin)
{
    bool ok = false;
    const qlonglong v = metin.trimmed().toLongLong(&ok);
    return ok ? int64_t(v) : 0;
}

// Builds the three labelled inputs from the shared fields and writes every keystroke back to them,
// so the caller reads the result from the fields and never needs the widget, which may be gone
// once the dialog closes.
QWidget* basariAraligiAlanlarWidget(QWidget* ebeveyn, std::shared_ptr<BasariAraligiAlanlar> alanlar)
{
    const DilGenel& g = DilGenel::inst();
    auto* kutu = new QWidget(ebeveyn);
    auto* duzen = new QVBoxLayout(kutu);
    duzen->setContentsMargins(0, 0, 0, 0);
    // The member pointer tells this one helper which field an input reads from and writes to.
    auto alan = [&](const QString& ad, const QString& etiket, QString BasariAraligiAlanlar::*uye, bool rakam) {
        auto* l = new QLabel(etiket, kutu);
        auto* e = new QLineEdit((*alanlar).*uye, kutu);
        e->setObjectName(ad);
        e->setAccessibleName(etiket);
        e->setFocusPolicy(Qt::StrongFocus);
        l->setBuddy(e);
        if (rakam) {
            // The pattern accepts digits and empty text, so a minus sign cannot be typed and a
            // bound entered here is never negative.
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            e->setInputMethodHints(Qt::ImhDigitsOnly);
        }
        // The handler holds its own share of the fields, which keeps them alive as long as the
        // input can still report a change.
        QObject::connect(e, &QLineEdit::textChanged, e, [alanlar, uye](const QString& t) { (*alanlar).*uye = t; });
        duzen->addWidget(l);
        duzen->addWidget(e);
    };
    alan(QStringLiteral("alt"), g.minimumItem(g.puan()), &BasariAraligiAlanlar::alt, true);
    alan(QStringLiteral("ust"), g.maksimumItem(g.puan()), &BasariAraligiAlanlar::ust, true);
    alan(QStringLiteral("ad"), g.ad(), &BasariAraligiAlanlar::ad, false);
    return kutu;
}
}

QString BasariAraligiData::toJsonText() const
{
    // The ordered JSON type writes the keys in insertion order: a, b, c.
    nlohmann::ordered_json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c.toStdString();
    return QString::fromStdString(j.dump());
}

// Gives nothing when the text is not valid JSON or is not an object. An object with missing keys
// is still accepted and keeps the defaults for them.
std::optional<BasariAraligiData> BasariAraligiData::fromJsonText(const QString& metin)
{
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(metin.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!j.is_object())
        return std::nullopt;
    BasariAraligiData d;
    d.a = basariAraligiTamsayi(j, "a");
    d.b = basariAraligiTamsayi(j, "b");
    if (const auto it = j.find("c"); it != j.end() && it->is_string())
        d.c = QString::fromStdString(it->get<std::string>());
    return d;
}

BasariAraligiServis& BasariAraligiServis::inst()
{
    static BasariAraligiServis servis;
    return servis;
}

void BasariAraligiServis::yukle()
{
    basariAraliklari.clear();
    // Set before the store is read, so an absent or unreadable value also counts as loaded and
    // first use does not try again.
    _yuklendi = true;
    const std::optional<QStringList> liste = TercihDeposu::getStringList(anahtar);
    if (!liste) {
        // A plain string under the key means something is stored that cannot be read as a list,
        // which is logged. An absent key is the normal first run and stays silent.
        if (TercihDeposu::getString(anahtar))
            ServisBildirim::log(QStringLiteral("unreadable success ranges"), QStringLiteral("BasariAraligiServis->listele"));
        return;
    }
    for (const QString& metin : *liste) {
        if (auto d = BasariAraligiData::fromJsonText(metin))
            basariAraliklari.push_back(std::move(*d));
        else
            ServisBildirim::log(QStringLiteral("unreadable success range skipped"),
                                QStringLiteral("BasariAraligiServis->listele"));
    }
    // The stable sort keeps ranges with the same low bound in their stored order. That order
    // matters, because a score takes the label of the first range that holds it.
    std::stable_sort(basariAraliklari.begin(), basariAraliklari.end(),
                     [](const BasariAraligiData& x, const BasariAraligiData& y) { return x.a < y.a; });
}

// Nothing is awaited in here, so the list is already reloaded when the call returns its task.
QCoro::Task<bool> BasariAraligiServis::listele()
{
    yukle();
    co_return true;
}

void BasariAraligiServis::ilkKullanimdaYukle()
{
    if (!_yuklendi)
        yukle();
}

void BasariAraligiServis::_sifirla()
{
    basariAraliklari.clear();
    _yuklendi = false;
}

// The index holds only until the list changes, so callers look it up right before they use it.
std::optional<size_t> BasariAraligiServis::_indis(const QString& ad) const
{
    const QString k = basariAraligiAnahtar(ad);
    for (size_t i = 0; i < basariAraliklari.size(); ++i)
        if (basariAraligiAnahtar(basariAraliklari[i].c) == k)
            return i;
    return std::nullopt;
}

std::optional<BasariAraligiData> BasariAraligiServis::getirFromAd(const QString& ad) const
{
    if (const auto i = _indis(ad))
        return basariAraliklari[*i];
    return std::nullopt;
}

bool BasariAraligiServis::_yaz()
{
    QStringList l;
    for (const BasariAraligiData& d : basariAraliklari)
        l << d.toJsonText();
    const bool ok = TercihDeposu::setStringList(anahtar, l);
    if (!ok)
        ServisBildirim::log(QStringLiteral("success ranges not stored"), QStringLiteral("BasariAraligiServis->_yaz"));
    return ok;
}

QCoro::Task<bool> BasariAraligiServis::ekle(BasariAraligiData aralik)
{
    ilkKullanimdaYukle();
    // The duplicate check needs a loaded list; against an unloaded one each label would look new,
    // and the write would replace the stored ranges.
    if (_indis(aralik.c)) {
        ServisBildirim::uyari(DilGenel::inst().itemZatenMevcut(QLatin1Char('"') + yazilanAd(aralik.c) + QLatin1Char('"')));
        co_return false;
    }
    basariAraliklari.push_back(std::move(aralik));
    SesHelper::olumlu();
    co_return _yaz();
}

QCoro::Task<bool> BasariAraligiServis::guncelle(BasariAraligiData aralik)
{
    ilkKullanimdaYukle();
    const auto i = _indis(aralik.c);
    // An unknown label goes through the add path, which also plays the sound and writes the list.
    if (!i) {
        auto t = ekle(std::move(aralik));
        co_return co_await t;
    }
    basariAraliklari.erase(basariAraliklari.begin() + std::ptrdiff_t(*i));
    basariAraliklari.push_back(std::move(aralik));
    SesHelper::olumlu();
    co_return _yaz();
}

QCoro::Task<bool> BasariAraligiServis::sil(BasariAraligiData aralik)
{
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = g.itemSilinecek(QLatin1Char('"') + yazilanAd(aralik.c) + QLatin1Char('"')) + QStringLiteral("\n\n") +
              g.devamEtmekIstediginizdenEminMisiniz();
    s.olumsuzYazi = g.iptal();
    s.olumluYazi = g.sil();
    s.yikici = true;
    // The list is searched after the answer, not before, because it may have been reloaded or
    // changed while the question was open.
    auto onay = Dialoglar::goster(s);
    if (!co_await onay)
        co_return false;
    ilkKullanimdaYukle();
    // The entry equal in bounds and label goes first. The label search that follows also finds a
    // range whose bounds have changed since the caller took its copy.
    if (auto it = std::find(basariAraliklari.begin(), basariAraliklari.end(), aralik); it != basariAraliklari.end())
        basariAraliklari.erase(it);
    if (const auto i = _indis(aralik.c))
        basariAraliklari.erase(basariAraliklari.begin() + std::ptrdiff_t(*i));
    SesHelper::silindi();
    co_return _yaz();
}

// Shows the dialog in a loop. In add mode a stored range empties the fields for the next one,
// while a refused one leaves the typed text in place for correction. Closing returns true if at
// least one range was added, and false for an edit that was not accepted.
QCoro::Task<bool> BasariAraligiServis::editDialog(bool isEkle, std::optional<BasariAraligiData> basariAraligiData)
{
    const DilGenel& g = DilGenel::inst();
    // The fields live outside the loop, so each newly built dialog starts from what was typed
    // before.
    auto alanlar = std::make_shared<BasariAraligiAlanlar>();
    if (basariAraligiData) {
        alanlar->alt = QString::number(basariAraligiData->a);
        alanlar->ust = QString::number(basariAraligiData->b);
        alanlar->ad = basariAraligiData->c;
    }
    bool eklendi = false;
    while (true) {
        DialogIstek istek;
        istek.tur = DialogIstek::Tur::onay;
        istek.baslik = basariAraligiData ? basariAraligiData->c : Dil::inst().basariAraligi();
        istek.onayMetni = g.kaydet();
        istek.iptalMetni = g.kapat();
        istek.sadeceVerilenDugmeler = true;
        istek.iptalEdilebilir = true;
        istek.detay = [alanlar](QWidget* ebeveyn) { return basariAraligiAlanlarWidget(ebeveyn, alanlar); };
        auto t = DialogSunucu::aktif().goster(std::move(istek));
        const DialogCevap cevap = co_await t;
        if (!cevap.kabul)
            co_return eklendi;
        BasariAraligiData yeni;
        yeni.a = basariAraligiOku(alanlar->alt);
        yeni.b = basariAraligiOku(alanlar->ust);
        yeni.c = alanlar->ad;
        if (isEkle) {
            auto e = ekle(yeni);
            if (co_await e) {
                eklendi = true;
                *alanlar = {};
            }
            // Add mode leaves the loop only through the cancel branch above.
            continue;
        }
        auto u = guncelle(yeni);
        co_await u;
        co_return true;
    }
}

QString BasariAraligiServis::getBasariDurumu(double puan)
{
    ilkKullanimdaYukle();
    // Scores are matched as whole numbers: with ranges 50-84 and 85-100, 84.5 becomes 85 and falls
    // in the upper one, while 84.4 becomes 84. A score that is not finite is treated as 0.
    const int64_t p = std::isfinite(puan) ? int64_t(std::llround(puan)) : 0;
    // Where ranges overlap, the earlier one in the list wins.
    for (const BasariAraligiData& d : basariAraliklari)
        if (d.a <= p && d.b >= p)
            return d.c;
    return DilGenel::inst().tanimsiz();
}

// For scores 90, 70 and 40 with ranges 85-100 A and 50-84 B, A and B each get count 1 and 33
// percent. The 40 is counted under the text for undefined, which has no row of its own here, so
// the percentages need not add up to 100.
std::vector<QStringList> BasariAraligiServis::getBasariAraligiTablo(const std::vector<double>& puanlar, bool isYuzde)
{
    std::map<QString, int64_t> sayilar;
    for (double p : puanlar)
        ++sayilar[getBasariDurumu(p)];
    const double n = double(puanlar.size());
    std::vector<QStringList> satirlar;
    for (const BasariAraligiData& d : basariAraliklari) {
        const auto it = sayilar.find(d.c);
        const int64_t adet = it == sayilar.end() ? 0 : it->second;
        // Without scores the percentage is 0, which avoids dividing by zero.
        const int64_t yuzde = n > 0 ? int64_t(std::llround(100.0 * double(adet) / n)) : 0;
        satirlar.push_back({d.c, GenelAyar::inst().toStringDil(QString::number(adet)),
                            StringExtension::toYuzdeDil(GenelAyar::inst().toStringDil(QString::number(yuzde)), isYuzde)});
    }
    return satirlar;
}

}
