/*
 * Sorts the results of a batch reading into groups and runs the actions on them. Loading takes the
 * argument, fills the group vectors in one go and then raises the version counter, which is what
 * tells a bound screen to rebuild. Editing and deleting go through the paper service or the
 * navigation, unless a hook in the shared set of connections replaces that step. A separate index
 * pages through the unreadable sheets.
 */
#include "morvena/view/kamera/toplu_okuma_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"

#include <QDebug>
#include <QDialog>
#include <QLabel>

#include <stdexcept>

namespace kamera {

// One set for the whole process, made on the first call and shared by every controller. A hook
// that is set stays in force until it is cleared; an empty one means the default path is taken.
TopluOkumaController::Baglantilar& TopluOkumaController::baglantilar()
{
    static Baglantilar b;
    return b;
}

void TopluOkumaController::onReady()
{
    // The controller comes in as a parameter, not a capture: parameters are copied into the
    // coroutine frame, while captures would die with the temporary lambda at the first suspension.
    // The catch is needed because nobody awaits this task, so the exception from a wrong argument
    // would otherwise go unseen.
    [](TopluOkumaController* c) -> QCoro::Task<void> {
        try {
            co_await c->yuklendi();
        } catch (const std::exception& e) {
            qDebug() << e.what();
        }
    }(this);
}

QCoro::Task<void> TopluOkumaController::yuklendi()
{
    const auto* arg = argumentAs<TopluOkumaControllerArgument>();
    if (!arg || !arg->kagitServis) {
        if (baglantilar().ekraniKapat)
            baglantilar().ekraniKapat({});
        else
            Navigasyon::instance().pop();
        throw std::runtime_error("TopluOkumaControllerArgument seçilmedi");
    }
    kagitServis = arg->kagitServis;
    std::vector<KagitPtr> eklenen;
    std::vector<OptikOkumaSonuc> eklenemeyen, coklu, kirisik, okunamayan;
    for (const auto& s : arg->sonuclar) {
        switch (s.durum) {
        // A sheet still waiting counts as unreadable, so it shows up in the pager instead of
        // vanishing.
        case OkunmaDurumType::bekleniyor:
        case OkunmaDurumType::okunamadi: okunamayan.push_back(s); break;
        case OkunmaDurumType::okundu:
            // A result marked as read but carrying no paper joins no group; the same holds for the
            // not-added state below.
            if (s.kagit)
                eklenen.push_back(s.kagit);
            break;
        case OkunmaDurumType::eklenemedi:
            if (s.kagit)
                eklenemeyen.push_back(s);
            break;
        case OkunmaDurumType::kirisik: kirisik.push_back(s); break;
        case OkunmaDurumType::ciftISaretli: coklu.push_back(s); break;
        }
    }
    // Must be worked out before the moves below empty the local vectors. Crumpled and multiply
    // marked sheets do not hold the warning back: two unreadable and one crumpled sheet still
    // raise it, while one added paper is enough to prevent it.
    const bool uyar = eklenen.empty() && eklenemeyen.empty() && !okunamayan.empty();
    _eklenenler = std::move(eklenen);
    _eklenemeyenler = std::move(eklenemeyen);
    _cokluIsaretliler = std::move(coklu);
    _kirisikler = std::move(kirisik);
    _okunamayanlar = std::move(okunamayan);
    // Raised after the last group is in place, so a listener never sees a mix of old and new
    // groups.
    gruplarSurum.set(gruplarSurum() + 1);
    if (uyar)
        hirbiriOkunamadiUyari();
    co_return;
}

// Loading starts this without awaiting it, so the groups are usable while the dialog is open. For
// the same reason a failure of the dialog is logged and answered with false instead of being
// thrown. Without a service or an answer service the link is built from a default form.
QCoro::Task<bool> TopluOkumaController::hirbiriOkunamadiUyari()
{
    Dialoglar::Secenek s;
    s.baslik = DilGenel::inst().uyari();
    const OptikFormEntity form =
        kagitServis && kagitServis->cevapServis ? kagitServis->cevapServis->optikForm : OptikFormEntity();
    s.mesaj = Dil::inst().hataliOptikFormOkutuluyorOgretici() + QStringLiteral("\n\n");
    // The link under the message closes the dialog and opens the form's preview.
    s.mesajDetay = [form](QWidget* ebeveyn) -> QWidget* {
        const QString yazi = form.c + QLatin1Char(' ') + DilGenel::inst().onizleme();
        auto* link = new QLabel(ebeveyn);
        link->setObjectName(QStringLiteral("onizlemeLink"));
        link->setTextFormat(Qt::RichText);
        // The label is rich text, so the form's name is escaped; otherwise a less-than sign in it
        // would be read as a tag.
        link->setText(QStringLiteral("<a href=\"#\" style=\"color:#2196F3\">%1</a>").arg(yazi.toHtmlEscaped()));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setFocusPolicy(Qt::StrongFocus);
        link->setAccessibleName(yazi);
        link->setCursor(Qt::PointingHandCursor);
        link->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        // The form is captured by value because the click comes long after the function that built
        // the link has returned. The dialog is rejected before the preview is pushed.
        QObject::connect(link, &QLabel::linkActivated, link, [link, form] {
            if (auto* d = qobject_cast<QDialog*>(link->window()))
                d->reject();
            Navigasyon::instance().overlaylariKapat();
            if (baglantilar().onizlemeAc)
                baglantilar().onizlemeAc(form);
            else
                Navigasyon::instance().push(optik_form::OnizlemeController::rota, optik_form::OnizlemeControllerArgument{form});
        });
        return link;
    };
    s.barrierDismissible = true;
    try {
        co_return co_await Dialoglar::goster(s);
    } catch (const std::exception& e) {
        qDebug() << e.what();
        co_return false;
    }
}

// Stops at the last sheet instead of wrapping: with three sheets index 2 stays 2, and an index
// left too high by a longer list falls back to 2. With no sheets it becomes 0, never -1.
void TopluOkumaController::okunamayanIleri()
{
    const int n = static_cast<int>(okunamayanlar().size());
    okunamayanIndex.set(okunamayanIndex() + 1 < n ? okunamayanIndex() + 1 : std::max(0, n - 1));
}

void TopluOkumaController::okunamayanGeri() { okunamayanIndex.set(okunamayanIndex() > 0 ? okunamayanIndex() - 1 : 0); }

std::vector<KagitPtr> TopluOkumaController::getKagitlar(const std::vector<OptikOkumaSonuc>& sonuclar)
{
    std::vector<KagitPtr> r;
    for (const auto& s : sonuclar)
        if (s.kagit)
            r.push_back(s.kagit);
    return r;
}

QCoro::Task<void> TopluOkumaController::kagitlariIncele(std::vector<KagitPtr> kagitlar)
{
    if (baglantilar().duzenle) {
        // The papers are moved into the hook, so the return below must stay: going on would open
        // the default editor with an emptied list.
        co_await baglantilar().duzenle(std::move(kagitlar), kagitServis);
        co_return;
    }
    KagitEditControllerArgument a;
    a.kagitlar = std::move(kagitlar);
    a.kagitServis = kagitServis;
    a.isYeniIleDevamEt = true;
    a.isUyariDialogGoster = false;
    a.isIcerikEkrani = true;
    co_await Navigasyon::instance().pushBekle(QString::fromLatin1(KagitEditControllerArgument::rota), a);
}

QCoro::Task<void> TopluOkumaController::grubuIncele(const std::vector<OptikOkumaSonuc>& grup)
{
    // The group is a reference to the caller's vector and is read just here, before the first
    // suspension; from then on the coroutine works on its own list of papers.
    auto kagitlar = getKagitlar(grup);
    if (kagitlar.empty()) {
        const QString metin = DilGenel::inst().itemBulunamadi(Dil::inst().kagit());
        if (baglantilar().uyariGoster)
            baglantilar().uyariGoster(metin);
        else
            Bildirim::uyari(metin);
        co_return;
    }
    co_await kagitlariIncele(std::move(kagitlar));
}

QCoro::Task<void> TopluOkumaController::hepsiniSil()
{
    // A copy, so the list handed over does not depend on the member while the deletion is awaited.
    // The member is cleared only after a true answer; on false the group and the screen stay as
    // they were.
    const auto liste = eklenenler();
    const bool tamam = baglantilar().silToplu ? co_await baglantilar().silToplu(liste)
                                              : co_await kagitServis->silToplu(liste);
    if (tamam) {
        _eklenenler.clear();
        gruplarSurum.set(gruplarSurum() + 1);
    }
}

}
