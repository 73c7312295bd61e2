#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// The application's main: sets up what every screen shares and shows the welcome screen in `gorunum`.
int morvenaMain(QWidget* gorunum);

// The start: the settings and the record store, then the welcome screen; when the settings
// cannot be opened, the start-up error screen with the cause, whose Try Again runs this again.
QCoro::Task<void> uygulamaBaslat();

// Points the database layer at the application-support folder (the desktop only).
void uygulamaVeritabaniKlasorunuKur();

// Hands the standard-data service the built-in catalogues and the main screen its numeric-form builder.
void standartKataloglariBagla();
