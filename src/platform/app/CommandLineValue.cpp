/*
 * Turns option text into checked values. Int, Float and Floats share two strict parsers that
 * accept only text which is a number from its first character to its last, and put the allowed
 * range into the refusal. Size parses and bounds two whole numbers, while Folder asks the file
 * system about a path. The scalar readers and Size write their outputs only once all checks have
 * passed.
 */
#include "app/CommandLineValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {
// Ten significant digits print the largest 32-bit int, 2147483647, in full rather than in exponent
// form.
std::string Within(double min, double max) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "from %.10g to %.10g", min, max);
    return buf;
}

bool Whole(const std::string& text, long long& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

bool Real(std::string_view text, double& out) {
    // from_chars takes a minus sign but no plus, so "+1.5" is read as "1.5".
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also accepts "inf" and "nan", hence the last test.
    return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

std::string CommandLineValue::Int(const std::string& text, int& out, int min, int max) {
    long long v = 0;
    // The range is checked in long long, so the cast to int below can't cut the value.
    if (!Whole(text, v) || v < min || v > max) return "must be a whole number " + Within(min, max);
    out = static_cast<int>(v);
    return "";
}

std::string CommandLineValue::Float(const std::string& text, float& out, float min, float max) {
    double v = 0.0;
    if (!Real(text, v) || v < min || v > max) return "must be a number " + Within(min, max);
    out = static_cast<float>(v);
    return "";
}

std::string CommandLineValue::Floats(const std::string& text, std::span<float> out, float limit) {
    const std::string why =
        std::to_string(out.size()) + " comma-separated numbers, each " + Within(-limit, limit);
    size_t start = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t comma = text.find(',', start);
        // A comma must be absent at the last number and present before it. With three wanted,
        // "1,2" fails at i = 1 and "1,2,3,4" at i = 2.
        if ((comma == std::string::npos) != (i + 1 == out.size())) return "must be " + why;
        double v = 0.0;
        if (!Real(std::string_view(text).substr(start, comma - start), v) || std::fabs(v) > limit)
            return "must be " + why;
        // Numbers before a bad one are already stored when the call fails.
        out[i] = static_cast<float>(v);
        start = comma + 1;
    }
    return "";
}

std::string CommandLineValue::Size(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    long long w = 0, h = 0;
    if (x == std::string::npos || !Whole(text.substr(0, x), w) || !Whole(text.substr(x + 1), h) || w <= 0 ||
        h <= 0)
        return "must be WIDTHxHEIGHT in pixels, e.g. 1280x720";
    // The sides are bounded separately from the product: 8192x8192 passes the first two tests but
    // has 67108864 pixels, over the limit of 33177600.
    if (w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
        return "too large: at most " + std::to_string(kMaxSide) + " pixels a side and " +
               std::to_string(kMaxPixels) + " pixels in all (7680x4320)";
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return "";
}

std::string CommandLineValue::Folder(const std::string& path) {
    if (path.empty()) return "must name a folder";
    std::error_code ec;
    // The nearest part of the path that exists must be a folder, or nothing can be kept there.
    for (std::filesystem::path p = std::filesystem::absolute(path, ec); !ec && !p.empty();
         p = p.parent_path()) {
        const auto status = std::filesystem::status(p, ec);
        if (ec && status.type() != std::filesystem::file_type::not_found)
            return "cannot be read (" + ec.message() + ")";
        // A missing part may leave ec set, which would end the loop before its parent is looked
        // at.
        ec.clear();
        if (status.type() == std::filesystem::file_type::not_found) {
            // The root is its own parent, so going on from there would never end.
            if (p == p.parent_path()) break;
            continue;
        }
        if (status.type() != std::filesystem::file_type::directory) return p.string() + " is not a folder";
        return "";
    }
    return "";
}
