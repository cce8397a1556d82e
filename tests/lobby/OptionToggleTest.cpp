// The settings' ON/OFF switch through taps: a tap reports its side and changes nothing, the owner's
// state shows its labels at once and the dot slides there in 0.1 s.
#include <gtest/gtest.h>

#include <vector>

#include "data/TextDataManager.h"
#include "lobby/UILobbyOptionToggle.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

using Platform::Vector3;

class OptionToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        toggle = UILobbyOptionToggle::Create(*engine.CreateCanvas(), "toggle", {0, 0});
        engine.Frame();
        // The callback only records the side. It does not call SetToggle, so a state that changed
        // after a tap would have been changed by the switch itself.
        toggle->Init(true, [this](bool on) { pressed.push_back(on); });
    }
    float DotX() const { return toggle->objDot->transform().localPosition().x; }
    float DotY() const { return toggle->objDot->transform().localPosition().y; }
    // The order is lit ON, dimmed ON, lit OFF, dimmed OFF. The on state reads {true, false, false,
    // true} and the off state is its exact opposite.
    std::vector<bool> Labels() const {
        return {toggle->txtActiveOn->gameObject().activeSelf(), toggle->txtDisableOn->gameObject().activeSelf(),
                toggle->txtActiveOff->gameObject().activeSelf(), toggle->txtDisableOff->gameObject().activeSelf()};
    }

    Testing::TestEngine engine;
    UILobbyOptionToggle* toggle = nullptr;
    std::vector<bool> pressed;
};

TEST_F(OptionToggleTest, ATapReportsItsSideAndLeavesTheStateToTheOwner) {
    EXPECT_EQ(toggle->objDot->transform().localPosition(), toggle->btnOn->transform().localPosition())
        << "Init shows the state at once, at the button's own place";
    EXPECT_EQ(Labels(), (std::vector<bool>{true, false, false, true}));
    // Both sides are tapped while the switch is on, so one tap repeats the state and the other
    // asks for the opposite.
    engine.TapOn(toggle->btnOn->gameObject());
    engine.TapOn(toggle->btnOff->gameObject());
    engine.Frame();
    EXPECT_EQ(pressed, (std::vector<bool>{true, false})) << "ON while on still reports ON";
    EXPECT_TRUE(toggle->toggle);
    EXPECT_EQ(Labels(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(OptionToggleTest, TheOwnersStateSwitchesTheLabelsAtOnceAndSlidesTheDotInATenthOfASecond) {
    const float on = toggle->btnOn->transform().localPosition().x;
    const float off = toggle->btnOff->transform().localPosition().x;
    toggle->SetToggle(false);
    EXPECT_EQ(Labels(), (std::vector<bool>{false, true, true, false}));
    // One frame is shorter than the 0.1 s slide, so the dot must be strictly between the two
    // buttons. The min and max keep the check independent of which button is on the left.
    engine.Frame();
    const float midway = DotX();
    EXPECT_GT(midway, std::min(on, off));
    EXPECT_LT(midway, std::max(on, off));
    EXPECT_FLOAT_EQ(DotY(), UILobbyOptionToggle::DOT_Y);

    // A new slide during one starts from where the dot is.
    toggle->SetToggle(true);
    // Starting from the button instead of from midway would make the dot jump when the owner
    // changes the state twice in quick succession.
    EXPECT_FLOAT_EQ(toggle->startX, midway);
    // 0.12 s is just over the slide's 0.1 s, so the dot has arrived.
    engine.RunFor(0.12f);
    EXPECT_FLOAT_EQ(DotX(), on);
    EXPECT_FLOAT_EQ(DotY(), UILobbyOptionToggle::DOT_Y) << "whatever the buttons' height";

    // The second argument skips the slide. The dot is then put on the button's full position,
    // height included, while a slide keeps it at DOT_Y.
    toggle->SetToggle(false, true);
    EXPECT_EQ(toggle->objDot->transform().localPosition(), toggle->btnOff->transform().localPosition());
    EXPECT_FLOAT_EQ(off, DotX());
}

}  // namespace
}  // namespace Brindle
