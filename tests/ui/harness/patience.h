// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How long a window test waits for what the program or the window system does in its own time
// (a window exposed or activated, focus arriving, a modal window showing, a process ending)
// before it counts as never happening. Generous, so that a slow or busy machine takes as long
// as it needs: a test that passes stops waiting as soon as the condition holds.
inline constexpr int kPatienceMs = 60'000;
