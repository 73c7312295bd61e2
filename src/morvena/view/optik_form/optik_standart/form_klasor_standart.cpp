/*
 * Files built-in forms into folders, working on copies of the folder and item tables that init
 * loads. Each successful insert is added to those copies too, so later forms of the same run see
 * it without another query; init must therefore come first.
 */
#include "morvena/view/optik_form/optik_standart/form_klasor_standart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QColor>

QCoro::Task<void> FormKlasorStandart::init()
{
    _klasorler = Veritabani::inst().formKlasor().listele(false);
    _itemler = Veritabani::inst().formKlasorItem().listele(false);
    co_return;
}

std::optional<FormKlasorEntity> FormKlasorStandart::_getKlasorFromAd(const QString& ad) const
{
    // Both sides are lowered, so "STANDART" finds a folder named "standart" and no second one is
    // made.
    const QString aranan = ad.toLower();
    for (const auto& k : _klasorler)
        if (k.c.toLower() == aranan)
            return k;
    return std::nullopt;
}

std::optional<FormKlasorItemEntity> FormKlasorStandart::_getKlasorItemFromUid(int64_t formUid) const
{
    for (const auto& i : _itemler)
        if (i.d == formUid)
            return i;
    return std::nullopt;
}

// Unlike the folder lookup, this comparison is case-sensitive, and most names come from the
// current language.
std::optional<QColor> FormKlasorStandart::standartRenk(const QString& ad)
{
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    if (ad == genel.standart())
        return QColor(255, 152, 0);
    if (ad == genel.gelismis())
        return QColor(3, 169, 244);
    if (ad == dil.sayisalCevap())
        return QColor(124, 77, 255);
    if (ad == QStringLiteral("Deneme Sınavı") || ad == dil.denemeSinavi())
        return QColor(139, 195, 74);
    if (ad == genel.ozel())
        return QColor(121, 85, 72);
    if (ad == QStringLiteral("Bursluluk"))
        return QColor(255, 87, 34);
    return std::nullopt;
}

QCoro::Task<bool> FormKlasorStandart::formKlasorYoksaEkle(const OptikFormEntity& form, QString klasorAd)
{
    // A form found in any folder stays there; klasorAd is then ignored, which respects a form that
    // was moved.
    if (_getKlasorItemFromUid(form.a))
        co_return true;
    auto klasor = _getKlasorFromAd(klasorAd);
    if (!klasor) {
        FormKlasorEntity yeni;
        yeni.c = klasorAd;
        if (const auto renk = standartRenk(klasorAd))
            yeni.setRenk(renk);
        if (!Veritabani::inst().formKlasor().ekle(yeni))
            co_return false;
        // Remembered only after the insert succeeded, so the next form with this folder name
        // reuses it.
        _klasorler.push_back(yeni);
        klasor = yeni;
    }
    FormKlasorItemEntity item;
    // The item links the folder's a to the form's a, the value _getKlasorItemFromUid searches by.
    item.c = klasor->a;
    item.d = form.a;
    if (!Veritabani::inst().formKlasorItem().ekle(item))
        co_return false;
    _itemler.push_back(item);
    co_return true;
}
