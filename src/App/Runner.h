#pragma once
// Starts the runtime, loads the first scene and runs frames: in a window, or headless with a fixed frame
// time, an optional automation script and a state dump at the end. A run that cannot show its first screen
// (the first scene, or the scene it hands over to, does not load; a part asks Application::QuitWithError)
// ends with an error line and exit code 1.
//
// A headless run without --realtime repeats exactly, dump for dump, whatever the network and the machine's
// speed: the run clock follows the frames (Engine/Core/RunClock.h, so the SDK's waits and its start-up gate
// count frame time), every hand-off from outside the frame loop (HTTP replies, the plugin's threads) is taken
// in lockstep (Engine/Loop/Lockstep.h), and sound keeps its books by the frame time instead of mixing in
// real time. This was chosen over holding frame 1 back until the start-up is done: that fixes the length of
// the start scene only, while the answers that come during play (the game-top bar's pictures, new ad lists,
// event batches) and the SDK's waits (ad-unit locks, the 34 s and 55 s cadences) would still land in frames
// that follow the machine's speed; lockstep fixes them all in one place. A run paced to real time
// (--realtime, a window) reads the system clock and takes the answers as they come.
#include "App/Options.h"

namespace App {

// Answers the process exit code.
int Run(const Options& options, const char* executablePath);
// Writes the state dump of every loaded scene; false with a log line when the file cannot be written.
bool WriteDump(const std::string& file);

}  // namespace App
