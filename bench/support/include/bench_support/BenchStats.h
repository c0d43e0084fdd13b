// Repeated measurements summarised as their median and minimum, and the
// ratio lines the benchmarks print against their floors.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct Summary {
    double median = 0;
    double minimum = 0;
};

Summary Summarize(std::vector<double> values);

// "  <name>  median <m> s  min <n> s" with the unit chosen by the caller
// (scale 1000 and "ms" for milliseconds).
void PrintTimes(const std::string& name, const Summary& s, double scale = 1, const char* unit = "s");

// "  <what>  <median ratio> (min <minimum ratio>)  target at most <target>
// [met|NOT met]"; the target is judged on the median. target <= 0 prints
// no target.
void PrintRatio(const std::string& what, const Summary& value, const Summary& floor, double target = 0);

} // namespace bench
