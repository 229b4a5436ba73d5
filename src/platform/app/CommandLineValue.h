#pragma once

#include <span>
#include <string>

// Reading option values. Each returns an empty string when the value is good, else why it is not.
namespace CommandLineValue {
std::string Int(const std::string& text, int& out, int min, int max);
// Finite, within [min, max]: NaN, infinities and numbers past float range are refused.
std::string Float(const std::string& text, float& out, float min, float max);
// Exactly out.size() comma-separated numbers, each finite and within [-limit, limit].
std::string Floats(const std::string& text, std::span<float> out, float limit);
// A width x height in pixels within the frame budget.
std::string Size(const std::string& text, int& width, int& height);
// A folder that exists or can be made: nothing on the way to it is a plain file.
std::string Folder(const std::string& path);

constexpr int kMaxSide = 8192;
// An 8K frame; a larger one costs gigabytes to draw and read back.
constexpr long long kMaxPixels = 7680LL * 4320LL;
}  // namespace CommandLineValue
