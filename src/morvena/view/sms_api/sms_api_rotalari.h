#pragma once

// Registers the SMS account list and the two provider editors with the navigator.
namespace SmsApiRotalari {
void kaydet();
}
