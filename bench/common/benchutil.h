// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks share: the clock and the median of the samples, and a
// fresh program folder in a temporary working folder of their own.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace benchutil
{

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The middle sample, or the mean of the two middle ones.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Reads the command line's "--name value" pairs: each of numbers by its
// name, and --dir, the folder for the working files, which is returned (the
// system's temporary folder without it).
inline std::filesystem::path readOptions(int argc, char** argv,
                                         std::initializer_list<std::pair<const char*, int*>> numbers)
{
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--dir")
            base = argv[i + 1];
        for (const auto& [name, value] : numbers)
            if (a == name)
                *value = std::atoi(argv[i + 1]);
    }
    return base;
}

// Windows on Qt's offscreen platform unless the environment names another.
inline void offscreenUnlessSet()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
}

// A new folder "viikkari-<tag>-XXXXXX" in base; empty when none could be made.
inline std::filesystem::path workFolder(const std::filesystem::path& base, const std::string& tag)
{
    std::string pattern = (base / ("viikkari-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

// The folder Viikkari in work with the program's pictures and help, as the
// build's program folder has them, and no data yet.
inline std::filesystem::path programFolder(const std::filesystem::path& work, const std::filesystem::path& programDir)
{
    namespace fs = std::filesystem;
    const fs::path folder = work / "Viikkari";
    fs::create_directories(folder);
    fs::copy(programDir / "kuvat", folder / "kuvat", fs::copy_options::recursive);
    fs::copy_file(programDir / "viikkari.hlp", folder / "viikkari.hlp");
    return folder;
}

} // namespace benchutil
