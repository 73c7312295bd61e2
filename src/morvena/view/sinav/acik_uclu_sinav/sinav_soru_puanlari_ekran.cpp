/*
 * Shows one field per question and passes typing on to the controller. The constructor lays out an
 * empty scrolling body; the rows follow when `yuklendiMi` turns true, since the number of
 * questions is unknown before that. `_satirlar` keeps each field with its message label, so that a
 * refused confirm can refresh the messages together.
 */
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SinavSoruPuanlariEkran::SinavSoruPuanlariEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<SinavSoruPuanlariController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* tamam = ekran_parcalari::metinDugme(dil.tamam(), [this] { _c->onTamam(); }, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {tamam};
    sutun->addWidget(new AppBarOzel(new QLabel(dil.puanlar(), this), s, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    // Keeps the scroll area itself out of the Tab order, so the keys go from field to field.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* icerik = new QWidget;
    _govde = new QVBoxLayout(icerik);
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);
    // The empty check keeps a repeated notification from adding a second set of rows.
    _c->yuklendiMi.bagla(this, [this](bool y) {
        if (y && _satirlar.empty())
            satirlariKur();
    });
    // Valid rows get an empty text here, which also clears an older message.
    _c->hatalariGoster.bagla(this, [this](int) {
        for (auto& [soru, satir] : _satirlar)
            satir.second->setText(_c->puanHatasi(soru));
    });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
}

void SinavSoruPuanlariEkran::satirlariKur()
{
    auto* form = new QWidget;
    auto* fs = new QVBoxLayout(form);
    // The pattern lets no minus sign through but accepts an empty field, which the controller
    // stores as 0. One validator serves all the fields.
    auto* rakam = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    QLineEdit* ilk = nullptr;
    // The map is ordered by key, so the rows follow the question numbers.
    for (const auto& [soru, puan] : _c->puanlar) {
        const QString etiketMetni = SinavSoruPuanlariController::etiket(soru);
        auto* etiket = new QLabel(etiketMetni, form);
        auto* alan = new QLineEdit(QString::number(puan), form);
        alan->setObjectName(QStringLiteral("puan_%1").arg(soru));
        alan->setValidator(rakam);
        alan->setInputMethodHints(Qt::ImhDigitsOnly);
        alan->setAccessibleName(etiketMetni);
        etiket->setBuddy(alan);
        auto* mesaj = new QLabel(form);
        mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        // A plain copy for the lambda: C++17 does not allow capturing a structured binding, and a
        // reference would depend on the map entry staying alive.
        const int64_t q = soru;
        connect(alan, &QLineEdit::textEdited, this, [this, q, mesaj](const QString& m) {
            _c->onPuanDegisti(q, m);
            mesaj->setText(_c->puanHatasi(q));
        });
        fs->addWidget(etiket);
        fs->addWidget(alan);
        fs->addWidget(mesaj);
        _satirlar[soru] = {alan, mesaj};
        if (!ilk)
            ilk = alan;
    }
    _govde->addWidget(new Cerceve(_c->sinav.c, form, nullptr, false));
    _govde->addStretch(1);
    // `ilk` stays null when the exam has no questions, and then no focus is set.
    if (ilk)
        ilk->setFocus();
}

// Gives null for an unknown question number and also before the rows are built, so callers must
// check.
QLineEdit* SinavSoruPuanlariEkran::alan(int64_t soru) const
{
    const auto i = _satirlar.find(soru);
    return i == _satirlar.end() ? nullptr : i->second.first;
}

QLabel* SinavSoruPuanlariEkran::mesaj(int64_t soru) const
{
    const auto i = _satirlar.find(soru);
    return i == _satirlar.end() ? nullptr : i->second.second;
}
