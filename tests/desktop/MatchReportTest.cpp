// The client's text account of its matches: the result line's time counts from the start of its own
// match, so the second match of a run reports its own length, not the run's.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "data/GameData.h"
#include "main/GameScene.h"
#include "match/GamePlayData.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "support/TestEngine.h"

namespace {

using namespace Brindle;

// The seconds of the last result line.
std::optional<int> ResultSeconds(const std::string& text) {
    static const std::regex result(R"(result: .* after (\d+) min (\d+) s)");
    std::optional<int> seconds;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, result)) continue;
        const auto min = Base::TryParseInt(m[1].str(), Base::kExactNumber), s = Base::TryParseInt(m[2].str(), Base::kExactNumber);
        if (min && s) seconds = *min * 60 + *s;
    }
    return seconds;
}

TEST(MatchReport, EachResultCountsTheTimeOfItsOwnMatch) {
    Platform::Log::SetEcho(false);
    Platform::Random::InitState(5);
    Testing::TestEngine engine(1.0f / 30.0f);
    std::ostringstream lines;
    auto report = std::make_shared<Client::MatchReport>(lines);
    Client::RegisterGameScene(engine, {report, true, true});
    auto playToTheEnd = [&] {
        for (int frame = 0; frame < 30 * 60 * 30 && !report->finished(); ++frame) engine.Frame();
        return report->finished();
    };

    engine.LoadScene(Client::GAME_SCENE);
    ASSERT_TRUE(playToTheEnd()) << lines.str();
    const std::optional<int> first = ResultSeconds(lines.str());
    ASSERT_TRUE(first) << lines.str();
    EXPECT_NEAR(*first, Platform::Clock::Get().time(), 1.5f) << "the first match started with the run";

    engine.RunFor(20);  // a while on the result screen before its OK
    const float secondStart = Platform::Clock::Get().time();
    report->OnNewMatch();
    engine.LoadScene(Client::GAME_SCENE);
    ASSERT_TRUE(playToTheEnd()) << lines.str();
    const std::optional<int> second = ResultSeconds(lines.str());
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second, Platform::Clock::Get().time() - secondStart, 1.5f) << lines.str();
    EXPECT_LT(*second, Platform::Clock::Get().time() - 20) << "not counted from the run's start";

    GameData::matchPartnerType = 0;
    GamePlayData::ClearForTest();
}

}  // namespace
