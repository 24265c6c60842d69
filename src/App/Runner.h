#pragma once
// Starts the runtime, loads the first scene and runs frames: in a window, or headless with a fixed frame
// time, an optional automation script and a state dump at the end. A run that cannot show its first screen
// (the first scene, or the scene it hands over to, does not load; a part asks Application::QuitWithError)
// ends with an error line and exit code 1.
#include "App/Options.h"

namespace App {

// Answers the process exit code.
int Run(const Options& options, const char* executablePath);
// Writes the state dump of every loaded scene; false with a log line when the file cannot be written.
bool WriteDump(const std::string& file);

}  // namespace App
