#pragma once

namespace engine {

/// Game time for the current frame. Scaled values stand still while `timeScale` is 0.
struct Time {
    double time = 0;              // seconds of scaled time since start, at the start of this frame
    double unscaledTime = 0;      // seconds of unscaled time since start
    float deltaTime = 0;          // scaled seconds this frame (fixedDeltaTime inside a physics step)
    float unscaledDeltaTime = 0;  // unscaled seconds this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;          // seconds of scaled time per physics step
    double fixedTime = 0;                  // scaled time of the last physics step
    float maximumDeltaTime = 1.0f / 3.0f;  // longest frame counted; one hitch cannot launch a thousand steps
    long long frameCount = 0;              // frames begun so far
    bool inFixedStep = false;
};

}  // namespace engine
