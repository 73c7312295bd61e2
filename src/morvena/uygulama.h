#pragma once

class QWidget;

// The application's main: sets up what every screen shares and shows the welcome screen in `gorunum`.
int morvenaMain(QWidget* gorunum);
