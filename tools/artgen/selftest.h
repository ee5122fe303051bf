// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace artgen
{

// Round-trips the GIF writer over awkward images; prints "N passed, N failed" and returns 0 when all pass.
int runSelfTest();

} // namespace artgen
