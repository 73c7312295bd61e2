/*
 * Picks the request page from the application kind ServisAyar reports at the moment of the call.
 */
#include "arayuz/io/servis/sayfa_type.h"

#include "arayuz/io/servis/servis_ayar.h"

int SayfaType::uygulama() { return uygulamaFromTur(ServisAyar::uygulamaTuru()); }
