#pragma once

// Registers the form folder list and the folder editor with the navigator.
namespace FormKlasorRotalari {
void kaydet();
}
