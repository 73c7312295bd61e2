#pragma once

// The routes of the assignment screen and the outcome picker, with the outcome editor and the
// file list they open.
namespace KazanimSinavRotalari {
void kaydet();
}
