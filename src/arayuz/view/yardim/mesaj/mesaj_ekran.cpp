/*
 * Shows the chat and turns taps, swipes and keys into calls on MesajController. The list view
 * draws its rows with a delegate, and one function, yerlesim(), computes the bubble geometry for
 * row height, painting and hit testing alike, so the three agree. The model keeps no messages of
 * its own: it reads the controller's list and resets when that changes. The screen around it ties
 * the input, the archive band and the top bar to the controller's observable values, so the
 * bindings bring state back into the widgets. kaydet() registers the screens and connects the
 * application root to the message service.
 */
#include "arayuz/view/yardim/mesaj/mesaj_ekran.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/view/yardim/mesaj/mesaj_controller.h"
#include "arayuz/view/yardim/mesaj/resim_cizim.h"
#include "arayuz/view/yardim/ogretici/ogretici_detay_controller.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

const DilGenel& mesajDil() { return DilGenel::inst(); }

bool mesajKoyuMu()
{
    const GenelAyar& g = GenelAyar::inst();
    return g.hasAyarServis() && g.brightness() == Brightness::dark;
}

bool mesajModernMi()
{
    const GenelAyar& g = GenelAyar::inst();
    // Without a settings service the modern look is the default, whereas mesajKoyuMu() then falls
    // back to light.
    return !g.hasAyarServis() || g.ayarServis().isModernTema();
}

// Web addresses with a scheme or starting with "www.", and e-mail addresses (with or without mailto:).
const QRegularExpression& mesajLinkDeseni()
{
    // The named groups tell the caller which kind was found. A web address runs up to a space, an
    // angle bracket or a quote, so trailing punctuation is still in the match. Being static, the
    // pattern is compiled once.
    static const QRegularExpression d(
        QStringLiteral(R"((?<web>\bhttps?://[^\s<>"']+|\bwww\.[^\s<>"']+)|(?<eposta>(?:\bmailto:)?[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(?:\.[A-Za-z0-9\-]+)+))"),
        QRegularExpression::CaseInsensitiveOption);
    return d;
}

QString mesajKacis(const QString& s)
{
    // Escaping comes first: done afterwards, it would turn the inserted line break tags into
    // visible text.
    QString h = s.toHtmlEscaped();
    h.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return h;
}

constexpr double mesajIcBosluk = 8;
// Width left free beside the widest bubble, so the side it belongs to stays visible.
constexpr double mesajKenar = 50;
constexpr double mesajUstBosluk = 8;

QFont mesajYazi(const QFont& temel, int piksel)
{
    QFont f = temel;
    f.setPixelSize(piksel);
    return f;
}

} // namespace

// --- MesajWidget ---

QString MesajWidget::getMesajGosterilecek(const Mesaj& m)
{
    // Without a second text there is nothing to choose. Otherwise an outgoing message (yon 0)
    // shows its first text and an incoming one its second, and uygulamaId 255 reverses this.
    if (!m.ikinciMetin || m.ikinciMetin->isEmpty())
        return m.mesaj;
    const bool giden = m.yon == 0;
    if (GenelAyar::inst().uygulamaId == 255)
        return giden ? *m.ikinciMetin : m.mesaj;
    return giden ? m.mesaj : *m.ikinciMetin;
}

QString MesajWidget::linkliMetin(const QString& metin)
{
    QString html;
    // Everything before this position is already in the output. Each round adds the escaped text
    // up to the link, then the link, and moves the position on.
    qsizetype son = 0;
    auto it = mesajLinkDeseni().globalMatch(metin);
    while (it.hasNext()) {
        const auto m = it.next();
        QString adres = m.captured(0);
        // A sentence's full stop after an address is not part of it.
        while (adres.endsWith(QLatin1Char('.')) || adres.endsWith(QLatin1Char(',')))
            adres.chop(1);
        if (adres.isEmpty())
            continue;
        html += mesajKacis(metin.mid(son, m.capturedStart(0) - son));
        QString hedef;
        QString gorunen = adres;
        if (!m.captured(QStringLiteral("web")).isEmpty()) {
            // An address without a scheme gets https in its target, since _onOpen() refuses a
            // target without one. The visible text drops the scheme either way.
            hedef = adres.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("https://") + adres
                                                                                  : adres;
            gorunen.remove(QRegularExpression(QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption));
        } else {
            // The prefix is removed and then put back in front, so addresses written with and
            // without it get the same target.
            gorunen.remove(QRegularExpression(QStringLiteral("^mailto:"), QRegularExpression::CaseInsensitiveOption));
            hedef = QStringLiteral("mailto:") + gorunen;
        }
        html += QStringLiteral("<a href=\"") + hedef.toHtmlEscaped() + QStringLiteral("\">") + mesajKacis(gorunen) +
                QStringLiteral("</a>");
        // Counts the shortened address, not the whole match. For a match of 16 characters at
        // position 4 that ends in a full stop, the position becomes 4 + 15 = 19, and the stop is
        // written as normal text after the link.
        son = m.capturedStart(0) + adres.size();
    }
    html += mesajKacis(metin.mid(son));
    return html;
}

std::optional<DosyaData> MesajWidget::getDosyaData(const Mesaj& m)
{
    if (!m.isDosya())
        return std::nullopt;
    // The bytes are looked up in the local box by message id. A file whose bytes are not there
    // gives no data, and the callers have to allow for that.
    auto d = GenelHiveServis::_mesajDosya().get(m.id);
    if (!d)
        return std::nullopt;
    // A received name is made one safe path component before it goes near a folder.
    const QFileInfo bilgi(FileHelper::guvenliAd(*m.dosyaAd));
    return DosyaData(bilgi.completeBaseName(), d->dosya, bilgi.suffix());
}

bool MesajWidget::isCiftTik(const Mesaj& m)
{
    // Drawn for outgoing messages that have a time of reading; notes and day headings are ruled
    // out even though their yon is 0 too.
    return m.yon == 0 && m.okunmaUtc > 0 && !m.isBilgi && !m.isTarih;
}

// Decides what a tap on a file does. A tutorial file opens as a tutorial, a file the special
// handler claims goes to that handler, and the rest get a menu of actions. The parameters are
// taken by value because the dialog outlives the call that started it.
QCoro::Task<void> MesajWidget::itemDialog(QPointer<MesajController> c, std::shared_ptr<Mesaj> m)
{
    if (!m)
        co_return;
    const std::optional<DosyaData> dosya = getDosyaData(*m);
    if (dosya && dosya->uzanti == QLatin1String("ogrt")) {
        auto o = OgreticiDosya::getFromDosyaData(*dosya);
        const std::optional<OgreticiDosya> ogretici = co_await o;
        if (!ogretici) {
            ServisBildirim::uyari(mesajDil().islemGerceklestirilemedi());
            co_return;
        }
        auto a = OgreticiDetayController::ogreticiyiAc(*ogretici);
        co_await a;
        co_return;
    }
    if (dosya) {
        if (auto isleyici = GenelAyar::mesajOzelDosyaIsleyici; isleyici && isleyici->isOzelDosya(dosya->tamAd())) {
            auto t = isleyici->isle(*dosya);
            co_await t;
            co_return;
        }
    }
    QList<BottomDialogItem> satirlar;
    const QString uzanti = FileHelper::getDosyaUzantiNoktasiz(m->dosyaAd.value_or(QString()));
    // The entry depends on the file name alone, so it can appear while the bytes are absent; the
    // action tests for them itself.
    if (FileHelper::isAcilabilirUzanti(uzanti)) {
        BottomDialogItem ac;
        ac.icon = Ikonlar::sembol(QStringLiteral("↗"));
        ac.baslik = mesajDil().dosyaAc();
        ac.eylem = [dosya] {
            Navigasyon::instance().overlaylariKapat();
            if (dosya) {
                auto t = FileHelper::dosyaAc(*dosya);
                Q_UNUSED(t);
            }
        };
        satirlar << ac;
    }
    BottomDialogItem paylas;
    paylas.icon = Ikonlar::sembol(QStringLiteral("⇪"));
    paylas.baslik = mesajDil().paylas();
    paylas.eylem = [dosya] {
        Navigasyon::instance().overlaylariKapat();
        if (dosya) {
            // Nobody awaits this task, so it has to report a failure itself. The data goes in as a
            // parameter and thereby lives in the coroutine frame, independent of the menu that is
            // being closed.
            [](DosyaData d) -> QCoro::Task<void> {
                try {
                    auto t = FileHelper::paylasVeyaIndir({d});
                    co_await t;
                } catch (const std::exception& e) {
                    ServisBildirim::hata(QString::fromUtf8(e.what()));
                }
            }(*dosya);
        }
    };
    satirlar << paylas;
    if (FileHelper::isResimDosyasi(m->dosyaAd)) {
        BottomDialogItem duzenle;
        duzenle.icon = Ikonlar::sembol(QStringLiteral("✎"));
        duzenle.baslik = mesajDil().duzenleVeGeriGonder();
        // Holds the message itself and a guarded pointer to the controller, which may be deleted
        // while the menu is open.
        duzenle.eylem = [c, m] {
            Navigasyon::instance().overlaylariKapat();
            if (c) {
                auto t = c->resimDuzenleVeGeriGonder(m);
                Q_UNUSED(t);
            }
        };
        satirlar << duzenle;
    }
    BottomDialogSecenek s;
    s.itemListe = satirlar;
    auto t = BottomDialog::goster(StringExtension::kisalt(m->mesaj, 20), s);
    co_await t;
}

QCoro::Task<void> MesajWidget::itemDialogMetin(std::shared_ptr<Mesaj> m)
{
    if (!m)
        co_return;
    const QString gosterilen = getMesajGosterilecek(*m);
    BottomDialogItem kopyala;
    kopyala.icon = Ikonlar::sembol(QStringLiteral("⧉"));
    kopyala.baslik = mesajDil().kopyala();
    // Captures the text as it was when the menu opened, so what is copied is what the bubble
    // showed.
    kopyala.eylem = [gosterilen] {
        Navigasyon::instance().overlaylariKapat();
        QGuiApplication::clipboard()->setText(gosterilen);
    };
    BottomDialogSecenek s;
    s.itemListe = {kopyala};
    auto t = BottomDialog::goster(StringExtension::kisalt(gosterilen, 20), s);
    co_await t;
}

QCoro::Task<void> MesajWidget::_onOpen(QString adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    bool acildi = false;
    // Message text comes from outside, so just these three schemes are passed to the platform; any
    // other target ends in the warning below.
    if (url.isValid() && (sema == QLatin1String("http") || sema == QLatin1String("https") || sema == QLatin1String("mailto"))) {
        auto t = PlatformKanal::cagir(KanalAdlari::url, "ac", {{"adres", url.toString().toStdString()}, {"mod", "harici"}});
        const KanalCevap c = co_await t;
        if (c.basarili) {
            const nlohmann::ordered_json j = c.json();
            // The type is tested first because get<bool>() throws on another JSON type. Only a
            // plain true counts as opened.
            acildi = j.is_boolean() && j.get<bool>();
        }
    }
    if (!acildi) {
        ServisBildirim::uyari(mesajDil().cihazinizdaDosyayiAcacakUygulamaYok());
        SesHelper::uyari();
    }
}

bool MesajGonderilemediWidget::gorunur(const Mesaj& m)
{
    // A message counts as not sent when it has no positive id and no send is running. Notes and
    // day headings have id 0 as well and are therefore excluded by their flags.
    return !(m.isGonderiliyor || m.id > 0 || m.isBilgi || m.isTarih);
}

QString MesajGonderilemediWidget::metin()
{
    return StringExtension::cumleEkle(mesajDil().gonderilemedi(), mesajDil().tekrarGondermekIcinDokunun());
}

// --- model ---

MesajListeModel::MesajListeModel(MesajController* c, QObject* ebeveyn) : QAbstractListModel(ebeveyn), _c(c)
{
    connect(&c->mesajlar, &GozlenebilirTemel::degisti, this, [this] {
        // Any change resets the whole model, so the view asks for rows and heights anew. A reset
        // also clears the view's current index.
        beginResetModel();
        endResetModel();
    });
}

int MesajListeModel::rowCount(const QModelIndex& ebeveyn) const
{
    // A flat list: rows exist under the invalid root index, and a row has no children.
    return ebeveyn.isValid() ? 0 : int(_c->mesajlar.size());
}

std::shared_ptr<Mesaj> MesajListeModel::mesaj(int satir) const
{
    // The sign is tested before the cast, which would turn -1 into a huge number. An invalid index
    // has row -1, so callers may pass its row and get null.
    if (satir < 0 || size_t(satir) >= _c->mesajlar.size())
        return nullptr;
    return _c->mesajlar[size_t(satir)];
}

QImage MesajListeModel::resim(const Mesaj& m) const
{
    // Decoded images are kept by message id, since both the row height and each repaint ask for
    // them.
    if (auto it = _resimler.constFind(m.id); it != _resimler.constEnd())
        return *it;
    auto d = GenelHiveServis::_mesajDosya().get(m.id);
    if (!d)
        return {};
    QImage r = QImage::fromData(d->dosya);
    // A failed decode is not kept, so it is tried again at the next request.
    if (!r.isNull())
        _resimler.insert(m.id, r);
    return r;
}

QVariant MesajListeModel::data(const QModelIndex& i, int rol) const
{
    auto m = mesaj(i.row());
    if (!m)
        return {};
    if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole || rol == Qt::ToolTipRole) {
        if (m->isTarih || m->isDosya())
            return m->mesaj;
        QString s = MesajWidget::getMesajGosterilecek(*m);
        // The failure line is painted by the delegate, so a screen reader learns of it only
        // through this text.
        if (rol == Qt::AccessibleTextRole && MesajGonderilemediWidget::gorunur(*m))
            s = StringExtension::cumleEkle(s, MesajGonderilemediWidget::metin());
        return s;
    }
    return {};
}

// --- bubble drawing ---

MesajBalonCizici::MesajBalonCizici(MesajListeWidget* liste) : QStyledItemDelegate(liste), _liste(liste) {}

// Computes where each part of a row lies, with ust as the top of the row. Text is laid out in a
// QTextDocument that is handed back, so painting and link lookup use the very same line breaks.
// Parts that a row lacks stay empty, and callers test for that.
MesajYerlesim MesajBalonCizici::yerlesim(const Mesaj& m, double ust) const
{
    MesajYerlesim y;
    // Takes 8 off each side. The floor of 120 keeps the widths below positive in a very narrow
    // window.
    const double genislik = std::max(120, _liste->viewport()->width() - 16);
    const QFont temel = _liste->font();
    if (m.isTarih) {
        const QFontMetricsF fm(mesajYazi(temel, 11));
        const double w = fm.horizontalAdvance(m.mesaj) + 16;
        const double h = fm.height() + 8;
        // A day heading is a small centred pill, with 8 free above and below it, which is why the
        // row is 16 higher than the pill.
        y.balon = QRectF(8 + (genislik - w) / 2, ust + 8, w, h);
        y.icerik = y.balon.adjusted(8, 4, -8, -4);
        y.yukseklik = h + 16;
        return y;
    }
    y.giden = m.yon == 0 && !m.isBilgi;
    // The most a bubble's content may take: a viewport of 400 gives 384, less 50 free space and 2
    // * 8 padding, which leaves 318.
    const double enGenis = genislik - mesajKenar - 2 * mesajIcBosluk;
    QSizeF icerik;
    if (m.isResim()) {
        y.resim = static_cast<MesajListeModel*>(_liste->model())->resim(m);
        const double w = std::min(240.0, enGenis);
        // Scales to the chosen width and keeps the proportions: an image of 1200 by 800 at width
        // 240 becomes 160 high. Without a decoded image an area half as high as wide is kept free.
        icerik = y.resim.isNull() ? QSizeF(w, w / 2) : QSizeF(w, w * y.resim.height() / std::max(1, y.resim.width()));
    } else {
        y.metin = std::make_shared<QTextDocument>();
        y.metin->setDocumentMargin(0);
        if (m.isDosya()) {
            y.metin->setDefaultFont(mesajYazi(temel, 16));
            y.metin->setHtml(QStringLiteral("<span style=\"color:#1E88E5; text-decoration:underline\">") +
                             mesajKacis(m.mesaj) + QStringLiteral("</span>"));
        } else {
            y.metin->setDefaultFont(mesajYazi(temel, 15));
            y.metin->setDefaultStyleSheet(QStringLiteral("a { color: #1E88E5; }"));
            y.metin->setHtml(MesajWidget::linkliMetin(MesajWidget::getMesajGosterilecek(m)));
        }
        y.metin->setTextWidth(enGenis);
        // The first pass wraps at the full width; the second shrinks the document to its longest
        // line, so short messages get narrow bubbles. Rounding up and adding 1 keeps the last word
        // from wrapping through a fraction of a pixel.
        y.metin->setTextWidth(std::min(enGenis, std::ceil(y.metin->idealWidth()) + 1));
        icerik = y.metin->size();
    }
    const QFontMetricsF saatFm(mesajYazi(temel, 11));
    const QString saat = ZamanHelper::getSaatDakika(m.zamanUtc);
    // The ticks share the rectangle of the time, so 22 are added for them. paint() sets the time
    // to its left and the ticks to its right.
    const double saatW = saatFm.horizontalAdvance(saat) + (MesajWidget::isCiftTik(m) ? 22 : 0);
    const double saatH = std::max(saatFm.height(), MesajWidget::isCiftTik(m) ? 16.0 : 0.0);
    double icW = std::max(icerik.width(), saatW);
    double gonderilemediH = 0;
    if (MesajGonderilemediWidget::gorunur(m)) {
        const QFontMetricsF fm(mesajYazi(temel, 12));
        const QRectF r = fm.boundingRect(QRectF(0, 0, enGenis, 1000), Qt::TextWordWrap, MesajGonderilemediWidget::metin());
        // The line may widen a narrow bubble, but not beyond the limit.
        icW = std::max(icW, std::min(enGenis, r.width()));
        // Measured a second time because the final width decides how many lines the text takes.
        gonderilemediH = fm.boundingRect(QRectF(0, 0, icW, 1000), Qt::TextWordWrap, MesajGonderilemediWidget::metin()).height();
    }
    const double balonW = icW + 2 * mesajIcBosluk;
    // The extra 2 is the gap between the content and the time, which y.saat takes up again below.
    const double balonH = icerik.height() + saatH + gonderilemediH + 2 * mesajIcBosluk + 2;
    // Outgoing bubbles end at the right margin, others begin at the left one. In a viewport of 400
    // a bubble 100 wide starts at 8 + 384 - 100 = 292 or at 8.
    const double x = y.giden ? 8 + genislik - balonW : 8;
    y.balon = QRectF(x, ust + mesajUstBosluk, balonW, balonH);
    const double sol = y.balon.left() + mesajIcBosluk;
    // The content is set against the right inner edge, so a text narrower than the time or the
    // failure line leaves its free space on the left.
    y.icerik = QRectF(y.balon.right() - mesajIcBosluk - icerik.width(), y.balon.top() + mesajIcBosluk, icerik.width(),
                      icerik.height());
    y.saat = QRectF(y.balon.right() - mesajIcBosluk - saatW, y.icerik.bottom() + 2, saatW, saatH);
    if (gonderilemediH > 0)
        y.gonderilemedi = QRectF(sol, y.saat.bottom(), icW, gonderilemediH);
    y.yukseklik = balonH + mesajUstBosluk;
    return y;
}

QSize MesajBalonCizici::sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const
{
    auto m = static_cast<MesajListeModel*>(_liste->model())->mesaj(i.row());
    if (!m)
        return {};
    // Laid out at top 0, as just the height matters here. Rounding up keeps the lower border of
    // the bubble inside the row.
    return QSize(_liste->viewport()->width(), int(std::ceil(yerlesim(*m, 0).yukseklik)));
}

void MesajBalonCizici::paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const
{
    auto m = static_cast<MesajListeModel*>(_liste->model())->mesaj(i.row());
    if (!m)
        return;
    // Laid out at the row's top in the viewport, so the rectangles can be painted as they are.
    const MesajYerlesim y = yerlesim(*m, o.rect.top());
    const bool koyu = mesajKoyuMu();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (m->isTarih) {
        p->setPen(Qt::NoPen);
        p->setBrush(koyu ? QColor(Qt::black) : QColor(0xFFD4EAF4));
        p->drawRoundedRect(y.balon, 8, 8);
        p->setPen(koyu ? Qt::white : Qt::black);
        p->setFont(mesajYazi(_liste->font(), 11));
        p->drawText(y.icerik, Qt::AlignCenter, m->mesaj);
        // This branch leaves early and so needs its own restore to match the save above.
        p->restore();
        return;
    }
    // The bubble with its nip at the top corner of its side.
    QPainterPath yol;
    yol.addRoundedRect(y.balon, 8, 8);
    QPainterPath uc;
    if (y.giden) {
        uc.moveTo(y.balon.right() - 10, y.balon.top());
        uc.lineTo(y.balon.right() + 6, y.balon.top());
        uc.lineTo(y.balon.right(), y.balon.top() + 10);
    } else {
        uc.moveTo(y.balon.left() + 10, y.balon.top());
        uc.lineTo(y.balon.left() - 6, y.balon.top());
        uc.lineTo(y.balon.left(), y.balon.top() + 10);
    }
    // United into one path so that the border runs around bubble and nip together, with no line
    // between them.
    yol = yol.united(uc);
    const QColor zemin = koyu ? QColor(Qt::black) : (y.giden ? QColor(0xFFE1FFC7) : QColor(Qt::white));
    const QColor cizgi = y.giden ? QColor(0x2196F3) : QColor(0x607D8B);
    p->setPen(QPen(cizgi, 1));
    p->setBrush(zemin);
    p->drawPath(yol);
    // Selection is switched off for this list, so the dotted frame is what shows keyboard users
    // the current row.
    if (o.state & QStyle::State_HasFocus) {
        p->setPen(QPen(o.palette.highlight().color(), 2, Qt::DotLine));
        p->setBrush(Qt::NoBrush);
        p->drawRoundedRect(y.balon.adjusted(-2, -2, 2, 2), 9, 9);
    }
    const QColor yazi = koyu ? QColor(Qt::white) : QColor(0x1B1B1F);
    if (m->isResim()) {
        if (!y.resim.isNull())
            p->drawImage(y.icerik, y.resim);
    } else if (y.metin) {
        // The document draws from its own origin, so the painter is moved to the content and back
        // again; the rectangles that follow are in viewport coordinates.
        p->translate(y.icerik.topLeft());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, yazi);
        y.metin->documentLayout()->draw(p, ctx);
        p->translate(-y.icerik.topLeft());
    }
    p->setFont(mesajYazi(_liste->font(), 11));
    p->setPen(koyu ? QColor(0xBBBBBB) : QColor(0x616161));
    const QString saat = StringExtension::toStringDil(std::optional<QString>(ZamanHelper::getSaatDakika(m->zamanUtc)));
    p->drawText(y.saat, Qt::AlignLeft | Qt::AlignVCenter, YonHelper::ressamaGore(*p, saat));
    if (MesajWidget::isCiftTik(*m)) {
        QFont f = mesajYazi(_liste->font(), 14);
        p->setFont(f);
        p->setPen(QColor(0x2196F3));
        p->drawText(y.saat, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("✓✓"));
    }
    if (!y.gonderilemedi.isEmpty()) {
        p->setFont(mesajYazi(_liste->font(), 12));
        p->setPen(QColor(0xB3261E));
        p->drawText(y.gonderilemedi, Qt::TextWordWrap | Qt::AlignRight, YonHelper::ressamaGore(*p, MesajGonderilemediWidget::metin()));
    }
    if (_liste->kopyaSatiri() == i.row()) {
        // The half of the bubble that offers copying. dokun() tests the same half, so a change
        // here must be made there too.
        const QRectF alan = _liste->kopyaSagda()
                                ? QRectF(y.balon.center().x(), y.balon.top(), y.balon.width() / 2, y.balon.height())
                                : QRectF(y.balon.left(), y.balon.top(), y.balon.width() / 2, y.balon.height());
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0x2196F3));
        p->drawRoundedRect(alan, 8, 8);
        p->setPen(Qt::white);
        const QFont yazi = mesajYazi(_liste->font(), 13);
        p->setFont(yazi);
        const QString metin = mesajDil().kopyala();
        const QFontMetricsF olcu(yazi);
        const double ikonBoy = olcu.height();
        // Icon, a gap of 4 and the text are centred as one block: with 16 + 4 + 50 = 70 it starts
        // 35 left of the middle.
        const double genislik = ikonBoy + 4 + olcu.horizontalAdvance(metin);
        const QPointF sol(alan.center().x() - genislik / 2, alan.center().y() - ikonBoy / 2);
        // Drawn from a pixmap of 48 and scaled down to the height of the text, so the icon follows
        // the font.
        p->drawPixmap(QRectF(sol, QSizeF(ikonBoy, ikonBoy)), WidgetTema::boyaliIkon(Ikonlar::kopyala(), Qt::white, 48),
                      QRectF(0, 0, 48, 48));
        p->drawText(QRectF(sol.x() + ikonBoy + 4, alan.top(), genislik - ikonBoy - 4, alan.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, YonHelper::ressamaGore(*p, metin));
    }
    p->restore();
}

// --- list ---

MesajListeWidget::MesajListeWidget(MesajController* c, QWidget* ebeveyn) : QListView(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("mesajListesi"));
    setAccessibleName(mesajDil().mesaj());
    _model = new MesajListeModel(c, this);
    setModel(_model);
    _cizici = new MesajBalonCizici(this);
    setItemDelegate(_cizici);
    // Rows can be taller than the window; scrolling by pixel makes each part of them reachable and
    // gives offsets in the unit the controller keeps.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Bubbles differ in height, so the view has to ask for the size of each row.
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setViewportMargins(8, 8, 8, 30);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    c->kaydirmaController.bagli = true;
    auto* cubuk = verticalScrollBar();
    // Keeps the largest offset current for listeyiSonaKaydir(), which has no access to the scroll
    // bar.
    connect(cubuk, &QScrollBar::rangeChanged, this, [c](int, int enBuyuk) { c->kaydirmaController.enBuyuk = enBuyuk; });
    connect(cubuk, &QScrollBar::valueChanged, this, [c](int d) { c->kaydirmaController.kaydirildi(d); });
    connect(&c->kaydirmaController, &MesajKaydirma::kaydirmaIstendi, this, [this](double hedef, int sureMs) {
        auto* cubuk = verticalScrollBar();
        // The list may have grown since the request: the end is the end of now.
        const int deger = int(std::min<double>(hedef, cubuk->maximum()));
        auto* a = new QPropertyAnimation(cubuk, "value", this);
        // At least 1 ms, so a zero or negative duration still gives a valid animation.
        a->setDuration(std::max(1, sureMs));
        a->setEasingCurve(QEasingCurve::OutCubic);
        a->setEndValue(hedef >= _c->kaydirmaController.enBuyuk ? cubuk->maximum() : deger);
        // The animation deletes itself at its end; if the list goes first, it goes with it as a
        // child.
        a->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

MesajYerlesim MesajListeWidget::satirYerlesimi(int satir) const
{
    auto m = _model->mesaj(satir);
    if (!m)
        return {};
    // The same layout as painted, placed by the row's current position. It is in viewport
    // coordinates, as mouse positions are, so the two can be compared directly.
    return _cizici->yerlesim(*m, visualRect(_model->index(satir)).top());
}

void MesajListeWidget::satiriEtkinlestir(int satir)
{
    auto m = _model->mesaj(satir);
    if (!m || m->isTarih)
        return;
    QPointer<MesajController> c(_c);
    if (m->isDosya()) {
        auto t = MesajWidget::itemDialog(c, m);
        Q_UNUSED(t);
    } else {
        auto t = MesajWidget::itemDialogMetin(m);
        Q_UNUSED(t);
    }
}

// Handles a tap by testing from the most specific target to the least: the open copy area, the
// failure line, a link, then the bubble. The order matters because the later areas enclose the
// earlier ones. A tap beside all rows just closes the copy area.
void MesajListeWidget::dokun(QPointF konum)
{
    const QModelIndex i = indexAt(konum.toPoint());
    if (!i.isValid()) {
        _kopyaSatiri = -1;
        viewport()->update();
        return;
    }
    auto m = _model->mesaj(i.row());
    const MesajYerlesim y = satirYerlesimi(i.row());
    if (_kopyaSatiri == i.row()) {
        const QRectF alan = _kopyaSagda ? QRectF(y.balon.center().x(), y.balon.top(), y.balon.width() / 2, y.balon.height())
                                        : QRectF(y.balon.left(), y.balon.top(), y.balon.width() / 2, y.balon.height());
        // The area closes whether or not it was hit. A tap outside it is then handled like any
        // other tap on the row.
        _kopyaSatiri = -1;
        viewport()->update();
        if (alan.contains(konum)) {
            QGuiApplication::clipboard()->setText(m->mesaj);
            return;
        }
    }
    _kopyaSatiri = -1;
    if (!y.gonderilemedi.isEmpty() && y.gonderilemedi.contains(konum)) {
        auto t = _c->mesajGonder(m);
        Q_UNUSED(t);
        return;
    }
    if (y.metin && !m->isDosya() && y.icerik.contains(konum)) {
        // anchorAt() expects a position inside the document, so the corner of the content is taken
        // off first. It gives an empty string where there is no link.
        const QString link = y.metin->documentLayout()->anchorAt(konum - y.icerik.topLeft());
        if (!link.isEmpty()) {
            auto t = MesajWidget::_onOpen(link);
            Q_UNUSED(t);
            return;
        }
    }
    if (y.balon.contains(konum))
        satiriEtkinlestir(i.row());
}

void MesajListeWidget::mousePressEvent(QMouseEvent* e)
{
    QListView::mousePressEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    _basili = true;
    _kaydi = false;
    // The start is kept because both the swipe and the tap are judged by the distance from it.
    _basilan = e->position();
}

void MesajListeWidget::mouseMoveEvent(QMouseEvent* e)
{
    if (!_basili)
        return;
    const QPointF fark = e->position() - _basilan;
    // A swipe has to pass 24 sideways and go further sideways than up or down: (-30, 10) counts,
    // (30, 40) does not. _kaydi then stays set, so one press opens the area once.
    if (!_kaydi && std::abs(fark.x()) > 24 && std::abs(fark.x()) > std::abs(fark.y())) {
        const QModelIndex i = indexAt(_basilan.toPoint());
        auto m = _model->mesaj(i.row());
        // The message is null when the press was beside the rows. Headings and files have no text
        // to copy this way.
        if (m && !m->isTarih && !m->isDosya()) {
            _kaydi = true;
            _kopyaSatiri = i.row();
            // A swipe to the left opens the right half of the bubble, a swipe to the right the
            // left half.
            _kopyaSagda = fark.x() < 0;
            viewport()->update();
        }
    }
}

void MesajListeWidget::mouseReleaseEvent(QMouseEvent* e)
{
    QListView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton || !_basili)
        return;
    _basili = false;
    // The release that ends a swipe must not count as a tap, which would close the copy area just
    // opened.
    if (_kaydi) {
        _kaydi = false;
        return;
    }
    // Small movements still count as a tap; from the platform's drag distance on, the release does
    // nothing.
    if ((e->position() - _basilan).manhattanLength() < QApplication::startDragDistance())
        dokun(e->position());
}

void MesajListeWidget::keyPressEvent(QKeyEvent* e)
{
    const QModelIndex i = currentIndex();
    if (i.isValid() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        auto m = _model->mesaj(i.row());
        // The failure line cannot be focused by itself, so on such a row the key sends the message
        // again instead of opening the menu.
        if (m && MesajGonderilemediWidget::gorunur(*m)) {
            auto t = _c->mesajGonder(m);
            Q_UNUSED(t);
        } else {
            satiriEtkinlestir(i.row());
        }
        return;
    }
    if (i.isValid() && e->matches(QKeySequence::Copy)) {
        if (auto m = _model->mesaj(i.row()); m && !m->isTarih)
            QGuiApplication::clipboard()->setText(m->mesaj);
        return;
    }
    QListView::keyPressEvent(e);
}

void MesajListeWidget::resizeEvent(QResizeEvent* e)
{
    QListView::resizeEvent(e);
    // Text wraps at the width of the viewport, so a new width changes the row heights and the
    // layout has to be redone.
    scheduleDelayedItemsLayout();
}

// --- screen ---

namespace {
QToolButton* mesajIkonDugme(const QIcon& ikon, const QString& ad, QWidget* ebeveyn, const QString& nesneAdi)
{
    auto* b = new QToolButton(ebeveyn);
    b->setIcon(ikon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setToolTip(ad);
    b->setAccessibleName(ad);
    b->setObjectName(nesneAdi);
    return b;
}
}

MesajEkran::MesajEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("MesajEkran"));
    _c = controllerAta(std::make_unique<MesajController>());
    const DilGenel& dil = mesajDil();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    ustBariKur();
    // ustBariKur() returns nothing, so the bar is fetched by its object name, which has to match.
    // It must run before the bindings below, because they use the buttons and the title it
    // creates.
    sutun->addWidget(findChild<QWidget*>(QStringLiteral("mesajBar")));

    _arsivBandi = new QPushButton(this);
    _arsivBandi->setObjectName(QStringLiteral("arsivBandi"));
    _arsivBandi->setFocusPolicy(Qt::StrongFocus);
    _arsivBandi->setIcon(Ikonlar::sembol(QStringLiteral("▤")));
    {
        QFont f = _arsivBandi->font();
        f.setWeight(QFont::Medium);
        _arsivBandi->setFont(f);
    }
    const bool modern = mesajModernMi();
    _arsivBandi->setStyleSheet(modern ? QStringLiteral("QPushButton { border-bottom-left-radius: 14px; "
                                                       "border-bottom-right-radius: 14px; padding: 10px; }")
                                      : QStringLiteral("QPushButton { border-radius: 0; padding: 10px; }"));
    auto* bantKap = new QHBoxLayout;
    bantKap->setContentsMargins(modern ? 20 : 0, 0, modern ? 20 : 0, 0);
    bantKap->addWidget(_arsivBandi);
    sutun->addLayout(bantKap);
    // With the controller as context the connection ends when the controller is deleted, so the
    // captured pointer is not used after that.
    connect(_arsivBandi, &QPushButton::clicked, _c, [c = _c] {
        auto t = c->arsivModunaGec();
        Q_UNUSED(t);
    });

    _liste = new MesajListeWidget(_c, this);
    sutun->addWidget(_liste, 1);

    // The input row.
    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(8, 4, 8, 8);
    auto* alan = new QFrame(this);
    alan->setObjectName(QStringLiteral("girdiAlani"));
    alan->setStyleSheet(QStringLiteral("#girdiAlani { border: 1px solid #9E9E9E; border-radius: 20px; }"));
    auto* alanSatir = new QHBoxLayout(alan);
    alanSatir->setContentsMargins(12, 2, 4, 2);
    _girdi = new QPlainTextEdit(alan);
    _girdi->setObjectName(QStringLiteral("mesajGirdisi"));
    _girdi->setPlaceholderText(dil.mesaj());
    _girdi->setAccessibleName(dil.mesaj());
    _girdi->setFrameShape(QFrame::NoFrame);
    // Tab leaves the field instead of inserting a tab, so the buttons can be reached from the
    // keyboard.
    _girdi->setTabChangesFocus(true);
    _girdi->setFixedHeight(64);
    _girdi->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    alanSatir->addWidget(_girdi, 1);
    _atac = mesajIkonDugme(Ikonlar::sembol(QStringLiteral("📎")), dil.dosya(), alan, QStringLiteral("atac"));
    alanSatir->addWidget(_atac);
    satir->addWidget(alan, 1);
    QIcon gonderIkonu = Ikonlar::sembol(QStringLiteral("➤"));
    // The send arrow points along the reading direction.
    if (GenelAyar::inst().isRtl())
        gonderIkonu = QIcon(QPixmap::fromImage(gonderIkonu.pixmap(48, 48).toImage().mirrored(true, false)));
    auto* gonder = mesajIkonDugme(gonderIkonu, dil.gonder(), this, QStringLiteral("gonder"));
    gonder->setAutoRaise(false);
    // The radius of 21 in the style is half of this size and makes the button a circle; change the
    // two together.
    gonder->setFixedSize(42, 42);
    gonder->setStyleSheet(mesajKoyuMu() ? QStringLiteral("QToolButton { background: black; color: white; border-radius: 21px; }")
                                        : QStringLiteral("QToolButton { background: #03DAC6; border-radius: 21px; }"));
    satir->addWidget(gonder);
    sutun->addLayout(satir);

    connect(_girdi, &QPlainTextEdit::textChanged, this, [this] {
        // Text flows both ways between field and controller. The comparison here and in the
        // binding below stops the echo, and it also spares the cursor, which setPlainText() would
        // move to the start at each key.
        if (_girdi->toPlainText() != _c->metinController())
            _c->setMetin(_girdi->toPlainText());
    });
    _c->metinController.bagla(_girdi, [this](const QString& m) {
        if (_girdi->toPlainText() != m)
            _girdi->setPlainText(m);
    });
    _girdi->installEventFilter(this);
    // The paper clip makes way while there is text to send and returns when the field is empty.
    _c->isMetinVar.bagla(_atac, [this](bool var) { _atac->setVisible(!var); });
    connect(_atac, &QToolButton::clicked, _c, [c = _c] {
        auto t = c->dosyaGonder();
        Q_UNUSED(t);
    });
    connect(gonder, &QToolButton::clicked, _c, [c = _c] {
        auto t = c->mesajGonder();
        Q_UNUSED(t);
    });

    // Visibility depends on both the count and the mode, so the bindings of both call this. In
    // archive mode or with a count of 0 the band is hidden.
    auto bantYenile = [this] {
        const int n = _c->arsivlenenAdet();
        _arsivBandi->setText(mesajDil().arsivlenmis() + QStringLiteral("(") + QString::number(n) + QStringLiteral(")"));
        _arsivBandi->setAccessibleName(_arsivBandi->text());
        _arsivBandi->setVisible(!_c->isArsivModu() && n >= 1);
    };
    _c->arsivlenenAdet.bagla(_arsivBandi, [bantYenile](int) { bantYenile(); });
    _c->isArsivModu.bagla(this, [this, bantYenile](bool arsiv) {
        bantYenile();
        // One button serves two purposes, so icon, tooltip and accessible name change together
        // with what its click handler does in that mode.
        _onde->setIcon(arsiv ? Ikonlar::geri() : Ikonlar::tamEkran());
        _onde->setToolTip(arsiv ? mesajDil().geri() : mesajDil().kapat());
        _onde->setAccessibleName(_onde->toolTip());
        _beyazKapat->setVisible(!arsiv);
        _baslik->setText(arsiv ? mesajDil().arsivlenmis() : mesajDil().mesaj());
    });

    auto* loader = new Loader(this);
    loader->bagla(_c->isYukleniyor);

    // Back leaves archive mode first, then closes the chat.
    QPointer<MesajEkran> self(this);
    NavigasyonGeri::kisayollariKur(this, [self] {
        if (!self)
            return;
        if (self->_c->isArsivModu()) {
            auto t = self->_c->arsivModundanCik();
            Q_UNUSED(t);
        } else {
            self->kapat(false);
        }
    });

    // Messages may have arrived while the application was in the background, so a return to the
    // front syncs. The sender is the application, which outlives the screen, hence the kept
    // connection.
    _durum = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) {
            auto t = _c->esitle();
            Q_UNUSED(t);
        }
    });
}

MesajEkran::~MesajEkran()
{
    // Cut at the start of destruction, so a state change cannot reach the handler while the
    // members are being taken down.
    disconnect(_durum);
}

void MesajEkran::ustBariKur()
{
    const DilGenel& dil = mesajDil();
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("mesajBar"));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, UygulamaKoku::birincilRenk);
    pal.setColor(QPalette::WindowText, Qt::white);
    pal.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(pal);
    auto* satir = new QHBoxLayout(bar);
    satir->setContentsMargins(4, 4, 8, 4);
    _onde = mesajIkonDugme(Ikonlar::tamEkran(), dil.kapat(), bar, QStringLiteral("onde"));
    _beyazKapat = mesajIkonDugme(Ikonlar::kapat(), dil.kapat(), bar, QStringLiteral("kapat"));
    _baslik = new QLabel(dil.mesaj(), bar);
    _baslik->setObjectName(QStringLiteral("baslik"));
    {
        QFont f = _baslik->font();
        f.setPixelSize(18);
        f.setWeight(QFont::Medium);
        _baslik->setFont(f);
    }
    auto* eposta = new QPushButton(dil.emailGonder(), bar);
    eposta->setObjectName(QStringLiteral("emailGonder"));
    eposta->setFlat(true);
    eposta->setFocusPolicy(Qt::StrongFocus);
    eposta->setStyleSheet(QStringLiteral("QPushButton { color: white; }"));
    auto* menuDugme = mesajIkonDugme(Ikonlar::sembol(QStringLiteral("⋮")), dil.diger(), bar, QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    _menu = new QMenu(menuDugme);
    // The number stored in each action is what the switch below acts on, so the order of the
    // entries can change freely.
    const auto ekle = [this](const QString& ikon, const QString& metin, int deger) {
        QAction* a = _menu->addAction(Ikonlar::sembol(ikon), metin);
        a->setData(deger);
    };
    ekle(QStringLiteral("⟳"), dil.tumMesajlariGetir(), 3);
    ekle(QStringLiteral("⏲"), dil.gunlukleriPaylas(), 1);
    // Offered only if a handler is set when the screen is built, as verileriPaylas() gets its data
    // from it.
    if (GenelAyar::mesajOzelDosyaIsleyici)
        ekle(QStringLiteral("◔"), dil.verileriPaylas(), 2);
    menuDugme->setMenu(_menu);
    connect(_menu, &QMenu::triggered, _c, [c = _c](QAction* a) {
        switch (a->data().toInt()) {
        case 1: {
            auto t = c->gunlukleriPaylas();
            Q_UNUSED(t);
            break;
        }
        case 2: {
            auto t = c->verileriPaylas();
            Q_UNUSED(t);
            break;
        }
        case 3: {
            auto t = c->esitle(true);
            Q_UNUSED(t);
            break;
        }
        default:
            break;
        }
    });
    satir->addWidget(_onde);
    satir->addWidget(_beyazKapat);
    satir->addWidget(_baslik);
    satir->addStretch(1);
    satir->addWidget(eposta);
    satir->addWidget(menuDugme);

    // In archive mode this goes back to the normal list; otherwise it closes the chat and brings
    // up the floating button. The other close button leaves without it.
    connect(_onde, &QToolButton::clicked, this, [this] {
        if (_c->isArsivModu()) {
            auto t = _c->arsivModundanCik();
            Q_UNUSED(t);
        } else {
            kapat(true);
        }
    });
    connect(_beyazKapat, &QToolButton::clicked, this, [this] { kapat(false); });
    connect(eposta, &QPushButton::clicked, this, [] {
        auto t = InternetHelper::yardimEmailGonder();
        Q_UNUSED(t);
    });
}

void MesajEkran::kapat(bool dugmeGoster)
{
    // pop() removes whatever screen is on top, so a second click or a late call must not get that
    // far once this one is no longer current.
    if (Navigasyon::instance().mevcut() != this)
        return;
    Navigasyon::instance().pop();
    if (dugmeGoster) {
        auto t = YuzenDugmeServis::inst().mesajDugmeGoster();
        Q_UNUSED(t);
    }
}

bool MesajEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    // Ctrl+Enter sends; Enter alone starts a new line.
    if (nesne == _girdi && olay->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(olay);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (k->modifiers() & Qt::ControlModifier)) {
            auto t = _c->mesajGonder();
            Q_UNUSED(t);
            // Reported as handled, so the editor does not add a line break of its own.
            return true;
        }
    }
    return EkranBase::eventFilter(nesne, olay);
}

void MesajEkran::kaydet()
{
    Navigasyon& n = Navigasyon::instance();
    n.kaydet(YardimRota::mesaj, [] { return new MesajEkran; });
    n.kaydet(QString::fromLatin1(MesajServis::resimCizimRota), [] { return new ResimCizimEkran; });
    // The root can send a file through this hook without a chat screen being open, since it goes
    // straight to the service.
    UygulamaKoku::dosyaGonder = [](QString ad, QByteArray bayt) -> QCoro::Task<void> {
        auto t = MesajServis::inst().dosyaGonder(std::move(ad), std::move(bayt));
        co_await t;
    };
    // Passes the address of the service's own counter, not its value, so the root sees later
    // changes, such as the reset to 0 after a rebuild.
    UygulamaKoku::mesajAdedi = &MesajServis::inst().okunmamisMesajSayisi;
}
