#pragma once

#include "arayuz/io/servis/rest_api_base.h"

// The application's own interface on the maker's service: the synchronisation and the sibling
// online-exam app's student accounts. Its failures never open the unavailable dialog.
class ApiServis : public RestApiBase {
public:
    static ApiServis& inst();
    QString servisUrl() const override;
};
