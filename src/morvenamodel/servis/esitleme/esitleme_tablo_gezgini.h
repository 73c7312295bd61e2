/*
 * Walks the synchronised tables once, handing a callback everything it needs to work on each: two
 * letters, the request part, the reply part and a way to reach the table object. The part types
 * differ from call to call, so the callback has to be generic, such as a lambda with auto
 * parameters. The sequence and letter pairs repeat esitlemeTablolari, and the wire keys repeat
 * MORVENA_ESITLEME_PARCALARI; a change to one has to be made in all three.
 */
#pragma once

// The run's view of the 23 tables: wire key, request part, reply part and table object together.
// For .cpp files: it pulls in every table class.

#include "morvenamodel/servis/esitleme/esitleme_cevap_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_talep_dto.h"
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

// Calls f(database letter, wire key, request part, reply part, table getter) in the table order; the
// getter is called only when the table is used.
template <class F>
void esitlemeTablolariniGez(Veritabani& vt, EsitlemeTalepDto& talep, EsitlemeCevapDto& cevap, F&& f)
{
    // Each getter holds vt by reference, so it must not outlive the database object. The auto&
    // return type hands back the table itself; plain auto would ask for a copy.
    f('a', 'a', talep.cevapAnahtari, cevap.cevapAnahtari, [&vt]() -> auto& { return vt.cevapAnahtari(); });
    f('b', 'b', talep.ders, cevap.ders, [&vt]() -> auto& { return vt.ders(); });
    f('c', 'c', talep.desen, cevap.desen, [&vt]() -> auto& { return vt.desen(); });
    // The first letter is the SQLite name and the second the wire key, and mixing them up picks
    // another valid table: w is this table on the wire, but formKlasorItem in the database.
    f('x', 'w', talep.formKlasor, cevap.formKlasor, [&vt]() -> auto& { return vt.formKlasor(); });
    f('w', 'q', talep.formKlasorItem, cevap.formKlasorItem, [&vt]() -> auto& { return vt.formKlasorItem(); });
    f('d', 'd', talep.kagit, cevap.kagit, [&vt]() -> auto& { return vt.kagit(); });
    f('e', 'e', talep.kazanim, cevap.kazanim, [&vt]() -> auto& { return vt.kazanim(); });
    // From here the letters diverge for nearly every table: f is kazanimGrup on the wire and
    // ogrenci in the database.
    f('y', 'f', talep.kazanimGrup, cevap.kazanimGrup, [&vt]() -> auto& { return vt.kazanimGrup(); });
    f('r', 'g', talep.mesajSablon, cevap.mesajSablon, [&vt]() -> auto& { return vt.mesajSablon(); });
    f('f', 'h', talep.ogrenci, cevap.ogrenci, [&vt]() -> auto& { return vt.ogrenci(); });
    f('g', 'k', talep.okul, cevap.okul, [&vt]() -> auto& { return vt.okul(); });
    f('h', 'l', talep.optikForm, cevap.optikForm, [&vt]() -> auto& { return vt.optikForm(); });
    f('k', 'm', talep.optikFormAlan, cevap.optikFormAlan, [&vt]() -> auto& { return vt.optikFormAlan(); });
    f('l', 'n', talep.optikFormUyari, cevap.optikFormUyari, [&vt]() -> auto& { return vt.optikFormUyari(); });
    f('m', 'o', talep.sinav, cevap.sinav, [&vt]() -> auto& { return vt.sinav(); });
    f('n', 'p', talep.sinavGrup, cevap.sinavGrup, [&vt]() -> auto& { return vt.sinavGrup(); });
    f('o', 'r', talep.sinavKazanim, cevap.sinavKazanim, [&vt]() -> auto& { return vt.sinavKazanim(); });
    f('v', 's', talep.sinavOgrenci, cevap.sinavOgrenci, [&vt]() -> auto& { return vt.sinavOgrenci(); });
    f('u', 't', talep.smsApi, cevap.smsApi, [&vt]() -> auto& { return vt.smsApi(); });
    f('p', 'v', talep.smsGonderim, cevap.smsGonderim, [&vt]() -> auto& { return vt.smsGonderim(); });
    f('s', 'y', talep.sonuc, cevap.sonuc, [&vt]() -> auto& { return vt.sonuc(); });
    // One of six tables whose two letters agree; the others are a, b, c, d and e.
    f('z', 'z', talep.standartData, cevap.standartData, [&vt]() -> auto& { return vt.standartData(); });
    // The letter t shows the same trap: it is tytNet in the database but smsApi on the wire.
    f('t', 'x', talep.tytNet, cevap.tytNet, [&vt]() -> auto& { return vt.tytNet(); });
}
