/*
 * Downloads the data tables and then the text tables one at a time and passes each body to the
 * loader stored with its path. Download rebuilds both lists and starts CoDownload, which walks
 * them in order and stops at the first file that does not arrive or load. Tables loaded before a
 * failure stay installed, because each is handed over as soon as it arrives. The loaders belong to
 * ResourceManager and TextDataManager, so the results live there and not here.
 */
#include "data/TablePatch.h"

#include "data/ResourceManager.h"
#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/io/HttpClient.h"

namespace Brindle {

namespace {

// The counter is the number of finished tables, so a failure at the fourth of 17 reads "Code(0) :
// 3/17" when the request did not complete.
std::string CodeText(int code, int counter, int count) {
    return "Code(" + std::to_string(code) + ") : " + std::to_string(counter) + "/" + std::to_string(count);
}

std::string ErrorLine(int number, const std::string& error, const std::string& url, int counter, int count) {
    return "error - OnPatchList " + std::to_string(number) + " : " + error + " / " + url + " / " +
           std::to_string(counter) + "/" + std::to_string(count);
}

// A table loader of the resource manager in use when the download starts; once that one is
// gone (or when there was none) the file cannot be installed and the load fails.
TablePatch::Loader TableLoader(bool (ResourceManager::*load)(std::string_view)) {
    Platform::Ref<ResourceManager> resources(ResourceManager::instance);
    return [resources, load](std::string_view text) {
        // Looked up at the time of the call, not when the list is built, because the manager can
        // go away while files are still arriving.
        ResourceManager* target = resources.get();
        return target && (target->*load)(text);
    };
}

} // namespace

// The lists are rebuilt for each download, so a changed gameCode reaches the paths and the loaders
// refer to the current ResourceManager.
void TablePatch::BuildLists() {
    dicTextTable.clear();
    dicLanguageable.clear();
    auto table = [this](std::string path, bool (ResourceManager::*load)(std::string_view)) {
        dicTextTable.emplace_back(std::move(path), TableLoader(load));
    };
    table("Data/data_booster_client.txt", &ResourceManager::LoadBoosterData);
    table("Data/data_cashproduct_client_" + gameCode + ".txt", &ResourceManager::LoadPaymentData);
    table("Data/data_character_client.txt", &ResourceManager::LoadCharacterData);
    table("Data/data_costume_client.txt", &ResourceManager::LoadCostumeData);
    table("Data/data_dailybonus_client.txt", &ResourceManager::LoadDailyBonusData);
    table("Data/data_dailymission_client.txt", &ResourceManager::LoadDailyMissionData);
    table("Data/data_dummyfriend_client.txt", &ResourceManager::LoadDummyFriendData);
    table("Data/data_league_client.txt", &ResourceManager::LoadLeagueData);
    table("Data/data_milestone_client.txt", &ResourceManager::LoadMilestoneData);
    table("Data/data_skill_client.txt", &ResourceManager::LoadSkillData);
    table("Data/data_todaysbooster_client.txt", &ResourceManager::LoadTodaysBoosterData);
    table("Data/data_tutorial_client.txt", &ResourceManager::LoadTutorialData);
    table("Data/data_rankreward_client.txt", &ResourceManager::LoadRankRewardData);
    // A static loader needs no object, so it is stored directly instead of going through
    // TableLoader.
    dicTextTable.emplace_back("Data/Text/data_bannedwords.txt", &TextDataManager::PatchdInvalidWordData);
    table("Data/data_config_client.txt", &ResourceManager::LoadDataConfig);
    table("Data/data_todaysleague_client.txt", &ResourceManager::LoadTodayLeagueData);
    table("Data/data_gamemode_client.txt", &ResourceManager::LoadGameModeData);

    // The "{0}" stays in the path here; CoDownload fills it in for each file, with the language
    // that is set at that time.
    dicLanguageable.emplace_back("Data/Text/data_nickname_text_{0}.txt", &TextDataManager::PatchNickname);
    dicLanguageable.emplace_back("Data/Text/data_system_text_{0}_" + gameCode + ".txt", &TextDataManager::PatchSystemText);
    dicLanguageable.emplace_back("Data/Text/data_text_{0}_" + gameCode + ".txt", &TextDataManager::PatchText);
}

void TablePatch::Download(std::string rootUrl, OnComplete onComplete, OnFail onFail) {
    StopRoutine("CoDownload");  // a running download reads the lists that are rebuilt here
    BuildLists();
    Platform::Log::Info("Patch Start");
    StartRoutine("CoDownload", CoDownload(std::move(rootUrl), std::move(onComplete), std::move(onFail)));
}

// The arguments are taken by value because the routine outlives the call that started it;
// references would point at objects that are gone after the first suspension.
Platform::Routine TablePatch::CoDownload(std::string rootUrl, OnComplete onComplete, OnFail onFail) {
    Platform::HttpClient& http = httpClient ? *httpClient : Platform::HttpClient::Shared();
    // Only the tables are counted. A failure among the texts therefore always reads 17/17, and its
    // code tells the two phases apart.
    const int count = static_cast<int>(dicTextTable.size());
    int counter = 0;

    // Phase 0 fetches the tables (codes 0 and 1), phase 1 the texts of the language (codes 2 and 3).
    auto fail = [&](int code, int line, const std::string& error, const std::string& url) {
        Platform::Log::Error(ErrorLine(line, error, url, counter, count));
        if (onFail) onFail(CodeText(code, counter, count));
    };

    for (int phase = 0; phase < 2; ++phase) {
        const auto& files = phase == 0 ? dicTextTable : dicLanguageable;
        for (size_t i = 0; i < files.size(); ++i) {
            // Read again for each file, so a text that fell back to English does not make the next
            // one skip its own language.
            std::string language = TextDataManager::GetNowLanguageString();
            std::string url;
            std::shared_ptr<Platform::HttpRequest> request;
            Platform::HttpStatus status;
            // Runs at most twice: the second pass asks for the fallback language, and the 404
            // branch does not apply to that.
            for (;;) {
                url = rootUrl + files[i].first;
                if (phase == 1) {
                    const size_t at = url.find("{0}");
                    if (at != std::string::npos) url.replace(at, 3, language);
                }
                Platform::Log::Info("Patch " + url);
                request = http.Get(url, requestTimeoutSeconds);
                status = request->Poll();
                // An error flag ends the wait too, since a failed request need not become done.
                while (!status.done && !status.isNetworkError && !status.isHttpError) {
                    co_await Platform::NextFrame();
                    status = request->Poll();
                }
                // Texts the server does not have in this language are read in English for this run.
                if (phase == 1 && status.responseCode == 404 && language != TextDataManager::kFallbackLanguage) {
                    Platform::Log::Warning("Patch : " + url + " is not on the server; the English texts serve this run");
                    language = TextDataManager::kFallbackLanguage;
                    continue;
                }
                break;
            }
            // The request ended without an answer: code 0 for a table, code 2 for a text.
            if (!status.done) {
                fail(phase * 2, phase * 2 + 1, status.error, url);
                co_return;
            }
            // The request is done but carries an error: code 1 for a table, code 3 for a text.
            if (!status.error.empty()) {
                fail(phase * 2 + 1, phase * 2 + 2, status.error, url);
                co_return;
            }
            // The loader runs here, between two frames, and its false result ends the download
            // with code 4 in both phases.
            if (!files[i].second(request->Body())) {
                // The file arrived but does not load: the previous table stays and the login is told.
                fail(4, 5, "the file does not load", url);
                co_return;
            }
            // Needed after each text file, because loading one replaces its whole set and with it
            // an earlier link from the current language to the English table.
            if (phase == 1) TextDataManager::ServeEnglishWhereMissing();
            // Gives the engine a frame between files, as parsing them back to back would hold up
            // the display.
            co_await Platform::NextFrame();
            if (phase == 0) ++counter;
        }
    }
    if (onComplete) onComplete();
    Platform::Log::Info("Patch End");
}

} // namespace Brindle
