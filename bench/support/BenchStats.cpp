/*
 * Reduces repeated measurements to a median and a minimum, and prints these as times or as ratios
 * to a floor's.
 */
#include <bench_support/BenchStats.h>

#include <algorithm>
#include <cstdio>

namespace bench {

Summary Summarize(std::vector<double> values)
{
    Summary s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count has no middle value, so the two nearest it are averaged: 1, 2, 3, 4 gives (2 +
    // 3) / 2 = 2.5.
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.minimum = values.front();
    return s;
}

void PrintTimes(const std::string& name, const Summary& s, double scale, const char* unit)
{
    std::printf("  %-28s median %9.4f %s   min %9.4f %s\n", name.c_str(), s.median * scale, unit, s.minimum * scale,
                unit);
}

void PrintRatio(const std::string& what, const Summary& value, const Summary& floor, double target)
{
    // A floor of zero, as an empty run leaves it, gives a ratio of 0 instead of a division by
    // zero.
    const double median = floor.median > 0 ? value.median / floor.median : 0;
    const double minimum = floor.minimum > 0 ? value.minimum / floor.minimum : 0;
    if (target > 0)
        std::printf("  %-44s %5.2f  (min %5.2f)  target at most %.2f: %s\n", what.c_str(), median, minimum, target,
                    median <= target ? "met" : "NOT met");
    else
        std::printf("  %-44s %5.2f  (min %5.2f)\n", what.c_str(), median, minimum);
}

} // namespace bench
