#pragma once

#include <qcoro/qcorotask.h>

// Points the notices of the service and localisation layers at the notifications, and the service
// layer's log records at the error log. Called once at start.
void yardimcilariBagla();

// The sign-out wipe of the app-wide settings object: every row of the main database and every
// deletion marker. False while the database is not open; throws when the wipe fails.
QCoro::Task<bool> hesapVerileriniSil();
