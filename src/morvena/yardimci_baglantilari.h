#pragma once

#include <qcoro/qcorotask.h>

// Points the notices of the service and localisation layers at the notifications, and the service
// layer's log records at the error log. Called once at start.
void yardimcilariBagla();

// The sign-out wipe of the app-wide settings object: every row of the main database, every
// deletion marker, and the account's files (paper images, the database copies kept before
// upgrades, the temporary folder). False while the database is not open; throws when a row or a
// file stays.
QCoro::Task<bool> hesapVerileriniSil();
