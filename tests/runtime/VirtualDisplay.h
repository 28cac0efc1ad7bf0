#pragma once
#include <string>

namespace rbtest {

// A private X server (Xvfb) for the tests that open a window, started on first use and
// stopped when the test program ends. Mesa draws in software there, so the tests see the
// same pixels on any machine. Returns false with the reason when it cannot start (the
// caller skips with that reason).
bool ensure_virtual_display(std::string& why);

} // namespace rbtest
