#pragma once

// Points the service and localisation layers' notices and log records at the notifications and
// the error log. Called once at start.
void yardimcilariBagla();
