/*
 * Checks the path from an image id to a painted icon. IconArtForImageId turns an id into an
 * optional IconArt, RasterizeIconArt turns that art and a side length into RGBA pixels, and the
 * painter from IconPainter joins both steps through a string name. The tests share no state, so
 * they can run in any order.
 */
#include "main/IconLooks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Brindle::Client;
using Brindle::Platform::Sdl::Pixels;

TEST(IconLooks, ImageIdsNameTheirIcon) {
    struct Case {
        const char* id;
        std::optional<IconArt> art;
    };
    using K = IconKind;
    // Expected fields are positional: kind, number, used flag, costume. So Icon_C503_C1 gives
    // character 503 in costume 1, and SK004_2_dis gives skill 4 with the flag set and the _2
    // dropped. A prefix without digits, or with an unknown tail such as _big, must give nullopt.
    const Case cases[] = {
        {"UIResources/UISkill/SK001", IconArt{K::Skill, 1}},
        {"UIResources/UISkill/SK006_dis", IconArt{K::Skill, 6, true}},
        {"UIResources/UISkill/SK003_2", IconArt{K::Skill, 3}},  // the opponent's variant: the same icon
        {"UIResources/UISkill/SK004_2_dis", IconArt{K::Skill, 4, true}},
        {"SK009", IconArt{K::Skill, 9}},
        {"UIResources/UIBooster/BST_012", IconArt{K::Booster, 12}},
        {"UIResources/UIGame/icon_emoticon", IconArt{K::Emoticon}},
        {"UIResources/UIGame/icon_option", IconArt{K::Option}},
        {"UIRoundFlag", IconArt{K::RoundFlag}},
        {"UIFaceResources/UIFaceCharacter/Icon_C001_C3", IconArt{K::PlayerFace, 1, false, 3}},
        {"UIFaceResources/UIFaceCharacter/Icon_C503_C1", IconArt{K::PlayerFace, 503, false, 1}},
        {"UIFaceResources/UIFaceCharacter/Icon_C001", std::nullopt},
        {"UIFaceResources/UIFaceCharacter/Icon_C001_Cx", std::nullopt},
        {"UIFaceResources/UIFaceCharacter/Icon_C_C1", std::nullopt},
        {"UIResources/UISkill/SK", std::nullopt},
        {"UIResources/UISkill/SK001_big", std::nullopt},
        {"UIResources/UISkill/SKIP", std::nullopt},
        {"UIResources/UIBooster/BST_", std::nullopt},
        {"UIResources/UIBooster/BST_+1", std::nullopt},
        {"UIResources/UIBooster/BST_99999999999999999999", std::nullopt},  // no number fits: no icon, no throw
        {"UIResources/UICard/Card_01", std::nullopt},
        {"Block/Bomb_02", std::nullopt},
        {"panel", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(IconArtForImageId(c.id), c.art) << c.id;
}

// Every icon is its own picture: each skill, each booster, the face, the gear, the flag and the
// characters' faces in their costumes.
TEST(IconLooks, EveryIconLooksDifferent) {
    // 7 skills, 12 boosters, 3 single icons and 3 faces make 25 pictures, compared as 300 pairs.
    std::vector<IconArt> arts;
    for (int skill = 1; skill <= 7; ++skill) arts.push_back({IconKind::Skill, skill});
    for (int booster = 1; booster <= 12; ++booster) arts.push_back({IconKind::Booster, booster});
    for (IconKind k : {IconKind::Emoticon, IconKind::Option, IconKind::RoundFlag}) arts.push_back({k});
    // The second pair differs from the first by character alone, the third by costume alone, so
    // both fields must show in the picture.
    for (auto [character, costume] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 2}}) arts.push_back({IconKind::PlayerFace, character, false, costume});
    std::vector<Pixels> pics;
    for (const IconArt& a : arts) pics.push_back(RasterizeIconArt(a, 48));
    for (std::size_t i = 0; i < pics.size(); ++i) {
        // Fatal on a wrong size, because the byte loop below indexes both pictures by this length.
        ASSERT_EQ(pics[i].rgba.size(), 48u * 48 * 4);
        EXPECT_EQ(pics[i].At(0, 0).a, 0.0f) << i;  // a shape on the button's panel, not a square over it
        for (std::size_t j = 0; j < i; ++j) {
            int differing = 0;
            // Counts channel bytes, alpha included, not pixels: one pixel can add up to four
            // towards the 150 needed out of 9216.
            for (std::size_t b = 0; b < pics[i].rgba.size(); ++b) differing += std::abs(pics[i].rgba[b] - pics[j].rgba[b]) > 40;
            EXPECT_GT(differing, 150) << "icons " << i << " and " << j << " look alike";
        }
    }
}

// A used skill's icon keeps its shape, in grey and fainter.
TEST(IconLooks, AUsedSkillIsItsIconInGrey) {
    // Both are drawn at the same size, so one index means the same pixel in each.
    const Pixels lit = RasterizeIconArt({IconKind::Skill, 1}, 32), used = RasterizeIconArt({IconKind::Skill, 1, true}, 32);
    bool coloured = false;
    for (std::size_t i = 0; i < lit.rgba.size(); i += 4) {
        EXPECT_EQ(used.rgba[i], used.rgba[i + 2]);
        EXPECT_LE(used.rgba[i + 3], lit.rgba[i + 3]);
        // The fainter copy may lose an alpha of 1 entirely, but an alpha of 2 or more must stay
        // above zero.
        EXPECT_EQ(used.rgba[i + 3] > 0, lit.rgba[i + 3] > 1);
        coloured = coloured || lit.rgba[i] != lit.rgba[i + 2];
    }
    // Without some colour in the lit icon, the grey check above would prove nothing.
    EXPECT_TRUE(coloured);
}

// The painter names the icons the window asks it for and paints exactly those.
TEST(IconLooks, ThePainterNamesAndPaintsIcons) {
    const Brindle::Platform::Sdl::Painter painter = IconPainter();
    EXPECT_EQ(painter.pictureFor("UIResources/UICard/Card_01", -1), "");
    const std::string hammer = painter.pictureFor("UIResources/UISkill/SK001", -1);
    ASSERT_FALSE(hammer.empty());
    EXPECT_EQ(painter.paint(hammer, 40).rgba, RasterizeIconArt({IconKind::Skill, 1}, 40).rgba);
    // Paint receives just a name and a size, so the used variant needs a name of its own.
    EXPECT_NE(painter.pictureFor("UIResources/UISkill/SK001_dis", -1), hammer);
    EXPECT_TRUE(painter.paint("not a name", 40).rgba.empty());
}

}  // namespace
