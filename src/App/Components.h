#pragma once

namespace App {
// Makes every component class of the program known to scene files.
void RegisterComponents();
}  // namespace App
