#pragma once

// Registers the student screens with the navigator, and the file list their account sheets open.
namespace OgrenciRotalari {
void kaydet();
}
