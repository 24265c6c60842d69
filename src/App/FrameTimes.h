#pragma once
// Each frame's own cost, for comparing builds (bench/: the web page against the desktop): the time of the
// runtime's step alone, from input sampling to drawing, so that neither the window's pacing nor the
// browser's wait for its next animation frame is counted. Written once, when the run ends, as JSON:
//   {"renderer": NAME, "width": W, "height": H, "ms": [frame 0, frame 1, ...]}
// where the frames are counted as the run's steps (an automation script's frames, in its order).
#include <chrono>
#include <string>
#include <vector>

namespace App {

class FrameTimes {
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration frame) {
        ms_.push_back(std::chrono::duration<double, std::milli>(frame).count());
    }
    size_t size() const { return ms_.size(); }
    // Creates the parent folder; false with a log line when the file cannot be written.
    bool Write(const std::string& file, const std::string& renderer, int width, int height) const;

private:
    std::vector<double> ms_;
};

}  // namespace App
