/*
 * Checks that ClassifyCommandLine treats only an exact help or version spelling in the first
 * argument as a request, and that anything else runs. Also checks the column layout of FormatHelp.
 */
#include "core/startup/command_line.h"

#include <gtest/gtest.h>

namespace tevano {
namespace {

TEST(ClassifyCommandLine, OnlyTheFirstArgumentCanAskForHelpOrVersion) {
    using R = CommandLineRequest;
    struct Case {
        std::vector<std::string> args;
        R expected;
    };
    const Case cases[] = {
        {{}, R::Run},
        {{"--help"}, R::Help},
        {{"-h"}, R::Help},
        {{"--version"}, R::Version},
        {{"-V"}, R::Version},
        {{"--help", "/films/a.mp4"}, R::Help},
        // A path that the shell split at its spaces: its pieces are not options.
        {{"/films/my", "--help", "me.mp4"}, R::Run},
        {{"/films/a.mp4", "-V"}, R::Run},
        {{"--helpme"}, R::Run},
        {{"-v"}, R::Run},
        {{""}, R::Run},
        {{"http://127.0.0.1:8731/a.webm"}, R::Run},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Brackets around each argument make an empty argument visible in a failure message.
        for (const auto& arg : c.args) joined += "[" + arg + "]";
        EXPECT_EQ(ClassifyCommandLine(c.args), c.expected) << joined;
    }
}

TEST(FormatHelp, AlignsTheOptionsAfterTheLongestName) {
    // The longest name, "--long B", is 8 characters. Names are padded to that width plus two
    // spaces, so "-a" is followed by 8 spaces.
    const std::string text = FormatHelp({"p [X]", "Does p.", {{"-a", "first"}, {"--long B", "second"}},
                                         "More."});
    EXPECT_EQ(text,
              "Usage: p [X]\nDoes p.\n\nOptions:\n"
              "  -a        first\n"
              "  --long B  second\n"
              "\nMore.\n");
    // With no options and no closing text, the Options block and the blank lines around it are
    // left out.
    EXPECT_EQ(FormatHelp({"p", "Does p.", {}, ""}), "Usage: p\nDoes p.\n");
}

}  // namespace
}  // namespace tevano
