// SPDX-License-Identifier: MIT
// The screen: the display buffers, the probe phase that fills them, and the
// drawing phase that paints them as the screen, the inline picture or the
// text form.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "logos/logos.h"
#include "term/term.h"

namespace blinkfetch {

// Fixed-size display buffers. They record no length: on the screen a value
// is always written at the buffer's full size, NUL padding included.
using LongField = std::array<char, 40>;
using ShortField = std::array<char, 20>;

// The probe results, filled once by RunProbes and read by the drawing.
extern LongField DistroText;
extern LongField HostText;
extern LongField KernelText;
extern ShortField UptimeText;
extern ShortField MemoryText;
// The logo chosen for the distribution by RunProbes (or by --logo); nullptr
// stands for the one the distribution's name alone selects.
extern const Logo* DistroLogo;
// The kernel probe's diagnostic line, without its line end; empty when its
// files were read.
extern std::string KernelDiagnostic;

// Stores text in a buffer: its first bytes up to the buffer's size, after
// NeutralizeControls (applied again to the cut, so a character cut in two
// leaves no raw C1 byte), and NUL bytes in the rest.
void FillFieldNeutralized(std::span<char> field, std::string_view text);

// The logo the picture shows: DistroLogo, or the one DistroText selects.
const Logo& ShownLogo();

// The columns the picture needs for the stored results: the logo's width,
// column 21 plus the widest value's width in terminal columns, or the
// palette's last column, whichever is most.
int ScreenColumns();

// Runs the five probes in order (distribution, host name, kernel, uptime,
// memory) and stores their results, the logo for the distribution and the
// kernel's diagnostic.
void RunProbes();

// Paints the screen from the stored results in a palette, in one write: the
// kernel's diagnostic line when there is one, then the clear, and everything
// else placed by cursor moves. Throws IoFailure when the output fails.
void DrawScreen(Palette palette = Palette::kDark);

// Draws the screen's rows 1 to 9 that show anything at the cursor, as lines
// that each end in LF, then one empty line: the same characters, colours
// and cells, placed by spaces alone, each line ending at its last visible
// cell, without a cursor move or NUL padding, and a NUL inside a value
// shown as "?". One write. Throws IoFailure when the output fails.
void DrawInline(Palette palette = Palette::kDark);

// Writes the stored results as five lines, each the row's icon, a space and
// the value without its NUL padding, in one write. Throws IoFailure when the
// output fails.
void WriteText();

}  // namespace blinkfetch
