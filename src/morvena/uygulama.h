#pragma once

class QWidget;

// The application's main: sets up what every screen shares and shows the welcome screen in `gorunum`.
int morvenaMain(QWidget* gorunum);

// Points the database layer at the application-support folder (the desktop only).
void uygulamaVeritabaniKlasorunuKur();

// Hands the standard-data service the built-in catalogues and the main screen its numeric-form builder.
void standartKataloglariBagla();
