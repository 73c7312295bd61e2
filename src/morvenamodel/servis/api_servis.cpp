/*
 * Builds the single ApiServis on first use and derives its URL per call.
 */
#include "morvenamodel/servis/api_servis.h"

#include "arayuz/io/servis/servis_ayar.h"

ApiServis& ApiServis::inst()
{
    static ApiServis tek;
    return tek;
}

QString ApiServis::servisUrl() const { return ServisAyar::host() + QStringLiteral("/morvena"); }
