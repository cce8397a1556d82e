// The client's command line: both forms of a value, what each option sets, and refusals that name
// the real problem.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/ClientOptions.h"

namespace {

using Brindle::Client::ClientOptions;
using Brindle::Client::ParseClientOptions;

// Splits on spaces as a shell would, but without quotes: runs of spaces yield no empty words, an
// empty line yields an empty list, and a value with a space in it cannot be written in the tables
// below.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // The last word has no space after it to push it.
    if (!word.empty()) words.push_back(word);
    return words;
}

TEST(ClientOptions, ValuesComeAsTheNextArgumentOrAfterAnEqualsSign) {
    struct Case {
        const char* args;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        bool (*holds)(const ClientOptions&);
    };
    // The values include the ends of the ranges: 4294967295 is the largest 32-bit seed, 0 and 100
    // are the volume limits, and 180x320 is the smallest window, accepted without a note.
    const Case cases[] = {
        {"--seed 5", [](const ClientOptions& o) { return o.seed == 5u; }},
        {"--seed=5", [](const ClientOptions& o) { return o.seed == 5u; }},
        {"--seed 0", [](const ClientOptions& o) { return o.seed == 0u; }},
        {"--seed=4294967295", [](const ClientOptions& o) { return o.seed == 4294967295u; }},
        {"--frames=120 --screenshot=a.png", [](const ClientOptions& o) { return o.frames == 120 && o.screenshot == "a.png"; }},
        {"--frames 1 --screenshot Shot.PNG", [](const ClientOptions& o) { return o.screenshot == "Shot.PNG"; }},
        {"--size=540x960", [](const ClientOptions& o) { return o.width == 540 && o.height == 960 && o.notes.empty(); }},
        {"--size 180x320", [](const ClientOptions& o) { return o.width == 180 && o.height == 320 && o.notes.empty(); }},
        {"--data-dir=/tmp/a=b", [](const ClientOptions& o) { return o.dataDir == "/tmp/a=b"; }},  // the first '=' splits
        {"--music-volume=0 --sound-volume 100",
         [](const ClientOptions& o) { return o.musicVolume == 0 && o.soundVolume == 100; }},
        {"--headless --fast --verbose --mute --software",
         [](const ClientOptions& o) { return o.headless && o.fastClock && o.verbose && o.mute && o.software; }},
        {"", [](const ClientOptions& o) { return o.width == 0 && o.height == 0 && !o.verbose; }},  // the window fits the screen
#if BRINDLE_DEVTOOLS
        {"--headless --autoplay=12", [](const ClientOptions& o) { return o.autoplay == 12 && o.online && o.headless; }},
#endif
    };
    for (const Case& c : cases) {
        std::string error;
        const auto o = ParseClientOptions(Words(c.args), &error);
        // Stops the test on a refusal, because the next line reads the parsed options.
        ASSERT_TRUE(o) << c.args << ": " << error;
        EXPECT_TRUE(c.holds(*o)) << c.args;
    }
}

// A size below the smallest window is raised to it, per side, and the run says so.
TEST(ClientOptions, ASizeBelowTheSmallestWindowIsRaisedToItAndSaidSo) {
    struct Case {
        const char* size;
        int width, height;
    };
    // A height of 0 marks a size that must be refused. Too small is raised but too large is not
    // lowered, so 1x9000 fails on its height although its width alone would have become 180. In
    // 800x200 just the height changes.
    for (const Case& c : {Case{"100x100", 180, 320}, Case{"800x200", 800, 320}, Case{"1x9000", 180, 0}}) {
        std::string error;
        const auto o = ParseClientOptions({"--size", c.size}, &error);
        if (c.height == 0) {
            EXPECT_FALSE(o) << c.size;
            EXPECT_EQ(error, "the --size height 9000 is too large (at most 8192)");
            continue;
        }
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->width, c.width);
        EXPECT_EQ(o->height, c.height);
        // One note covers the whole size, even for 100x100, where both sides are raised.
        ASSERT_EQ(o->notes.size(), 1u);
        EXPECT_NE(o->notes[0].find("180x320"), std::string::npos) << o->notes[0];
        // The note also gives the size in use. For 100x100 that is the same text as the minimum;
        // 800x200 tells the two apart, as its note must contain 800x320.
        EXPECT_NE(o->notes[0].find(std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos) << o->notes[0];
    }
}

TEST(ClientOptions, RefusalsNameTheRealProblem) {
    struct Case {
        const char* args;
        const char* error;
    };
    // The sign is judged before the size, so a huge negative seed is called negative, not too
    // large, and a number of any length must not wrap round into range. A following word such as
    // --headless means the value was left out, while -5 is taken as the value. An empty value
    // after the equals sign is reported differently from a missing one.
    const Case cases[] = {
        {"--seed -5", "--seed must be 0 or more, not -5"},
        {"--seed=-5", "--seed must be 0 or more, not -5"},
        {"--seed 4294967296", "--seed 4294967296 is too large (at most 4294967295)"},
        {"--seed 123456789012345678901234567890", "--seed 123456789012345678901234567890 is too large (at most 4294967295)"},
        {"--seed -123456789012345678901234567890", "--seed must be 0 or more, not -123456789012345678901234567890"},
        {"--seed five", "--seed needs a whole number, not \"five\""},
        {"--seed +5", "--seed needs a whole number, not \"+5\""},
        {"--seed", "--seed needs a whole number from 0"},
        {"--seed --headless", "--seed needs a whole number from 0"},  // the value left out
        {"--seed=", "--seed needs a whole number, not \"\""},
        {"--frames 0", "--frames must be 1 or more, not 0"},
        {"--frames 99999999999", "--frames 99999999999 is too large (at most 2147483647)"},
        {"--music-volume 101", "--music-volume 101 is too large (at most 100)"},
        {"--sound-volume=-1", "--sound-volume must be 0 or more, not -1"},
        {"--size 540", "--size needs WIDTHxHEIGHT in pixels, such as 540x960, not \"540\""},
        {"--size x960", "the --size width needs a whole number, not \"\""},
        {"--size 9000x960", "the --size width 9000 is too large (at most 8192)"},
        {"--size 0x960", "the --size width must be 1 or more, not 0"},
        {"--screenshot a.jpg --frames 5", "--screenshot writes PNG only: name a file ending in .png, not \"a.jpg\""},
        {"--screenshot .png --frames 5", "--screenshot writes PNG only: name a file ending in .png, not \".png\""},
        {"--screenshot= --frames 5", "--screenshot needs a file name ending in .png"},
        {"--headless=yes", "--headless takes no value"},
        {"--bogus", "unknown option --bogus"},
        {"--bogus=1", "unknown option --bogus"},
        {"--data-dir", "--data-dir needs a folder"},
        {"--screenshot a.png", "--screenshot needs --frames N (the frame to save)"},
        {"--headless --frames 5 --screenshot a.png", "--screenshot needs the window (not --headless)"},
#if BRINDLE_DEVTOOLS
        {"--autoplay 0", "--autoplay must be 1 or more, not 0"},
        {"--autoplay", "--autoplay needs a number of matches"},
        {"--autoplay 3 --offline", "--autoplay plays online: it has no use with --offline"},
#else
        {"--autoplay 3", "unknown option --autoplay"},  // developer builds only
#endif
    };
    for (const Case& c : cases) {
        std::string error;
        // A failed expectation here does not end the loop, so one run shows every wrong message.
        // The texts are compared whole: rewording a refusal means changing its row.
        EXPECT_FALSE(ParseClientOptions(Words(c.args), &error)) << c.args;
        EXPECT_EQ(error, c.error) << c.args;
    }
    // What is quoted back is cut, with its length: a refusal stays one line.
    for (const std::string& arg : {"--" + std::string(100000, 'x'), "--seed=" + std::string(100000, '9') + "x"}) {
        std::string error;
        EXPECT_FALSE(ParseClientOptions({arg}, &error));
        EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
        // Matches the start of the length given after the cut. The name and the value are both
        // slightly over 100000 characters long, so the shared digits 1000 fit either.
        EXPECT_NE(error.find("... (1000"), std::string::npos) << error.substr(0, 200);
    }
}

}  // namespace
