/*
 * Filters and orders the tutorial records for a search text, and runs that listing for the
 * controllers derived from the base class. The base's listele() takes the current text, gets a
 * finished listing from oku(), moves it into the public lists and then emits listelendi, so the
 * lists are complete when the signal arrives. aramayiDinle() sends each later change of the text
 * down the same path and reports it to the analytics.
 */
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"

#include "arayuz/io/helper/firebase_helper.h"
#include "arayuz/io/servis/cihaz/surum_data.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <algorithm>
#include <exception>

bool OgreticiListeleme::isSurumVar(const QString& surum)
{
    // Compares with the ASCII range, so digits of other scripts do not count: "6.1" passes, "beta"
    // and an empty text do not.
    return std::any_of(surum.begin(), surum.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool OgreticiListeleme::isUygulamadanYeni(const QString& uygulamaSurum, const QString& ogreticiSurum)
{
    // A side without a digit gives false, so a tutorial with no usable version stays in the list.
    if (!isSurumVar(uygulamaSurum) || !isSurumVar(ogreticiSurum))
        return false;
    return SurumData::isYeniSurumVar(uygulamaSurum, ogreticiSurum);
}

bool OgreticiListeleme::isGrupEslesiyor(const OgreticiGrupEntity& grup, const QString& arama)
{
    return arama.isEmpty() || grup.c.toUpper().contains(arama.toUpper());
}

OgreticiListesi OgreticiListeleme::listele(std::vector<OgreticiEntity> ogreticiler,
                                           std::vector<OgreticiGrupEntity> gruplar, const QString& arama,
                                           const QString& uygulamaSurum, GrupSirasi sira)
{
    OgreticiListesi s;
    // QString's operator< compares UTF-16 code units: no collation by language.
    std::stable_sort(ogreticiler.begin(), ogreticiler.end(),
                     [](const OgreticiEntity& x, const OgreticiEntity& y) { return x.d < y.d; });
    std::vector<OgreticiPtr> p1;
    std::vector<OgreticiPtr> p34;
    for (auto& o : ogreticiler) {
        if (isUygulamadanYeni(uygulamaSurum, o.f))
            continue;
        if (!arama.isEmpty() && !o.isEslesiyor(arama))
            continue;
        // From here the record is read through p, because o has been moved from.
        auto p = std::make_shared<OgreticiEntity>(std::move(o));
        if (p->k == 1)
            p1.push_back(p);
        else if (p->k == 3 || p->k == 4)
            p34.push_back(p);
        // Kinds other than 1, 3 and 4 reach this list only. The popular lists point to the same
        // objects, not to copies.
        s.tum.push_back(std::move(p));
    }
    // Titles A (kind 1), B (kind 4) and C (kind 3) give B, C, A.
    s.populer = std::move(p34);
    s.populer.insert(s.populer.end(), p1.begin(), p1.end());

    if (sira == GrupSirasi::siraNo)
        std::stable_sort(gruplar.begin(), gruplar.end(),
                         [](const OgreticiGrupEntity& x, const OgreticiGrupEntity& y) { return x.d < y.d; });
    else
        std::stable_sort(gruplar.begin(), gruplar.end(),
                         [](const OgreticiGrupEntity& x, const OgreticiGrupEntity& y) { return x.c < y.c; });
    for (auto& g : gruplar)
        if (isGrupEslesiyor(g, arama))
            s.gruplar.push_back(std::move(g));
    return s;
}

void OgreticiListeControllerBase::listele()
{
    // A request during a listing is taken up by the loop below once the text has changed.
    if (_listeleniyor)
        return;
    _listeleniyor = true;
    QString listelenen;
    do {
        // Kept before the read, so the loop condition notices a text that changed while oku() ran.
        listelenen = arama();
        OgreticiListesi l;
        try {
            l = oku(listelenen);
        } catch (const std::exception& e) {
            ServisBildirim::log(QString::fromUtf8(e.what()), logKonumu());
            // A failed read empties the lists instead of leaving the previous results under a new
            // text.
            l = {};
        }
        gruplar = std::move(l.gruplar);
        populer = std::move(l.populer);
        tum = std::move(l.tum);
    } while (listelenen != arama());
    // Released before the signal, so a slot may start the next listing.
    _listeleniyor = false;
    ++_listelemeSayisi;
    emit listelendi();
}

void OgreticiListeControllerBase::aramayiDinle()
{
    // A second connection would list twice for each change.
    if (_dinleniyor)
        return;
    _dinleniyor = true;
    connect(&arama, &GozlenebilirTemel::degisti, this, [this] {
        listele();
        ogreticiAramasiniBildir(arama(), logKonumu());
    });
}

void ogreticiAramasiniBildir(const QString& arama, const QString& konum)
{
    if (arama.isEmpty())
        return;
    // Shared by all callers, so the first failure silences the later ones for every screen.
    static bool loglandi = false;
    try {
        FirebaseHelper::analytics().setUserProperty(QStringLiteral("asistanarama"), arama);
    } catch (const std::exception& e) {
        if (!loglandi) {
            loglandi = true;
            ServisBildirim::log(QString::fromUtf8(e.what()), konum);
        }
    }
}
