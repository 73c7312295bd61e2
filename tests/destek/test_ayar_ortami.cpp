/*
 * Sets the box store's folder, then blocks until GenelAyar's init coroutine is done, so the
 * settings are ready when the constructor returns; a restart closes and resets both, then reopens
 * on the same folder, whose files stay.
 */
#include "destek/test_ayar_ortami.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include <qcoro/qcorotask.h>

#include <stdexcept>

TestAyarOrtami::TestAyarOrtami()
{
    if (!_klasor.isValid())
        throw std::runtime_error("geçici klasör açılamadı");
    baslat();
}

TestAyarOrtami::~TestAyarOrtami()
{
    GenelHiveServis::kapat();
    GenelHiveServis::setKlasor(QString());
    GenelAyar::inst().sifirla();
}

void TestAyarOrtami::baslat()
{
    GenelHiveServis::setKlasor(_klasor.path());
    auto t = GenelAyar::inst().init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr);
    QCoro::waitFor(t);
}

void TestAyarOrtami::yenidenBaslat()
{
    GenelHiveServis::kapat();
    GenelAyar::inst().sifirla();
    baslat();
}
