/*
 * Runs one table of argument lists through ParseSaverCommandLine and compares the mode and the
 * window number of each result with the expected ones. Every row is a fresh call, so their order
 * doesn't matter.
 */
#include "SaverCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SaverCommandLine, ReadsTheSwitchesTheSystemGives)
{
    // A number must be numeric to its end: "12x" leaves the window at 0, yet the mode stays
    // Preview. Full screen takes no window, so "/s" "123" gives 0.
    const struct {
        std::vector<std::string> args;
        SaverMode mode;
        unsigned long window;
    } cases[] = {
        {{}, SaverMode::Settings, 0},
        {{"/s"}, SaverMode::FullScreen, 0},
        {{"/S"}, SaverMode::FullScreen, 0},
        {{"-s"}, SaverMode::FullScreen, 0},
        {{"/s", "123"}, SaverMode::FullScreen, 0},
        {{"/p", "4567"}, SaverMode::Preview, 4567},
        {{"/P:4567"}, SaverMode::Preview, 4567},
        {{"-p4567"}, SaverMode::Preview, 4567},
        {{"/p"}, SaverMode::Preview, 0},
        {{"/p", "12x"}, SaverMode::Preview, 0},
        {{"/p:12x"}, SaverMode::Preview, 0},
        {{"/c"}, SaverMode::Settings, 0},
        {{"/C:890"}, SaverMode::Settings, 890},
        {{"/c", "890"}, SaverMode::Settings, 890},
        {{"/a"}, SaverMode::Settings, 0},
        {{"s"}, SaverMode::Settings, 0},
        {{"/"}, SaverMode::Settings, 0},
        {{""}, SaverMode::Settings, 0},
    };
    for (const auto& c : cases) {
        // Brackets keep an empty argument visible: {""} prints as [], {} as nothing.
        std::string shown;
        for (const auto& arg : c.args)
            shown += "[" + arg + "]";
        SaverCommand command = ParseSaverCommandLine(c.args);
        EXPECT_EQ(command.mode, c.mode) << shown;
        EXPECT_EQ(command.window, c.window) << shown;
    }
}

} // namespace
