// A first start on a desktop set to each of the thirteen languages the game supports: the headless
// client, a program with the desktop's language in LANG, logs in as a guest against brindle-peer
// and its sample data, which hold texts for English and Korean only, and reaches the lobby.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ChildProgram.h"

namespace {

using namespace std::chrono_literals;
using Brindle::Testing::ChildProgram;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(LoginLanguages, AFirstStartInEverySupportedLanguageReachesTheLobby) {
    ChildProgram peer(BRINDLE_PEER_PROGRAM, {});
    const auto web = peer.LineStartingWith("web ", 10s);
    ASSERT_TRUE(web);
    const std::string url = web->substr(4);
    const char* locales[] = {"en_US.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "it_IT.UTF-8", "ja_JP.UTF-8",
                             "ko_KR.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8", "es_ES.UTF-8", "th_TH.UTF-8",
                             "tr_TR.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"};
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("brindle-languages-" + std::to_string(::getpid()));
    std::vector<std::unique_ptr<ChildProgram>> clients;
    for (const std::string locale : locales) {
        const std::string folder = (data / locale).string();
        clients.push_back(std::make_unique<ChildProgram>(
            BRINDLE_CLIENT, std::vector<std::string>{"--headless", "--fast", "--server", url, "--data-dir", folder},
            std::vector<std::pair<std::string, std::string>>{{"LANG", locale}, {"LC_ALL", ""}}));
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        SCOPED_TRACE(locales[i]);
        EXPECT_TRUE(clients[i]->LineStartingWith("lobby: ", 120s)) << clients[i]->said();
        EXPECT_THAT(clients[i]->said(), Not(HasSubstr("SYSTEM ID")));
    }
    clients.clear();
    std::filesystem::remove_all(data);
}

}  // namespace
