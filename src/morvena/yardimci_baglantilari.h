#pragma once

// Points the notices of the service and localisation layers at the notifications, and the service
// layer's log records at the error log. Called once at start.
void yardimcilariBagla();
