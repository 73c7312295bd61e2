#include "arayuz/motor/dialog_sunucu.h"

#include "arayuz/motor/navigasyon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace {
std::shared_ptr<DialogSunucu>& aktifRef()
{
    static std::shared_ptr<DialogSunucu> sunucu = std::make_shared<SenaryoDialogSunucu>();
    return sunucu;
}
}

DialogSunucu& DialogSunucu::aktif()
{
    return *aktifRef();
}

void DialogSunucu::setAktif(std::shared_ptr<DialogSunucu> sunucu)
{
    aktifRef() = sunucu ? std::move(sunucu) : std::make_shared<SenaryoDialogSunucu>();
}

QCoro::Task<DialogCevap> SenaryoDialogSunucu::goster(DialogIstek istek)
{
    _istekler.push_back(std::move(istek));
    if (_cevaplar.empty())
        co_return DialogCevap{};
    DialogCevap cevap = std::move(_cevaplar.front());
    _cevaplar.pop_front();
    co_return cevap;
}

QCoro::Task<DialogCevap> QtDialogSunucu::goster(DialogIstek istek)
{
    QWidget* ebeveyn = nullptr;
    try {
        ebeveyn = Navigasyon::instance().baglam();
    } catch (const std::exception&) {
        ebeveyn = nullptr;
    }
    QPointer<QDialog> dialog = new QDialog(ebeveyn);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowTitle(istek.baslik);
    auto* duzen = new QVBoxLayout(dialog);
    if (!istek.mesaj.isEmpty()) {
        auto* etiket = new QLabel(istek.mesaj, dialog);
        etiket->setWordWrap(true);
        duzen->addWidget(etiket);
    }

    QLineEdit* giris = nullptr;
    std::vector<QAbstractButton*> secimler;
    if (istek.tur == DialogIstek::Tur::metinGiris || istek.tur == DialogIstek::Tur::sayiGiris) {
        giris = new QLineEdit(istek.metin, dialog);
        giris->setPlaceholderText(istek.ipucu);
        if (istek.tur == DialogIstek::Tur::sayiGiris)
            giris->setValidator(new QDoubleValidator(giris));
        duzen->addWidget(giris);
    } else if (istek.tur == DialogIstek::Tur::tekSecim || istek.tur == DialogIstek::Tur::cokluSecim) {
        auto* alan = new QScrollArea(dialog);
        auto* icerik = new QWidget(alan);
        auto* liste = new QVBoxLayout(icerik);
        auto* grup = new QButtonGroup(icerik);
        grup->setExclusive(istek.tur == DialogIstek::Tur::tekSecim);
        for (int i = 0; i < istek.secenekler.size(); ++i) {
            QAbstractButton* b = istek.tur == DialogIstek::Tur::tekSecim
                ? static_cast<QAbstractButton*>(new QRadioButton(istek.secenekler[i], icerik))
                : static_cast<QAbstractButton*>(new QCheckBox(istek.secenekler[i], icerik));
            b->setChecked(istek.secililer.contains(i));
            grup->addButton(b, i);
            liste->addWidget(b);
            secimler.push_back(b);
        }
        alan->setWidget(icerik);
        alan->setWidgetResizable(true);
        duzen->addWidget(alan);
    }

    auto* dugmeler = new QDialogButtonBox(dialog);
    if (istek.tur != DialogIstek::Tur::bilgi && istek.iptalEdilebilir)
        dugmeler->addButton(istek.iptalMetni.isEmpty() ? QStringLiteral("İptal") : istek.iptalMetni, QDialogButtonBox::RejectRole);
    dugmeler->addButton(istek.onayMetni.isEmpty() ? QStringLiteral("Tamam") : istek.onayMetni, QDialogButtonBox::AcceptRole);
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    duzen->addWidget(dugmeler);

    Navigasyon& nav = Navigasyon::instance();
    const int overlay = nav.overlayEkle([dialog] {
        if (dialog)
            dialog->reject();
    });
    dialog->open();
    const int sonuc = co_await qCoro(dialog.data(), &QDialog::finished);
    nav.overlayKaldir(overlay);

    DialogCevap cevap;
    cevap.kabul = sonuc == QDialog::Accepted;
    if (dialog) {
        if (giris)
            cevap.metin = giris->text();
        for (int i = 0; i < static_cast<int>(secimler.size()); ++i)
            if (secimler[i]->isChecked())
                cevap.secimler.push_back(i);
        dialog->deleteLater();
    }
    co_return cevap;
}
