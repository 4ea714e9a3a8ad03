// The headless application every test program starts with.
#pragma once

namespace platform::testing {

// Creates the headless application once; safe to call from any test's setup.
void ensureApplication();

} // namespace platform::testing
