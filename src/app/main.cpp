// SPDX-License-Identifier: MIT
#include "app/app.h"

// Hands the arguments on unchanged; what Main returns becomes the exit status.
int main(int argc, char** argv) { return blinkfetch::Main(argc, argv); }
