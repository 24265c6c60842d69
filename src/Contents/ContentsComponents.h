#pragma once
// Makes the game's components known to scene and template files.

void RegisterContentsComponents();
