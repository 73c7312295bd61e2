#include "morvena/view/optik_form/alan/alan_edit_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/data_sabitleri.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/alan/genislige_gore_kutu.h"
#include "morvena/view/optik_form/alan/form_alan_onizleme_widget.h"
#include "morvena/view/optik_form/alan/math_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLineEdit* alanEkranSayiKutusu(QWidget* ebeveyn)
{
    auto* e = new QLineEdit(ebeveyn);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    e->setInputMethodHints(Qt::ImhDigitsOnly);
    return e;
}

QComboBox* alanEkranSecici(QWidget* ebeveyn)
{
    auto* s = new QComboBox(ebeveyn);
    s->setFocusPolicy(Qt::StrongFocus);
    s->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    s->setMinimumContentsLength(10);
    return s;
}

void alanEkranMetinYaz(QLineEdit* e, const QString& m)
{
    if (e->text() != m)
        e->setText(m);
}

}

AlanEditEkran::AlanEditEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<AlanEditController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& app = Dil::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), dil.kapat(), [this] { _c->onKapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* tamam = ekran_parcalari::metinDugme(dil.tamam(), [this] { _c->kaydet(); }, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {tamam};
    sutun->addWidget(new AppBarOzel(_baslik, s, this));
    _c->baslik.bagla(_baslik, [this](const QString& m) { _baslik->setText(m); });

    auto* form = new GenisligeGoreKutu;
    auto* fs = new QVBoxLayout(form);
    // A labelled control with its message under it.
    const auto kutu = [&](Satir ad, const QString& etiketMetni, QWidget* kontrol, QToolButton* ekle) {
        auto* k = new QWidget(form);
        auto* ks = new QVBoxLayout(k);
        ks->setContentsMargins(0, 0, 0, 0);
        if (!etiketMetni.isEmpty()) {
            auto* e = new QLabel(etiketMetni, k);
            e->setBuddy(kontrol);
            ks->addWidget(e);
        }
        kontrol->setAccessibleName(etiketMetni);
        if (kontrol->toolTip().isEmpty())
            kontrol->setToolTip(etiketMetni);
        auto* yatay = new QHBoxLayout;
        yatay->addWidget(kontrol, 1);
        if (ekle)
            yatay->addWidget(ekle);
        ks->addLayout(yatay);
        auto* mesaj = new QLabel(k);
        mesaj->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        ks->addWidget(mesaj);
        _satirlar[ad] = k;
        _mesajlar[k] = mesaj;
        _dokunuldu[k] = false;
        return k;
    };
    const auto yanYana = [&](QWidget* a, QWidget* b) {
        auto* y = new QHBoxLayout;
        y->addWidget(a, 1);
        y->addWidget(b, 1);
        fs->addLayout(y);
    };
    const auto dokun = [this](Satir ad) { _dokunuldu[_satirlar[ad]] = true; };

    _tur = alanEkranSecici(form);
    _tur->setObjectName(QStringLiteral("tur"));
    for (const AdDeger& d : DataSabitleri::formAlanTypeListe())
        _tur->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    _yon = alanEkranSecici(form);
    _yon->setObjectName(QStringLiteral("yon"));
    for (const AdDeger& d : DataSabitleri::yonTypeListe())
        _yon->addItem(d.ad, QVariant::fromValue(d.deger.toLongLong()));
    yanYana(kutu(tur, dil.tur(), _tur, nullptr), kutu(yon, dil.yon(), _yon, nullptr));
    connect(_tur, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(tur);
        auto t = _c->onTurSecildi(_tur->itemData(i).toLongLong());
        Q_UNUSED(t);
    });
    connect(_yon, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(yon);
        bool ok = false;
        const qlonglong v = _yon->itemData(i).toLongLong(&ok);
        _c->onYonSecildi(i < 0 ? std::nullopt : std::optional<int64_t>(ok ? v : 2));
    });

    _ders = alanEkranSecici(form);
    _ders->setObjectName(QStringLiteral("ders"));
    auto* dersEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(app.ders())), [this] {
        auto t = _c->onDersEkle();
        Q_UNUSED(t);
    }, form);
    fs->addWidget(kutu(ders, app.ders(), _ders, dersEkle));
    connect(_ders, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(ders);
        _c->onDersSecildi(_ders->itemData(i).toLongLong());
    });

    _sayisal = new QCheckBox(app.sayisalCevap(), form);
    _sayisal->setObjectName(QStringLiteral("sayisal"));
    fs->addWidget(kutu(sayisal, QString(), _sayisal, nullptr));
    _sayisal->setAccessibleName(app.sayisalCevap());
    connect(_sayisal, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onSayisalDegisti(b);
    });

    auto* sembolKutu = new QWidget(form);
    auto* sk = new QVBoxLayout(sembolKutu);
    sk->setContentsMargins(0, 0, 0, 0);
    auto* sembolSatir = new QHBoxLayout;
    const bool rtl = GenelAyar::inst().isRtl();
    for (SayisalDesenData::Sembol sm : {SayisalDesenData::eksi, SayisalDesenData::bolu, SayisalDesenData::virgul,
                                        SayisalDesenData::sonsuz, SayisalDesenData::parantez,
                                        SayisalDesenData::koseliParantez}) {
        auto* m = new MathWidget(SayisalDesenData::sembolMetni(sm, rtl), _c->sayisalDesen.secili[sm],
                                 [this, sm](bool b) { _c->onSembolDegisti(sm, b); }, sembolKutu);
        m->setProperty("sembol", int(sm));
        _semboller.push_back(m);
        sembolSatir->addWidget(m);
    }
    sembolSatir->addStretch(1);
    sk->addLayout(sembolSatir);
    _uzunluk = alanEkranSayiKutusu(sembolKutu);
    _uzunluk->setObjectName(QStringLiteral("uzunluk"));
    auto* uzunlukKutu = kutu(semboller, app.cevapUzunluk(), _uzunluk, nullptr);
    _satirlar[semboller] = sembolKutu;
    _mesajlar[sembolKutu] = _mesajlar[uzunlukKutu];
    sk->addWidget(uzunlukKutu);
    fs->addWidget(sembolKutu);
    connect(_uzunluk, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onUzunlukDegisti(m); });

    _etiketGizle = new QCheckBox(app.etiketiGizle(), form);
    _etiketGizle->setObjectName(QStringLiteral("etiketGizle"));
    fs->addWidget(kutu(etiketGizle, QString(), _etiketGizle, nullptr));
    _etiketGizle->setAccessibleName(app.etiketiGizle());
    connect(_etiketGizle, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onEtiketGizleDegisti(b);
    });

    _etiket = new QLineEdit(form);
    _etiket->setObjectName(QStringLiteral("etiket"));
    fs->addWidget(kutu(etiket, app.etiket(), _etiket, nullptr));
    connect(_etiket, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(etiket);
        _c->onEtiketDegisti(m);
        mesajlariYaz();
    });

    _desen = alanEkranSecici(form);
    _desen->setObjectName(QStringLiteral("desen"));
    auto* desenEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(app.desen())), [this] {
        auto t = _c->onDesenEkle();
        Q_UNUSED(t);
    }, form);
    fs->addWidget(kutu(desen, app.desen(), _desen, desenEkle));
    connect(_desen, &QComboBox::activated, this, [this, dokun](int i) {
        dokun(desen);
        _c->onDesenSecildi(i < 0 ? QString() : _desen->itemText(i));
    });

    _sol = alanEkranSayiKutusu(form);
    _sol->setObjectName(QStringLiteral("sol"));
    _ust = alanEkranSayiKutusu(form);
    _ust->setObjectName(QStringLiteral("ust"));
    yanYana(kutu(sol, app.solBosluk(), _sol, nullptr), kutu(ust, app.ustBosluk(), _ust, nullptr));
    connect(_sol, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onSolDegisti(m); });
    connect(_ust, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onUstDegisti(m); });

    _blok = alanEkranSayiKutusu(form);
    _blok->setObjectName(QStringLiteral("blok"));
    _veri = alanEkranSayiKutusu(form);
    _veri->setObjectName(QStringLiteral("veri"));
    yanYana(kutu(blok, app.blokSayisi(), _blok, nullptr), kutu(veri, app.bloktakiVeriSayisi(), _veri, nullptr));
    connect(_blok, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(blok);
        _c->onBlokDegisti(m);
        mesajlariYaz();
    });
    connect(_veri, &QLineEdit::textEdited, this, [this, dokun](const QString& m) {
        dokun(veri);
        _c->onVeriDegisti(m);
        mesajlariYaz();
    });

    _ilkSoru = alanEkranSayiKutusu(form);
    _ilkSoru->setObjectName(QStringLiteral("ilkSoru"));
    fs->addWidget(kutu(ilkSoru, app.ilkSoruNumarasi(), _ilkSoru, nullptr));
    connect(_ilkSoru, &QLineEdit::textEdited, this, [this](const QString& m) { _c->onIlkSoruDegisti(m); });

    _bosluk = new QCheckBox(app.bloklarArasinaBoslukBirak(), form);
    _bosluk->setObjectName(QStringLiteral("bosluk"));
    fs->addWidget(kutu(bosluk, QString(), _bosluk, nullptr));
    _bosluk->setAccessibleName(app.bloklarArasinaBoslukBirak());
    connect(_bosluk, &QCheckBox::toggled, this, [this](bool b) {
        if (!_ciziliyor)
            _c->onBoslukDegisti(b);
    });

    fs->addWidget(new QLabel(dil.onizleme(), form));
    _onizleme = new FormAlanOnizlemeWidget(&_c->onizleme, form);
    _onizleme->setObjectName(QStringLiteral("onizleme"));
    _onizleme->setAccessibleName(dil.onizleme());
    fs->addWidget(_onizleme);

    for (QLineEdit* e : {_etiket, _sol, _ust, _blok, _veri, _ilkSoru, _uzunluk})
        connect(e, &QLineEdit::returnPressed, tamam, &QToolButton::click);

    auto* govde = new QWidget;
    auto* gs = new QVBoxLayout(govde);
    gs->addWidget(new Cerceve(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemBilgileri(app.optikFormAlan())), form,
                              nullptr, false, govde));
    gs->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    _c->degisim.bagla(this, [this](int) { ciz(); });
    _c->desenler.bagla(this, [this](const std::vector<QString>&) { ciz(); });
    _c->dersler.bagla(this, [this](const std::vector<DersEntity>&) { ciz(); });
    _c->sinavTuru.bagla(this, [this](int64_t) { ciz(); });
    _c->etiketMetni.bagla(_etiket, [this](const QString& m) { alanEkranMetinYaz(_etiket, m); });
    _c->solMetni.bagla(_sol, [this](const QString& m) { alanEkranMetinYaz(_sol, m); });
    _c->ustMetni.bagla(_ust, [this](const QString& m) { alanEkranMetinYaz(_ust, m); });
    _c->blokMetni.bagla(_blok, [this](const QString& m) { alanEkranMetinYaz(_blok, m); });
    _c->veriMetni.bagla(_veri, [this](const QString& m) { alanEkranMetinYaz(_veri, m); });
    _c->ilkSoruMetni.bagla(_ilkSoru, [this](const QString& m) { alanEkranMetinYaz(_ilkSoru, m); });
    _c->uzunlukMetni.bagla(_uzunluk, [this](const QString& m) { alanEkranMetinYaz(_uzunluk, m); });
    _c->dogrulama.bagla(this, [this](int n) {
        _hepsiniGoster = n > 0;
        mesajlariYaz();
    });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    setFocusProxy(_tur);
    QTimer::singleShot(0, _tur, [this] { _tur->setFocus(); });
}

void AlanEditEkran::ciz()
{
    if (_ciziliyor)
        return;
    _ciziliyor = true;
    const OptikFormAlanEntity& a = _c->alan;
    {
        const QSignalBlocker b(_tur);
        _tur->setCurrentIndex(_tur->findData(QVariant::fromValue(qlonglong(a.m))));
    }
    {
        const QSignalBlocker b(_yon);
        _yon->setCurrentIndex(_yon->findData(QVariant::fromValue(qlonglong(a.r))));
    }
    {
        const QSignalBlocker b(_ders);
        _ders->clear();
        for (const DersEntity& d : _c->dersler.liste())
            _ders->addItem(d.c, QVariant::fromValue(qlonglong(d.a)));
        const DersEntity* secili = _c->getDersEntity(a.d);
        _ders->setCurrentIndex(secili ? _ders->findData(QVariant::fromValue(qlonglong(secili->a))) : -1);
    }
    {
        const QSignalBlocker b(_desen);
        _desen->clear();
        for (const QString& d : _c->desenler.liste())
            _desen->addItem(d);
        _desen->setCurrentIndex(a.h.isEmpty() ? -1 : _desen->findText(a.h));
    }
    for (MathWidget* m : _semboller)
        m->setSecili(_c->sayisalDesen.secili[m->property("sembol").toInt()]);
    _sayisal->setChecked(_c->isSayisal());
    _etiketGizle->setChecked(a.isEtiketGizle());
    _bosluk->setChecked(a.isBloklarArasinaBoslukBirak());
    _satirlar[ders]->setVisible(_c->isDersSatiri());
    _satirlar[sayisal]->setVisible(_c->isSayisalSatiri());
    _satirlar[semboller]->setVisible(_c->isSembolSatiri());
    _satirlar[etiket]->setVisible(_c->isEtiketSatiri());
    _satirlar[desen]->setVisible(_c->isDesenSatiri());
    _satirlar[blok]->setVisible(_c->isBlokSatiri());
    _satirlar[veri]->setVisible(_c->isVeriSatiri());
    _satirlar[ilkSoru]->setVisible(_c->isIlkSoruSatiri());
    _satirlar[bosluk]->setVisible(_c->isBoslukSatiri());
    mesajlariYaz();
    _ciziliyor = false;
}

void AlanEditEkran::mesajlariYaz()
{
    const std::pair<Satir, QString> mesajlar[] = {
        {tur, _c->turHatasi()},     {yon, _c->yonHatasi()},     {ders, _c->dersHatasi()},
        {etiket, _c->etiketHatasi()}, {desen, _c->desenHatasi()}, {blok, _c->blokHatasi()},
        {veri, _c->veriHatasi()},
    };
    for (const auto& [s, m] : mesajlar) {
        QWidget* k = _satirlar[s];
        _mesajlar[k]->setText(_dokunuldu[k] || _hepsiniGoster ? m : QString());
    }
}
