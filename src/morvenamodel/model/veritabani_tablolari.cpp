/*
 * Hands out the table objects of a Veritabani, each built on the first call of its accessor and
 * kept for later calls. All slots sit in one Tablolar set behind _tablolar, which tablolar()
 * creates when it is missing. An accessor fetches its slot, fills it if it is null, and returns a
 * reference to the table inside. Either way it calls baglanti() exactly once before returning, so
 * whatever that call does or throws takes effect on reused tables too. A new table needs a slot
 * here and an accessor of the same shape.
 */
#include "morvenamodel/veritabani/veritabani.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"

#include <memory>

// One slot per table of the main database.
struct Veritabani::Tablolar {
    // Slots start null, and null means not built yet. Nothing here touches the database until an
    // accessor asks for its table, so a caller that uses two tables constructs only those two.
    std::unique_ptr<CevapAnahtariDbTablo> cevapAnahtari;
    std::unique_ptr<DersDbTablo> ders;
    std::unique_ptr<DesenDbTablo> desen;
    std::unique_ptr<FormKlasorDbTablo> formKlasor;
    std::unique_ptr<FormKlasorItemDbTablo> formKlasorItem;
    std::unique_ptr<KagitDbTablo> kagit;
    std::unique_ptr<KazanimDbTablo> kazanim;
    std::unique_ptr<KazanimGrupDbTablo> kazanimGrup;
    std::unique_ptr<OgrenciDbTablo> ogrenci;
    std::unique_ptr<OkulDbTablo> okul;
    std::unique_ptr<OptikFormDbTablo> optikForm;
    std::unique_ptr<OptikFormAlanDbTablo> optikFormAlan;
    std::unique_ptr<OptikFormUyariDbTablo> optikFormUyari;
    std::unique_ptr<SinavDbTablo> sinav;
    std::unique_ptr<SinavGrupDbTablo> sinavGrup;
    std::unique_ptr<SinavKazanimDbTablo> sinavKazanim;
    std::unique_ptr<SmsGonderimDbTablo> smsGonderim;
    std::unique_ptr<MesajSablonDbTablo> mesajSablon;
    std::unique_ptr<SonucDbTablo> sonuc;
    std::unique_ptr<StandartDataDbTablo> standartData;
    std::unique_ptr<SmsApiDbTablo> smsApi;
    std::unique_ptr<TytNetDbTablo> tytNet;
    // Members are destroyed from the bottom up, so this table goes first and cevapAnahtari last.
    // That order matters if a table's destructor ever relies on another table.
    std::unique_ptr<SinavOgrenciDbTablo> sinavOgrenci;
};

// Creates the empty set on demand and returns the same one while _tablolar holds it. If _tablolar
// is emptied, the next call starts a fresh set with every slot null, and the tables are then
// rebuilt one by one as they are asked for.
Veritabani::Tablolar& Veritabani::tablolar()
{
    if (!_tablolar)
        _tablolar = std::make_shared<Tablolar>();
    // The reference does not share ownership: it is valid only while _tablolar keeps this set
    // alive.
    return *_tablolar;
}

// The pattern of all the accessors below. The caller gets a reference and no ownership; the
// table's address stays the same until its slot is reset or the set is destroyed.
CevapAnahtariDbTablo& Veritabani::cevapAnahtari()
{
    // Has to be a reference, so that the assignment below lands in the shared set.
    auto& slot = tablolar().cevapAnahtari;
    // On a filled slot baglanti() is called for its effect alone: its result is dropped and not
    // handed to the table again. If it throws while the slot is null, the slot stays null and the
    // next call tries again.
    if (!slot)
        slot = std::make_unique<CevapAnahtariDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

// This table also receives the Veritabani, through which it can reach the other tables. The slot
// is assigned only after the constructor returns, so a constructor that called its own accessor
// would find it still null and recurse without end.
DersDbTablo& Veritabani::ders()
{
    auto& slot = tablolar().ders;
    if (!slot)
        slot = std::make_unique<DersDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

DesenDbTablo& Veritabani::desen()
{
    auto& slot = tablolar().desen;
    if (!slot)
        slot = std::make_unique<DesenDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

FormKlasorDbTablo& Veritabani::formKlasor()
{
    auto& slot = tablolar().formKlasor;
    if (!slot)
        slot = std::make_unique<FormKlasorDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

// Built from the connection alone, unlike formKlasor(), which also passes the Veritabani. Follow
// the constructor's signature when copying an accessor, as the two forms are not interchangeable.
FormKlasorItemDbTablo& Veritabani::formKlasorItem()
{
    auto& slot = tablolar().formKlasorItem;
    if (!slot)
        slot = std::make_unique<FormKlasorItemDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

KagitDbTablo& Veritabani::kagit()
{
    auto& slot = tablolar().kagit;
    if (!slot)
        slot = std::make_unique<KagitDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

KazanimDbTablo& Veritabani::kazanim()
{
    auto& slot = tablolar().kazanim;
    if (!slot)
        slot = std::make_unique<KazanimDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

KazanimGrupDbTablo& Veritabani::kazanimGrup()
{
    auto& slot = tablolar().kazanimGrup;
    if (!slot)
        slot = std::make_unique<KazanimGrupDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

OgrenciDbTablo& Veritabani::ogrenci()
{
    auto& slot = tablolar().ogrenci;
    if (!slot)
        slot = std::make_unique<OgrenciDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

OkulDbTablo& Veritabani::okul()
{
    auto& slot = tablolar().okul;
    if (!slot)
        slot = std::make_unique<OkulDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

// Takes the Veritabani as well, while optikFormAlan() and optikFormUyari() take only the
// connection. Calling this accessor does not itself fill their slots.
OptikFormDbTablo& Veritabani::optikForm()
{
    auto& slot = tablolar().optikForm;
    if (!slot)
        slot = std::make_unique<OptikFormDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

OptikFormAlanDbTablo& Veritabani::optikFormAlan()
{
    auto& slot = tablolar().optikFormAlan;
    if (!slot)
        slot = std::make_unique<OptikFormAlanDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

OptikFormUyariDbTablo& Veritabani::optikFormUyari()
{
    auto& slot = tablolar().optikFormUyari;
    if (!slot)
        slot = std::make_unique<OptikFormUyariDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

SinavDbTablo& Veritabani::sinav()
{
    auto& slot = tablolar().sinav;
    if (!slot)
        slot = std::make_unique<SinavDbTablo>(baglanti(), *this);
    else
        baglanti();
    return *slot;
}

SinavGrupDbTablo& Veritabani::sinavGrup()
{
    auto& slot = tablolar().sinavGrup;
    if (!slot)
        slot = std::make_unique<SinavGrupDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

SinavKazanimDbTablo& Veritabani::sinavKazanim()
{
    auto& slot = tablolar().sinavKazanim;
    if (!slot)
        slot = std::make_unique<SinavKazanimDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

SmsGonderimDbTablo& Veritabani::smsGonderim()
{
    auto& slot = tablolar().smsGonderim;
    if (!slot)
        slot = std::make_unique<SmsGonderimDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

MesajSablonDbTablo& Veritabani::mesajSablon()
{
    auto& slot = tablolar().mesajSablon;
    if (!slot)
        slot = std::make_unique<MesajSablonDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

SonucDbTablo& Veritabani::sonuc()
{
    auto& slot = tablolar().sonuc;
    if (!slot)
        slot = std::make_unique<SonucDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

StandartDataDbTablo& Veritabani::standartData()
{
    auto& slot = tablolar().standartData;
    if (!slot)
        slot = std::make_unique<StandartDataDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

SmsApiDbTablo& Veritabani::smsApi()
{
    auto& slot = tablolar().smsApi;
    if (!slot)
        slot = std::make_unique<SmsApiDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

TytNetDbTablo& Veritabani::tytNet()
{
    auto& slot = tablolar().tytNet;
    if (!slot)
        slot = std::make_unique<TytNetDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}

// Traced on a new Veritabani: the first call creates the set with 23 null slots and fills this
// one, leaving 22 null. A second call finds the slot filled, calls baglanti() and returns the same
// object.
SinavOgrenciDbTablo& Veritabani::sinavOgrenci()
{
    auto& slot = tablolar().sinavOgrenci;
    if (!slot)
        slot = std::make_unique<SinavOgrenciDbTablo>(baglanti());
    else
        baglanti();
    return *slot;
}
