#pragma once

namespace Engine {

// Makes the audio components known to scene files.
void RegisterAudioComponents();

}  // namespace Engine
