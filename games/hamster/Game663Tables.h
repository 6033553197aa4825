#pragma once
// The nine levels and the nine holes of whack-a-hamster, as data.
#include <array>

namespace game663 {

/// What one level asks of the child. The level's target kind is the level number.
struct LevelRow {
    int targetHits;
    float stayTime;     ///< seconds a hamster stands up before it ducks
    int spawnInterval;  ///< ticks of 0.1 s between two pops
    float frameDelay;   ///< seconds per frame of the pop animation
    int minKind, maxKind;  ///< kinds drawn at each pop
};

inline constexpr int kLevelCount = 9;

/// The level's voice prompt starts on this tick (1.4 s in).
inline constexpr int kVoiceTick = 14;
/// By this tick the prompt has named the target (colour and number; the prompts are shorter
/// than 5 s): no hamster comes up before it, so no child is caught by a decoy it was never
/// told about.
inline constexpr int kTargetNamedTick = kVoiceTick + 50;

inline constexpr std::array<LevelRow, kLevelCount> kLevels = {{
    {10, 1.2f, 12, 0.20f, 1, 2},
    {15, 1.1f, 11, 0.18f, 1, 2},
    {20, 1.0f, 10, 0.16f, 2, 3},
    {25, 0.9f, 9, 0.14f, 3, 4},
    {30, 0.8f, 8, 0.12f, 4, 5},
    {35, 0.7f, 7, 0.10f, 5, 7},
    {40, 0.6f, 6, 0.08f, 6, 8},
    {45, 0.5f, 5, 0.06f, 7, 9},
    {50, 0.4f, 4, 0.04f, 7, 9},
}};

/// A hole in percent of the window; its hamster stands 14 points higher.
struct Hole {
    float x, holeY, hamsterY;
};

inline constexpr int kHoleCount = 9;

inline constexpr std::array<Hole, kHoleCount> kHoles = {{
    {10, 50, 64}, {30, 50, 64}, {50, 50, 64}, {70, 50, 64}, {90, 50, 64},
    {15, 15, 29}, {38, 15, 29}, {62, 15, 29}, {85, 15, 29},
}};

}  // namespace game663
