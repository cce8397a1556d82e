/*
 * Checks the parts of ResourceManager that work on built-in resources: sprite paths, card and
 * button names, skeleton lookup, templates, the single instance and movies. The fixture installs a
 * resource store that the static getters load from, so a test first registers a sprite or template
 * there and then asks for it. Getters that depend on booster or skeleton data need a manager added
 * to the engine and its data loaded beforehand. The language is a stored setting, which tests set
 * before they read a text or an image that depends on it.
 */
#include "data/ResourceManager.h"

#include "data/DataTestEngine.h"
#include "data/PlatformBridge.h"
#include "data/TextDataManager.h"
#include "data/TextLookup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Video.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brindle {
namespace {

// Adds nothing to the base class. It gives LoadResource a component type that a template may or
// may not carry.
class Marker : public Platform::Behaviour {};

class ResourceManagerResources : public ::testing::Test {
protected:
    // The static getters are handed no store, so it has to be installed before a test body runs
    // and taken out again before the fixture destroys it.
    void SetUp() override { sprites.Install(); }
    void TearDown() override { sprites.Uninstall(); }

    // The path a getter loaded, after the sprite was made available there; "-" for null.
    std::string LoadedPath(const std::string& path, const std::function<ResourceManager::SpriteRef()>& getter) {
        // Added under the expected path, so a getter that builds a different one finds no sprite
        // there and the comparison fails.
        sprites.AddSprite(path);
        auto sprite = getter();
        return sprite ? sprite->path : "-";
    }

    Testing::DataTestEngine engine;
    Platform::Resources sprites{Testing::AssetsDir()};
};

TEST_F(ResourceManagerResources, SpriteGettersBuildTheirPaths) {
    using R = ResourceManager;
    struct Case {
        const char* path;
        std::function<R::SpriteRef()> getter;
    };
    // Most ids are appended to the folder as they are. Faces get "Icon_" in front, a big skill
    // gets "_big" behind, and the in-game images build their name from a number, such as 2 to
    // "BG2".
    const Case cases[] = {
        {"UIFaceResources/UIFaceCharacter/Icon_C001_C1", [] { return R::GetFaceImage("C001_C1"); }},
        {"UIResources/UIBooster/BST_003", [] { return R::GetBoosterImage("BST_003"); }},
        {"UIResources/UIRuleIcon/MODE_INFO_MINE", [] { return R::GetGameModeImage("MODE_INFO_MINE"); }},
        {"UIResources/UICard/Card_05", [] { return R::GetCardImage("Card_05"); }},
        {"UIResources/UISkill/SK003_big", [] { return R::GetSkillImage("SK003", true); }},
        {"UIResources/UISkill/SK003", [] { return R::GetSkillImage("SK003", false); }},
        {"UIResources/UICountryFlag/KR", [] { return R::GetNationImage("KR"); }},
        {"UIResources/UIDummyProfile/Profile_01", [] { return R::GetDummyProfileImage("Profile_01"); }},
        {"UIResources/UIIcon/Icon_Gold_02_Big", [] { return R::GetIconImage("Icon_Gold_02_Big"); }},
        {"UIResources/UIEmblem/Emblem_Gold", [] { return R::GetLeagueImage("Emblem_Gold"); }},
        {"UIResources/UITeamMark/7", [] { return R::GetTeamMark("7"); }},
        {"UIResources/UIInGameBG/BG2", [] { return R::GetInGameBG(2); }},
        {"UIResources/UIInGameBG/ground2", [] { return R::GetInGameGround(2); }},
        {"UIResources/UIInGameBar/img_top_bar1", [] { return R::GetInGameTopBar(1); }},
        {"UIResources/UIInGameBar/img_bottom_bar1", [] { return R::GetInGameBottomBar(1); }},
    };
    for (const Case& c : cases) EXPECT_EQ(LoadedPath(c.path, c.getter), c.path);

    // Clears earlier messages, so the count below covers just the two lookups that follow.
    Platform::Log::Clear();
    EXPECT_EQ(R::GetFaceImage(""), nullptr);
    EXPECT_EQ(R::GetNationImage("ZZ"), nullptr);
    EXPECT_EQ(Platform::Log::Count("sprite not found"), 1u);  // the empty id loads nothing
    EXPECT_EQ(R::GetNationImage("../../secret"), nullptr);   // server ids never leave the asset folder
}

TEST_F(ResourceManagerResources, BoosterCardAndLoginButtonNames) {
    auto* resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
    // A booster is found by the first field of its row, not by its key: "BST_001" is stored under
    // "a". The fourth field holds the price and the fifth the grade.
    ASSERT_TRUE(resources->LoadBoosterData(R"({"a":["BST_001","","","GOLD:0","N","","","","","",""],)"
                                           R"("b":["BST_002","","","GOLD:100","N","","","","","",""],)"
                                           R"("c":["BST_006","","","GOLD:1","SR","","","","","",""],)"
                                           R"("d":["BST_009","","","GOLD:1","UR","","","","","",""]})"));
    struct Case {
        const char* id;
        bool big;
        const char* path;
    };
    // With grade N, the row priced at 0 gives card 01 and the one priced at 100 gives card 02. SR
    // gives 04, with "Big_" in front when the big image is asked for, and UR gives 01.
    for (const Case& c : {Case{"BST_001", false, "UIResources/UICard/Card_01"},
                          Case{"BST_002", false, "UIResources/UICard/Card_02"},
                          Case{"BST_006", true, "UIResources/UICard/Big_Card_04"},
                          Case{"BST_009", false, "UIResources/UICard/Card_01"}}) {
        EXPECT_EQ(LoadedPath(c.path, [&] { return resources->GetBoosterCardImage(c.id, c.big); }), c.path) << c.id;
    }
    EXPECT_EQ(resources->GetBoosterCardImage("BST_404", false), nullptr);

    // The platform number is padded to two digits, so 4 becomes "04" and 12 stays. True gives A
    // and false gives B, and the last number picks the language: 0 for KO, 1 for JP, 5 for EN.
    EXPECT_EQ(ResourceManager::LanguageLoginOutName(4, false, 1), "Btn_Platform_04_B_JP");
    EXPECT_EQ(ResourceManager::LanguageLoginOutName(1, true, 0), "Btn_Platform_01_A_KO");
    EXPECT_EQ(ResourceManager::LanguageLoginOutName(12, true, 5), "Btn_Platform_12_A_EN");
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 22);  // Japanese
    EXPECT_EQ(LoadedPath("UIResources/UIPlatformLoginout/Btn_Platform_04_B_JP",
                         [] { return ResourceManager::GetLanguageLoginOutImage(4, false); }),
              "UIResources/UIPlatformLoginout/Btn_Platform_04_B_JP");
}

TEST_F(ResourceManagerResources, SkeletonLookupAndTemplates) {
    auto* resources = engine.AddBehaviour<ResourceManager>("ResourceManager");
    auto skeleton = [](const char* name) { return std::make_shared<const Platform::TextAsset>(Platform::TextAsset{name, name}); };
    // Names and assets belong together by position, so both lists of a pair need the same order.
    resources->characterNames = {"C001_C1", "BST_003"};
    resources->characterSkelDataAssets = {skeleton("character"), skeleton("character-2")};
    resources->boosterNames = {"BST_003"};
    resources->boosterSkelDataAssets = {skeleton("booster")};
    // Filling the lists is not enough: the lookup finds nothing until LoadSkeletonDatas has run.
    EXPECT_EQ(resources->GetSkeletonDataAsset("C001_C1"), nullptr);  // not built yet
    resources->LoadSkeletonDatas();
    EXPECT_EQ(resources->GetSkeletonDataAsset("C001_C1")->name, "character");
    // The name is in both lists with different assets, and the booster's must win.
    EXPECT_EQ(resources->GetSkeletonDataAsset("BST_003")->name, "booster");
    EXPECT_EQ(resources->GetSkeletonDataAsset(""), nullptr);
    EXPECT_EQ(resources->GetSkeletonDataAsset("C009_C1"), nullptr);

    // Position and scale differ from the defaults, so the checks below can tell that LoadResource
    // resets them and also hands the object back inactive.
    sprites.RegisterTemplate("UIPopup/UIProfile", [](Platform::GameObject& root) {
        root.transform().SetLocalPosition({3, 4, 0});
        root.transform().SetLocalScale({2, 2, 2});
        root.AddComponent<Marker>();
    });
    Marker* popup = ResourceManager::LoadResource<Marker>("UIPopup/UIProfile");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_EQ(popup->transform().localPosition().x, 0);
    EXPECT_EQ(popup->transform().localScale().y, 1);
    EXPECT_EQ(ResourceManager::LoadResource<Marker>("UIPopup/UINothing"), nullptr);
    // A template without the component: nothing comes back, and nothing stays behind in the scene.
    sprites.RegisterTemplate("UIPopup/UIBonus", [](Platform::GameObject&) {});
    // A frame runs before each of the two counts, so objects still waiting to be added or removed
    // do not distort the comparison.
    engine.RunFrames(1);
    const std::size_t objects = engine.objectCount();
    EXPECT_EQ(ResourceManager::LoadResource<Marker>("UIPopup/UIBonus"), nullptr);
    engine.RunFrames(1);
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_EQ(ResourceManager::GetResoucePath("UI", "Lobby"), "AssetResources/UI/Lobby");
    // The resource name has no extension, while the file behind it ends in ".txt" and lies in the
    // Data folder.
    EXPECT_EQ(*ResourceManager::LoadTextAsset("Text/data_bannedwords"), Testing::ReadAssetFile("Data/Text/data_bannedwords.txt"));
}

TEST_F(ResourceManagerResources, FirstInstanceWinsAndServesTheTextLookup) {
    auto* first = engine.AddBehaviour<ResourceManager>("ResourceManager");
    auto* texts = engine.AddBehaviour<TextDataManager>("TextDataManager");
    // Both duplicates sit on one object, so after a frame that whole object must be gone and the
    // first instances still in place.
    auto* secondObject = engine.CreateObject("Copy");
    secondObject->AddComponent<ResourceManager>();
    secondObject->AddComponent<TextDataManager>();
    engine.RunFrames(1);
    EXPECT_EQ(ResourceManager::instance, first);
    EXPECT_EQ(TextDataManager::instance, texts);
    EXPECT_EQ(engine.Find("Copy"), nullptr);

    // The texts are reached through static calls and can outlast a test, so they are cleared here
    // and again at the end.
    TextDataManager::ClearAll();
    PlatformBridge::SetInt("GAME_OPTION_LANGUE", 10);
    // The "name" row is the header that says which column holds which language. With setting 10
    // the "en" column is read, so T gives "text".
    ASSERT_TRUE(TextDataManager::PatchText(R"({"name":["ID","en"],"T":["T","text"]})"));
    EXPECT_EQ(TextLookup::GetText("T", false), "text");
    Platform::Behaviour::Destroy(&texts->gameObject());
    // Destruction is complete after the next frame, and just then may the instance be checked for
    // null.
    engine.RunFrames(1);
    EXPECT_EQ(TextDataManager::instance, nullptr);
    // The texts have not been cleared yet, so it is the missing instance that makes the lookup
    // return the key itself.
    EXPECT_EQ(TextLookup::GetText("T", false), "T");
    TextDataManager::ClearAll();
}


// Movies are not played on the desktop: the player is set up and reports why it shows nothing, and
// the full-screen movie answers at once, so the caller goes on.
TEST_F(ResourceManagerResources, MoviesReportNotAvailableAndCallersGoOn) {
    const std::string address = sprites.StreamingAssetsPath() + "/intro.mp4";
    // A null player is accepted, and the address is still built and returned.
    EXPECT_EQ(ResourceManager::PlayMovie(nullptr, "intro", ".mp4"), address);
    auto* player = engine.CreateObject("Movie")->AddComponent<Platform::VideoPlayer>();
    // Set away from the normal speed, so the check below shows that PlayMovie puts it back to 1.
    player->playbackSpeed = 2;
    EXPECT_EQ(ResourceManager::PlayMovie(player, "intro", ".mp4"), address);
    EXPECT_EQ(player->url, address);
    EXPECT_TRUE(player->isLooping);
    EXPECT_FLOAT_EQ(player->playbackSpeed, 1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->error(), "not available");
    EXPECT_FALSE(ResourceManager::PlayStreamingAssetMovie("opening.mp4", true));
}

} // namespace
} // namespace Brindle
