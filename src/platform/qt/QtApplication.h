// What the backend asks of the application object.
#pragma once

namespace platform::qt {

// Whether the GUI application exists (platform::Application::init ran). Without it, fonts
// measure as empty, text draws nothing and windows have no backend; the first time that
// happens the framework's log gets one debug line saying so, naming `needs`.
bool haveGuiApp(const char* needs);

} // namespace platform::qt
